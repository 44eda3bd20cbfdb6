/*
 * Reads a word list whole through ReadRegularFile and puts any failure into the caller's
 * ListReport, as a message that begins with the path and a flag that tells memory shortage from
 * other refusals.
 */
#include "fill/list_file.h"

#include <new>

#include "win/kernel/regular_file.h"

namespace fill {

bool ReadListBytes(const std::string& path, std::size_t limit, std::string* bytes,
                   ListReport& report) {
  const win::kernel::FileRead read = win::kernel::ReadRegularFile(
      path, limit, "a word list", bytes, win::kernel::Writers::WaitForWriter);
  if (read.refusal == win::kernel::ReadRefusal::None) return true;
  report.error = path + ": " + read.why;
  report.short_of_memory = read.refusal == win::kernel::ReadRefusal::NoMemory;
  return false;
}

void ShortOfMemory(const std::string& path, ListReport& report) {
  // Set before the message is built, because building it allocates and may throw.
  report.short_of_memory = true;
  try {
    report.error = path + ": there is not enough memory for its words";
  } catch (const std::bad_alloc&) {
    // Not even the message fits: the flag alone says it.
  }
}

}  // namespace fill
