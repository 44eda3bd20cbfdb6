// Memory while the window is used: one program opens and closes every
// panel and dialog a user reaches, round after round, by keys and clicks on
// the headless host: the program-files message, the four choosers, the two
// new-puzzle panels, the layout dialog with its preview, both print fonts'
// font dialogs and the Print, Print Setup and printer set-up dialogs of the
// PDF printer (cancelled: nothing is printed), a puzzle opened for editing
// with its clue editor, heading dialog, answer-font dialog and Save As
// dialog, and a puzzle solved with the answers checked.
//
// Each benchmark iteration is one round; each step checks that what it
// opened or closed is so. The counters give the resident size (VmRSS) in
// kB at start, after the first round (which loads every face, dialog
// template and printer driver once, and the printing system's libraries),
// after the last round and after the program has been idle for two
// seconds, and the growth over all rounds but the first; the output gives
// the same of its anonymous part (RssAnon: heap and stacks, not mapped
// libraries and fonts). Every 100th round prints its size.
//   memory_bench                  1,000 rounds ($TESSARY_MEMORY_ROUNDS others)
// bench/memory_x11.sh does the same with the real window under Xvfb.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/single_scenario.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "win/commdlg/choosefont.h"
#include "win/commdlg/printdlg.h"
#include "win/commdlg/savefile_dialog.h"

namespace {

using tessary::test::Scenario;
using tessary::test::ScenarioOptions;

// $TESSARY_MEMORY_ROUNDS rounds, 1,000 without it.
int Rounds() {
  const char* text = std::getenv("TESSARY_MEMORY_ROUNDS");
  const int rounds = text != nullptr ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 1000;
}

// A field of /proc/self/status in kB: VmRSS, the whole resident size, or
// RssAnon, its part that is the process's own (heap, stacks) rather than
// mapped files (libraries, fonts).
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ':';
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  }
  return -1;
}

struct Resident {
  long all = 0, own = 0;
  static Resident Now() { return {StatusKb("VmRSS"), StatusKb("RssAnon")}; }
};

// With $TESSARY_MEMORY_DUMP set to a path prefix, the process's mappings
// (/proc/self/smaps) are kept in PREFIX.start, PREFIX.round1 and
// PREFIX.last, to tell which mapping grew.
void DumpMappings(const char* when) {
  const char* prefix = std::getenv("TESSARY_MEMORY_DUMP");
  if (prefix == nullptr) return;
  std::ifstream in("/proc/self/smaps");
  std::ofstream(std::string(prefix) + "." + when) << in.rdbuf();
}

// The word square CAT / ARE / TEN in an 8 grid, with clues and a heading.
std::string SquarePuzzle(const char* heading) {
  PuzzleContent content;
  content.size = 8;
  content.grid = "CAT$$$$$ARE$$$$$TEN$$$$$";
  content.grid.resize(64, '$');
  content.clues = {"Purring pet",   "Exist",      "Two fives",
                   "Lion's cousin", "Is, plural", "Perfect score"};
  content.heading1 = heading;
  content.heading2 = std::string(1, ' ');
  content.justify1 = 1;
  content.boxFlag = 'A';
  std::string bytes;
  EncodePuzzleFile(content, &bytes);
  return bytes;
}

std::string List(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) AppendListRecord(std::string(list), name.c_str(), &list);
  return list;
}

// Two puzzles and a solution of the first.
std::vector<std::pair<std::string, std::string>> LibraryFiles() {
  std::string solved = "C  $$$$$   $$$$$   $$$$$";
  solved.resize(64, '$');
  std::string solution;
  EncodeSolutionFile(8, solved, "ALPHA.TXT", &solution);
  return {{"ALPHA.TXT", SquarePuzzle("Alpha")},
          {"ZEBRA.TXT", SquarePuzzle("Zebra")},
          {"ALPHA.1", solution},
          {PuzzleListName, List({"ALPHA.TXT", "ZEBRA.TXT"})},
          {SolutionListName, List({"ALPHA.1"})}};
}

// The built-in PDF printer, whatever the machine's CUPS offers.
constexpr const char* PrinterProfile = "[windows]\ndevice=PDF,tessypdf,PDF:\n";

Scenario& Program() {
  static Scenario* scenario = [] {
    ScenarioOptions options;
    options.files = LibraryFiles();
    options.winIni = PrinterProfile;
    tessary::test::harness::InScenarioChild() = true;
    auto* s = new Scenario(options);
    s->Start();
    return s;
  }();
  return *scenario;
}

// Drives one round; the first step that does not show what it should ends
// the round with its name in `failed`.
class Round {
 public:
  explicit Round(Scenario& s) : s_(s) {}
  const std::string& failed() const { return failed_; }

  void Run() {
    ProgramFiles();
    for (const Chooser& c : kChoosers) OpenAndQuitChooser(c);
    NewPuzzlePanels();
    LayoutAndPrintDialogs();
    EditingDialogs();
    SolvingAndChecking();
  }

 private:
  struct Chooser {
    const char* name;
    int menuDowns;  // Down presses in Main Options from its first item
    int16_t list, quit;
  };
  // Main Options: New, Edit, Delete a Puzzle, Print, Solve, Delete a
  // Solution (separators are skipped).
  static constexpr Chooser kChoosers[] = {
      {"edit chooser", 1, IdEditList, IdEditQuit},
      {"delete chooser", 2, IdDeletePuzzleList, IdDeletePuzzleQuit},
      {"solve chooser", 4, IdSolveList, IdSolveQuit},
      {"solution chooser", 5, IdDeleteSolutionList, IdDeleteSolutionQuit}};

  bool Check(bool ok, const char* step) {
    if (!ok && failed_.empty()) {
      const HWND top = TopDialog();
      failed_ = std::string(step) + " (the top dialog is \"" + (top != 0 ? s_.Text(top) : "") +
                "\"" + (s_.MessageBoxShown() ? ", a message box: " + s_.MessageBoxText() : "") +
                ")";
    }
    return ok && failed_.empty();
  }

  void MainOption(int downs) {
    s_.Key('M', false, false, true);
    for (int k = 0; k < downs; k++) s_.Key(VK_DOWN);
    s_.Key(VK_RETURN);
  }

  HWND Control(int id) {
    HWND hwnd = 0;
    s_.OnProgramThread([&] { hwnd = GetDlgItem(Mainwnd, id); });
    return hwnd;
  }

  HWND TopDialog() {
    const std::vector<HWND> dialogs = s_.WindowsOfClass("#32770");
    return dialogs.empty() ? 0 : dialogs.front();
  }

  bool TopDialogIs(const std::string& caption) {
    const HWND dlg = TopDialog();
    return dlg != 0 && s_.Text(dlg) == caption;
  }

  void Press(HWND dlg, int id) {
    HWND item = 0;
    s_.OnProgramThread([&] { item = GetDlgItem(dlg, id); });
    if (Check(item != 0, "a dialog's button")) s_.ClickWindow(item);
  }

  void AnswerMessage(const char* caption, const char* step) {
    if (!Check(s_.MessageBoxShown() && s_.MessageBoxCaption() == caption, step)) return;
    s_.PressMessageBoxButton("OK");
  }

  void ProgramFiles() {
    s_.Key('F', false, false, true);
    s_.Key('P');
    AnswerMessage("Show Files", "program files message");
  }

  void OpenAndQuitChooser(const Chooser& c) {
    if (!failed_.empty()) return;
    MainOption(c.menuDowns);
    if (!Check(Control(c.list) != 0, c.name)) return;
    s_.Key(VK_DOWN);
    s_.ClickWindow(Control(c.quit));
    Check(Control(c.list) == 0, c.name);
  }

  void NewPuzzlePanels() {
    if (!failed_.empty()) return;
    MainOption(0);
    if (!Check(Control(IdSizeCancel) != 0, "size panel")) return;
    s_.ClickWindow(Control(IdSizeCancel));
    MainOption(0);
    if (!Check(Control(IdSizeOkay) != 0, "size panel")) return;
    s_.Key(VK_END);
    s_.ClickWindow(Control(IdSizeOkay));
    if (!Check(Control(IdShadingCancel) != 0, "blackened-square panel")) return;
    s_.ClickWindow(Control(IdShadingCancel));
    Check(Control(IdShadingCancel) == 0, "blackened-square panel");
  }

  // A font dialog from the button `id` of dlg, closed with Escape.
  void FontDialogFrom(HWND dlg, int id) {
    Press(dlg, id);
    if (!Check(TopDialogIs(win::commdlg::kFontDialogCaption), "font dialog")) return;
    s_.Key(VK_END);  // the last face: its sample is drawn
    s_.Key(VK_ESCAPE);
  }

  void LayoutAndPrintDialogs() {
    if (!failed_.empty()) return;
    MainOption(3);
    const HWND layout = TopDialog();
    if (!Check(TopDialogIs("Set Page Layout/Print Puzzles"), "layout dialog")) return;
    // The other puzzle and another box position: the preview is redrawn.
    HWND choice = 0, position = 0;
    s_.OnProgramThread([&] {
      choice = GetDlgItem(layout, IdPuzzleChoice);
      position = GetDlgItem(layout, IdBoxPosition);
    });
    s_.ClickWindow(choice);
    s_.Key(VK_DOWN);
    s_.Key(VK_RETURN);
    s_.ClickWindow(position);
    s_.Key(VK_DOWN);
    s_.Key(VK_RETURN);
    FontDialogFrom(layout, IdChooseClueFont);
    FontDialogFrom(layout, IdChooseHeadingFont);

    Press(layout, IdPrintPuzzle);
    const HWND print = TopDialog();
    if (!Check(TopDialogIs(win::commdlg::kPrintCaption), "print dialog")) return;
    Press(print, win::commdlg::kSetupButtonId);
    const HWND setup = TopDialog();
    if (!Check(TopDialogIs(win::commdlg::kPrintSetupCaption), "print setup dialog")) return;
    Press(setup, win::commdlg::kOptionsButtonId);
    // The driver's own dialog is captioned with the device's name.
    if (!Check(TopDialogIs(win::commdlg::kFilePrinterDevice), "printer's own set-up dialog"))
      return;
    s_.Key(VK_ESCAPE);
    s_.Key(VK_ESCAPE);
    s_.Key(VK_ESCAPE);
    AnswerMessage("Print", "print cancelled message");
    Press(layout, IdLayoutQuit);
    Check(TopDialog() == 0, "layout dialog closed");
  }

  void EditingDialogs() {
    if (!failed_.empty()) return;
    MainOption(1);
    s_.Key(VK_HOME);
    s_.ClickWindow(Control(IdEditOkay));
    const HWND clues = Control(IdClueList);
    if (!Check(clues != 0, "editing a puzzle")) return;
    // The clue editor: Escape on the first clue of the clue list, CANCEL.
    s_.ClickWindow(clues);
    s_.Key(VK_HOME);
    s_.Key(VK_DOWN);
    s_.Key(VK_ESCAPE);
    if (!Check(TopDialogIs("Add or Modify a Clue"), "clue editor")) return;
    Press(TopDialog(), IdClueCancel);
    // Add/Modify Heading (the first of two items on H), CANCEL.
    s_.Key('C', false, false, true);
    s_.Key('H');
    s_.Key(VK_RETURN);
    if (!Check(TopDialogIs("Add/Modify Puzzle Heading (2 lines maximum)"), "heading dialog"))
      return;
    Press(TopDialog(), 212);
    // Choose Answer Font, cancelled.
    s_.Key('C', false, false, true);
    s_.Key('F');
    if (!Check(TopDialogIs(win::commdlg::kFontDialogCaption), "answer font dialog")) return;
    s_.Key(VK_ESCAPE);
    // Save as..., cancelled.
    s_.Key('C', false, false, true);
    s_.Key('A');
    if (!Check(TopDialog() != 0, "save as dialog")) return;
    s_.Key(VK_ESCAPE);
    // Cancel This Puzzle: dropped without a question.
    s_.Key('C', false, false, true);
    s_.Key('L');
    Check(Control(IdClueList) == 0 && TopDialog() == 0, "puzzle cancelled");
  }

  void SolvingAndChecking() {
    if (!failed_.empty()) return;
    MainOption(4);
    s_.Key(VK_HOME);
    s_.ClickWindow(Control(IdSolveOkay));
    if (!Check(Control(IdClueList) != 0, "solving a puzzle")) return;
    s_.Type("c");
    // Check/Recheck My Answers: the second item on H.
    s_.Key('C', false, false, true);
    s_.Key('H');
    s_.Key('H');
    s_.Key(VK_RETURN);
    if (!Check(s_.MessageBoxShown(), "answers checked")) return;
    s_.PressMessageBoxButton("OK");
    s_.Key('C', false, false, true);
    s_.Key('N');
    Check(Control(IdClueList) == 0, "solution cancelled");
  }

  Scenario& s_;
  std::string failed_;
};

void BM_OpenAndCloseEveryPanelAndDialog(benchmark::State& state) {
  Scenario& s = Program();
  const Resident atStart = Resident::Now();
  DumpMappings("start");
  Resident afterFirst;
  int round = 0;
  for (auto _ : state) {
    Round r(s);
    r.Run();
    if (!r.failed().empty()) {
      state.SkipWithError(("round " + std::to_string(round + 1) + ": " + r.failed()).c_str());
      break;
    }
    ++round;
    if (round % 100 == 0) std::fprintf(stderr, "round %d: %ld kB\n", round, StatusKb("VmRSS"));
    if (round == 1) {
      afterFirst = Resident::Now();
      DumpMappings("round1");
    }
  }
  const Resident afterLast = Resident::Now();
  DumpMappings("last");
  // An idle program: nothing of what grew is given back by waiting.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  s.OnProgramThread([] {});
  const Resident idle = Resident::Now();
  state.counters["rounds"] = round;
  state.counters["rss_start_kB"] = static_cast<double>(atStart.all);
  state.counters["rss_round1_kB"] = static_cast<double>(afterFirst.all);
  state.counters["rss_last_kB"] = static_cast<double>(afterLast.all);
  state.counters["rss_idle_kB"] = static_cast<double>(idle.all);
  state.counters["growth_kB"] = static_cast<double>(afterLast.all - afterFirst.all);
  std::printf(
      "resident size: %ld kB at start, %ld kB after round 1, %ld kB after round %d "
      "(%+ld kB), %ld kB idle\n"
      "of it the process's own (RssAnon): %ld kB, %ld kB, %ld kB (%+ld kB), %ld kB\n",
      atStart.all, afterFirst.all, afterLast.all, round, afterLast.all - afterFirst.all, idle.all,
      atStart.own, afterFirst.own, afterLast.own, afterLast.own - afterFirst.own, idle.own);
}
BENCHMARK(BM_OpenAndCloseEveryPanelAndDialog)
    ->Iterations(Rounds())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// "--library DATA-DIR CONFIG-DIR" writes the library and the printer
// setting there instead, for memory_x11.sh.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--library") {
    for (const auto& [name, bytes] : LibraryFiles())
      std::ofstream(std::string(argv[2]) + "/" + name, std::ios::binary) << bytes;
    std::ofstream(std::string(argv[3]) + "/win.ini") << PrinterProfile;
    return 0;
  }
  return bench::RunBenchmarksAndLeave(argc, argv);
}
