// Every panel and dialog shows its whole text: for each control with text,
// the text measured in the control's own font fits the part of the control
// it is drawn in, and every control lies inside its window. Run over every
// screen at two screen sizes, in the system font and in another face that
// fontconfig is told to give instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"
#include "tests/scenario/print_scenario.h"
#include "win/commdlg/printdlg.h"
#include "win/look/painter.h"
#include "win/wm/core/enum.h"

namespace {

using namespace construction_scenario;

std::string WindowText(HWND hwnd) {
  char text[1024] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

RECT PlaceInParent(HWND hwnd) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  POINT a = {r.left, r.top}, b = {r.right, r.bottom};
  ScreenToClient(GetParent(hwnd), &a);
  ScreenToClient(GetParent(hwnd), &b);
  return {a.x, a.y, b.x, b.y};
}

int TextWidthIn(HDC dc, const std::string& text) {
  return LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
}

// Height DrawText gives the text in a box of that width.
int DrawnHeight(HDC dc, const std::string& text, int width, UINT format) {
  RECT r = {0, 0, static_cast<int16_t>(width), 0};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  return r.bottom - r.top;
}

// What does not fit among the visible children of container; each entry
// names the control and what it lacks. linesAsWritten: the statics of this
// screen show their lines as written, none wrapped.
std::vector<std::string> Misfits(HWND container, bool linesAsWritten) {
  std::vector<std::string> misfits;
  RECT inside = {0, 0, 0, 0};
  GetClientRect(container, &inside);
  for (HWND c = GetWindow(container, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    const std::string kind = ClassOf(c);
    const std::string text = WindowText(c);
    std::string shown = text.substr(0, 40);
    for (char& ch : shown) ch = ch == '\r' || ch == '\n' ? ' ' : ch;
    const std::string what = kind + " \"" + shown + "\"";
    const auto misfit = [&](const std::string& why) { misfits.push_back(what + ": " + why); };
    const RECT place = PlaceInParent(c);
    RECT client = {0, 0, 0, 0};
    GetClientRect(c, &client);
    const LONG style = GetWindowLong(c, GWL_STYLE);
    // A left-aligned text without a frame may reach past its window's edge
    // as long as its text does not (checked below); anything else that does
    // is cut where the user sees it.
    const bool bareLeftText =
        kind == "static" && (style & 0x0F) == SS_LEFT && (style & (WS_BORDER | WS_THICKFRAME)) == 0;
    const int visibleWidth = std::min<int>(client.right, inside.right - place.left);
    const bool past = place.left < inside.left || place.top < inside.top ||
                      place.right > inside.right || place.bottom > inside.bottom;
    if (past && !(bareLeftText && place.left >= inside.left && place.top >= inside.top &&
                  place.bottom <= inside.bottom)) {
      misfit("runs past the edge of its window");
    }
    HDC dc = GetDC(c);
    const HGDIOBJ font = static_cast<HGDIOBJ>(SendMessage(c, WM_GETFONT, 0, 0));
    const HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
    TEXTMETRIC tm = {};
    GetTextMetrics(dc, &tm);
    char numbers[160];

    if (kind == "static" && (style & 0x0F) <= SS_RIGHT && !text.empty()) {
      const std::string lines = win::paint::OneLineBreak(text);
      const UINT format = DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
      const int wrapped = DrawnHeight(dc, lines, client.right, format);
      if (wrapped > client.bottom) {
        std::snprintf(numbers, sizeof numbers, "needs %d pixels of height, has %d", wrapped,
                      client.bottom);
        misfit(numbers);
      }
      const int asWritten = DrawnHeight(dc, lines, 32000, format & ~DT_WORDBREAK);
      if (linesAsWritten && wrapped != asWritten) misfit("a line of it wraps");
      RECT drawn = {0, 0, client.right, 0};
      DrawText(dc, lines.c_str(), static_cast<int>(lines.size()), &drawn, format | DT_CALCRECT);
      if (bareLeftText && drawn.right > visibleWidth) {
        std::snprintf(numbers, sizeof numbers, "text %d pixels wide, %d on the screen",
                      static_cast<int>(drawn.right), visibleWidth);
        misfit(numbers);
      }
    } else if (kind == "button" && !text.empty()) {
      const std::string label = win::paint::StripMnemonic(text);
      const int width = TextWidthIn(dc, label);
      const LONG type = style & 0x0F;
      int room = 0;
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        // Inside the frame (two for the default button) and the bevel.
        const int edge = 1 + (type == BS_DEFPUSHBUTTON ? 1 : 0) + 2;
        room = client.right - 2 * edge;
        if (tm.tmHeight > client.bottom - 2 * edge) misfit("lower than a line of text");
      } else {
        // Right of the square and its gap, with a pixel for the focus frame.
        room = client.right - win::paint::CheckBoxTextLeft(tm.tmHeight) - 1;
        if (tm.tmHeight > client.bottom) misfit("lower than a line of text");
      }
      if (width > room) {
        std::snprintf(numbers, sizeof numbers, "text %d pixels wide, room for %d", width, room);
        misfit(numbers);
      }
    } else if (kind == "listbox") {
      const int count = static_cast<int>(SendMessage(c, LB_GETCOUNT, 0, 0));
      const bool columns = (style & LBS_MULTICOLUMN) != 0;
      for (int k = 0; k < count; k++) {
        RECT item = {0, 0, 0, 0};
        SendMessage(c, LB_GETITEMRECT, static_cast<WPARAM>(k), PointerToLParam(&item));
        char row[256] = {};
        SendMessage(c, LB_GETTEXT, static_cast<WPARAM>(k), PointerToLParam(row));
        // A row of columns shows every item at once; a list that scrolls
        // up and down shows each item whole across.
        if (columns && (item.right > client.right || item.bottom > client.bottom))
          misfit(std::string("item \"") + row + "\" is not on view");
        if (TextWidthIn(dc, row) > item.right - item.left)
          misfit(std::string("item \"") + row + "\" is wider than its row");
      }
    }
    if (old != 0) SelectObject(dc, old);
    ReleaseDC(c, dc);
  }
  return misfits;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out;
}

void Command(Scenario& s, int id) {
  s.OnProgramThread([id] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

// The page layout dialog on the listed puzzle, with the longest name the
// data directory can list, and a heading of full length.
void OpenPrintLayout(Scenario& s) {
  print_scenario::TestPuzzle puzzle;
  puzzle.heading1 = std::string(70, 'W');
  std::ofstream(s.DataDir() + "/WWWWWWWW.WWW", std::ios::binary)
      << print_scenario::PuzzleFile(puzzle);
  print_scenario::OpenLayout(s);
}

// The Print dialog as the layout dialog's Print Puzzle opens it.
void OpenPrintDialog(Scenario& s) {
  OpenPrintLayout(s);
  print_scenario::PressButton(s, print_scenario::LayoutDialog(s), IdPrintPuzzle);
}

// How a user reaches a screen, and which window holds it.
struct ScreenCase {
  const char* name;
  std::function<void(Scenario&)> open;
  bool inDialog;        // the top dialog; else the main window
  bool linesAsWritten;  // its statics show their lines unwrapped
};

const ScreenCase Screens[] = {
    {"Welcome", [](Scenario&) {}, false, true},
    {"SizePanel", [](Scenario& s) { OpenSizePanel(s); }, false, false},
    {"BlackeningPanel", [](Scenario& s) { OpenGrid(s, 15); }, false, false},
    {"BlackeningPanelOfTheLargestGrid", [](Scenario& s) { OpenGrid(s, 21); }, false, false},
    {"ClueList", [](Scenario& s) { BuildPuzzle(s, 21, {}); }, false, true},
    {"ClueEditor",
     [](Scenario& s) {
       BuildPuzzle(s, 8, {});
       ClickRow(s, 1);
       s.Key(VK_ESCAPE);
     },
     true, true},
    {"HeadingDialog",
     [](Scenario& s) {
       BuildPuzzle(s, 8, {});
       Command(s, CmdHeading);
     },
     true, true},
    {"SaveDialog",
     [](Scenario& s) {
       BuildPuzzle(s, 8, {});
       Command(s, CmdSavePuzzle);
     },
     true, false},
    {"FontDialog",
     [](Scenario& s) {
       BuildPuzzle(s, 8, {});
       Command(s, CmdAnswerFont);
     },
     true, false},
    {"EditChooser", [](Scenario& s) { Command(s, CmdEditPuzzle); }, false, false},
    {"DeleteChooser", [](Scenario& s) { Command(s, CmdDeletePuzzle); }, false, false},
    {"SolveChooser", [](Scenario& s) { Command(s, CmdSolvePuzzle); }, false, false},
    {"DeleteSolutionChooser", [](Scenario& s) { Command(s, CmdDeleteSolution); }, false, false},
    {"PageLayoutDialog", OpenPrintLayout, true, false},
    {"PrintDialog", OpenPrintDialog, true, false},
    {"PrintSetupDialog",
     [](Scenario& s) {
       OpenPrintDialog(s);
       print_scenario::PressButton(s, TopDialog(s), win::commdlg::kSetupButtonId);
     },
     true, false},
};

struct ScreenSize {
  int width, height;
};

// The names in the lists, longest names of the data directory included.
ScenarioOptions Options(ScreenSize size) {
  ScenarioOptions options;
  options.width = size.width;
  options.height = size.height;
  const std::string record = std::string("WWWWWWWW.WWW") + std::string(2, '\0');
  options.files = {{"puzzlist.txt", record}, {"solvlist.txt", record}};
  return options;
}

void CheckScreen(const ScreenCase& screen, ScreenSize size, const char* expectedFace) {
  RunScenario([&] {
    Scenario s(Options(size));
    s.Start();
    std::string face;
    TEXTMETRIC tm = {};
    s.OnProgramThread([&] {
      HDC dc = GetDC(Mainwnd);
      char name[LF_FACESIZE] = {};
      GetTextFace(dc, sizeof name, name);
      face = name;
      GetTextMetrics(dc, &tm);
      ReleaseDC(Mainwnd, dc);
    });
    if (expectedFace != nullptr) {
      ASSERT_EQ(face, expectedFace) << "the other face is not drawn";
    }
    // Whatever the face, the system font keeps its 16-pixel cells and its
    // 7-pixel average width, and with them the dialog base units.
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    screen.open(s);
    HWND container = screen.inDialog ? TopDialog(s) : s.MainWindow();
    ASSERT_NE(container, 0) << screen.name << " did not open";
    std::vector<std::string> misfits;
    s.OnProgramThread([&] { misfits = Misfits(container, screen.linesAsWritten); });
    if (screen.inDialog) {
      // The dialog itself stays on the screen.
      RECT dialog = {0, 0, 0, 0};
      s.OnProgramThread([&] { GetWindowRect(container, &dialog); });
      if (dialog.left < 0 || dialog.top < 0 || dialog.right > size.width ||
          dialog.bottom > size.height)
        misfits.push_back("the dialog runs past the screen");
    }
    EXPECT_TRUE(misfits.empty()) << screen.name << " at " << size.width << "x" << size.height
                                 << ":\n"
                                 << Joined(misfits);
  });
}

class ScreenText : public ::testing::TestWithParam<std::tuple<int, ScreenSize>> {};

TEST_P(ScreenText, FitsInTheSystemFont) {
  CheckScreen(Screens[std::get<0>(GetParam())], std::get<1>(GetParam()), nullptr);
}

// fontconfig is configured to give Liberation Sans (wider capitals, other
// digits) wherever the system font's face is asked for.
TEST_P(ScreenText, FitsInAnotherInstalledFace) {
  char dir[] = "/tmp/tessary-fonts-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string conf = std::string(dir) + "/fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n"
                         "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                         "<fontconfig>\n"
                         "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                         "  <match target=\"pattern\">\n"
                         "    <test name=\"family\"><string>DejaVu Sans</string></test>\n"
                         "    <edit name=\"family\" mode=\"assign\" binding=\"strong\">"
                         "<string>Liberation Sans</string></edit>\n"
                         "  </match>\n"
                         "</fontconfig>\n";
  // Read by the scenario's own process, which starts fontconfig afresh.
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  CheckScreen(Screens[std::get<0>(GetParam())], std::get<1>(GetParam()), "Liberation Sans");
  unsetenv("FONTCONFIG_FILE");
  std::remove(conf.c_str());
  rmdir(dir);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, ScreenSize>>& info) {
  const ScreenSize size = std::get<1>(info.param);
  return std::string(Screens[std::get<0>(info.param)].name) + "_" + std::to_string(size.width) +
         "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, ScreenText,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(Screens))),
                       ::testing::Values(ScreenSize{1024, 768}, ScreenSize{640, 480})),
    CaseName);

}  // namespace
