#include "calc/scale_drawing.h"

#include <optional>

#include "calc/exact_texts.h"
#include "text/number_text.h"
#include "text/xml_text.h"

namespace kmscale {

namespace {

constexpr const char* kFont = "DejaVu Sans, Arial, sans-serif";

// Across the drawing, mm from its left edge.
constexpr Extended kTitleX = 5;
const Extended kFrameTickStart = kDrawingMeridianX - 6;
const Extended kFrameTickEnd = kDrawingMeridianX + 25;
const Extended kFrameLabelX = kDrawingMeridianX + 2;
constexpr Extended kRowTick = 2.5_ext;
constexpr Extended kHalfRoundTick = 4;
constexpr Extended kRoundTick = 6;
const Extended kKilometreLabelX = kDrawingMeridianX - kRoundTick - 1;
// Text sizes, mm, and the drop from a tick to the baseline that centres a label's digits on it.
constexpr Extended kKilometreLabelSize = 2.5_ext;
constexpr Extended kKilometreLabelDrop = 0.9_ext;
constexpr Extended kFrameLabelSize = 3.5_ext;

enum class TickKind { kRow, kHalfRound, kRound };

// A number of the geometry: three decimals with the full stop, whatever the mark in force.
std::string Mm(Real value) {
  return FormatFixed(value.value(), 18, 3, DecimalMark::FullStop());
}

// The integer nearest to x, halves away from zero: exact, since x − trunc x is.
Extended RoundHalfAway(Extended x) {
  const Extended whole = Trunc(x);
  if (!(Abs(x - whole) >= 0.5_ext)) return whole;
  return x < 0 ? whole - 1 : whole + 1;
}

// Whether an integer is even: its half is exact, and whole only then.
bool IsEven(Extended integer) {
  return Trunc(integer / 2) * 2 == integer;
}

// Round values are every 10 km for steps of 1 km and more, every 1 km below; half-round ones lie
// midway. The running kilometre is a sum of steps, so a row counts as lying on such a value when
// it is within a quarter step of it.
TickKind KindOf(Real kilometre, Real step) {
  const Real round = step < Real(1) ? Real(1) : Real(10);
  const Real half = round / 2;
  const Real halves = kilometre / half;
  const Real nearest = RoundHalfAway(halves.value());
  if (Abs((halves - nearest).value()) > (step / (half * 4)).value()) return TickKind::kRow;
  return IsEven(nearest.value()) ? TickKind::kRound : TickKind::kHalfRound;
}

std::string Line(const std::string& x1, const std::string& y1, const std::string& x2,
                 const std::string& y2, const std::string& attributes = "") {
  return "<line" + attributes + " x1=\"" + x1 + "\" y1=\"" + y1 + "\" x2=\"" + x2 + "\" y2=\"" +
         y2 + "\"/>\n";
}

std::string Text(const std::string& x, const std::string& y, const std::string& escaped,
                 const std::string& attributes = "") {
  return "<text x=\"" + x + "\" y=\"" + y + "\"" + attributes + ">" + escaped + "</text>\n";
}

std::string Text(Real x, Real y, const std::string& escaped, const std::string& attributes = "") {
  return Text(Mm(x), Mm(y), escaped, attributes);
}

// The vertical positions of a sheet on an exact ellipsoid, mm from the top: each the exact value
// rounded once (calc/exact_texts.h).
struct ExactPositions {
  Enclosure bottom;  // the lower frame
  Enclosure drawingHeight;
  Enclosure southY;
  Enclosure northY;
};

ExactPositions ExactPositionsOf(const PreciseSheet& sheet, bool exchanged) {
  const Extended tenths = exchanged ? -10 : 10;  // |height| in mm per cm of height
  const Enclosure top = {{kDrawingTopMargin, 0}, 0};
  const Enclosure bottom = Affine(kDrawingTopMargin, tenths, sheet.height);
  return {bottom, Affine(kDrawingTopMargin + kDrawingBottomMargin, tenths, sheet.height),
          exchanged ? top : bottom, exchanged ? bottom : top};
}

std::string Mm(const Enclosure& value, const Refinement& refined = nullptr) {
  return ExactText(value, 18, 3, DecimalMark::FullStop(), refined);
}

std::string FrameLatitude(const std::string& degrees, const std::string& minutes) {
  return XmlText(degrees) + "° " + XmlText(minutes) + "′";
}

}  // namespace

ScaleDrawingParts::ScaleDrawingParts(const SheetTexts& fields, const PreparedSheet& sheet,
                                     DecimalMark mark, const EllipsoidName* ellipsoid)
    : fields_(fields), sheet_(sheet), mark_(mark), ellipsoid_(ellipsoid) {
  heightCm_ = sheet.chart.SheetHeight;
  const Real height = (heightCm_ < Real(0) ? -heightCm_ : heightCm_) * 10;
  const Real top = kDrawingTopMargin;
  const Real bottom = top + height;
  // North is up: the south frame is the lower one unless the frames are exchanged.
  southY_ = heightCm_ < Real(0) ? top : bottom;
}

std::string ScaleDrawingParts::Head() const {
  const SheetTexts& fields = fields_;
  const PreparedSheet& sheet = sheet_;
  const DecimalMark mark = mark_;
  const EllipsoidName* ellipsoid = ellipsoid_;
  const Real heightCm = sheet.chart.SheetHeight;
  const Real height = (heightCm < Real(0) ? -heightCm : heightCm) * 10;
  const Real top = kDrawingTopMargin;
  const Real bottom = top + height;
  const bool exchanged = heightCm < Real(0);
  const Real southY = exchanged ? top : bottom;
  const Real northY = exchanged ? bottom : top;
  const Real drawingHeight = bottom + kDrawingBottomMargin;
  const Real meridianX = kDrawingMeridianX;
  const std::string chart = XmlText(fields.chart);
  // The positions' texts: on an exact ellipsoid their exact values rounded once.
  const PreciseSheet* exact = sheet.precise ? &*sheet.precise : nullptr;
  std::optional<ExactPositions> positions;
  if (exact) positions = ExactPositionsOf(*exact, exchanged);
  const std::string drawingHeightMm = exact ? Mm(positions->drawingHeight) : Mm(drawingHeight);
  const std::string bottomMm = exact ? Mm(positions->bottom) : Mm(bottom);
  const std::string southMm = exact ? Mm(positions->southY) : Mm(southY);
  const std::string northMm = exact ? Mm(positions->northY) : Mm(northY);

  std::string svg;
  svg.reserve(4096);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Mm(kDrawingWidth) +
         "mm\" height=\"" + drawingHeightMm + "mm\" viewBox=\"0 0 " + Mm(kDrawingWidth) + " " +
         drawingHeightMm + "\">\n";
  svg += "<title>Километровый меридианный масштаб НМК " + chart;
  if (ellipsoid) {
    svg += ", эллипсоид " + XmlText(EllipsoidText(*ellipsoid, "м", mark));
  }
  svg += "</title>\n";

  svg += std::string("<g id=\"title\" font-family=\"") + kFont + "\" fill=\"black\">\n";
  svg += Text(kTitleX, 8, "НМК " + chart, " font-size=\"5\" font-weight=\"bold\"");
  svg += Text(kTitleX, 13.5_ext, "Масштаб 1:" + std::to_string(sheet.request.ScaleDenominator),
              " font-size=\"3.5\"");
  svg += Text(
      kTitleX, 18,
      "Главная параллель " + XmlText(FormatGeneral(sheet.request.MainParallel.value(), mark)) + "°",
      " font-size=\"3.5\"");
  // The unit of the kilometre labels, at the head of their column.
  svg += Text(kKilometreLabelX, top - 1.5_ext, "км",
              " font-size=\"" + Mm(kKilometreLabelSize) + "\" text-anchor=\"end\"");
  svg += "</g>\n";

  svg += "<g id=\"frames\" stroke=\"black\" stroke-width=\"0.35\" fill=\"none\">\n";
  svg += Line(Mm(meridianX), Mm(top), Mm(meridianX), bottomMm, " id=\"meridian-frame\"");
  svg += Line(Mm(kFrameTickStart), southMm, Mm(kFrameTickEnd), southMm, " id=\"south-frame\"");
  svg += Line(Mm(kFrameTickStart), northMm, Mm(kFrameTickEnd), northMm, " id=\"north-frame\"");
  svg += "</g>\n";

  // Each frame's latitude on the outer side of its tick: above the upper frame, below the lower.
  const Real above = -1.5_ext;
  const Real below = kFrameLabelSize + 1;
  svg += std::string("<g id=\"frame-labels\" font-family=\"") + kFont + "\" font-size=\"" +
         Mm(kFrameLabelSize) + "\" fill=\"black\">\n";
  const Real southLabel = exchanged ? above : below;
  const Real northLabel = exchanged ? below : above;
  svg +=
      Text(Mm(kFrameLabelX),
           exact ? Mm(Affine(southLabel.value(), 1, positions->southY)) : Mm(southY + southLabel),
           FrameLatitude(fields.south.degrees, fields.south.minutes));
  svg +=
      Text(Mm(kFrameLabelX),
           exact ? Mm(Affine(northLabel.value(), 1, positions->northY)) : Mm(northY + northLabel),
           FrameLatitude(fields.north.degrees, fields.north.minutes));
  svg += "</g>\n";

  svg += "<g id=\"rows\" stroke=\"black\" stroke-width=\"0.2\" fill=\"none\">\n";
  return svg;
}

void ScaleDrawingParts::AddRow(const ScaleRow& row, std::string& ticks, std::string& labels) const {
  std::optional<ExactRow> exactRow;
  if (sheet_.precise) {
    exactRow.emplace(*sheet_.precise, row);
    if (exactRow->OffTheSheet()) return;
  } else if (row.FromSouth < Real(0) || !(row.FromSouth < heightCm_)) {
    return;
  }
  const Real meridianX = kDrawingMeridianX;
  const TickKind kind = KindOf(row.Kilometre, sheet_.frames.RowStep);
  const Extended length = kind == TickKind::kRound       ? kRoundTick
                          : kind == TickKind::kHalfRound ? kHalfRoundTick
                                                         : kRowTick;
  const bool labelled = kind == TickKind::kRound;
  std::string y;
  std::string labelY;
  std::string kilometre;
  if (exactRow) {
    // y = southY − 10·FromSouth, as closely as the row's texts need it.
    const Enclosure southY = ExactPositionsOf(*sheet_.precise, heightCm_ < Real(0)).southY;
    const auto yOf = [&southY](const Enclosure& fromSouth) {
      return Difference(southY, Affine(0, 10, fromSouth));
    };
    const Refinement closer = exactRow->Refined(&RowQuantities::fromSouth);
    const auto refined = [&](Extended drop) -> Refinement {
      if (!closer) return nullptr;
      return [&closer, &yOf, drop] { return Affine(drop, 1, yOf(closer())); };
    };
    const Enclosure at = yOf(exactRow->Best(&RowQuantities::fromSouth));
    y = Mm(at, refined(0));
    if (labelled) {
      labelY = Mm(Affine(kKilometreLabelDrop, 1, at), refined(kKilometreLabelDrop));
      exactRow->AppendKilometre(kilometre, mark_);
    }
  } else {
    const Real at = southY_ - row.FromSouth * 10;
    y = Mm(at);
    if (labelled) {
      labelY = Mm(at + kKilometreLabelDrop);
      kilometre = FormatGeneral(row.Kilometre.value(), mark_);
    }
  }
  ticks += Line(Mm(meridianX - length), y, Mm(meridianX), y);
  if (labelled) labels += Text(Mm(kKilometreLabelX), labelY, XmlText(kilometre));
}

std::string ScaleDrawingParts::Middle() {
  std::string svg = "</g>\n";
  svg += std::string("<g id=\"kilometres\" font-family=\"") + kFont + "\" font-size=\"" +
         Mm(kKilometreLabelSize) + "\" text-anchor=\"end\" fill=\"black\">\n";
  return svg;
}

std::string ScaleDrawingParts::End() {
  return "</g>\n</svg>\n";
}

std::string ScaleDrawingSvg(const SheetTexts& fields, const PreparedSheet& sheet,
                            const std::vector<ScaleRow>& rows, DecimalMark mark,
                            const EllipsoidName* ellipsoid) {
  const ScaleDrawingParts parts(fields, sheet, mark, ellipsoid);
  std::string svg = parts.Head();
  svg.reserve(svg.size() + rows.size() * 120);
  std::string labels;
  for (const ScaleRow& row : rows) parts.AddRow(row, svg, labels);
  svg += ScaleDrawingParts::Middle();
  svg += labels;
  svg += ScaleDrawingParts::End();
  return svg;
}

}  // namespace kmscale
