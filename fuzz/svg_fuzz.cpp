// The drawing of a sheet whose field texts and decimal mark are any bytes: always a well-formed
// XML document with the svg element at its root, as expat (Debian's XML parser) reads it. Texts
// that make a sheet are drawn as that sheet; any others as the labels of the default sheet.
#include <expat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "arithmetic/extended.h"
#include "calc/scale_drawing.h"
#include "calc/sheet_texts.h"
#include "fuzz_input.h"

namespace {

// Rows enough to draw every kind of tick; a sheet has up to a million, which would only slow the
// fuzzer down.
constexpr std::size_t kMostRows = 2000;
struct EnoughRows {};

std::vector<kmscale::ScaleRow> RowsOf(const kmscale::PreparedSheet& sheet) {
  std::vector<kmscale::ScaleRow> rows;
  try {
    kmscale::ComputeRows(sheet.request, sheet.frames, sheet.chart, kmscale::KrasovskySeries(),
                         [&rows](const kmscale::ScaleRow& row) {
                           rows.push_back(row);
                           if (rows.size() == kMostRows) throw EnoughRows();
                         });
  } catch (const EnoughRows&) {
  }
  return rows;
}

struct Document {
  int depth = 0;
  std::string root;
};

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char**) {
  auto* document = static_cast<Document*>(data);
  if (document->depth++ == 0) document->root = name;
}

void XMLCALL EndElement(void* data, const XML_Char*) {
  --static_cast<Document*>(data)->depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  const kmscale::DecimalMark mark = kmscale::DecimalMark::FromSymbol(input.Line());
  const kmscale::SheetTexts fields = input.Fields();
  static const kmscale::PreparedSheet defaultSheet =
      kmscale::PrepareSheet(kmscale::SheetTexts{}, kmscale::DecimalMark::Comma());
  std::string svg;
  try {
    kmscale::PreparedSheet sheet = defaultSheet;
    try {
      sheet = kmscale::PrepareSheet(fields, mark);
    } catch (const kmscale::Exception&) {
    }
    svg = kmscale::ScaleDrawingSvg(fields, sheet, RowsOf(sheet), mark);
  } catch (const kmscale::EMathError&) {
    return 0;  // a sheet too large to measure in millimetres
  }

  Document document;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &document);
  XML_SetElementHandler(parser, StartElement, EndElement);
  const bool wellFormed =
      XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), XML_TRUE) == XML_STATUS_OK;
  if (!wellFormed) {
    std::fprintf(stderr, "not XML, line %lu: %s\n", XML_GetCurrentLineNumber(parser),
                 XML_ErrorString(XML_GetErrorCode(parser)));
  }
  XML_ParserFree(parser);
  if (!wellFormed || document.root != "svg") std::abort();
  return 0;
}
