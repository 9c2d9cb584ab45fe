#include "calc/exact_texts.h"

#include "text/number_text.h"

namespace kmscale {

namespace {

bool AppendIfDecided(std::string& text, const Enclosure& e, int precision, int decimals,
                     DecimalMark mark, bool nearest) {
  if (decimals == kShortestForm) {
    return AppendGeneralRoundedOnce(text, e.value, e.bound, mark, nearest);
  }
  return AppendFixedRoundedOnce(text, e.value, e.bound, precision, decimals, mark, nearest);
}

// −1, 0 or 1 where the bound decides the sign (0 for a value known to be zero exactly), and none
// where it does not.
std::optional<int> SignWithin(const Enclosure& e) {
  const exact::Pair v = e.value;
  const Extended magnitude = v.hi < 0 ? -v.hi : v.hi;
  if (magnitude > e.bound) return v.hi < 0 ? -1 : 1;
  if (e.bound == 0) return v.hi == 0 ? (v.lo < 0 ? -1 : (v.lo > 0 ? 1 : 0)) : (v.hi < 0 ? -1 : 1);
  return std::nullopt;
}

}  // namespace

void AppendExact(std::string& text, const Enclosure& enclosure, int precision, int decimals,
                 DecimalMark mark, const Refinement& refined) {
  if (AppendIfDecided(text, enclosure, precision, decimals, mark, false)) return;
  if (!refined) {
    AppendIfDecided(text, enclosure, precision, decimals, mark, true);
    return;
  }
  const Enclosure closer = refined();
  if (AppendIfDecided(text, closer, precision, decimals, mark, false)) return;
  AppendIfDecided(text, closer, precision, decimals, mark, true);
}

std::string ExactText(const Enclosure& enclosure, int precision, int decimals, DecimalMark mark,
                      const Refinement& refined) {
  std::string text;
  AppendExact(text, enclosure, precision, decimals, mark, refined);
  return text;
}

int SignOf(const Enclosure& enclosure, const Refinement& refined) {
  std::optional<int> sign = SignWithin(enclosure);
  if (!sign && refined) sign = SignWithin(refined());
  if (!sign) return enclosure.value.hi < 0 ? -1 : 1;
  return *sign;
}

ExactRow::ExactRow(const PreciseSheet& sheet, const ScaleRow& row)
    : sheet_(sheet), kilometre_(row.Kilometre), fast_(FastRowQuantities(sheet, row)) {}

void ExactRow::AppendKilometre(std::string& text, DecimalMark mark) const {
  AppendGeneralRoundedOnce(text, {kilometre_.value(), 0}, 0, mark);
}

void ExactRow::Append(std::string& text, Enclosure RowQuantities::*quantity, int precision,
                      int decimals, DecimalMark mark) {
  AppendExact(text, Best(quantity), precision, decimals, mark, Refined(quantity));
}

std::string ExactRow::Text(Enclosure RowQuantities::*quantity, int precision, int decimals,
                           DecimalMark mark) {
  std::string text;
  Append(text, quantity, precision, decimals, mark);
  return text;
}

bool ExactRow::OffTheSheet() {
  return SignOf(Best(&RowQuantities::fromSouth), Refined(&RowQuantities::fromSouth)) < 0 ||
         SignOf(Best(&RowQuantities::fromNorth), Refined(&RowQuantities::fromNorth)) <= 0;
}

const Enclosure& ExactRow::Best(Enclosure RowQuantities::*quantity) const {
  return accurate_ ? (*accurate_).*quantity : fast_.*quantity;
}

Refinement ExactRow::Refined(Enclosure RowQuantities::*quantity) {
  if (accurate_) return nullptr;
  return [this, quantity] { return Accurate().*quantity; };
}

const RowQuantities& ExactRow::Accurate() {
  if (!accurate_) accurate_ = AccurateRowQuantities(sheet_, kilometre_);
  return *accurate_;
}

}  // namespace kmscale
