// Solution files: decoded, written again and decoded back; for a share of
// inputs read through the data directory's reader first.
#include <cstring>
#include <string>
#include <string_view>

#include "files/data_files.h"
#include "files/format.h"
#include "fuzz/fuzz_files.h"
#include "win/windows.h"

using fuzz::Check;

// For the chosen share the input must first survive the trip through the file; one the reader
// refuses, such as a file over the size limit, ends the run without a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  if (fuzz::ThroughFile(data, size)) {
    fuzz::WriteFile("SQUARE.1", file);
    std::string bytes;
    if (!ReadDataFile("SQUARE.1", &bytes, MaxDataFileSize)) return 0;
    Check(bytes == file, "read as written");
  }
  int16_t n = 0;
  std::string grid;
  char puzzle[NameFieldSize];
  if (DecodeSolutionFile(file, &n, &grid, puzzle) != FormatError::None) return 0;
  Check(IsSafeFileName(puzzle), "the puzzle named is a bare file name");
  std::string again;
  // The bytes of again may differ from the input, so the decoded values are compared instead.
  Check(EncodeSolutionFile(n, grid, puzzle, &again) == FormatError::None, "written again");
  int16_t n2 = 0;
  std::string grid2;
  char puzzle2[NameFieldSize];
  Check(DecodeSolutionFile(again, &n2, &grid2, puzzle2) == FormatError::None, "read back");
  // The names are compared as strings, since what follows the NUL in either field does not count.
  Check(n2 == n && grid2 == grid && std::strcmp(puzzle, puzzle2) == 0, "the same solution");
  return 0;
}
