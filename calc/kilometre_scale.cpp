#include "calc/kilometre_scale.h"

#include <cmath>

#include "calc/errors.h"
#include "calc/geodesy.h"
#include "calc/row_steps.h"

namespace kmscale {

namespace {

// π to the nearest extended.
constexpr Extended kPi = 3.14159265358979323846264338327950288L;

constexpr const char* kTooManyRows =
    "The kilometre scale of this sheet would have more than 1000000 rows (its frame latitudes lie "
    "far outside -90 to 90 degrees)";
constexpr const char* kKilometresTooLarge =
    "The kilometre values of this sheet are too large to grow by its row step (its frame latitudes "
    "lie far outside -90 to 90 degrees)";

// The first row's kilometre: the south frame's x truncated toward zero to whole metres, then to
// whole kilometres, plus one step.
Real FirstKilometre(const KilometreScale& scale) {
  return Trunc(Trunc(scale.SouthFrameX) / 1000) + scale.RowStep;
}

}  // namespace

Real DmsToDegrees(Real degrees, Real minutes, Real seconds) {
  Real t = seconds / 60;
  t = minutes + t;
  t = t / 60;
  return degrees + t;
}

KilometreScale ComputeFrames(const SheetRequest& request, const EllipsoidFormulas& formulas) {
  KilometreScale scale;
  scale.Formulas = &formulas;
  scale.RowStep = RowStepForScale(request.ScaleDenominator);
  scale.AxialMeridian = AxialMeridianOf(request.WestLongitude);
  // The frames are taken on the axial meridian itself, so the longitude difference inside the
  // formulas is exactly zero: FrameY is 500000 and the x are meridian arcs.
  scale.FrameY = formulas.FrameY(request.SouthLatitude, scale.AxialMeridian);
  scale.SouthFrameX = formulas.FrameX(request.SouthLatitude, scale.AxialMeridian);
  scale.NorthFrameX = formulas.FrameX(request.NorthLatitude, scale.AxialMeridian);
  scale.SouthParts = formulas.MeridionalParts(request.SouthLatitude);
  scale.NorthParts = formulas.MeridionalParts(request.NorthLatitude);
  return scale;
}

// Legend: r radius of the main parallel (km); L1 one minute of longitude on it at full size (mm);
// M the scale denominator.
void ComputeChart(const SheetRequest& request, KilometreScale& scale) {
  const Real r = scale.Formulas->ParallelRadius(request.MainParallel);
  const Real L1 = (((r * 2) * kPi) / 21600) * 1000000;
  const Real M = static_cast<Extended>(request.ScaleDenominator);
  scale.ChartUnit = L1 / M;
  scale.SheetHeight = ((scale.NorthParts - scale.SouthParts) * scale.ChartUnit) / 10;
  scale.SheetLength =
      (((request.EastLongitude - request.WestLongitude) * 60) * scale.ChartUnit) / 10;
}

void CheckRowRange(const SheetRequest& request, const KilometreScale& scale) {
  if (!(scale.RowStep > 0)) throw ERowStepError(request.ScaleDenominator);
  // Estimated on plain extended values: a guard, not part of any result, and never a fault.
  const Extended step = scale.RowStep.value();
  const Extended first = FirstKilometre(scale).value();
  const Extended last = scale.NorthFrameX.value() / 1000;
  // The loop's own test, made before its first row: a sheet that has no rows ends at once.
  if (!(scale.NorthFrameX.value() > first * 1000)) return;
  if ((last - first) / step > kMaxRows) throw ERowRangeError(kTooManyRows);
  // The spacing of extended values grows with their magnitude, so the step is lost first at the
  // end of largest magnitude.
  const Extended largest = std::fmax(std::fabs(first), std::fabs(last));
  if (largest + step == largest) throw ERowRangeError(kKilometresTooLarge);
}

void ComputeRows(const SheetRequest& request, const KilometreScale& scale,
                 const RowReceiver& receiver) {
  CheckRowRange(request, scale);
  // The running value grows by one rounded addition per row and is never recomputed from a count.
  Real kilometre = FirstKilometre(scale);
  long long rows = 0;
  while (scale.NorthFrameX > kilometre * 1000) {
    if (++rows > kMaxRows) throw ERowRangeError(kTooManyRows);
    receiver(RowAt(scale, kilometre));
    const Real next = kilometre + scale.RowStep;
    if (next == kilometre) throw ERowRangeError(kKilometresTooLarge);
    kilometre = next;
  }
}

ScaleRow RowAt(const KilometreScale& scale, Real kilometre) {
  ScaleRow row;
  row.Kilometre = kilometre;
  const Real latitude = scale.Formulas->Latitude(kilometre * 1000, scale.FrameY);
  row.Parts = scale.Formulas->MeridionalParts(latitude);
  row.FromSouth = ((row.Parts - scale.SouthParts) * scale.ChartUnit) / 10;
  row.FromNorth = scale.SheetHeight - row.FromSouth;
  return row;
}

KilometreScale ComputeKilometreScale(const SheetRequest& request,
                                     const EllipsoidFormulas& formulas) {
  KilometreScale scale = ComputeFrames(request, formulas);
  ComputeChart(request, scale);
  std::vector<ScaleRow> rows;
  ComputeRows(request, scale, [&rows](const ScaleRow& row) { rows.push_back(row); });
  scale.Rows = std::move(rows);
  return scale;
}

}  // namespace kmscale
