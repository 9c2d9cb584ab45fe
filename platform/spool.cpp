#include "platform/spool.h"

#include <vector>

#include "platform/file_errors.h"
#include "platform/spool_file.h"

namespace kmscale {

namespace {

constexpr std::size_t kReadPiece = 65536;

}  // namespace

Spool::Spool() = default;

Spool::~Spool() = default;

void Spool::FileCloser::operator()(File* file) const {
  CloseSpoolFile(file);
}

void Spool::Spill() {
  if (!file_) {
    file_.reset(MakeSpoolFile());
    if (!file_) throw ESpoolError(FailureCause());
  }
  if (!WriteSpoolFile(*file_, held_)) throw ESpoolError(FailureCause());
  spilled_ += held_.size();
  held_.clear();
}

void Spool::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t room = kHeldBytes - held_.size();
    const std::size_t piece = bytes.size() < room ? bytes.size() : room;
    if (held_.capacity() < kHeldBytes) held_.reserve(kHeldBytes);
    held_.append(bytes.substr(0, piece));
    bytes.remove_prefix(piece);
    if (held_.size() == kHeldBytes) Spill();
  }
}

void Spool::Append(const Spool& other) {
  other.ReadBack([this](std::string_view piece) { Append(piece); });
}

void Spool::ReadBack(const std::function<void(std::string_view piece)>& take) const {
  if (spilled_ > 0) {
    std::vector<char> buffer(kReadPiece);
    for (std::uint64_t offset = 0; offset < spilled_;) {
      const long long read = ReadSpoolFile(*file_, offset, buffer.data(), buffer.size());
      if (read <= 0) throw ESpoolError(FailureCause());
      const auto length = static_cast<std::size_t>(read);
      const std::uint64_t left = spilled_ - offset;
      take(
          std::string_view(buffer.data(), left < length ? static_cast<std::size_t>(left) : length));
      offset += length;
    }
  }
  if (!held_.empty()) take(held_);
}

}  // namespace kmscale
