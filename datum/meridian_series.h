// The series in the third flattening n of the meridian arc and its inverse, to n^10.
// Written by scripts/make-meridian-series.py, which derives them exactly and says how.
//
// Row m − 1 of each table holds the coefficients of n^m, n^(m+2), … of the m-th coefficient
// of the sine series (alpha_m of the arc, beta_m of its inverse), each the extended value
// nearest to the fraction beside it; the powers above n^10 are left out. At the largest
// flattening accepted, f = 1/100, the terms left out are below 6.8e-25 of the angle (arc) and
// 2.8e-22 (inverse), against 2^-64 = 5.4e-20 for one unit of extended.
#pragma once

#include "arithmetic/extended.h"

namespace kmscale::meridian_series {

inline constexpr int kOrder = 10;

// mu = phi + sum alpha_m sin 2m phi
inline constexpr Extended kArc[kOrder][kOrder / 2] = {
    {-0xC000000000000000p-63_ext /* -3/2 */, 0x9000000000000000p-64_ext /* 9/16 */,
     -0xC000000000000000p-67_ext /* -3/32 */, 0xE400000000000000p-69_ext /* 57/2048 */,
     -0x9000000000000000p-72_ext /* -9/4096 */},
    {0xF000000000000000p-64_ext /* 15/16 */, -0xF000000000000000p-65_ext /* -15/32 */,
     0x8700000000000000p-67_ext /* 135/2048 */, -0xD200000000000000p-69_ext /* -105/4096 */,
     -0xF000000000000000p-76_ext /* -15/65536 */},
    {-0xBAAAAAAAAAAAAAABp-64_ext /* -35/48 */, 0xD200000000000000p-65_ext /* 105/256 */,
     -0xD200000000000000p-68_ext /* -105/2048 */, 0xC655555555555555p-69_ext /* 595/24576 */},
    {0x9D80000000000000p-64_ext /* 315/512 */, -0xBD00000000000000p-65_ext /* -189/512 */,
     0xAD40000000000000p-68_ext /* 693/16384 */, -0xBD00000000000000p-69_ext /* -189/8192 */},
    {-0x8A9999999999999Ap-64_ext /* -693/1280 */, 0xAD40000000000000p-65_ext /* 693/2048 */,
     -0x9480000000000000p-68_ext /* -297/8192 */},
    {0xFA40000000000000p-65_ext /* 1001/2048 */, -0xA0E0000000000000p-65_ext /* -1287/4096 */,
     0x82B6000000000000p-68_ext /* 16731/524288 */},
    {-0xE5D2492492492492p-65_ext /* -6435/14336 */, 0x96D2000000000000p-65_ext /* 19305/65536 */},
    {0xD5A9800000000000p-65_ext /* 109395/262144 */,
     -0x8E71000000000000p-65_ext /* -36465/131072 */},
    {-0xC8791C71C71C71C7p-65_ext /* -230945/589824 */},
    {0xBD72733333333333p-65_ext /* 969969/2621440 */},
};

// phi = mu + sum beta_m sin 2m mu
inline constexpr Extended kLatitude[kOrder][kOrder / 2] = {
    {0xC000000000000000p-63_ext /* 3/2 */, -0xD800000000000000p-64_ext /* -27/32 */,
     0x8680000000000000p-64_ext /* 269/512 */, -0x89A5555555555555p-65_ext /* -6607/24576 */,
     0xFFE199999999999Ap-67_ext /* 40941/327680 */},
    {0xA800000000000000p-63_ext /* 21/16 */, -0xDC00000000000000p-63_ext /* -55/32 */,
     0xD338000000000000p-63_ext /* 6759/4096 */, -0xA193777777777777p-63_ext /* -155113/122880 */,
     0xD6CBB2D82D82D82Ep-64_ext /* 39591143/47185920 */},
    {0xC955555555555555p-63_ext /* 151/96 */, -0xD080000000000000p-62_ext /* -417/128 */,
     0x8971333333333333p-61_ext /* 87963/20480 */,
     -0x8BA9900000000000p-61_ext /* -572057/131072 */},
    {0x8920000000000000p-62_ext /* 1097/512 */, -0xC24999999999999Ap-61_ext /* -15543/2560 */,
     0xA3B3C88888888889p-60_ext /* 2514467/245760 */,
     -0xCF4BEE86E86E86E8p-60_ext /* -33432797/2580480 */},
    {0xC846666666666666p-62_ext /* 8011/2560 */, -0xB3FF555555555555p-60_ext /* -69119/6144 */,
     0xB907D80000000000p-59_ext /* 1515771/65536 */},
    {0x98CF111111111111p-61_ext /* 293393/61440 */,
     -0xA65D01D41D41D41Dp-59_ext /* -5962461/286720 */,
     0xCA07DD1D41D41D42p-58_ext /* 463409979/9175040 */},
    {0xF050027027027027p-61_ext /* 6459601/860160 */,
     -0x9999480000000000p-58_ext /* -1258281/32768 */},
    {0xC1279E35A35A35A3p-60_ext /* 332287993/27525120 */,
     -0x8DBE77A39F8F4E4Ap-57_ext /* -8778422179/123863040 */},
    {0x9DDDA20B60B60B61p-59_ext /* 116391263/5898240 */},
    {0x82BAD0A5DBB31086p-58_ext /* 32385167569/990904320 */},
};

// A(1 + n)/a = sum of these times n^0, n^2, …, n^10.
inline constexpr Extended kRectifyingRadius[kOrder / 2 + 1] = {
    0x8000000000000000p-63_ext /* 1 */,        0x8000000000000000p-65_ext /* 1/4 */,
    0x8000000000000000p-69_ext /* 1/64 */,     0x8000000000000000p-71_ext /* 1/256 */,
    0xC800000000000000p-73_ext /* 25/16384 */, 0xC400000000000000p-74_ext /* 49/65536 */,
};

}  // namespace kmscale::meridian_series
