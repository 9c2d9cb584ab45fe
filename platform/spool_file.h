// The temporary file of a spool, as each system makes it (posix/, windows/ spool_file.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/spool.h"

namespace kmscale {

// A new unnamed file, open to write and read, that goes when it is closed; nullptr when none can
// be made.
Spool::File* MakeSpoolFile();
void CloseSpoolFile(Spool::File* file);
// Appends the bytes at the end; false when they could not all be written.
bool WriteSpoolFile(Spool::File& file, std::string_view bytes);
// Reads up to `size` bytes at `offset` into `buffer`: how many, 0 at the end, -1 on failure.
long long ReadSpoolFile(Spool::File& file, std::uint64_t offset, char* buffer, std::size_t size);

}  // namespace kmscale
