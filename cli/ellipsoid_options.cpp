#include "cli/ellipsoid_options.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "datum/ellipsoids.h"
#include "datum/exact_ellipsoid.h"
#include "text/number_text.h"

namespace kmscale::cli {

namespace {

// The named ellipsoids with their constants and sources, for the help.
std::string EllipsoidTable() {
  std::string table =
      "Ellipsoids of --ellipsoid and --compare (a in metres, exactly as defined):\n"
      "  krasovsky        the classical series on Krasovsky 1940, the default\n";
  for (const NamedEllipsoid& named : kNamedEllipsoids) {
    std::string key = named.key;
    key.resize(16, ' ');
    table += "  " + key + " " + named.name +
             ", a = " + FormatGeneral(Extended(named.a), DecimalMark::FullStop()) + ", 1/f = " +
             FormatGeneral(Extended(named.inverseFlattening), DecimalMark::FullStop()) + "\n";
    table += std::string(19, ' ') + named.source + "\n";
  }
  return table;
}

}  // namespace

struct EllipsoidOptions::State {
  CLI::App* app = nullptr;
  std::string sheetText;
  std::string comparedText;
  std::unique_ptr<ExactEllipsoid> sheet;
  std::unique_ptr<ExactEllipsoid> compared;
  const EllipsoidFormulas* comparedFormulas = nullptr;
  // The texts of a series' ellipsoid column read so far; nullptr for the classical series.
  std::map<std::string, std::unique_ptr<ExactEllipsoid>> named;

  // The formulas a text names: the classical series, or an exact ellipsoid kept in `exact`.
  const EllipsoidFormulas& Choose(const char* option, const std::string& text,
                                  std::unique_ptr<ExactEllipsoid>& exact) {
    std::string problem;
    const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(text, problem);
    if (!choice) throw CLI::ValidationError(option, problem);
    if (!choice->exact) return KrasovskySeries();
    exact = std::make_unique<ExactEllipsoid>(*choice->exact);
    return *exact;
  }
};

EllipsoidOptions::EllipsoidOptions(CLI::App& app) : state_(std::make_unique<State>()) {
  state_->app = &app;
  const std::string maxFlattening = FormatGeneral(kMaxFlattening, DecimalMark::FullStop());
  const std::string minInverse = FormatGeneral(kMinInverseFlattening, DecimalMark::FullStop());
  app.add_option(
         "--ellipsoid", state_->sheetText,
         "Ellipsoid of the kilometre scale: krasovsky, the classical series on the Krasovsky "
         "ellipsoid (the default), or computed exactly on krasovsky-exact, wgs84, gsk2011, "
         "pz90.11, grs80, or a=A,f=F or a=A,rf=RF for any other (metres; a > 0, 0 <= f <= " +
             maxFlattening + ", rf >= " + minInverse +
             "). An exact ellipsoid adds a second report line naming it with its a and 1/f, and "
             "its name to the drawing's title and the table's first heading")
      ->type_name("NAME")
      ->default_str(kClassicalSeriesKey);
  app.add_option(
         "--compare", state_->comparedText,
         "Print, instead of the report, where every row of the sheet (on --ellipsoid) lies "
         "on the chart computed on ELLIPSOID: its distance from the south frame on both, the "
         "difference in cm and in mm on the chart at true size, and the largest "
         "difference. Writes no file, so not with -o, --svg or --csv")
      ->type_name("ELLIPSOID");
  app.footer(app.get_footer() + "\n\n" + EllipsoidTable() +
             "\nAn exact ellipsoid computes the meridian arc and its inverse (through the "
             "rectifying latitude, by the series in the third flattening n to n^" +
             std::to_string(meridian_series::kOrder) +
             "), the "
             "meridional parts (from the isometric latitude) and the radius of the main parallel "
             "in the program's own 80-bit extended arithmetic, the same on every platform; the "
             "series hold to extended precision up to f = " +
             maxFlattening +
             ". The rows, the running kilometre and the report are those of the classical "
             "series. A frame latitude at or beyond 90 degrees either way is refused as there.");
}

EllipsoidOptions::~EllipsoidOptions() = default;

void EllipsoidOptions::Read() {
  CLI::App& app = *state_->app;
  if (app.count("--ellipsoid") > 0) {
    state_->Choose("--ellipsoid", state_->sheetText, state_->sheet);
  }
  if (app.count("--compare") > 0) {
    if (app.count("--output") > 0 || app.count("--svg") > 0 || app.count("--csv") > 0) {
      throw CLI::ValidationError("--compare",
                                 "prints a comparison and writes no file: not with -o, --svg or "
                                 "--csv");
    }
    state_->comparedFormulas = &state_->Choose("--compare", state_->comparedText, state_->compared);
  }
}

const EllipsoidFormulas& EllipsoidOptions::Sheet() const {
  if (state_->sheet) return *state_->sheet;
  return KrasovskySeries();
}

const EllipsoidFormulas* EllipsoidOptions::Compared() const {
  return state_->comparedFormulas;
}

const EllipsoidFormulas* EllipsoidOptions::Named(const std::string& text, std::string& problem) {
  auto found = state_->named.find(text);
  if (found == state_->named.end()) {
    const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(text, problem);
    if (!choice) return nullptr;
    std::unique_ptr<ExactEllipsoid> exact;
    if (choice->exact) exact = std::make_unique<ExactEllipsoid>(*choice->exact);
    found = state_->named.emplace(text, std::move(exact)).first;
  }
  if (!found->second) return &KrasovskySeries();
  return found->second.get();
}

}  // namespace kmscale::cli
