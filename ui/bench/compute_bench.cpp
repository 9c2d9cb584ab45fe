// Compute of a long sheet into the report area against building the same report without a window:
// appending must stay linear in the report's length, and the window usable when Compute ends.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "arithmetic/extended.h"
#include "calc/report.h"
#include "fixtures/large_sheet.h"
#include "ui/Unit1.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/qt/native.h"

namespace {

void BM_ReportWithoutWindow(benchmark::State& state) {
  const kmscale::SheetTexts fields = kmscale::fixtures::LargeSheetTexts();
  for (auto _ : state) {
    std::size_t lines = 0;
    kmscale::BuildReport(fields, kmscale::DecimalMark::Comma(),
                         [&lines](const std::string& line) { lines += !line.empty(); });
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ReportWithoutWindow)->Unit(benchmark::kMillisecond);

// From the click to a window that has laid out and painted the new text and takes input again.
void BM_ComputeIntoReportArea(benchmark::State& state) {
  kmscale::TForm1 form;
  const kmscale::SheetTexts fields = kmscale::fixtures::LargeSheetTexts();
  form.Edit1.SetText(fields.south.degrees);
  form.Edit2.SetText(fields.south.minutes);
  form.Edit8.SetText(fields.north.degrees);
  form.Edit7.SetText(fields.north.minutes);
  form.Edit13.SetText(fields.scale);
  Window(form)->show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    form.Button1Click(&form.Button1);
    QCoreApplication::processEvents();
    state.PauseTiming();
    form.Button2Click(&form.Button2);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ComputeIntoReportArea)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  // No display is needed to measure.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kmscale::toolkit::Application application(argc, argv);
  application.SetRegionalSettingsReader([] { return std::string(","); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
