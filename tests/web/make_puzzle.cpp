// Writes the puzzle file that the browser test plays: 15 x 15 (or the size
// given), a letter in every white square, and clues with curly quotes,
// dashes, markup and the page's own template names, which must all show as
// written. Prints the grid, a row a line ('$' blackened), for the test to
// type.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "files/format.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_puzzle OUT [SIZE]\n");
    return 2;
  }
  const int n = argc > 2 ? std::atoi(argv[2]) : 15;
  PuzzleContent p;
  p.size = static_cast<int16_t>(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      p.grid += (r % 4 == 3 && c % 4 == 3) ? '$' : static_cast<char>('A' + (r * 7 + c * 3) % 26);
  const int16_t entries = CountEntries(p.grid, p.size);
  const std::string special[] = {
      "\x93Quoted\x94 clue \x96 with an en dash",
      "Em dash\x97then an ellipsis\x85",
      "</script><script>document.title='broken'</script>",
      "Tom & Jerry's \"cat\" <b>not bold</b> <!-- no comment",
      "@SCRIPT@ and @DATA@ stay as written",
      "  Blanks around  ",
  };
  for (int16_t i = 0; i < entries; ++i)
    p.clues.push_back(i < 6 ? special[i] : "Clue number " + std::to_string(i + 1));
  p.heading1 = "  Sunday \x93Special\x94 & more ";
  p.heading2 = "by the Tessary crew";
  std::string bytes;
  if (EncodePuzzleFile(p, &bytes) != FormatError::None) return 1;
  std::ofstream(argv[1], std::ios::binary) << bytes;
  for (int r = 0; r < n; ++r) std::printf("%s\n", p.grid.substr(r * n, n).c_str());
  return 0;
}
