// tessary-convert: moves puzzles between Tessary's data folder and the
// Across Lite .puz and ipuz formats.
#include <iostream>
#include <string>
#include <vector>

#include "convert/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return convert::RunConvert(args, std::cout, std::cerr);
}
