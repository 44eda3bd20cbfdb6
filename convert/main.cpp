// tessary-convert: moves puzzles between Tessary's data folder and the
// Across Lite .puz and ipuz formats.
#include <iostream>
#include <string>
#include <vector>

#include "convert/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "tessary-convert " << TESSARY_VERSION << "\n";
    return convert::ExitOk;
  }
  return convert::RunConvert(args, std::cout, std::cerr);
}
