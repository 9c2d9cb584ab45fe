#include "calc/kilometre_scale.h"

#include <string>

#include "arithmetic/pi.h"
#include "calc/errors.h"
#include "calc/geodesy.h"
#include "calc/row_steps.h"

namespace kmscale {

namespace {

// The row limit in the message is kMaxRows itself.
const std::string kTooManyRows =
    "The kilometre scale of this sheet would have more than " + std::to_string(kMaxRows) + " rows";
constexpr const char* kKilometresTooLarge =
    "The kilometre values of this sheet are too large to grow by its row step";
// The cause, after either: with both frames within -90 to 90 degrees only an ellipsoid far larger
// than the Earth makes the meridian that long.
constexpr const char* kFramesFarOutside =
    " (its frame latitudes lie far outside -90 to 90 degrees)";
constexpr const char* kEllipsoidTooLarge =
    " (its ellipsoid is far larger than the Earth, so the meridian between its frames is too long "
    "for the row step of its scale)";

ERowRangeError RowRangeError(const SheetRequest& request, const std::string& what) {
  // Quiet comparisons, never a fault.
  const auto inside = [](Real latitude) {
    return latitude.value() >= -90 && latitude.value() <= 90;
  };
  const bool framesInside = inside(request.SouthLatitude) && inside(request.NorthLatitude);
  return ERowRangeError(what + (framesInside ? kEllipsoidTooLarge : kFramesFarOutside));
}

// The first row's kilometre: the south frame's x truncated toward zero to whole metres, then to
// whole kilometres, plus one step.
Real FirstKilometre(const SheetFrames& frames) {
  return Trunc(Trunc(frames.SouthFrameX) / 1000) + frames.RowStep;
}

}  // namespace

Real DmsToDegrees(Real degrees, Real minutes, Real seconds) {
  Real t = seconds / 60;
  t = minutes + t;
  t = t / 60;
  return degrees + t;
}

SheetFrames ComputeFrames(const SheetRequest& request, const EllipsoidFormulas& formulas) {
  SheetFrames frames;
  frames.RowStep = RowStepForScale(request.ScaleDenominator);
  frames.AxialMeridian = AxialMeridianOf(request.WestLongitude);
  // The frames are taken on the axial meridian itself, so the longitude difference inside the
  // formulas is exactly zero: FrameY is 500000 and the x are meridian arcs.
  frames.FrameY = formulas.FrameY(request.SouthLatitude, frames.AxialMeridian);
  frames.SouthFrameX = formulas.FrameX(request.SouthLatitude, frames.AxialMeridian);
  frames.NorthFrameX = formulas.FrameX(request.NorthLatitude, frames.AxialMeridian);
  frames.SouthParts = formulas.MeridionalParts(request.SouthLatitude);
  frames.NorthParts = formulas.MeridionalParts(request.NorthLatitude);
  return frames;
}

// Legend: r radius of the main parallel (km); L1 one minute of longitude on it at full size (mm);
// M the scale denominator.
SheetChart ComputeChart(const SheetRequest& request, const SheetFrames& frames,
                        const EllipsoidFormulas& formulas) {
  const Real r = formulas.ParallelRadius(request.MainParallel);
  const Real L1 = (((r * 2) * kPi) / 21600) * 1000000;
  const Real M = static_cast<Extended>(request.ScaleDenominator);
  SheetChart chart;
  chart.ChartUnit = L1 / M;
  chart.SheetHeight = ((frames.NorthParts - frames.SouthParts) * chart.ChartUnit) / 10;
  chart.SheetLength =
      (((request.EastLongitude - request.WestLongitude) * 60) * chart.ChartUnit) / 10;
  return chart;
}

void CheckRowRange(const SheetRequest& request, const SheetFrames& frames) {
  if (!(frames.RowStep > 0)) throw ERowStepError(request.ScaleDenominator);
  // Estimated on plain extended values: a guard, not part of any result, and never a fault.
  const Extended step = frames.RowStep.value();
  const Extended first = FirstKilometre(frames).value();
  const Extended last = frames.NorthFrameX.value() / 1000;
  // The loop's own test, made before its first row: a sheet that has no rows ends at once.
  if (!(frames.NorthFrameX.value() > first * 1000)) return;
  if ((last - first) / step > kMaxRows) throw RowRangeError(request, kTooManyRows);
  // The spacing of extended values grows with their magnitude, so the step is lost first at the
  // end of largest magnitude.
  const Extended largest = Abs(first) < Abs(last) ? Abs(last) : Abs(first);
  if (largest + step == largest) throw RowRangeError(request, kKilometresTooLarge);
}

void ComputeRows(const SheetRequest& request, const SheetFrames& frames, const SheetChart& chart,
                 const EllipsoidFormulas& formulas, const RowReceiver& receiver) {
  ComputeKilometres(request, frames,
                    [&](Real kilometre) { receiver(RowAt(frames, chart, formulas, kilometre)); });
}

void ComputeKilometres(const SheetRequest& request, const SheetFrames& frames,
                       const std::function<void(Real kilometre)>& receiver) {
  CheckRowRange(request, frames);
  long long rows = 0;
  const auto hand = [&](Real kilometre) {
    if (++rows > kMaxRows) throw RowRangeError(request, kTooManyRows);
    receiver(kilometre);
  };
  // The running value grows by one rounded addition per row and is never recomputed from a count.
  Real kilometre = FirstKilometre(frames);
  const Real halfStep = frames.RowStep / 2;
  if (frames.RowStep < 1 && kilometre < 0 && frames.NorthFrameX >= 0) {
    // Across the equator, or up to it, with a step below a kilometre, whose rows are whole
    // kilometres plus multiples of the step and so multiples of the step, zero among them. The
    // sums of a step that is no binary fraction (0.1, 0.2) gather the rounding of every row, which
    // the 15 digits of a value near zero show (-2.40814855036187E-16 for 0, 0.0999999999999998 for
    // 0.1; on a sheet that ends at the equator, a row -1.00409318446598E-15 on its north frame,
    // where no row belongs). So the rows are those of the two sheets that start at the equator:
    // north of it the running sums from zero, south of it the same sums negated (−0.1, −0.2, …
    // from zero southward), and the equator's row is zero itself when the equator lies south of
    // the north frame. As many rows lie south of it as the running value from the first row takes
    // to come within half a step of zero. (Steps of a kilometre and more, whose sums are exact,
    // need none of it; nor does 0.5, whose sums are the same either way.)
    //
    // The sums are handed over from the southmost back to zero, so they are made twice: once to
    // count them, keeping every kSumsPerBlock-th, then again from each kept one, a block at a time
    // from the last, by the same additions; a sheet of any size keeps a few thousand of them.
    constexpr long long kSumsPerBlock = 1024;
    std::vector<Real> kept = {Real(0)};
    long long count = 0;
    Real sum = 0;
    for (Real value = kilometre; value < -halfStep; value = value + frames.RowStep) {
      if (count >= kMaxRows) throw RowRangeError(request, kTooManyRows);
      sum = sum + frames.RowStep;
      if (++count % kSumsPerBlock == 0) kept.push_back(sum);
    }
    std::vector<Real> block;
    block.reserve(kSumsPerBlock);
    for (long long first = (count - 1) / kSumsPerBlock * kSumsPerBlock; count > 0 && first >= 0;
         first -= kSumsPerBlock) {
      block.clear();
      Real blockSum = kept[static_cast<std::size_t>(first / kSumsPerBlock)];
      for (long long i = first; i < count && i < first + kSumsPerBlock; ++i) {
        blockSum = blockSum + frames.RowStep;
        block.push_back(blockSum);
      }
      for (auto it = block.rbegin(); it != block.rend(); ++it) hand(-*it);
    }
    kilometre = 0;
  }
  while (frames.NorthFrameX > kilometre * 1000) {
    hand(kilometre);
    const Real next = kilometre + frames.RowStep;
    if (next == kilometre) throw RowRangeError(request, kKilometresTooLarge);
    kilometre = next;
  }
}

ScaleRow RowAt(const SheetFrames& frames, const SheetChart& chart,
               const EllipsoidFormulas& formulas, Real kilometre) {
  ScaleRow row;
  row.Kilometre = kilometre;
  row.Latitude = formulas.Latitude(kilometre * 1000, frames.FrameY);
  row.Parts = formulas.MeridionalParts(row.Latitude);
  row.FromSouth = ((row.Parts - frames.SouthParts) * chart.ChartUnit) / 10;
  row.FromNorth = chart.SheetHeight - row.FromSouth;
  return row;
}

KilometreScale ComputeKilometreScale(const SheetRequest& request,
                                     const EllipsoidFormulas& formulas) {
  KilometreScale scale;
  scale.Frames = ComputeFrames(request, formulas);
  scale.Chart = ComputeChart(request, scale.Frames, formulas);
  ComputeRows(request, scale.Frames, scale.Chart, formulas,
              [&scale](const ScaleRow& row) { scale.Rows.push_back(row); });
  return scale;
}

}  // namespace kmscale
