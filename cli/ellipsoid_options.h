// --ellipsoid and --compare: the ellipsoid that the sheet is computed on, and the one that its rows
// are compared with.
#pragma once

#include <memory>
#include <string>

#include "calc/ellipsoid_formulas.h"

namespace CLI {
class App;
}

namespace kmscale::cli {

class EllipsoidOptions {
 public:
  // Adds the options, and their names and constants to the help's footer.
  explicit EllipsoidOptions(CLI::App& app);
  ~EllipsoidOptions();
  EllipsoidOptions(const EllipsoidOptions&) = delete;
  EllipsoidOptions& operator=(const EllipsoidOptions&) = delete;

  // Reads the options' texts once the command line is parsed. Raises CLI::ValidationError for a
  // text that names no ellipsoid.
  void Read();

  // The formulas of the sheet (the classical series unless --ellipsoid names another), and those of
  // --compare or nullptr; both live as long as this object.
  const EllipsoidFormulas& Sheet() const;
  const EllipsoidFormulas* Compared() const;

  // The formulas a text names as --ellipsoid reads it (the ellipsoid column of a series), kept as
  // long as this object; nullptr, with the reason in `problem`, for a text that names none.
  const EllipsoidFormulas* Named(const std::string& text, std::string& problem);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kmscale::cli
