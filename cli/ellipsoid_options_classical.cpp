// Built without GeographicLib: no option, the classical series for every sheet.
#include "cli/ellipsoid_options.h"

namespace kmscale::cli {

// Has no members, yet must be complete before the destructor below, because unique_ptr deletes a
// State there. The constructor leaves state_ null.
struct EllipsoidOptions::State {};

EllipsoidOptions::EllipsoidOptions(CLI::App& /*app*/) {}
EllipsoidOptions::~EllipsoidOptions() = default;

std::map<std::string, std::size_t> EllipsoidOptions::ValueCounts() {
  return {};
}

void EllipsoidOptions::Read(const VerbatimValues& /*verbatim*/) {}

const EllipsoidFormulas& EllipsoidOptions::Sheet() const {
  return KrasovskySeries();
}

const EllipsoidFormulas* EllipsoidOptions::Compared() const {
  return nullptr;
}

const EllipsoidFormulas* EllipsoidOptions::Named(const std::string& text, std::string& problem) {
  // The match is exact, so "Krasovsky" is refused. `problem` is written only on refusal; on
  // success it keeps what the caller had in it.
  if (text == "krasovsky") return &KrasovskySeries();
  problem = "'" + text +
            "': this build has the classical series alone (krasovsky), no exact "
            "ellipsoid";
  return nullptr;
}

}  // namespace kmscale::cli
