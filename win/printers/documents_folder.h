// Where the PDF file printer puts its files.
#pragma once

#include <string>

namespace win::printers {

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the one
// user-dirs.dirs names, else the home folder. A named folder that does not
// exist is passed over for the home folder. Empty without a home.
std::string DocumentsFolder();

// "<folder>/<name>.pdf", or "<name> (2).pdf", "<name> (3).pdf" ... for
// attempt 1, 2, ...; the name is made safe for a file name (UTF-8).
std::string NumberedPdfPath(const std::string& folder, const std::string& docName, int attempt);

}  // namespace win::printers
