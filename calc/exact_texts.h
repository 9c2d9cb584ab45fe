// The number texts of a sheet on an exact ellipsoid: each the exact value of its quantity rounded
// once, half away from zero, to the digits shown, the layouts being those of AppendFixed and
// AppendGeneral.
//
// A quantity comes as an Enclosure: its value and a bound on its distance from the exact one. Where
// the bound leaves the digits undecided (a midpoint between two texts lies within it), a closer
// enclosure decides: the row's double-extended quantities in place of its extended ones. Where
// even that is undecided, the quantity lies within about 2^-105 of itself of a midpoint, closer
// than any quantity of any sheet tried, and the double-extended value's own digits are taken.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "calc/kilometre_scale.h"
#include "calc/precise_sheet.h"
#include "text/decimal_mark.h"

namespace kmscale {

// The decimals that ask for AppendGeneral's shortest form of 15 significant digits.
inline constexpr int kShortestForm = -1;

// A closer enclosure of the same quantity, computed only when asked for.
using Refinement = std::function<Enclosure()>;

// Appends the text with `precision` significant digits and `decimals` decimals (or the shortest
// form for kShortestForm) of the quantity: from `enclosure` where its bound decides every digit,
// else from `refined` (when given).
void AppendExact(std::string& text, const Enclosure& enclosure, int precision, int decimals,
                 DecimalMark mark, const Refinement& refined = nullptr);
std::string ExactText(const Enclosure& enclosure, int precision, int decimals, DecimalMark mark,
                      const Refinement& refined = nullptr);

// The sign of the quantity, −1, 0 (only for one known to be zero exactly) or 1, decided as its
// digits are.
int SignOf(const Enclosure& enclosure, const Refinement& refined = nullptr);

// One row of a sheet on an exact ellipsoid: its quantities from its extended values, and from its
// double-extended ones the first time a text needs them.
class ExactRow {
 public:
  ExactRow(const PreciseSheet& sheet, const ScaleRow& row);

  // The row's kilometre (its extended running value, exactly) in the shortest form.
  void AppendKilometre(std::string& text, DecimalMark mark) const;
  // One of the row's quantities, as AppendExact writes it.
  void Append(std::string& text, Enclosure RowQuantities::*quantity, int precision, int decimals,
              DecimalMark mark);
  std::string Text(Enclosure RowQuantities::*quantity, int precision, int decimals,
                   DecimalMark mark);
  // Whether the row lies south of the south frame, or at or beyond the north frame.
  bool OffTheSheet();
  // The quantity as closely as it is known so far.
  const Enclosure& Best(Enclosure RowQuantities::*quantity) const;
  Refinement Refined(Enclosure RowQuantities::*quantity);

 private:
  const RowQuantities& Accurate();

  const PreciseSheet& sheet_;
  Real kilometre_;
  RowQuantities fast_;
  std::optional<RowQuantities> accurate_;
};

}  // namespace kmscale
