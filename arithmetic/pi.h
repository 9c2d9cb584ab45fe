// π and the fractions of it that the calculation takes, each the extended value nearest to it
// (ties to even), as exact bit patterns. The decimal beside each is long enough that it rounds to
// the same value, which the assertions check. The sine and cosine hold π/2 and π/4 among their own
// constants too; their tests check that those are these.
#pragma once

#include "arithmetic/extended.h"

namespace kmscale {

// π, π/2, π/4 and 3π/4.
inline constexpr Extended kPi = 0xC90FDAA22168C235p-62_ext;
inline constexpr Extended kHalfPi = 0xC90FDAA22168C235p-63_ext;
inline constexpr Extended kQuarterPi = 0xC90FDAA22168C235p-64_ext;
inline constexpr Extended kThreeQuarterPi = 0x96CBE3F9990E91A8p-62_ext;
static_assert(kPi == 3.14159265358979323846264338327950288_ext);
static_assert(kHalfPi == 1.57079632679489661923132169163975144_ext);
static_assert(kQuarterPi == 0.785398163397448309615660845819875721_ext);
static_assert(kThreeQuarterPi == 2.35619449019234492884698253745962716_ext);

// The radians of a degree (π/180), the degrees of a radian (180/π) and the minutes of arc of a
// radian (10800/π).
inline constexpr Extended kRadiansPerDegree = 0x8EFA351294E9C8AEp-69_ext;
inline constexpr Extended kDegreesPerRadian = 0xE52EE0D31E0FBDC3p-58_ext;
inline constexpr Extended kMinutesPerRadian = 0xD6DBF2C5EC2EC1E7p-52_ext;
static_assert(kRadiansPerDegree == 0.0174532925199432957692369076848861271_ext);
static_assert(kDegreesPerRadian == 57.2957795130823208767981548141051703_ext);
static_assert(kMinutesPerRadian == 3437.74677078493925260788928884631022_ext);

}  // namespace kmscale
