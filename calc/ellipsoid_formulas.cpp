#include "calc/ellipsoid_formulas.h"

#include "calc/geodesy.h"
#include "text/number_text.h"

namespace kmscale {

namespace {

// Semi-axes of the Krasovsky ellipsoid, kilometres.
constexpr Extended kSemiMajorAxis = 6378.245_ext;
constexpr Extended kSemiMinorAxis = 6356.863019_ext;

class ClassicalSeries final : public EllipsoidFormulas {
 public:
  Real FrameX(Real B, Real L0) const override { return GaussKrugerX(B, L0); }
  Real FrameY(Real B, Real L0) const override { return GaussKrugerY(B, L0); }
  Real Latitude(Real x, Real y) const override { return GaussKrugerLatitude(x, y); }
  Real MeridionalParts(Real B) const override { return kmscale::MeridionalParts(B); }

  // Legend: a, b the semi-axes (km), whose squares are formed afresh wherever they appear; phi0
  // the latitude in radians; t its tangent; q the tangent of its geocentric latitude; the result
  // the radius of the parallel (km), a/√(1 + (b/a)²·tan²φ0).
  Real ParallelRadius(Real latitude) const override {
    const Real a = kSemiMajorAxis;
    const Real b = kSemiMinorAxis;
    const Real phi0 = DegreesToRadians(latitude);
    const Real t = Sin(phi0) / Cos(phi0);
    const Real q = ((b * b) * t) / (a * a);
    return Sqrt(((b * b) * (a * a)) / ((b * b) + (a * a) * (q * q)));
  }

  const EllipsoidName* Name() const override { return nullptr; }
};

}  // namespace

const EllipsoidFormulas& KrasovskySeries() {
  static const ClassicalSeries series;
  return series;
}

std::string EllipsoidText(const EllipsoidName& ellipsoid, const std::string& metres,
                          DecimalMark mark) {
  std::string text = ellipsoid.name.empty() ? "" : ellipsoid.name + "  ";
  text += "a = " + FormatGeneral(ellipsoid.a, mark) + " " + metres + "  ";
  text += ellipsoid.inverseFlattening == 0
              ? std::string("f = 0")
              : "1/f = " + FormatGeneral(ellipsoid.inverseFlattening, mark);
  return text;
}

}  // namespace kmscale
