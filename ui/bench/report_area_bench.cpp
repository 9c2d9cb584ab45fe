// The large sheet computed into the main window's report area, on whichever backend is built: the
// time from pressing Compute to a window that holds the whole report and handles events again,
// best and median of a few runs. It compares the backends (the Qt window, the Win32 window under
// wine); it is a benchmark, not a test.
//
//   ui_report_area_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arithmetic/extended.h"
// GCC 12 at -O3 warns, wrongly, of overlapping copies where a one-character literal is assigned
// to a std::string, as the fixture does (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include "fixtures/large_sheet.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include "ui/Unit1.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/testing.h"

namespace {

// The main window with the large sheet in its fields.
void EnterLargeSheet(kmscale::TForm1& form) {
  const kmscale::SheetTexts fields = kmscale::fixtures::LargeSheetTexts();
  form.Edit1.SetText(fields.south.degrees);
  form.Edit2.SetText(fields.south.minutes);
  form.Edit8.SetText(fields.north.degrees);
  form.Edit7.SetText(fields.north.minutes);
  form.Edit13.SetText(fields.scale);
}

}  // namespace

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  kmscale::toolkit::Application application(argc, argv);
  application.SetRegionalSettingsReader([] { return std::string(","); });
  kmscale::TForm1 form;
  EnterLargeSheet(form);
  if (!kmscale::toolkit::testing::ShowActive(form)) {
    std::fprintf(stderr, "the main window did not become active\n");
    return 1;
  }
  std::vector<double> milliseconds;
  std::size_t length = 0;
  for (int run = 0; run <= runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    form.Button1.Click();
    kmscale::toolkit::testing::ProcessEvents();
    const auto end = std::chrono::steady_clock::now();
    length = form.Memo1.Text().size();
    form.Button2.Click();
    kmscale::toolkit::testing::ProcessEvents();
    // The first run brings the code and the fonts in and is not counted.
    if (run > 0)
      milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf(
      "report of %d rows (%zu bytes) into the report area: best %.1f ms, median %.1f ms over %d "
      "runs\n",
      kmscale::fixtures::kLargeSheetRows, length, milliseconds.front(),
      milliseconds[milliseconds.size() / 2], runs);
  return 0;
}
