// libFuzzer entry for the .puz reader: any bytes, read as a .puz file. A
// file that is read and can be written again must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/puz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  convert::Crossword crossword;
  convert::Losses losses;
  std::string error, written;
  if (!convert::ReadPuz(file, &crossword, &losses, &error)) return 0;
  if (!convert::WritePuz(crossword, &written, &losses, &error)) return 0;
  convert::Crossword back;
  if (!convert::ReadPuz(written, &back, &losses, &error) ||
      back.puzzle.grid != crossword.puzzle.grid || back.puzzle.clues != crossword.puzzle.clues ||
      back.puzzle.heading1 != crossword.puzzle.heading1 || back.solverGrid != crossword.solverGrid)
    __builtin_trap();
  return 0;
}
