// What the printer tests share: a home with a documents folder of its own,
// the drivers registered, and the PDF read back with poppler.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/shell_output.h"
#include "tests/win/kernel_tempdir.h"
#include "win/printers/printers.h"
#include "win/windows.h"

namespace printer_test {

using tessary::test::Shell;

// Gives printer tests a private environment and turns finished PDFs into plain values to compare.
// SetUp points the home, settings and documents folders into a temporary directory before it
// registers the drivers, and the static readers run the poppler tools through Shell and pick
// values out of their output. Paths go to the shell in single quotes, so they must not contain one
// themselves.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  // With an error code passed in, a folder that is missing or cannot be opened gives an empty list
  // instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    std::filesystem::create_directories(documents());
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path() + "/.config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", documents().c_str(), 1);
    // No print server unless a test starts one.
    setenv("CUPS_SERVER", (home_.path() + "/no-cups.sock").c_str(), 1);
    win::printers::RegisterPrinterDrivers();
  }

  std::string documents() const { return home_.path() + "/Documents"; }
  const kernel_test::TempDir& home() const { return home_; }

  // pdfinfo's "Page size:" line, e.g. "612 x 792 pts (letter)".
  static std::string PageSize(const std::string& pdf) {
    const std::string info = Shell("pdfinfo " + Quoted(pdf) + " 2>&1");
    const size_t at = info.find("Page size:");
    // Without the label the whole output is returned, so a failed comparison shows the tool's
    // error message.
    if (at == std::string::npos) return info;
    // The label is 10 characters long: the text from there to the line's end is kept, and the
    // padding blanks are then cut.
    std::string line = info.substr(at + 10, info.find('\n', at) - at - 10);
    return line.substr(line.find_first_not_of(' '));
  }
  static int PageCount(const std::string& pdf) {
    const std::string info = Shell("pdfinfo " + Quoted(pdf) + " 2>&1");
    const size_t at = info.find("Pages:");
    // Skips the 6 characters of the label; atoi passes over the blanks. -1 means that no count was
    // found.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
  static std::string Text(const std::string& pdf) {
    // The lone dash sends the text to standard output, where Shell can collect it.
    return Shell("pdftotext -layout " + Quoted(pdf) + " - 2>&1");
  }

 private:
  kernel_test::TempDir home_;
};

}  // namespace printer_test
