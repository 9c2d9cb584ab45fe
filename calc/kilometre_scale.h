// The kilometre meridian scale of one sheet of a Mercator chart.
//
// From the sheet's four frame bounds, its scale 1:M and its main parallel: a row at every RowStep
// kilometres of Gauss–Krüger x along the axial meridian, counted from the whole kilometre at the
// south frame, each with the meridional parts of its latitude and its distances on the chart
// (centimetres) from the south and north frames; beside them the chart unit and the sheet's size.
//
// The calculation runs in three stages, each giving a value of its own type that the next one
// takes: ComputeFrames gives the SheetFrames, ComputeChart the SheetChart from them, ComputeRows
// the rows from both. The report relies on the split: it reads the main parallel only after the
// frames and writes its first lines before the rows.
//
// The ellipsoid's quantities (the frames' x and meridional parts, each row's latitude and parts,
// the radius of the main parallel) come from the EllipsoidFormulas each stage is given: the same
// ones for every stage of a sheet. No result holds them.
#pragma once

#include <functional>
#include <vector>

#include "arithmetic/extended.h"
#include "calc/ellipsoid_formulas.h"
#include "calc/row_steps.h"

namespace kmscale {

// The input of one calculation. Nothing checks ranges or order: the south latitude may lie north of
// the north latitude, the west longitude east of the east longitude, any value may be negative.
struct SheetRequest {
  int ScaleDenominator = 0;  // M of the scale 1:M
  Real SouthLatitude;        // degrees
  Real WestLongitude;        // degrees
  Real NorthLatitude;        // degrees
  Real EastLongitude;        // degrees
  Real MainParallel;         // degrees
};

// One row of the table.
struct ScaleRow {
  Real Kilometre;  // Gauss–Krüger x of the row, kilometres
  Real Parts;      // meridional parts of the row's latitude, minutes
  Real FromSouth;  // distance on the chart from the south frame, cm; negative south of it
  Real FromNorth;  // distance on the chart from the north frame, cm: SheetHeight − FromSouth
  Real Latitude;   // latitude of the row's x, degrees: what its meridional parts are taken of
};

// The first stage: the row step and what the frames give, from the scale and the south, west and
// north bounds.
struct SheetFrames {
  Real RowStep;        // kilometres between rows; 0 where the scale has no step
  Real AxialMeridian;  // degrees, 6k − 3, from the west longitude
  Real FrameY;         // metres, 500000 included: always exactly 500000
  Real SouthFrameX;    // metres
  Real NorthFrameX;    // metres
  Real SouthParts;     // minutes
  Real NorthParts;     // minutes
};

// The second stage: the chart unit and the sheet's size, from the main parallel, the east
// longitude and the frames.
struct SheetChart {
  Real ChartUnit;    // mm on the chart of one minute of longitude at the main parallel
  Real SheetLength;  // cm, east–west
  Real SheetHeight;  // cm, north–south; negative when the south frame lies north of the north
};

// The result of one whole calculation.
struct KilometreScale {
  SheetFrames Frames;
  SheetChart Chart;
  std::vector<ScaleRow> Rows;  // south to north; may be empty
};

using RowReceiver = std::function<void(const ScaleRow&)>;

// Decimal degrees from degrees, minutes and seconds, each with its own sign: −59°50′ is
// (−59, −50, 0). Minutes and seconds are not limited to 0–59.
Real DmsToDegrees(Real degrees, Real minutes, Real seconds);

// Row step, axial meridian, FrameY and the frames' x and meridional parts. Reads the scale
// denominator and the south, west and north bounds only.
SheetFrames ComputeFrames(const SheetRequest& request, const EllipsoidFormulas& formulas);

// Chart unit, sheet height and length. Reads the main parallel and the east longitude.
SheetChart ComputeChart(const SheetRequest& request, const SheetFrames& frames,
                        const EllipsoidFormulas& formulas);

// The most rows a kilometre scale may have. A sheet from pole to pole at 1:20000 has about 200000;
// only frame latitudes far outside −90° to 90° give more.
inline constexpr long long kMaxRows = 1000000;

// Refuses a sheet whose rows cannot be computed: ERowStepError when the scale has no positive row
// step, ERowRangeError when the sheet would have more than kMaxRows rows or its kilometre values
// are too large to grow by the step.
void CheckRowRange(const SheetRequest& request, const SheetFrames& frames);

// The rows from south to north, each handed to the receiver as soon as it is complete. Runs
// CheckRowRange before the first row, and stops with ERowRangeError should the running value stop
// growing or the rows exceed kMaxRows all the same.
void ComputeRows(const SheetRequest& request, const SheetFrames& frames, const SheetChart& chart,
                 const EllipsoidFormulas& formulas, const RowReceiver& receiver);

// The kilometre values of the rows ComputeRows gives, in its order, computed as it computes them,
// without the rows: ComputeRows is RowAt of each.
void ComputeKilometres(const SheetRequest& request, const SheetFrames& frames,
                       const std::function<void(Real kilometre)>& receiver);

// The row of one kilometre value of a sheet, as ComputeRows makes each of its rows: the latitude
// of x = kilometre·1000 on the axial meridian, its meridional parts and its distances from the
// frames.
ScaleRow RowAt(const SheetFrames& frames, const SheetChart& chart,
               const EllipsoidFormulas& formulas, Real kilometre);

// The three stages in order on the same formulas, the rows collected.
KilometreScale ComputeKilometreScale(const SheetRequest& request,
                                     const EllipsoidFormulas& formulas = KrasovskySeries());

}  // namespace kmscale
