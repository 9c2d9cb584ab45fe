// The kilometre scale drawn at the chart's true size, as an SVG 1.1 document to print at 100 % or
// to place in chart-production software beside the sheet's meridian frame.
//
// One user unit is one millimetre on the chart. North is up: the sheet's south frame lies
// kDrawingBottomMargin above the drawing's lower edge, its north frame kDrawingTopMargin below the
// upper edge, the title above it. The meridian frame is a vertical line at kDrawingMeridianX; the
// frames cross it as long ticks into the sheet (to the right), labelled with their latitudes as
// typed; every row on the sheet is a tick on its outer side (to the left), longer at half-round and
// longest at round kilometres, which carry their value.
//
// The groups are named for programs that read the drawing: "frames" holds the meridian frame and
// the two frames (ids "meridian-frame", "south-frame", "north-frame"), "rows" one line per row on
// the sheet and nothing else, "kilometres" the round kilometres' labels, "title" the title lines.
#pragma once

#include <string>
#include <vector>

#include "calc/kilometre_scale.h"
#include "calc/sheet_texts.h"
#include "text/decimal_mark.h"

namespace kmscale {

inline constexpr Extended kDrawingTopMargin = 25;     // mm above the north frame, for the title
inline constexpr Extended kDrawingBottomMargin = 10;  // mm below the south frame
inline constexpr Extended kDrawingWidth = 65;         // mm
inline constexpr Extended kDrawingMeridianX = 30;     // mm from the left edge

// The drawing of a prepared sheet and its rows (all of them, as ComputeRows gives them: rows off
// the sheet are left out here). Labels are written as the report writes them, under `mark`; the
// frame latitudes and the chart number are the field texts as typed, escaped as XML text. Numbers
// of the geometry always use the full stop. A sheet computed on formulas that name an ellipsoid
// has its name, a and 1/f in the title: `ellipsoid` is their Name(), nullptr for the classical
// series.
//
// A sheet whose south frame lies north of its north frame (a negative height) is drawn the way it
// lies, north up, the frames |height| apart; it has no rows on the sheet. Raises EMathError only
// for a sheet too large to measure in millimetres.
std::string ScaleDrawingSvg(const SheetTexts& fields, const PreparedSheet& sheet,
                            const std::vector<ScaleRow>& rows, DecimalMark mark,
                            const EllipsoidName* ellipsoid = nullptr);

// The same drawing in pieces, for rows that are not all kept: Head(), then the ticks of every row
// (AddRow, the rows' ticks and the round kilometres' labels each in a text of their own), then
// Middle(), the labels and End() make the bytes of ScaleDrawingSvg. The fields must outlive it.
class ScaleDrawingParts {
 public:
  ScaleDrawingParts(const SheetTexts& fields, const PreparedSheet& sheet, DecimalMark mark,
                    const EllipsoidName* ellipsoid);

  // Everything before the first row's tick.
  std::string Head() const;
  // Appends the row's tick to `ticks` and, at a round kilometre, its label to `labels`; nothing
  // for a row off the sheet.
  void AddRow(const ScaleRow& row, std::string& ticks, std::string& labels) const;
  // Between the last tick and the first label.
  static std::string Middle();
  // After the last label.
  static std::string End();

 private:
  const SheetTexts& fields_;
  PreparedSheet sheet_;
  DecimalMark mark_;
  const EllipsoidName* ellipsoid_;
  Real heightCm_;
  Real southY_;
};

}  // namespace kmscale
