#include "calc/report.h"

#include "calc/exact_texts.h"
#include "calc/kilometre_scale.h"
#include "text/number_text.h"

namespace kmscale {

namespace {

// The fixed texts of the report. The word "Cеверная" begins with the Latin capital C, and the
// column heading "D" is the Latin capital D: both are part of the fixed text that readers of the
// saved reports rely on.
constexpr const char* kTitle = "Расчет километрового меридианного масштаба НМК  :";
constexpr const char* kEllipsoid = "Эллипсоид : ";
constexpr const char* kSouthLatitudes = "Широты Южная : ";
// Written in two pieces so that the Latin C stays visible.
constexpr const char* kNorthLatitude = "  C" /* Latin */ "еверная : ";
constexpr const char* kLength = "Длина : ";
constexpr const char* kHeight = " см  Высота : ";
constexpr const char* kCentimetres = " см";
constexpr const char* kChartUnit = "Единица карты:  ";
constexpr const char* kHeading = "   км   |        D       | от юж рамки | от сев рамки |";
constexpr const char* kComputedBy = "                Вычислил:";
constexpr const char* kCheckedBy = "                Проверил:";

// Cells between the columns. The frames' own distances, 0,000, always have a comma.
constexpr const char* kAfterFrame = "  | ";
constexpr const char* kAfterKilometre = "   | ";
constexpr const char* kAfterParts = " |        ";
constexpr const char* kSouthFrameZero = " |        0,000       |      ";
constexpr const char* kAfterDistance = "       |      ";
constexpr const char* kEndOfRow = "       |";
constexpr const char* kNorthFrameZero = "       |      0,000       |";

// The decimals of every fixed-point number in the report.
constexpr int kDecimals = 3;

}  // namespace

PreparedSheet BuildReport(const SheetTexts& fields, DecimalMark mark, const LineReceiver& receiver,
                          const RowReceiver& rowReceiver, const EllipsoidFormulas& formulas) {
  const auto fixed = [mark](Real value, int precision) {
    return FormatFixed(value.value(), precision, kDecimals, mark);
  };
  const auto general = [mark](Real value) { return FormatGeneral(value.value(), mark); };

  // Every conversion and the frames and chart come before the first line.
  const PreparedSheet sheet = PrepareSheet(fields, mark, formulas);
  const SheetFrames& frames = sheet.frames;
  const SheetChart& chart = sheet.chart;

  receiver(kTitle + fields.chart);
  if (const EllipsoidName* ellipsoid = formulas.Name()) {
    receiver(kEllipsoid + EllipsoidText(*ellipsoid, "м", mark));
  }
  receiver(kSouthLatitudes + fields.south.degrees + "  " + fields.south.minutes + kNorthLatitude +
           fields.north.degrees + "  " + fields.north.minutes);
  // On an exact ellipsoid every number is its exact value rounded once.
  const PreciseSheet* exact = sheet.precise ? &*sheet.precise : nullptr;
  const auto sheetFixed = [&](Real value, const Enclosure PreciseSheet::*quantity, int precision) {
    return exact ? ExactText(exact->*quantity, precision, kDecimals, mark)
                 : fixed(value, precision);
  };
  const std::string length = sheetFixed(chart.SheetLength, &PreciseSheet::length, 7);
  const std::string height = sheetFixed(chart.SheetHeight, &PreciseSheet::height, 7);
  const std::string southParts = sheetFixed(frames.SouthParts, &PreciseSheet::southParts, 9);
  const std::string northParts = sheetFixed(frames.NorthParts, &PreciseSheet::northParts, 9);
  receiver(kLength + length + kHeight + height + kCentimetres);
  receiver(kChartUnit + (exact ? ExactText(exact->unit, 0, kShortestForm, mark)
                               : general(chart.ChartUnit / 10)));  // centimetres
  receiver("");
  receiver(kHeading);
  receiver(fields.south.degrees + " " + fields.south.minutes + kAfterFrame + southParts +
           kSouthFrameZero + height + kEndOfRow);

  // One text for every row, its room kept from row to row, the numbers written straight into it.
  std::string line;
  ComputeRows(sheet.request, frames, chart, formulas, [&](const ScaleRow& row) {
    line.clear();
    if (exact) {
      ExactRow exactRow(*exact, row);
      exactRow.AppendKilometre(line, mark);
      line += kAfterKilometre;
      exactRow.Append(line, &RowQuantities::parts, 9, kDecimals, mark);
      line += kAfterParts;
      exactRow.Append(line, &RowQuantities::fromSouth, 7, kDecimals, mark);
      line += kAfterDistance;
      exactRow.Append(line, &RowQuantities::fromNorth, 7, kDecimals, mark);
    } else {
      AppendGeneral(line, row.Kilometre.value(), mark);
      line += kAfterKilometre;
      AppendFixed(line, row.Parts.value(), 9, kDecimals, mark);
      line += kAfterParts;
      AppendFixed(line, row.FromSouth.value(), 7, kDecimals, mark);
      line += kAfterDistance;
      AppendFixed(line, row.FromNorth.value(), 7, kDecimals, mark);
    }
    line += kEndOfRow;
    receiver(line);
    if (rowReceiver) rowReceiver(row);
  });

  receiver(fields.north.degrees + " " + fields.north.minutes + kAfterFrame + northParts +
           kAfterParts + height + kNorthFrameZero);
  receiver("");
  receiver(kComputedBy);
  receiver(kCheckedBy);
  return sheet;
}

}  // namespace kmscale
