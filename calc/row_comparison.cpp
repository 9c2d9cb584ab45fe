#include "calc/row_comparison.h"

#include <optional>

#include "calc/errors.h"
#include "calc/kilometre_scale.h"
#include "text/number_text.h"

namespace kmscale {

namespace {

constexpr const char* kTitle = "Сравнение километрового меридианного масштаба НМК  :";
constexpr const char* kFirst = "1 : ";
constexpr const char* kSecond = "2 : ";
constexpr const char* kClassicalSeries = "классические ряды, эллипсоид Красовского";
constexpr const char* kHeading =
    "   км   | от юж рамки 1 | от юж рамки 2 | разность, см | разность, мм |";
constexpr const char* kAfterKilometre = "   | ";
constexpr const char* kBetween = " | ";
constexpr const char* kEndOfRow = " |";
constexpr const char* kLargest = "Наибольшая разность : ";
constexpr const char* kNoRows = "Наибольшая разность : строк нет";

std::string Describe(const EllipsoidFormulas& formulas, DecimalMark mark) {
  const EllipsoidName* name = formulas.Name();
  return name ? EllipsoidText(*name, "м", mark) : kClassicalSeries;
}

}  // namespace

void BuildComparison(const SheetTexts& fields, DecimalMark mark, const EllipsoidFormulas& first,
                     const EllipsoidFormulas& second, const LineReceiver& receiver) {
  const auto centimetres = [mark](Real value) { return FormatFixed(value.value(), 7, 3, mark); };
  const auto millimetres = [mark](Real value) { return FormatFixed(value.value(), 7, 2, mark); };
  const auto general = [mark](Real value) { return FormatGeneral(value.value(), mark); };

  const PreparedSheet one = PrepareSheet(fields, mark, first);
  const PreparedSheet two = PrepareSheet(fields, mark, second);

  // The rows lie between the southmost and the northmost, which the second formulas must both
  // place: a row beyond a pole of theirs is refused before the first line, not after the rows
  // south of it.
  std::optional<Real> southmost;
  Real northmost;
  ComputeKilometres(one.request, one.frames, [&](Real kilometre) {
    if (!southmost) southmost = kilometre;
    northmost = kilometre;
  });
  if (southmost) {
    for (const Real kilometre : {*southmost, northmost}) {
      try {
        RowAt(two.frames, two.chart, second, kilometre);
      } catch (const EMathError&) {
        throw ERowRangeError("The row of km " + general(kilometre) + " lies beyond the pole of " +
                             Describe(second, mark) + ", which has no latitude for it");
      }
    }
  }

  receiver(kTitle + fields.chart);
  receiver(kFirst + Describe(first, mark));
  receiver(kSecond + Describe(second, mark));
  receiver("");
  receiver(kHeading);

  struct Largest {
    Real difference;  // cm
    Real magnitude;   // cm
    Real kilometre;
  };
  std::optional<Largest> largest;
  ComputeRows(one.request, one.frames, one.chart, first, [&](const ScaleRow& row) {
    const ScaleRow moved = RowAt(two.frames, two.chart, second, row.Kilometre);
    const Real difference = moved.FromSouth - row.FromSouth;  // cm
    receiver(general(row.Kilometre) + kAfterKilometre + centimetres(row.FromSouth) + kBetween +
             centimetres(moved.FromSouth) + kBetween + centimetres(difference) + kBetween +
             millimetres(difference * 10) + kEndOfRow);
    const Real magnitude = Abs(difference.value());
    if (!largest || magnitude > largest->magnitude) {
      largest = Largest{difference, magnitude, row.Kilometre};
    }
  });

  receiver("");
  if (!largest) {
    receiver(kNoRows);
    return;
  }
  receiver(kLargest + centimetres(largest->difference) + " см  " +
           millimetres(largest->difference * 10) + " мм  (км " + general(largest->kilometre) + ")");
}

}  // namespace kmscale
