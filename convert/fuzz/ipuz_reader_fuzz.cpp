// libFuzzer entry for the ipuz reader: any bytes, read as an ipuz file. A
// file that is read and can be written again must give the same Tessary
// puzzle file back, byte for byte.
//
// Build from the top folder (seeds in convert/fuzz/corpus/ipuz_reader/):
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//     convert/fuzz/ipuz_reader_fuzz.cpp convert/ipuz.cpp convert/mapping.cpp convert/text.cpp \
//     store/format.cpp grid/numbering.cpp app/state.cpp win/gdi/cp1252.cpp
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/ipuz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  convert::Crossword crossword;
  convert::Losses losses;
  std::string error, written;
  if (!convert::ReadIpuz(file, &crossword, &losses, &error)) return 0;
  if (!convert::WriteIpuz(crossword, &written, &losses, &error)) return 0;
  convert::Crossword back;
  if (!convert::ReadIpuz(written, &back, &losses, &error) ||
      convert::PuzzleFileBytes(back.puzzle) != convert::PuzzleFileBytes(crossword.puzzle) ||
      back.solverGrid != crossword.solverGrid)
    __builtin_trap();
  return 0;
}
