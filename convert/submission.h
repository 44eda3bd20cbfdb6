// The submission document editors ask constructors for, as a PDF: the
// constructor's name and address, the filled grid, the empty numbered grid,
// then every entry (Across, then Down) with its number, answer and clue,
// double-spaced, on as many pages as it takes.
#pragma once

#include <string>
#include <vector>

#include "convert/mapping.h"

namespace convert {

enum class Paper { Letter, A4 };

struct SubmissionOptions {
  // The name and address block, one line each, in UTF-8.
  std::vector<std::string> byLines;
  Paper paper = Paper::Letter;
};

// The lines of by-line texts: each text split at its commas, blanks around
// each part trimmed, empty parts left out ("Ann Lee, 1 Main St" gives two).
std::vector<std::string> SplitByLines(const std::vector<std::string>& texts);

// A4 when the default printer's settings in the profile name A4 paper (as
// the print set-up stores them), else Letter.
Paper PrinterPaper();

// Writes the document. Empty squares and unwritten clues are drawn as they
// are and named in *losses. False with a message when the puzzle is damaged
// or the PDF cannot be made.
bool WriteSubmissionPdf(const Crossword& crossword, const SubmissionOptions& options,
                        std::string* out, Losses* losses, std::string* error);

}  // namespace convert
