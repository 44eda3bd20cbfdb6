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

}  // namespace convert
