// The cost of the report's conversion to Windows-1251: 10 MB of text the code page lacks (CJK),
// of malformed bytes and of Cyrillic, each in time that grows with the text alone, and the
// largest report a sheet within +-90 degrees can have, saved under a decimal mark the code page
// lacks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calc/report.h"
#include "fixtures/large_sheet.h"
#include "platform/file_writer.h"
#include "text/decimal_mark.h"
#include "text/windows1251.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

// `piece` repeated to at least `size` bytes.
std::string Repeated(const std::string& piece, std::size_t size) {
  std::string text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  return text;
}

// Bytes of every kind from a fixed linear congruential sequence: ASCII, lone continuation bytes,
// lead bytes cut short, bytes that never begin UTF-8, and now and then a whole character.
std::string MalformedBytes(std::size_t size) {
  std::string text;
  text.reserve(size);
  std::uint32_t state = 12345;
  while (text.size() < size) {
    state = state * 1664525u + 1013904223u;
    text += static_cast<char>(state >> 24);
  }
  return text;
}

void Convert(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(kmscale::ToWindows1251(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ConvertCjk(benchmark::State& state) {
  Convert(state, Repeated("中文字符", static_cast<std::size_t>(state.range(0)) * kMegabyte));
}
BENCHMARK(BM_ConvertCjk)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ConvertMalformed(benchmark::State& state) {
  Convert(state, MalformedBytes(static_cast<std::size_t>(state.range(0)) * kMegabyte));
}
BENCHMARK(BM_ConvertMalformed)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ConvertCyrillic(benchmark::State& state) {
  Convert(state, Repeated("Вычислил: Проверил:\r\n",
                          static_cast<std::size_t>(state.range(0)) * kMegabyte));
}
BENCHMARK(BM_ConvertCyrillic)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// 1:20000 from 89°59' south to 89°59' north under the mark "中", which the code page lacks: every
// number of its 200000 rows has a character the conversion turns into "?". Saved to /dev/null, so
// that the figure is the conversion's and not the disk's.
void BM_SavePoleToPoleReport(benchmark::State& state) {
  const kmscale::DecimalMark mark = kmscale::DecimalMark::FromSymbol("中");
  kmscale::SheetTexts fields = kmscale::fixtures::PoleToPoleSheetTexts();
  for (std::string* seconds :
       {&fields.south.seconds, &fields.west.seconds, &fields.north.seconds, &fields.east.seconds}) {
    *seconds = "00中0000";
  }
  std::string text;
  kmscale::BuildReport(fields, mark, [&text](const std::string& line) {
    text += line;
    text += "\r\n";
  });
  for (auto _ : state) kmscale::SaveReportFile("/dev/null", text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / kMegabyte;
}
BENCHMARK(BM_SavePoleToPoleReport)->Unit(benchmark::kMillisecond);

}  // namespace
