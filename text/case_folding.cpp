#include "text/case_folding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "text/utf8.h"

namespace kmscale {

namespace {

struct CaseKey {
  std::uint32_t code;
  std::uint32_t key[3];  // one to three characters, 0 after the last
};

constexpr CaseKey kCaseKeys[] = {
#include "text/case_folding_table.inc"
};

static_assert(std::is_sorted(std::begin(kCaseKeys), std::end(kCaseKeys),
                             [](const CaseKey& a, const CaseKey& b) { return a.code < b.code; }));

void AppendKey(std::uint32_t c, std::string& folded) {
  const auto* found =
      std::lower_bound(std::begin(kCaseKeys), std::end(kCaseKeys), c,
                       [](const CaseKey& entry, std::uint32_t code) { return entry.code < code; });
  if (found == std::end(kCaseKeys) || found->code != c) {
    AppendUtf8(c, folded);
    return;
  }
  for (const std::uint32_t k : found->key) {
    if (k != 0) AppendUtf8(k, folded);
  }
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8Character c = DecodeUtf8Character(utf8);
    if (c.malformed()) {
      folded.append(utf8.substr(0, c.length));
    } else {
      AppendKey(c.code, folded);
    }
    utf8.remove_prefix(c.length);
  }
  return folded;
}

}  // namespace kmscale
