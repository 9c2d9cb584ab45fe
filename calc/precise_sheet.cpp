#include "calc/precise_sheet.h"

#include "arithmetic/double_extended.h"
#include "arithmetic/precise_constants.h"
#include "calc/kilometre_scale.h"

namespace kmscale {

namespace {

using namespace precise;  // NOLINT: the double-extended operations

Extended Magnitude(Pair v) {
  return v.hi < 0 ? -v.hi : v.hi;
}

// A bound made larger by the roundings of the few double-extended operations that gave the value
// (each below 2^-120 of it) and of the bound itself.
Extended Widened(Extended bound, Pair value) {
  return bound * (1 + 0x1p-50_ext) + Magnitude(value) * 0x1p-116_ext;
}

// The distances of parts P (within `bound`) from the frames: (P − PS)·unit and (PN − P)·unit.
// The frames' parts and the unit are within kPreciseBound of themselves.
RowQuantities Distances(const PreciseSheet& sheet, Pair parts, Extended bound) {
  const Pair unit = sheet.unit.value;
  const Extended u = Magnitude(unit);
  const Pair fromSouth = Multiply(Subtract(parts, sheet.southParts.value), unit);
  const Pair fromNorth = Multiply(Subtract(sheet.northParts.value, parts), unit);
  const Extended p = Magnitude(parts);
  const Extended southBound =
      Widened((bound + 2 * kPreciseBound * (p + Magnitude(sheet.southParts.value))) * u, fromSouth);
  const Extended northBound =
      Widened((bound + 2 * kPreciseBound * (p + Magnitude(sheet.northParts.value))) * u, fromNorth);
  return {{parts, bound}, {fromSouth, southBound}, {fromNorth, northBound}};
}

}  // namespace

// Legend: r the radius of the main parallel (km); unit the chart unit in cm,
// (r·2π/21600)·10^6/M/10; the sizes as ComputeChart makes them, from the exact differences.
PreciseSheet ComputePreciseSheet(const SheetRequest& request, const PreciseFormulas& formulas) {
  PreciseSheet sheet;
  sheet.formulas = &formulas;
  const Pair south = formulas.PreciseParts(request.SouthLatitude);
  const Pair north = formulas.PreciseParts(request.NorthLatitude);
  sheet.southParts = {south, Widened(kPreciseBound * Magnitude(south), south)};
  sheet.northParts = {north, Widened(kPreciseBound * Magnitude(north), north)};
  const Pair r = formulas.PreciseParallelRadius(request.MainParallel);
  const Extended M = static_cast<Extended>(request.ScaleDenominator);
  const Pair unit = Divide(Multiply(Multiply(r, kPi), Extended(200000)), Extended(21600) * M);
  sheet.unit = {unit, Widened(kPreciseBound * Magnitude(unit), unit)};
  const Pair height = Multiply(Subtract(north, south), unit);
  sheet.height = {
      height,
      Widened(2 * kPreciseBound * (Magnitude(north) + Magnitude(south)) * Magnitude(unit), height)};
  const Pair minutes = Multiply(
      exact::TwoSum(request.EastLongitude.value(), -request.WestLongitude.value()), Extended(60));
  const Pair length = Multiply(minutes, unit);
  sheet.length = {length, Widened(2 * kPreciseBound * Magnitude(length), length)};
  return sheet;
}

RowQuantities FastRowQuantities(const PreciseSheet& sheet, const ScaleRow& row) {
  return Distances(sheet, FromExtended(row.Parts.value()),
                   sheet.formulas->RowPartsBound(row.Latitude, row.Parts));
}

RowQuantities AccurateRowQuantities(const PreciseSheet& sheet, Real kilometre) {
  const Pair parts = sheet.formulas->PreciseRowParts(kilometre);
  return Distances(sheet, parts, Widened(kPreciseBound * Magnitude(parts), parts));
}

Enclosure AccurateFromSouth(const PreciseSheet& sheet, Real kilometre) {
  return AccurateRowQuantities(sheet, kilometre).fromSouth;
}

Enclosure Affine(Extended offset, Extended factor, const Enclosure& q) {
  const Pair value = Add(Multiply(q.value, factor), offset);
  const Extended f = factor < 0 ? -factor : factor;
  return {value, Widened(f * q.bound, value)};
}

Enclosure Difference(const Enclosure& a, const Enclosure& b) {
  const Pair value = Subtract(a.value, b.value);
  return {value, Widened(a.bound + b.bound, value)};
}

}  // namespace kmscale
