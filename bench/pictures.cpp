// Draws the screens that the speed work touches on the headless host and
// writes each as a PNG, so that a change meant only to be faster can be
// checked to leave every pixel as it was (bench/same_pictures.sh compares two
// such sets). Usage: pictures SCENE OUT.png [ROOT]; SCENE is one of the names
// below. With ROOT, an empty folder of the caller's, the program's home and
// data folders are made there, so that a text naming them is the same in two
// runs. The scene "page" is the printed page, rasterized by pdftoppm.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "bench/single_scenario.h"
#include "files/format.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"

namespace {

using tessary::test::Scenario;
using tessary::test::ScenarioOptions;

std::string Root;

Scenario* StartWith(ScenarioOptions options) {
  tessary::test::harness::InScenarioChild() = true;
  auto* s =
      Root.empty() ? new Scenario(std::move(options)) : new Scenario(std::move(options), Root);
  s->Start();
  return s;
}

// A numbered, lettered grid of the given size with blackened squares.
void FillGrid(Scenario& s, int size) {
  s.OnProgramThread([size] {
    DestroyChild(0);
    NumSqs = static_cast<int16_t>(size);
    SetPzlCoor(Mainwnd);
    for (int i = 0; i < NumSqs * NumSqs; i++)
      AnswerPtr[i] = (i % 7 == 3 || i % 11 == 5) ? '$' : static_cast<char>('A' + i % 26);
    CalcNumbers();
    SquaresAreNumbered = 1;
    displaybox = 1;
    InvalidateRect(Mainwnd, nullptr, TRUE);
  });
}

std::string SmallPuzzle() {
  PuzzleContent content;
  content.size = 8;
  content.grid = std::string("CAT$$$$$") + "ARE$$$$$" + "TEN$$$$$";
  content.grid.resize(64, '$');
  content.clues = {"Purring pet",   "Exist",      "Two fives",
                   "Lion's cousin", "Is, plural", "Perfect score"};
  content.heading1 = "Word Square";
  content.heading2 = std::string(1, ' ');
  content.justify1 = 1;
  std::string bytes;
  EncodePuzzleFile(content, &bytes);
  return bytes;
}

// The small puzzle, listed, with the built-in PDF printer writing to pdf.
ScenarioOptions PrintingOptions(const std::string& pdf) {
  ScenarioOptions options;
  options.files.emplace_back("SMALL.TXT", SmallPuzzle());
  std::string list;
  AppendListRecord(std::string(), "SMALL.TXT", &list);
  options.files.emplace_back(PuzzleListName, list);
  options.winIni = "[windows]\ndevice=PDF,tessypdf," + pdf + "\n";
  return options;
}

// Main Options, then Print: the layout dialog with its preview.
void OpenLayout(Scenario& s) {
  s.Key('M', false, false, true);
  s.Key('P');
}

Scenario* Scene(const std::string& name, const std::string& out) {
  if (name == "welcome") return StartWith({});
  if (name == "welcome-small") return StartWith({640, 480, {}, {}});
  if (name == "grid21") {
    Scenario* s = StartWith({1920, 1080, {}, {}});
    FillGrid(*s, 21);
    return s;
  }
  if (name == "grid13") {
    Scenario* s = StartWith({});
    FillGrid(*s, 13);
    return s;
  }
  if (name == "typing") {
    // Building a 21 grid: blackened squares done, a few letters typed.
    Scenario* s = StartWith({1920, 1080, {}, {}});
    s->Key('M', false, false, true);
    s->Key('N');
    s->Key(VK_END);
    s->Key(VK_TAB);
    s->Key(VK_SPACE);
    s->OnProgramThread([] {
      for (int i = 0; i < NumSqs * NumSqs; i++)
        if (i % 7 == 3) AnswerPtr[i] = '$';
      SendMessage(Mainwnd, WM_COMMAND, IdShadingDone, 0);
      SetFocus(Mainwnd);
    });
    s->Type("across");
    return s;
  }
  if (name == "chooser") {
    ScenarioOptions options;
    const std::string puzzle = SmallPuzzle();
    std::string list;
    for (int k = 0; k < 60; k++) {
      char file[NameFieldSize];
      std::snprintf(file, sizeof file, "P%04d.TXT", k);
      options.files.emplace_back(file, puzzle);
      AppendListRecord(std::string(list), file, &list);
    }
    options.files.emplace_back(PuzzleListName, list);
    Scenario* s = StartWith(options);
    s->Key('M', false, false, true);
    s->Key('S');
    s->Key(VK_DOWN);
    s->Key(VK_DOWN);
    return s;
  }
  if (name == "layout") {
    Scenario* s = StartWith(PrintingOptions(out + ".pdf"));
    OpenLayout(*s);
    return s;
  }
  if (name == "saveas" || name == "saveas-small" || name == "saveas-refused") {
    // The save dialog over a data folder with puzzles and both lists; the
    // refused one has a list file's name typed.
    ScenarioOptions options = PrintingOptions(out + ".pdf");
    options.files.emplace_back("OTHER.TXT", SmallPuzzle());
    std::string list;
    AppendListRecord(std::string(), "SMALL.1", &list);
    options.files.emplace_back(SolutionListName, list);
    if (name == "saveas-small") {
      options.width = 640;
      options.height = 480;
    }
    Scenario* s = StartWith(options);
    FillGrid(*s, 8);
    s->OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(CmdSaveAs), 0); });
    if (name == "saveas-refused") {
      s->Type("puzzlist.txt");
      s->Key(VK_RETURN);
    }
    return s;
  }
  if (name == "messagebox") {
    Scenario* s = StartWith({});
    s->OnProgramThread(
        [] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(CmdProgramFiles), 0); });
    return s;
  }
  return nullptr;
}

}  // namespace

// Prints the small puzzle with its answers from the layout dialog to a PDF
// file and rasterizes its page into out.
bool PrintedPage(const std::string& out) {
  const std::string pdf = out + ".pdf";
  Scenario* s = StartWith(PrintingOptions(pdf));
  OpenLayout(*s);
  HWND layout = 0;
  for (HWND dlg : s->WindowsOfClass("#32770"))
    if (s->Text(dlg) == "Set Page Layout/Print Puzzles") layout = dlg;
  if (layout == 0) return false;
  HWND button = 0;
  s->OnProgramThread([&] { button = GetDlgItem(layout, IdPrintWithAnswers); });
  s->ClickWindow(button);
  s->Key(VK_RETURN);  // the Print dialog
  if (s->MessageBoxShown()) return false;
  const std::string base = out + ".page";
  const std::string command = "pdftoppm -r 150 -png -singlefile '" + pdf + "' '" + base +
                              "' && mv '" + base + ".png' '" + out + "'";
  const bool made = std::system(command.c_str()) == 0;
  std::remove(pdf.c_str());
  return made;
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: pictures SCENE OUT.png [ROOT]\n");
    return 2;
  }
  if (argc == 4) Root = argv[3];
  if (std::string(argv[1]) == "page") {
    const bool printed = PrintedPage(argv[2]);
    std::fflush(stdout);
    _exit(printed ? 0 : 1);
  }
  Scenario* s = Scene(argv[1], argv[2]);
  if (s == nullptr) {
    std::fprintf(stderr, "pictures: no scene \"%s\"\n", argv[1]);
    return 2;
  }
  const bool saved = s->SavePng(argv[2]);
  std::fflush(stdout);
  _exit(saved ? 0 : 1);
}
