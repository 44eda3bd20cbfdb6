// Draws a screen of the program on the headless host and writes it as a PNG,
// for first_picture.sh to compare with what the real window shows.
//   headless_picture welcome|size-panel WIDTH HEIGHT OUT.png
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/harness/harness_internal.h"
#include "tests/harness/scenario.h"
#include "win/windows.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: headless_picture welcome|size-panel WIDTH HEIGHT OUT.png\n");
    return 2;
  }
  const std::string scene = argv[1];
  tessary::test::harness::InScenarioChild() = true;
  auto* s = new tessary::test::Scenario(
      tessary::test::ScenarioOptions{std::atoi(argv[2]), std::atoi(argv[3]), {}, {}});
  s->Start();
  if (scene == "size-panel") {
    s->Key('M', false, false, true);
    s->Key('N');
  } else if (scene != "welcome") {
    std::fprintf(stderr, "headless_picture: no scene \"%s\"\n", argv[1]);
    _exit(2);
  }
  // The program's thread still runs: leave without waiting for it.
  _exit(s->SavePng(argv[4]) ? 0 : 1);
}
