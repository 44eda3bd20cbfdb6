// Getting the bytes of a word list file: an ordinary file of bounded size,
// read whole as one version of itself (win/kernel/regular_file.h), and what
// a list's report says when it could not be.
#pragma once

#include <cstddef>
#include <string>

#include "fill/fill.h"

namespace fill {

// The whole of the file at `path`; false with report.error "PATH: why"
// (missing, a folder, a named pipe or device, longer than `limit`,
// rewritten while it was read, no memory for it).
bool ReadListBytes(const std::string& path, std::size_t limit, std::string* bytes,
                   ListReport& report);

// The report of a list whose reading ran out of memory part way.
void ShortOfMemory(const std::string& path, ListReport& report);

}  // namespace fill
