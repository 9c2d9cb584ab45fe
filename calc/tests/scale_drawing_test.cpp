// The drawing read back by a real XML parser (Qt's QXmlStreamReader), as a chart-production
// program would read it.
#include "calc/scale_drawing.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kmscale {
namespace {

// In user units, which the drawing makes equal to millimetres. SVG's y grows downwards, so a point
// further north has the smaller y.
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Keeps the height alone; Read checks the x of a text as a number and then drops it.
struct Label {
  std::string text;
  double y = 0;
};

// What a reader finds in the drawing.
struct Drawing {
  std::string error;  // the parser's, empty for a well-formed document
  // Judged by a separate decoding of the whole text, independent of the XML parser's verdict.
  bool validUtf8 = false;
  std::string width, height, viewBox;
  std::string title;                      // the <title> element
  // A repeated id overwrites the earlier entry, so a size of 3 means three different ids.
  std::map<std::string, Segment> frames;  // by id
  std::vector<Segment> rowTicks;
  std::vector<Label> kilometres, frameLabels, titleLines;
  // Collected as "name=text" rather than failed on the spot, so a test compares the list with an
  // empty one and sees every offender at once.
  std::vector<std::string> badNumbers;  // coordinates that do not read as SVG numbers
};

// A missing attribute reads as empty text, which is no number either, so it is recorded as well.
// For example, x1="1,5" adds "x1=1,5" and yields 0.
double Number(const QXmlStreamAttributes& attributes, const char* name, Drawing& drawing) {
  const QString text = attributes.value(QLatin1String(name)).toString();
  bool ok = false;
  // QString::toDouble reads the C locale's form only: the full stop and nothing else.
  const double value = text.toDouble(&ok);
  if (!ok) drawing.badNumbers.push_back(std::string(name) + "=" + text.toStdString());
  return value;
}

Segment SegmentOf(const QXmlStreamAttributes& attributes, Drawing& drawing) {
  return {Number(attributes, "x1", drawing), Number(attributes, "y1", drawing),
          Number(attributes, "x2", drawing), Number(attributes, "y2", drawing)};
}

// Goes over the bytes twice: once through a strict UTF-8 decoder for validUtf8, once through the
// XML parser for the elements. What a line or text means is decided by the id of the innermost
// group around it.
Drawing Read(const std::string& svg) {
  Drawing drawing;
  const QByteArray bytes(svg.data(), static_cast<qsizetype>(svg.size()));
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString decoded = decoder.decode(bytes);
  drawing.validUtf8 = !decoder.hasError();

  QXmlStreamReader reader(bytes);
  // Ids of the groups now open, innermost last. A group without an id is pushed as an empty
  // string, so that pushes and pops stay in balance.
  std::vector<std::string> groups;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isEndElement() && reader.name() == QLatin1String("g")) groups.pop_back();
    if (!reader.isStartElement()) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    const std::string name = reader.name().toString().toStdString();
    const std::string group = groups.empty() ? "" : groups.back();
    if (name == "svg") {
      drawing.width = attributes.value("width").toString().toStdString();
      drawing.height = attributes.value("height").toString().toStdString();
      drawing.viewBox = attributes.value("viewBox").toString().toStdString();
    } else if (name == "g") {
      groups.push_back(attributes.value("id").toString().toStdString());
    } else if (name == "title") {
      // Reads on to the closing tag and raises a parser error at a child element, so markup
      // leaking out of a typed text ends up in the error field.
      drawing.title = reader.readElementText().toStdString();
    } else if (name == "line") {
      const Segment segment = SegmentOf(attributes, drawing);
      if (group == "rows") drawing.rowTicks.push_back(segment);
      if (group == "frames")
        drawing.frames[attributes.value("id").toString().toStdString()] = segment;
    } else if (name == "text") {
      Number(attributes, "x", drawing);
      const double y = Number(attributes, "y", drawing);
      const Label label{reader.readElementText().toStdString(), y};
      if (group == "kilometres") drawing.kilometres.push_back(label);
      if (group == "frame-labels") drawing.frameLabels.push_back(label);
      if (group == "title") drawing.titleLines.push_back(label);
    }
  }
  // An error ends the loop too, and the drawing then holds just what came before it; tests
  // therefore look at the error first.
  if (reader.hasError()) drawing.error = reader.errorString().toStdString();
  return drawing;
}

// A length attribute in millimetres.
double Millimetres(const std::string& length) {
  EXPECT_TRUE(length.ends_with("mm")) << length;
  return QString::fromStdString(length.substr(0, length.size() - 2)).toDouble();
}

// The rows are kept beside the drawing made from them, so a test can compare each tick with the
// distance it was computed from.
struct Sheet {
  PreparedSheet prepared;
  std::vector<ScaleRow> rows;
  Drawing drawing;
};

// Runs the whole chain: the texts are prepared, the rows computed from the prepared request,
// frames and chart, the SVG made from both, and the result parsed back. The same mark serves for
// reading the fields and for writing the labels.
Sheet DrawSheet(const SheetTexts& fields, DecimalMark mark = DecimalMark::Comma()) {
  Sheet sheet;
  sheet.prepared = PrepareSheet(fields, mark);
  ComputeRows(sheet.prepared.request, sheet.prepared.frames, sheet.prepared.chart,
              KrasovskySeries(), [&sheet](const ScaleRow& row) { sheet.rows.push_back(row); });
  sheet.drawing = Read(ScaleDrawingSvg(fields, sheet.prepared, sheet.rows, mark));
  return sheet;
}

std::vector<std::string> Texts(const std::vector<Label>& labels) {
  std::vector<std::string> texts;
  for (const Label& label : labels) texts.push_back(label.text);
  return texts;
}

TEST(ScaleDrawingTest, DefaultSheetAtTheChartsTrueSize) {
  const Sheet sheet = DrawSheet(SheetTexts{});
  const Drawing& d = sheet.drawing;
  ASSERT_EQ(d.error, "");
  EXPECT_TRUE(d.validUtf8);
  EXPECT_EQ(d.badNumbers, std::vector<std::string>{});

  // The report's height, 68,724 cm, and the margins; one user unit is one millimetre.
  const double margins = static_cast<double>(kDrawingTopMargin + kDrawingBottomMargin);
  // Three decimals of a centimetre fix the height to within 0.005 mm, so 0.01 mm is tolerance
  // enough.
  EXPECT_NEAR(Millimetres(d.height), 687.24 + margins, 0.01);
  EXPECT_NEAR(Millimetres(d.width), static_cast<double>(kDrawingWidth), 1e-9);
  // Compared as text: the viewBox must repeat the width and height in the same written form once
  // "mm" is cut off.
  EXPECT_EQ(d.viewBox, "0 0 " + d.width.substr(0, d.width.size() - 2) + " " +
                           d.height.substr(0, d.height.size() - 2));

  ASSERT_EQ(d.frames.size(), 3u);
  const double southY = d.frames.at("south-frame").y1;
  const double northY = d.frames.at("north-frame").y1;
  // Signed on purpose: the south frame must have the larger y, that is, lie lower on the page.
  EXPECT_NEAR(southY - northY, 687.24, 0.01);
  EXPECT_NEAR(northY, static_cast<double>(kDrawingTopMargin), 1e-9);
  const Segment& meridian = d.frames.at("meridian-frame");
  // Exact comparisons, since the meridian frame has to be vertical and meet both other frames
  // without a gap.
  EXPECT_EQ(meridian.x1, meridian.x2);
  EXPECT_EQ(meridian.y1, northY);
  EXPECT_EQ(meridian.y2, southY);

  // Every row of this sheet lies on it, the first 0,162 cm and the last 68,420 cm from the south
  // frame, as the report gives them.
  ASSERT_EQ(d.rowTicks.size(), 143u);
  // Both counts are fatal checks because the loop below indexes the two lists together.
  ASSERT_EQ(sheet.rows.size(), 143u);
  EXPECT_NEAR(southY - d.rowTicks.front().y1, 1.62, 0.01);
  EXPECT_NEAR(southY - d.rowTicks.back().y1, 684.20, 0.01);
  for (std::size_t i = 0; i < d.rowTicks.size(); ++i) {
    SCOPED_TRACE(i);
    const Segment& tick = d.rowTicks[i];
    // FromSouth is in centimetres, hence the factor 10.
    EXPECT_NEAR(southY - tick.y1, static_cast<double>(sheet.rows[i].FromSouth.value()) * 10, 0.01);
    EXPECT_EQ(tick.y1, tick.y2);
    EXPECT_EQ(tick.x2, meridian.x1);  // on the meridian frame, outside the sheet
    EXPECT_LT(tick.x1, tick.x2);
  }

  std::vector<std::string> round;
  // The rows run from 6493 to 6635, one per kilometre, so the round tens among them are 6500 to
  // 6630, 14 labels.
  for (int km = 6500; km <= 6630; km += 10) round.push_back(std::to_string(km));
  EXPECT_EQ(Texts(d.kilometres), round);
  // Each label beside its tick, 10 rows apart, longer than the ticks around it.
  const std::size_t first6500 = 6500 - 6493;
  for (std::size_t i = 0; i < d.kilometres.size(); ++i) {
    SCOPED_TRACE(d.kilometres[i].text);
    // Row 6493 has index 0, so 6500 has index 7, 6510 has 17, and the last label, 6630, has 137;
    // the neighbour at 138 still exists among the 143.
    const Segment& tick = d.rowTicks[first6500 + 10 * i];
    EXPECT_NEAR(d.kilometres[i].y, tick.y1, 1.5);
    // All ticks end on the meridian frame, so the one that starts further left is the longer.
    EXPECT_LT(tick.x1, d.rowTicks[first6500 + 10 * i + 1].x1);
  }

  EXPECT_EQ(Texts(d.frameLabels), (std::vector<std::string>{"58° 33′", "59° 50′"}));
  EXPECT_GT(d.frameLabels[0].y, southY);  // below the south frame
  EXPECT_LT(d.frameLabels[1].y, northY);  // above the north frame
  const std::vector<std::string> titleLines = {"НМК 62186", "Масштаб 1:250000",
                                               "Главная параллель 52°", "км"};
  EXPECT_EQ(Texts(d.titleLines), titleLines);
}

// Only rows on the sheet are ticks: from the south frame up to short of the north frame.
TEST(ScaleDrawingTest, RowsOffTheSheetAreLeftOut) {
  struct Case {
    const char* name;
    std::function<void(SheetTexts&)> edit;
    // The rows computed, against the ticks drawn from them.
    std::size_t rows;
    std::size_t ticks;
    std::vector<std::string> firstLabels;
    double heightMm;
  };
  // In the first case rows are 0,1 km or about 0,229 cm apart, starting 1,313 cm south of the
  // frame. The sixth lies at about -0,168 cm and the seventh at 0,061 cm, so 136 rows leave 130
  // ticks. In the last case the scale is a quarter of the default one, and so is the height:
  // 687.24 / 4 = 171.81 mm.
  const Case cases[] = {
      {"six rows south of the south frame at a tenth of a kilometre",
       [](SheetTexts& f) {
         f.north.degrees = "58";
         f.north.minutes = "40";
         f.scale = "50000";
       },
       136,
       130,
       {"6493", "6494", "6495"},
       307.09},
      {"frames exchanged: drawn the way they lie, no rows",
       [](SheetTexts& f) {
         std::swap(f.south.degrees, f.north.degrees);
         std::swap(f.south.minutes, f.north.minutes);
       },
       0,
       0,
       {},
       687.24},
      {"frames at one latitude",
       [](SheetTexts& f) {
         f.north.degrees = "58";
         f.north.minutes = "33";
       },
       0,
       0,
       {},
       0},
      {"every 10 km at 1:1000000",
       [](SheetTexts& f) { f.scale = "1000000"; },
       71,
       71,
       {"6500", "6510", "6520"},
       171.81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetTexts fields;
    c.edit(fields);
    const Sheet sheet = DrawSheet(fields);
    const Drawing& d = sheet.drawing;
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.badNumbers, std::vector<std::string>{});
    EXPECT_EQ(sheet.rows.size(), c.rows);
    EXPECT_EQ(d.rowTicks.size(), c.ticks);
    const std::vector<std::string> labels = Texts(d.kilometres);
    // At most three labels are compared; the minimum keeps the end iterator in range when there
    // are none.
    EXPECT_EQ(std::vector<std::string>(labels.begin(),
                                       labels.begin() + std::min(labels.size(), std::size_t{3})),
              c.firstLabels);
    const double southY = d.frames.at("south-frame").y1;
    const double northY = d.frames.at("north-frame").y1;
    // The absolute value lets exchanged frames, whose height is negative, share the check with the
    // others.
    EXPECT_NEAR(std::fabs(southY - northY), c.heightMm, 0.01);
    const double margins = static_cast<double>(kDrawingTopMargin + kDrawingBottomMargin);
    EXPECT_NEAR(Millimetres(d.height), c.heightMm + margins, 0.01);
    const bool exchanged = sheet.prepared.chart.SheetHeight < Real(0);
    // Frames at one latitude make both sides false: the height is zero, not negative, and the two
    // y are equal.
    EXPECT_EQ(southY < northY, exchanged);  // north is up
    for (const Segment& tick : d.rowTicks) {
      // A row exactly on the south frame counts as on the sheet, one exactly on the north frame
      // does not.
      EXPECT_LE(tick.y1, southY);
      EXPECT_GT(tick.y1, northY);
    }
  }
}

// Whatever is typed, the drawing stays well-formed and every typed text comes back as text.
TEST(ScaleDrawingTest, TypedTextsComeBackAsText) {
  struct Case {
    const char* name;
    std::string chart;
    std::string read;
  };
  // U+FFFD, the replacement character, in UTF-8.
  const std::string fffd = "\xEF\xBF\xBD";
  // XML 1.0 admits neither 01 nor 1B even as a character reference, so they can only be replaced.
  // A parser turns a literal CR LF into LF, so the CR comes back only if it was written as a
  // reference. ED A0 80 would encode a surrogate, which UTF-8 forbids, and gives one replacement
  // for each of its three bytes.
  const Case cases[] = {
      {"markup", "<b>&\"x\"", "<b>&\"x\""},
      {"an entity and a comment", "&amp;<!--", "&amp;<!--"},
      {"the end of a section and an apostrophe", "]]>'", "]]>'"},
      {"tab and line breaks kept", "a\tb\r\nc", "a\tb\r\nc"},
      {"controls replaced", "a\x01\x1B", "a" + fffd + fffd},
      {"malformed UTF-8 replaced", "\xFF\xC3z\xED\xA0\x80", fffd + fffd + "z" + fffd + fffd + fffd},
      {"Cyrillic", "НМК-5", "НМК-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetTexts fields;
    fields.chart = c.chart;
    const Drawing d = DrawSheet(fields).drawing;
    ASSERT_EQ(d.error, "");
    EXPECT_TRUE(d.validUtf8);
    ASSERT_FALSE(d.titleLines.empty());
    EXPECT_EQ(d.titleLines[0].text, "НМК " + c.read);
    // The chart number is written in two places, the first title line and the title element, and
    // must survive in both.
    EXPECT_EQ(d.title, "Километровый меридианный масштаб НМК " + c.read);
  }
}

TEST(ScaleDrawingTest, AnyBytesAsTheChartNumberKeepItWellFormed) {
  // A fixed seed, so a failing text turns up again on the next run with the same standard library.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 16);
  SheetTexts fields;
  // Prepared once, as the chart number alone changes between rounds; the rows are passed empty
  // because no check here looks at ticks.
  const PreparedSheet prepared = PrepareSheet(fields, DecimalMark::Comma());
  for (int i = 0; i < 300; ++i) {
    fields.chart.clear();
    for (int n = length(random); n > 0; --n) fields.chart += static_cast<char>(byte(random));
    // Shown in hexadecimal, since the random bytes may not be printable.
    SCOPED_TRACE(QByteArray::fromStdString(fields.chart).toHex().toStdString());
    const Drawing d = Read(ScaleDrawingSvg(fields, prepared, {}, DecimalMark::Comma()));
    EXPECT_EQ(d.error, "");
    EXPECT_TRUE(d.validUtf8);
    // Four lines mean that no text swallowed its neighbours or broke out into elements of its own.
    EXPECT_EQ(d.titleLines.size(), 4u);
  }
}

// Labels follow the mark in force, even a mark that is markup; the geometry keeps the full stop.
TEST(ScaleDrawingTest, LabelsUnderTheMarkInForce) {
  struct Case {
    const char* name;
    std::string mark;
    std::string parallelText;
    std::string minutesText;
    std::string parallelLabel;
    std::string frameLabel;
  };
  // An unescaped "<" in a label would open a tag, so the last case tests the escaping of the mark
  // along with its use.
  const Case cases[] = {
      {"comma", ",", "52,5", "33,5", "Главная параллель 52,5°", "58° 33,5′"},
      {"full stop", ".", "52.5", "33.5", "Главная параллель 52.5°", "58° 33.5′"},
      {"a less-than sign", "<", "52<5", "33<5", "Главная параллель 52<5°", "58° 33<5′"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetTexts fields;
    // The default seconds, "00,0000", read as a number under the comma but not under the full
    // stop; a plain "0" holds no mark and suits all the cases.
    for (std::string* seconds : {&fields.south.seconds, &fields.west.seconds, &fields.north.seconds,
                                 &fields.east.seconds}) {
      *seconds = "0";
    }
    fields.parallel = c.parallelText;
    fields.south.minutes = c.minutesText;
    const Drawing d = DrawSheet(fields, DecimalMark::FromSymbol(c.mark)).drawing;
    ASSERT_EQ(d.error, "");
    // A coordinate written with the comma or "<" would be listed here, which shows that the mark
    // stays out of the geometry.
    EXPECT_EQ(d.badNumbers, std::vector<std::string>{});
    ASSERT_EQ(d.titleLines.size(), 4u);
    EXPECT_EQ(d.titleLines[2].text, c.parallelLabel);
    ASSERT_EQ(d.frameLabels.size(), 2u);
    EXPECT_EQ(d.frameLabels[0].text, c.frameLabel);
    EXPECT_FALSE(d.kilometres.empty());
  }
}

}  // namespace
}  // namespace kmscale
