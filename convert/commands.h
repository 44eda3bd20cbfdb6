// The commands of tessary-convert: export, import, list, --help.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace convert {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;  // the command ran and failed: nothing was written
constexpr int ExitUsage = 2;   // the command line is wrong

// Runs one command line (without the program's name). Reports go to `out`,
// errors to `err`; the result is the exit status.
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Writes an exported file whole, as the tool does: through a temporary
// file beside it, made durable, then renamed over it. False with the reason.
bool WriteExportFile(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace convert
