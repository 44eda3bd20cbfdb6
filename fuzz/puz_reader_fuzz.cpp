// libFuzzer entry for the .puz reader: any bytes, read as a .puz file, and
// read once more with every checksum made right, since mutated bytes almost
// never keep them and the reader would stop there; each as it is, with long
// clues shortened and with unstorable characters replaced. A file that is
// read and can be written again (with --utf8) must read back the same; as
// plain 1.3 it must read back too, with no byte ISO-8859-1 leaves to
// control characters.
//
// Built and run by scripts/fuzz; seeds in fuzz/corpus/puz_reader/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/puz.h"

namespace {

void Put16(std::string* bytes, size_t at, uint16_t value) {
  (*bytes)[at] = static_cast<char>(value & 0xFF);
  (*bytes)[at + 1] = static_cast<char>(value >> 8);
}

// The file with its checksums set as the format computes them; empty when
// its grids and texts do not fit in it.
std::string Resealed(std::string_view file) {
  if (file.size() < 0x34) return "";
  const size_t cells = static_cast<size_t>(static_cast<unsigned char>(file[0x2C])) *
                       static_cast<unsigned char>(file[0x2D]);
  const size_t clues = static_cast<unsigned char>(file[0x2E]) |
                       static_cast<size_t>(static_cast<unsigned char>(file[0x2F])) << 8;
  if (file.size() - 0x34 < 2 * cells) return "";
  int major = file[0x18] - '0', minor = file[0x1A] - '0';
  const bool withNotes = major > 1 || (major == 1 && minor >= 3);
  const std::string_view nul("\0", 1);
  // The texts' checksum going on from `sum`: title, author and copyright
  // with their NULs when not empty, the clues without, then the notes.
  const size_t textsAt = 0x34 + 2 * cells;
  auto texts = [&](uint16_t sum) {
    size_t pos = textsAt;
    for (size_t i = 0; i < clues + 4; ++i) {
      const size_t end = file.find('\0', pos);
      if (end == std::string_view::npos) return -1;
      const std::string_view s = file.substr(pos, end - pos);
      if (i >= 3 && i < 3 + clues) {
        sum = convert::PuzChecksum(s, sum);
      } else if (!s.empty() && (i < 3 || withNotes)) {
        sum = convert::PuzChecksum(nul, convert::PuzChecksum(s, sum));
      }
      pos = end + 1;
    }
    return static_cast<int>(sum);
  };
  const int text = texts(0);
  if (text < 0) return "";
  const uint16_t cib = convert::PuzChecksum(file.substr(0x2C, 8), 0);
  const uint16_t solution = convert::PuzChecksum(file.substr(0x34, cells), 0);
  const uint16_t grid = convert::PuzChecksum(file.substr(0x34 + cells, cells), 0);
  const auto whole =
      static_cast<uint16_t>(texts(convert::PuzChecksum(file.substr(0x34, 2 * cells), cib)));
  std::string out(file);
  Put16(&out, 0x00, whole);
  Put16(&out, 0x0E, cib);
  const uint16_t sums[4] = {cib, solution, grid, static_cast<uint16_t>(text)};
  for (int i = 0; i < 4; ++i) {
    out[0x10 + i] = static_cast<char>("ICHE"[i] ^ (sums[i] & 0xFF));
    out[0x14 + i] = static_cast<char>("ATED"[i] ^ (sums[i] >> 8));
  }
  return out;
}

void ReadAndWrite(std::string_view file, const convert::ImportOptions& options) {
  convert::Crossword crossword;
  convert::Losses losses;
  std::string error, written;
  if (!convert::ReadPuz(file, &crossword, &losses, &error, options)) return;
  convert::PuzWriteOptions utf8;
  utf8.utf8 = true;
  if (!convert::WritePuz(crossword, &written, &losses, &error, utf8)) return;
  convert::Crossword back;
  if (!convert::ReadPuz(written, &back, &losses, &error) ||
      back.puzzle.grid != crossword.puzzle.grid || back.puzzle.clues != crossword.puzzle.clues ||
      back.puzzle.heading1 != crossword.puzzle.heading1 || back.solverGrid != crossword.solverGrid)
    __builtin_trap();
  // Plain texts grow ("..." for the ellipsis): a clue may then be too long
  // to come back in (it is shortened), and a title too long (it is
  // refused), which is no fault of the writer.
  if (!convert::WritePuz(crossword, &written, &losses, &error)) __builtin_trap();
  const size_t titleAt = 0x34 + 2 * crossword.puzzle.grid.size();
  const bool titleFits = written.find('\0', titleAt) - titleAt <= 70;
  if (written.compare(0x18, 4, std::string_view("1.3\0", 4)) != 0) __builtin_trap();
  for (size_t i = titleAt; i < written.size(); ++i) {
    const auto byte = static_cast<unsigned char>(written[i]);
    if (byte >= 0x80 && byte < 0xA0) __builtin_trap();
  }
  convert::ImportOptions shorten;
  shorten.shortenClues = true;
  if (titleFits && (!convert::ReadPuz(written, &back, &losses, &error, shorten) ||
                    back.puzzle.grid != crossword.puzzle.grid))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::string resealed = Resealed(file);
  for (const bool shorten : {false, true}) {
    for (const bool replace : {false, true}) {
      const convert::ImportOptions options{.shortenClues = shorten, .replaceUnknown = replace};
      ReadAndWrite(file, options);
      if (!resealed.empty()) ReadAndWrite(resealed, options);
    }
  }
  return 0;
}
