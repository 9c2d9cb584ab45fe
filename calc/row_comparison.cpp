#include "calc/row_comparison.h"

#include <optional>

#include "calc/errors.h"
#include "calc/exact_texts.h"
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

// The rows of two classical sheets (one set of formulas compared with itself): each number the
// extended value's text.
void ClassicalRows(const PreparedSheet& one, const PreparedSheet& two,
                   const EllipsoidFormulas& first, const EllipsoidFormulas& second,
                   DecimalMark mark, const LineReceiver& receiver) {
  const auto centimetres = [mark](Real value) { return FormatFixed(value.value(), 7, 3, mark); };
  const auto millimetres = [mark](Real value) { return FormatFixed(value.value(), 7, 2, mark); };
  const auto general = [mark](Real value) { return FormatGeneral(value.value(), mark); };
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

// A row's distance from the south frame on one of the sheets: on an exact ellipsoid as its
// ExactRow knows it, on the classical series the series' value, exactly.
struct Distance {
  std::optional<ExactRow> exact;
  Enclosure fast;

  Distance(const PreparedSheet& sheet, const ScaleRow& row) {
    if (sheet.precise) {
      exact.emplace(*sheet.precise, row);
      fast = exact->Best(&RowQuantities::fromSouth);
    } else {
      fast = {{row.FromSouth.value(), 0}, 0};
    }
  }
  Enclosure Closest() {
    if (!exact) return fast;
    const Refinement refined = exact->Refined(&RowQuantities::fromSouth);
    return refined ? refined() : exact->Best(&RowQuantities::fromSouth);
  }
  std::string Text(DecimalMark mark, const ScaleRow& row) {
    return exact ? exact->Text(&RowQuantities::fromSouth, 7, 3, mark)
                 : FormatFixed(row.FromSouth.value(), 7, 3, mark);
  }
};

// The rows where at least one sheet is on an exact ellipsoid: the difference is the exact
// difference of the two distances, every text rounded once.
void ExactRows(const PreparedSheet& one, const PreparedSheet& two, const EllipsoidFormulas& first,
               const EllipsoidFormulas& second, DecimalMark mark, const LineReceiver& receiver) {
  struct Largest {
    Enclosure one, two;  // the distances, cm
    Extended magnitude;  // of the difference, cm, as closely as known
    Real kilometre;
  };
  std::optional<Largest> largest;
  std::string line;
  // The rows are the first sheet's: their kilometres written as that sheet's outputs write them.
  const auto kilometreText = [&](Real kilometre) {
    return one.precise ? ExactText({{kilometre.value(), 0}, 0}, 0, kShortestForm, mark)
                       : FormatGeneral(kilometre.value(), mark);
  };
  ComputeRows(one.request, one.frames, one.chart, first, [&](const ScaleRow& row) {
    const ScaleRow moved = RowAt(two.frames, two.chart, second, row.Kilometre);
    Distance fromOne(one, row);
    Distance fromTwo(two, moved);
    const Enclosure difference = Difference(fromTwo.fast, fromOne.fast);
    const Refinement closer = [&] { return Difference(fromTwo.Closest(), fromOne.Closest()); };
    line.clear();
    line += kilometreText(row.Kilometre);
    line += kAfterKilometre;
    line += fromOne.Text(mark, row);
    line += kBetween;
    line += fromTwo.Text(mark, moved);
    line += kBetween;
    AppendExact(line, difference, 7, 3, mark, closer);
    line += kBetween;
    AppendExact(line, Affine(0, 10, difference), 7, 2, mark,
                [&] { return Affine(0, 10, closer()); });
    line += kEndOfRow;
    receiver(line);
    const Extended magnitude = Abs(difference.value.hi);
    if (!largest || magnitude > largest->magnitude) {
      largest = Largest{fromOne.fast, fromTwo.fast, magnitude, row.Kilometre};
    }
  });

  receiver("");
  if (!largest) {
    receiver(kNoRows);
    return;
  }
  // The largest difference's row again, in double-extended where its texts need it.
  const Real kilometre = largest->kilometre;
  const Enclosure difference = Difference(largest->two, largest->one);
  const Refinement closer = [&] {
    const Enclosure a = one.precise ? AccurateFromSouth(*one.precise, kilometre) : largest->one;
    const Enclosure b = two.precise ? AccurateFromSouth(*two.precise, kilometre) : largest->two;
    return Difference(b, a);
  };
  receiver(
      kLargest + ExactText(difference, 7, 3, mark, closer) + " см  " +
      ExactText(Affine(0, 10, difference), 7, 2, mark, [&] { return Affine(0, 10, closer()); }) +
      " мм  (км " + kilometreText(kilometre) + ")");
}

}  // namespace

void BuildComparison(const SheetTexts& fields, DecimalMark mark, const EllipsoidFormulas& first,
                     const EllipsoidFormulas& second, const LineReceiver& receiver) {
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
        throw ERowRangeError("The row of km " + FormatGeneral(kilometre.value(), mark) +
                             " lies beyond the pole of " + Describe(second, mark) +
                             ", which has no latitude for it");
      }
    }
  }

  receiver(kTitle + fields.chart);
  receiver(kFirst + Describe(first, mark));
  receiver(kSecond + Describe(second, mark));
  receiver("");
  receiver(kHeading);
  if (one.precise || two.precise) {
    ExactRows(one, two, first, second, mark, receiver);
  } else {
    ClassicalRows(one, two, first, second, mark, receiver);
  }
}

}  // namespace kmscale
