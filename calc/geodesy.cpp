#include "calc/geodesy.h"

namespace kmscale {

// The program's formulas are the series instantiated with the checked extended real.

Real DegreesToRadians(Real degrees) {
  return series::DegreesToRadians(degrees);
}
Real AxialMeridianOf(Real longitude) {
  return series::AxialMeridianOf(longitude);
}
Real PrimeVerticalRadius(Real q) {
  return series::PrimeVerticalRadius(q);
}
Real LongitudeDifference(Real longitude) {
  return series::LongitudeDifference(longitude);
}
Real GaussKrugerX(Real latitude, Real longitude) {
  return series::GaussKrugerX(latitude, longitude);
}
Real GaussKrugerY(Real latitude, Real longitude) {
  return series::GaussKrugerY(latitude, longitude);
}
Real GaussKrugerLatitude(Real x, Real y) {
  return series::GaussKrugerLatitude(x, y);
}
Real MeridionalParts(Real latitude) {
  return series::MeridionalParts(latitude);
}

}  // namespace kmscale
