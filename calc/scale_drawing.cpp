#include "calc/scale_drawing.h"

#include <cmath>

#include "calc/number_text.h"
#include "calc/xml_text.h"

namespace kmscale {

namespace {

constexpr const char* kFont = "DejaVu Sans, Arial, sans-serif";

// Across the drawing, mm from its left edge.
constexpr Extended kTitleX = 5;
constexpr Extended kFrameTickStart = kDrawingMeridianX - 6;
constexpr Extended kFrameTickEnd = kDrawingMeridianX + 25;
constexpr Extended kFrameLabelX = kDrawingMeridianX + 2;
constexpr Extended kRowTick = 2.5;
constexpr Extended kHalfRoundTick = 4;
constexpr Extended kRoundTick = 6;
constexpr Extended kKilometreLabelX = kDrawingMeridianX - kRoundTick - 1;
// Text sizes, mm, and the drop from a tick to the baseline that centres a label's digits on it.
constexpr Extended kKilometreLabelSize = 2.5;
constexpr Extended kKilometreLabelDrop = 0.9;
constexpr Extended kFrameLabelSize = 3.5;

enum class TickKind { kRow, kHalfRound, kRound };

// A number of the geometry: three decimals with the full stop, whatever the mark in force.
std::string Mm(Real value) {
  return FormatFixed(value.value(), 18, 3, DecimalMark::FullStop());
}

// Round values are every 10 km for steps of 1 km and more, every 1 km below; half-round ones lie
// midway. The running kilometre is a sum of steps, so a row counts as lying on such a value when
// it is within a quarter step of it.
TickKind KindOf(Real kilometre, Real step) {
  const Real round = step < Real(1) ? Real(1) : Real(10);
  const Real half = round / 2;
  const Real halves = kilometre / half;
  const Real nearest = std::round(halves.value());
  if (std::fabs((halves - nearest).value()) > (step / (half * 4)).value()) return TickKind::kRow;
  return std::fmod(nearest.value(), 2) == 0 ? TickKind::kRound : TickKind::kHalfRound;
}

std::string Line(Real x1, Real y1, Real x2, Real y2, const std::string& attributes = "") {
  return "<line" + attributes + " x1=\"" + Mm(x1) + "\" y1=\"" + Mm(y1) + "\" x2=\"" + Mm(x2) +
         "\" y2=\"" + Mm(y2) + "\"/>\n";
}

std::string Text(Real x, Real y, const std::string& escaped, const std::string& attributes = "") {
  return "<text x=\"" + Mm(x) + "\" y=\"" + Mm(y) + "\"" + attributes + ">" + escaped + "</text>\n";
}

std::string FrameLatitude(const std::string& degrees, const std::string& minutes) {
  return XmlText(degrees) + "° " + XmlText(minutes) + "′";
}

}  // namespace

std::string ScaleDrawingSvg(const FieldTexts& fields, const PreparedSheet& sheet,
                            const std::vector<ScaleRow>& rows, DecimalMark mark) {
  const KilometreScale& scale = sheet.scale;
  const Real heightCm = scale.SheetHeight;
  const Real height = (heightCm < Real(0) ? -heightCm : heightCm) * 10;
  const Real top = kDrawingTopMargin;
  const Real bottom = top + height;
  const bool exchanged = heightCm < Real(0);
  // North is up: the south frame is the lower one unless the frames are exchanged.
  const Real southY = exchanged ? top : bottom;
  const Real northY = exchanged ? bottom : top;
  const Real drawingHeight = bottom + kDrawingBottomMargin;
  const Real meridianX = kDrawingMeridianX;
  const std::string chart = XmlText(fields.Edit15);

  std::string svg;
  svg.reserve(4096 + rows.size() * 120);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Mm(kDrawingWidth) +
         "mm\" height=\"" + Mm(drawingHeight) + "mm\" viewBox=\"0 0 " + Mm(kDrawingWidth) + " " +
         Mm(drawingHeight) + "\">\n";
  svg += "<title>Километровый меридианный масштаб НМК " + chart;
  if (const EllipsoidName* ellipsoid = scale.Formulas->Name()) {
    svg += ", эллипсоид " + XmlText(EllipsoidText(*ellipsoid, "м", mark));
  }
  svg += "</title>\n";

  svg += std::string("<g id=\"title\" font-family=\"") + kFont + "\" fill=\"black\">\n";
  svg += Text(kTitleX, 8, "НМК " + chart, " font-size=\"5\" font-weight=\"bold\"");
  svg += Text(kTitleX, 13.5L, "Масштаб 1:" + std::to_string(sheet.request.ScaleDenominator),
              " font-size=\"3.5\"");
  svg += Text(
      kTitleX, 18,
      "Главная параллель " + XmlText(FormatGeneral(sheet.request.MainParallel.value(), mark)) + "°",
      " font-size=\"3.5\"");
  // The unit of the kilometre labels, at the head of their column.
  svg += Text(kKilometreLabelX, top - 1.5L, "км",
              " font-size=\"" + Mm(kKilometreLabelSize) + "\" text-anchor=\"end\"");
  svg += "</g>\n";

  svg += "<g id=\"frames\" stroke=\"black\" stroke-width=\"0.35\" fill=\"none\">\n";
  svg += Line(meridianX, top, meridianX, bottom, " id=\"meridian-frame\"");
  svg += Line(kFrameTickStart, southY, kFrameTickEnd, southY, " id=\"south-frame\"");
  svg += Line(kFrameTickStart, northY, kFrameTickEnd, northY, " id=\"north-frame\"");
  svg += "</g>\n";

  // Each frame's latitude on the outer side of its tick: above the upper frame, below the lower.
  const Real above = -1.5L;
  const Real below = kFrameLabelSize + 1;
  svg += std::string("<g id=\"frame-labels\" font-family=\"") + kFont + "\" font-size=\"" +
         Mm(kFrameLabelSize) + "\" fill=\"black\">\n";
  svg += Text(kFrameLabelX, southY + (exchanged ? above : below),
              FrameLatitude(fields.Edit1, fields.Edit2));
  svg += Text(kFrameLabelX, northY + (exchanged ? below : above),
              FrameLatitude(fields.Edit8, fields.Edit7));
  svg += "</g>\n";

  std::string labels;
  svg += "<g id=\"rows\" stroke=\"black\" stroke-width=\"0.2\" fill=\"none\">\n";
  for (const ScaleRow& row : rows) {
    if (row.FromSouth < Real(0) || !(row.FromSouth < heightCm)) continue;
    const Real y = southY - row.FromSouth * 10;
    const TickKind kind = KindOf(row.Kilometre, scale.RowStep);
    const Extended length = kind == TickKind::kRound       ? kRoundTick
                            : kind == TickKind::kHalfRound ? kHalfRoundTick
                                                           : kRowTick;
    svg += Line(meridianX - length, y, meridianX, y);
    if (kind == TickKind::kRound) {
      labels += Text(kKilometreLabelX, y + kKilometreLabelDrop,
                     XmlText(FormatGeneral(row.Kilometre.value(), mark)));
    }
  }
  svg += "</g>\n";
  svg += std::string("<g id=\"kilometres\" font-family=\"") + kFont + "\" font-size=\"" +
         Mm(kKilometreLabelSize) + "\" text-anchor=\"end\" fill=\"black\">\n";
  svg += labels;
  svg += "</g>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace kmscale
