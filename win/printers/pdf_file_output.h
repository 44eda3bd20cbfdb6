// A PDF written whole or not at all: the bytes go to a hidden temporary
// file in the target folder, which is flushed to disk and renamed into
// place when the document is complete.
#pragma once

#include <memory>
#include <string>

#include "win/gdi/printer_driver.h"

namespace win::printers {

// Into a folder as "<docName>.pdf", numbered so that no file is replaced.
std::unique_ptr<gdi::PrintOutput> OpenNumberedPdf(const std::string& folder,
                                                  const std::string& docName, std::string& error);
// What becomes of a file that is at the path already when the document is
// complete.
enum class ExistingFile {
  Kept,      // the document goes beside it, numbered ("<name> (2).pdf")
  Replaced,  // the user was asked and said so
};
// At an absolute path.
std::unique_ptr<gdi::PrintOutput> OpenPdfAt(const std::string& path, ExistingFile existing,
                                            std::string& error);

}  // namespace win::printers
