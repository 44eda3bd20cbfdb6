// libFuzzer entry for the ipuz reader: any bytes, read as an ipuz file, as
// it is, with long clues shortened and with unstorable characters replaced.
// A file that is read and can be written again must give the same Tessary
// puzzle file back, byte for byte.
//
// Built and run by scripts/fuzz; seeds in fuzz/corpus/ipuz_reader/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/ipuz.h"

namespace {

void ReadAndWrite(std::string_view file, const convert::ImportOptions& options) {
  convert::Crossword crossword;
  convert::Losses losses;
  std::string error, written;
  if (!convert::ReadIpuz(file, &crossword, &losses, &error, options)) return;
  if (!convert::WriteIpuz(crossword, &written, &losses, &error)) return;
  convert::Crossword back;
  if (!convert::ReadIpuz(written, &back, &losses, &error) ||
      convert::PuzzleFileBytes(back.puzzle) != convert::PuzzleFileBytes(crossword.puzzle) ||
      back.solverGrid != crossword.solverGrid)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (const bool shorten : {false, true})
    for (const bool replace : {false, true})
      ReadAndWrite(file, {.shortenClues = shorten, .replaceUnknown = replace});
  return 0;
}
