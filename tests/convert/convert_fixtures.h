// Puzzles for the converter's tests, and a .puz checker written apart from
// the converter: its checksums are computed here from the format's rules,
// so that a fault shared by reader and writer still shows.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/format.h"
#include "tests/win/kernel_tempdir.h"

namespace convert_test {

using namespace std::string_literals;

// The word square of the file format's worked example, SQUARE.TXT, 176 bytes.
inline std::string WordSquareFile() {
  const std::string grid = "CAT$$$$$"s + "ARE$$$$$" + "TEN$$$$$" + std::string(40, '$');
  return "8\0"s + grid + "6\0\0"s + "12\0"s + "Purring pet\0"s + "6\0\0"s + "Exist\0"s + "10\0"s +
         "Two fives\0"s + "14\0"s + "Lion's cousin\0"s + "11\0"s + "Is, plural\0"s + "14\0"s +
         "Perfect score\0"s + "11\0"s + "Word Square" + "1\0\0"s + " " + "CLYA";
}

// A grid of n squares a side, blackened where (row, column) both leave
// `step - 1` after division by step, with letters elsewhere.
inline std::string PatternGrid(int n, int step) {
  std::string grid;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      grid += (r % step == step - 1 && c % step == step - 1)
                  ? '$'
                  : static_cast<char>('A' + (r * 7 + c * 3) % 26);
  return grid;
}

inline int16_t EntryCount(const std::string& grid, int16_t n) {
  int16_t count = 0;
  for (int i = 0; i < n * n; ++i) {
    if (grid[i] == '$') continue;
    const int r = i / n, c = i % n;
    auto isOpen = [&](int rr, int cc) {
      return rr >= 0 && rr < n && cc >= 0 && cc < n && grid[rr * n + cc] != '$';
    };
    if (!isOpen(r, c - 1) && isOpen(r, c + 1)) ++count;
    if (!isOpen(r - 1, c) && isOpen(r + 1, c)) ++count;
  }
  return count;
}

// A 15 x 15 puzzle with a two-line heading, justified centre and right,
// a printed font block, box position 'E', an unwritten clue (the clue
// list's four spaces) and an emptied one.
inline PuzzleContent FifteenPuzzle() {
  PuzzleContent p;
  p.size = 15;
  p.grid = PatternGrid(15, 4);
  const int16_t entries = EntryCount(p.grid, 15);
  for (int16_t i = 0; i < entries; ++i) p.clues.push_back("Clue number " + std::to_string(i + 1));
  p.clues[3] = "    ";
  p.clues[7] = "";
  p.heading1 = "Sunday Special";
  p.heading2 = "by the Tessary crew";
  p.justify1 = 1;
  p.justify2 = 2;
  FontBlock fonts;
  std::snprintf(fonts.clue.faceName, sizeof fonts.clue.faceName, "Arial");
  std::snprintf(fonts.heading.faceName, sizeof fonts.heading.faceName, "Liberation Serif");
  fonts.clue.pitchAndFamily = fonts.heading.pitchAndFamily = 34;
  fonts.hasWeights = true;
  fonts.clueWeight = 400;
  fonts.headingWeight = 700;
  EncodeFontBlock(fonts, &p.fontBlock);
  p.boxFlag = 'E';
  return p;
}

// A 21 x 21 puzzle whose clues are all 60 characters with Windows-1252
// accents, one of them with curly quotes (which ISO-8859-1 lacks), and an
// accented letter in the grid.
inline PuzzleContent TwentyOnePuzzle() {
  PuzzleContent p;
  p.size = 21;
  p.grid = PatternGrid(21, 5);
  p.grid[0] = '\xC9';  // É
  const int16_t entries = EntryCount(p.grid, 21);
  for (int16_t i = 0; i < entries; ++i) {
    std::string clue =
        "Caf\xE9 cr\xE8me br\xFBl\xE9"
        "e, \xFC"
        "ber na\xEF"
        "ve " +
        std::to_string(i);
    clue.resize(60, '\xE0');
    p.clues.push_back(clue);
  }
  p.clues[5] = std::string("\x93Quoted\x94 \x96 dash") + std::string(60 - 16, 'x');
  p.heading1 = "Grand Prix de l'\xC9t\xE9";
  p.heading2 = " ";
  p.justify1 = 0;
  p.justify2 = 0;
  return p;
}

// The 15 x 15 with three squares not filled yet: no .puz, but ipuz.
inline PuzzleContent IncompletePuzzle() {
  PuzzleContent p = FifteenPuzzle();
  p.grid[0] = p.grid[20] = p.grid[224] = ' ';
  return p;
}

inline std::string Encoded(const PuzzleContent& p) {
  std::string bytes;
  EncodePuzzleFile(p, &bytes);
  return bytes;
}

// ---- .puz, from the published layout ----

inline uint16_t Read16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
inline void Write16(std::string* b, size_t at, uint16_t v) {
  (*b)[at] = static_cast<char>(v & 0xFF);
  (*b)[at + 1] = static_cast<char>(v >> 8);
}

// The checksum of the format: a rotate right of the 16-bit sum, then the byte added.
inline uint16_t Sum(const std::string& data, uint16_t sum = 0) {
  for (unsigned char byte : data) {
    const uint32_t rotated = (sum >> 1) | ((sum & 1u) << 15);
    sum = static_cast<uint16_t>((rotated + byte) & 0xFFFF);
  }
  return sum;
}

// A .puz file cut into its parts.
struct PuzParts {
  std::string header, solution, player;
  std::vector<std::string> strings;  // title, author, copyright, clues..., notes
  std::string rest;                  // the extra sections
  int width = 0, height = 0, clues = 0;
};

inline PuzParts Split(const std::string& file) {
  PuzParts p;
  p.header = file.substr(0, 0x34);
  p.width = static_cast<uint8_t>(file[0x2C]);
  p.height = static_cast<uint8_t>(file[0x2D]);
  p.clues = Read16(file, 0x2E);
  const size_t cells = static_cast<size_t>(p.width) * p.height;
  p.solution = file.substr(0x34, cells);
  p.player = file.substr(0x34 + cells, cells);
  size_t pos = 0x34 + 2 * cells;
  for (int i = 0; i < p.clues + 4; ++i) {
    const size_t end = file.find('\0', pos);
    p.strings.push_back(file.substr(pos, end - pos));
    pos = end + 1;
  }
  p.rest = file.substr(pos);
  return p;
}

inline uint16_t TextSum(const PuzParts& p, uint16_t sum) {
  for (int i = 0; i < 3; ++i)
    if (!p.strings[i].empty()) sum = Sum(p.strings[i] + '\0', sum);
  for (int i = 3; i < 3 + p.clues; ++i) sum = Sum(p.strings[i], sum);
  const std::string& notes = p.strings.back();
  // The notes count from version 1.3 on, compared as numbers: 1.10 > 1.3.
  int major = 0, minor = 0;
  std::sscanf(p.header.c_str() + 0x18, "%d.%d", &major, &minor);
  const bool notesCount = major > 1 || (major == 1 && minor >= 3);
  if (notesCount && !notes.empty()) sum = Sum(notes + '\0', sum);
  return sum;
}

struct Checksums {
  uint16_t file, cib;
  std::string masked;  // the 8 bytes at 0x10
};

inline Checksums Expected(const std::string& file) {
  const PuzParts p = Split(file);
  Checksums c;
  c.cib = Sum(p.header.substr(0x2C, 8));
  c.file = TextSum(p, Sum(p.player, Sum(p.solution, c.cib)));
  const uint16_t parts[4] = {c.cib, Sum(p.solution), Sum(p.player), TextSum(p, 0)};
  c.masked.resize(8);
  for (int i = 0; i < 4; ++i) {
    c.masked[i] = static_cast<char>("ICHE"[i] ^ (parts[i] & 0xFF));
    c.masked[4 + i] = static_cast<char>("ATED"[i] ^ (parts[i] >> 8));
  }
  return c;
}

// The file with every checksum made right again after a change.
inline std::string Resealed(std::string file) {
  const Checksums c = Expected(file);
  Write16(&file, 0x00, c.file);
  Write16(&file, 0x0E, c.cib);
  file.replace(0x10, 8, c.masked);
  return file;
}

// An extra section with its length, checksum and NUL.
inline std::string Section(const std::string& name, const std::string& data) {
  std::string s = name + "\0\0\0\0"s + data + '\0';
  Write16(&s, 4, static_cast<uint16_t>(data.size()));
  Write16(&s, 6, Sum(data));
  return s;
}

// ---- files on disk ----

using kernel_test::TempDir;

}  // namespace convert_test
