// ipuz, the open JSON format for puzzles: crosswords only.
#pragma once

#include <string>
#include <string_view>

#include "convert/mapping.h"

namespace convert {

// The key under which a Tessary export keeps what ipuz has no field for:
// heading line 2, both justifications, the box position, the print fonts
// and an empty heading line 1 (a blank line goes out as no title), so that
// a puzzle comes back from ipuz byte for byte.
constexpr const char TessaryKey[] = "org.tessary:puzzle";

// Reads an ipuz crossword, plain JSON or wrapped in "ipuz(...)". A "saved"
// grid with letters becomes the solver's grid. False with a message for
// invalid JSON, another kind of puzzle, or what Tessary cannot keep (clues
// over 60 characters unless `options` shortens them); *losses gets what
// was dropped.
bool ReadIpuz(std::string_view file, Crossword* out, Losses* losses, std::string* error,
              const ImportOptions& options = {});

// Writes a Tessary puzzle as plain ipuz JSON (UTF-8), with the solver's
// grid as "saved" when there is one. Empty squares have a null solution.
bool WriteIpuz(const Crossword& crossword, std::string* out, Losses* losses, std::string* error);

}  // namespace convert
