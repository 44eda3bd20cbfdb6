// How long the page layout dialog and then the Print dialog take to come
// up when the profile names no printer, so that the default printer is the
// print server's, and the server cannot answer: stopped (nothing at its
// address) or hanging (its address takes connections and never answers).
// Each time is from the key or click to the dialog up and waiting for
// input. The goal is under 2 s for each, whatever the server does; a
// server that answers costs the dialog its answer's few milliseconds.
// Before each dialog the bench waits until the last question to the
// hanging server has given up (4 s), so that each dialog waits anew: the
// worst case for each.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "bench/single_scenario.h"
#include "files/format.h"
#include "res/ids.h"

namespace {

using tessary::test::Scenario;
using tessary::test::ScenarioOptions;
using Clock = std::chrono::steady_clock;

std::string SmallPuzzle() {
  PuzzleContent content;
  content.size = 8;
  content.grid = "CAT$$$$$ARE$$$$$TEN$$$$$";
  content.grid.resize(64, '$');
  content.clues = {"Purring pet",   "Exist",      "Two fives",
                   "Lion's cousin", "Is, plural", "Perfect score"};
  content.heading1 = "Word Square";
  content.heading2 = " ";
  content.boxFlag = 'A';
  std::string bytes;
  EncodePuzzleFile(content, &bytes);
  return bytes;
}

Scenario& Program() {
  static Scenario* scenario = [] {
    ScenarioOptions options;
    options.width = 1024;
    options.height = 768;
    std::string list;
    AppendListRecord(list, "SMALL.TXT", &list);
    options.files = {{"SMALL.TXT", SmallPuzzle()}, {PuzzleListName, list}};
    options.winIni = "[windows]\nload=\n";  // no printer named
    tessary::test::harness::InScenarioChild() = true;
    auto* s = new Scenario(options);
    s->Start();
    return s;
  }();
  return *scenario;
}

// A socket at path that takes connections and never answers.
int SilentServer(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  unlink(path.c_str());
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 64) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

// Longer than a question to a hanging server is kept out.
constexpr auto kQuestionGone = std::chrono::milliseconds(4500);

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void OpenBoth(benchmark::State& state, bool hanging) {
  Scenario& s = Program();
  const std::string root = s.DataDir().substr(0, s.DataDir().rfind("/data/"));
  const std::string address = root + (hanging ? "/hanging.sock" : "/stopped.sock");
  const int server = hanging ? SilentServer(address) : -1;
  if (hanging && server < 0) {
    state.SkipWithError("no socket for the hanging server");
    return;
  }
  setenv("CUPS_SERVER", address.c_str(), 1);
  double layoutMs = 0, printMs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    s.Key('M', false, false, true);
    s.Key('P');
    layoutMs = Since(start);
    HWND layout = 0, button = 0;
    s.OnProgramThread([&] {
      layout = GetParent(GetFocus());
      button = GetDlgItem(layout, IdPrintPuzzle);
    });
    // The user looks at the preview a while: the question the layout
    // dialog asked has given up, and the Print dialog asks again.
    state.PauseTiming();
    std::this_thread::sleep_for(kQuestionGone);
    state.ResumeTiming();
    start = Clock::now();
    s.ClickWindow(button);
    printMs = Since(start);
    state.SetIterationTime((layoutMs + printMs) / 1000);
    if (s.WindowsOfClass("#32770").size() < 2) {
      state.SkipWithError("the Print dialog did not come up");
      break;
    }
    s.Key(VK_ESCAPE);
    if (s.MessageBoxShown()) s.PressMessageBoxButton("OK");
    HWND quit = 0;
    s.OnProgramThread([&] { quit = GetDlgItem(layout, IdLayoutQuit); });
    s.ClickWindow(quit);
    state.PauseTiming();
    std::this_thread::sleep_for(kQuestionGone);
    state.ResumeTiming();
  }
  state.counters["layout_ms"] = layoutMs;
  state.counters["print_dialog_ms"] = printMs;
  if (server >= 0) close(server);
}

void BM_DialogsWithTheServerStopped(benchmark::State& state) { OpenBoth(state, false); }
BENCHMARK(BM_DialogsWithTheServerStopped)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_DialogsWithTheServerHanging(benchmark::State& state) { OpenBoth(state, true); }
BENCHMARK(BM_DialogsWithTheServerHanging)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
