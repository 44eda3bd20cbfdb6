// Across Lite .puz files: a 0x34-byte little-endian header, the solution
// and the player's grid, NUL-ended texts, then optional extra sections.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/mapping.h"

namespace convert {

// The checksum every .puz checksum is made of, over `data`, going on from
// `start`.
uint16_t PuzChecksum(std::string_view data, uint16_t start);

// Reads a .puz file into a Tessary puzzle: the player's letters, when there
// are any, become the solver's grid. Every checksum is verified first.
// False with a message when the file is damaged or holds what Tessary
// cannot keep (rebus squares, a scrambled solution, a grid that is not a
// square of 8 to 21, clues over 60 characters unless `options` shortens
// them); *losses gets what was dropped (author, copyright, circles, timer,
// ...).
bool ReadPuz(std::string_view file, Crossword* out, Losses* losses, std::string* error,
             const ImportOptions& options = {});

// How a .puz file is written.
struct PuzWriteOptions {
  // Keep the characters ISO-8859-1 lacks (curly quotes, dashes, ...) by
  // writing version 2.0 with UTF-8 texts, which many readers decode wrongly.
  bool utf8 = false;
};

// The plain text a .puz 1.3 file carries for a Windows-1252 character that
// ISO-8859-1 lacks (the bytes 0x80 to 0x9F): "--" for the em dash, "\"" for
// a curly double quote; empty for any other byte.
std::string_view PlainEquivalent(unsigned char cp1252);

// Writes a Tessary puzzle as a .puz file, with the solver's grid as the
// player's letters when there is one. The file is version 1.3 with
// ISO-8859-1 texts, which every reader shows alike: a character ISO-8859-1
// lacks is written as its plain equivalent, each kind named once in
// *losses. With `options.utf8` such texts are kept in a version 2.0 file
// with UTF-8 texts instead (said in *losses). False with a message for a
// puzzle with empty squares or a character the format cannot hold.
bool WritePuz(const Crossword& crossword, std::string* out, Losses* losses, std::string* error,
              const PuzWriteOptions& options = {});

}  // namespace convert
