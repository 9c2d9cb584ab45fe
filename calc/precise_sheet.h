// A sheet on an exact ellipsoid in double-extended: the quantities that its outputs print, each
// with a bound on its distance from the exact value, so that the texts can be that value rounded
// once (calc/exact_texts.h).
//
// The frames' meridional parts, the chart unit and the sheet's size are computed once, in
// double-extended (PreciseFormulas). A row's come first from its extended meridional parts and
// their bound (RowPartsBound), then, for a row whose texts that bound leaves undecided, from its
// double-extended parts: each distance from a frame is the difference of the row's parts and the
// frame's in double-extended, times the chart unit, not a difference of two rounded values.
#pragma once

#include "arithmetic/exact_arithmetic.h"
#include "calc/precise_formulas.h"

namespace kmscale {

struct SheetRequest;
struct ScaleRow;

// A quantity known to lie within `bound` of value.hi + value.lo.
struct Enclosure {
  exact::Pair value;
  Extended bound;
};

struct PreciseSheet {
  const PreciseFormulas* formulas = nullptr;
  Enclosure southParts;  // minutes
  Enclosure northParts;
  Enclosure unit;    // the chart unit in cm (the report's), one tenth of the mm the rows take
  Enclosure length;  // cm
  Enclosure height;  // cm
};

// The sheet's quantities from the request's extended latitudes, longitudes and main parallel.
PreciseSheet ComputePreciseSheet(const SheetRequest& request, const PreciseFormulas& formulas);

// A row's printed quantities.
struct RowQuantities {
  Enclosure parts;      // minutes
  Enclosure fromSouth;  // cm
  Enclosure fromNorth;  // cm
};

// From the row's extended meridional parts and their bound.
RowQuantities FastRowQuantities(const PreciseSheet& sheet, const ScaleRow& row);
// From the row's double-extended meridional parts.
RowQuantities AccurateRowQuantities(const PreciseSheet& sheet, Real kilometre);

// The distance from the south frame (cm) of the latitude of x = 1000·kilometre on a sheet.
Enclosure AccurateFromSouth(const PreciseSheet& sheet, Real kilometre);

// offset + factor·q, and a − b, in double-extended, their bounds grown by their roundings.
Enclosure Affine(Extended offset, Extended factor, const Enclosure& q);
Enclosure Difference(const Enclosure& a, const Enclosure& b);

}  // namespace kmscale
