// Shared helpers of the construction scenarios: building a new puzzle by
// keys and clicks, and reading back what the program shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/shell_scenario.h"

namespace construction_scenario {

using shell_scenario::ClientOrigin;
using shell_scenario::PixelOf;
using shell_scenario::WelcomePanels;
using tessary::test::RunScenario;
using tessary::test::Scenario;
using tessary::test::ScenarioOptions;

struct Square {
  int row, col;
  bool operator==(const Square&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Square& q) {
  return out << "(" << q.row << ", " << q.col << ")";
}

// The grid's geometry as the program set it up, and where its client area
// lies on the screen.
struct Grid {
  int16_t n = 0, x = 0, y = 0, sqw = 0, spl = 0;
  POINT origin = {0, 0};
  int Index(Square q) const { return q.row * n + q.col; }
  Square At(int index) const { return {index / n, index % n}; }
};

inline Grid ReadGrid(Scenario& s) {
  Grid g;
  s.OnProgramThread([&] {
    g.n = NumSqs;
    g.x = X;
    g.y = Y;
    g.sqw = SqW;
    g.spl = SpL;
  });
  g.origin = ClientOrigin(s);
  return g;
}

inline HWND Control(Scenario& s, int id) {
  HWND hwnd = 0;
  s.OnProgramThread([&] { hwnd = GetDlgItem(Mainwnd, id); });
  return hwnd;
}

inline HWND Focus(Scenario& s) {
  HWND hwnd = 0;
  s.OnProgramThread([&] { hwnd = GetFocus(); });
  return hwnd;
}

inline TEXTMETRIC SystemMetrics(Scenario& s) {
  TEXTMETRIC metrics = {};
  s.OnProgramThread([&] {
    HDC dc = GetDC(Mainwnd);
    GetTextMetrics(dc, &metrics);
    ReleaseDC(Mainwnd, dc);
  });
  return metrics;
}

// A window's place in the main window's client area.
inline RECT ClientPlace(Scenario& s, HWND hwnd) {
  RECT r = {0, 0, 0, 0};
  s.OnProgramThread([&] {
    GetWindowRect(hwnd, &r);
    POINT topLeft = {r.left, r.top}, bottomRight = {r.right, r.bottom};
    ScreenToClient(Mainwnd, &topLeft);
    ScreenToClient(Mainwnd, &bottomRight);
    r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  });
  return r;
}

inline LONG Style(Scenario& s, HWND hwnd) {
  LONG style = 0;
  s.OnProgramThread([&] { style = GetWindowLong(hwnd, GWL_STYLE); });
  return style;
}

inline int Id(Scenario& s, HWND hwnd) {
  int id = 0;
  s.OnProgramThread([&] { id = static_cast<int16_t>(GetDlgCtrlID(hwnd)); });
  return id;
}

inline bool HasClass(Scenario& s, HWND hwnd, const std::string& className) {
  for (HWND found : s.WindowsOfClass(className))
    if (found == hwnd) return true;
  return false;
}

// A child control as the program made it: class, text, id, style bits (and,
// for buttons, the exact kind), and place in the main window.
struct WantedControl {
  const char* className;
  const char* text;
  int id;
  LONG style;
  RECT place;
};

inline void ExpectControl(Scenario& s, HWND hwnd, const WantedControl& want) {
  SCOPED_TRACE(want.text);
  ASSERT_NE(hwnd, 0);
  EXPECT_TRUE(HasClass(s, hwnd, want.className));
  EXPECT_EQ(s.Text(hwnd), want.text);
  EXPECT_EQ(Id(s, hwnd), want.id);
  const LONG style = Style(s, hwnd);
  const LONG wanted = WS_CHILD | WS_VISIBLE | want.style;
  EXPECT_EQ(style & wanted, wanted) << std::hex << style;
  if (std::string(want.className) == "button") {
    EXPECT_EQ(style & 0x0F, want.style & 0x0F);
  }
  const RECT r = ClientPlace(s, hwnd);
  EXPECT_EQ(r.left, want.place.left);
  EXPECT_EQ(r.top, want.place.top);
  EXPECT_EQ(r.right - r.left, want.place.right - want.place.left);
  EXPECT_EQ(r.bottom - r.top, want.place.bottom - want.place.top);
}

inline RECT Place(int left, int top, int width, int height) {
  return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top),
              static_cast<int16_t>(left + width), static_cast<int16_t>(top + height)};
}

inline int TextWidth(Scenario& s, const char* text, int count) {
  int width = 0;
  s.OnProgramThread([&] {
    HDC dc = GetDC(Mainwnd);
    width = LOWORD(GetTextExtent(dc, text, count));
    ReleaseDC(Mainwnd, dc);
  });
  return width;
}

inline HWND Slot(Scenario& s, int slot) {
  HWND hwnd = 0;
  s.OnProgramThread([&] { hwnd = child[slot]; });
  return hwnd;
}

// Make a New Puzzle from the menu, by its mnemonics.
inline void OpenSizePanel(Scenario& s) {
  s.Key('M', false, false, true);
  s.Key('N');
}

// The size list has the focus when the panel opens: Home is "8", and
// each Right one size more.
inline void ChooseSize(Scenario& s, int size) {
  s.Key(VK_HOME);
  for (int k = 8; k < size; k++) s.Key(VK_RIGHT);
}

// OKAY: the empty grid, then the blackened-square panel.
inline void PressOkay(Scenario& s) { s.ClickWindow(Control(s, IdSizeOkay)); }

inline void ClickSquare(Scenario& s, const Grid& g, Square q) {
  s.Click(g.origin.x + g.x + q.col * g.sqw + g.sqw / 2,
          g.origin.y + g.y + q.row * g.sqw + g.sqw / 2);
}

// A new puzzle of the given size with the blackened-square panel up.
inline Grid OpenGrid(Scenario& s, int size) {
  OpenSizePanel(s);
  ChooseSize(s, size);
  PressOkay(s);
  return ReadGrid(s);
}

// Blackens (or clears) squares one by one: a click, then a key.
inline void ToggleSquares(Scenario& s, const Grid& g, const std::vector<Square>& squares) {
  for (Square q : squares) {
    ClickSquare(s, g, q);
    s.Type("x");
  }
}

inline void PressAllDone(Scenario& s) { s.ClickWindow(Control(s, IdShadingDone)); }
inline void ClickAutoMirror(Scenario& s) { s.ClickWindow(Control(s, IdAutoMirror)); }

// A numbered new puzzle with the given squares blackened, as far as letter
// and clue entry.
inline Grid BuildPuzzle(Scenario& s, int size, const std::vector<Square>& blackened) {
  Grid g = OpenGrid(s, size);
  ToggleSquares(s, g, blackened);
  PressAllDone(s);
  return g;
}

inline std::string Cells(Scenario& s) {
  std::string cells;
  s.OnProgramThread([&] {
    if (AnswerPtr != nullptr) cells.assign(AnswerPtr, static_cast<size_t>(NumSqs * NumSqs));
  });
  return cells;
}

inline std::string BlankCells(const Grid& g, const std::vector<Square>& blackened) {
  std::string cells(static_cast<size_t>(g.n * g.n), ' ');
  for (Square q : blackened) cells[static_cast<size_t>(g.Index(q))] = '$';
  return cells;
}

// The caret as the user sees it: where it stands and whether it is drawn.
// Hiding it for a moment must change the pixels under it.
struct Caret {
  bool shown = false;
  Square square = {-1, -1};
};

inline Caret ReadCaret(Scenario& s, const Grid& g) {
  POINT pos = {0, 0};
  s.OnProgramThread([&] { GetCaretPos(&pos); });
  const int column = g.origin.x + pos.x + g.sqw / 12;
  auto column_pixels = [&] {
    std::vector<uint32_t> pixels;
    for (int dy = 0; dy < g.sqw; dy++) pixels.push_back(s.Pixel(column, g.origin.y + pos.y + dy));
    return pixels;
  };
  const std::vector<uint32_t> shown = column_pixels();
  s.OnProgramThread([] { HideCaret(0); });
  const std::vector<uint32_t> hidden = column_pixels();
  s.OnProgramThread([] { ShowCaret(0); });
  Caret caret;
  caret.shown = shown != hidden;
  caret.square = {(pos.y - g.y) / g.sqw, (pos.x - g.x - g.spl) / g.sqw};
  return caret;
}

// Where the caret stands, failing the test when none is shown.
inline Square CaretSquare(Scenario& s, const Grid& g) {
  Caret caret = ReadCaret(s, g);
  EXPECT_TRUE(caret.shown) << "no caret is shown";
  return caret.square;
}

inline std::vector<std::string> ListRows(Scenario& s, HWND list) {
  std::vector<std::string> rows;
  s.OnProgramThread([&] {
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int k = 0; k < count; k++) {
      std::string row(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, k, 0)) + 1, '\0');
      SendMessage(list, LB_GETTEXT, k, PointerToLParam(row.data()));
      row.resize(row.size() - 1);
      rows.push_back(row);
    }
  });
  return rows;
}

inline int SelectedRow(Scenario& s, HWND list) {
  int row = -1;
  s.OnProgramThread([&] { row = static_cast<int16_t>(SendMessage(list, LB_GETCURSEL, 0, 0)); });
  return row;
}

inline int16_t Changes(Scenario& s) {
  int16_t value = 0;
  s.OnProgramThread([&] { value = changes; });
  return value;
}

// Clicks row k of the clue list (as long as it is in view).
inline void ClickRow(Scenario& s, int row) {
  HWND list = Control(s, IdClueList);
  const TEXTMETRIC tm = SystemMetrics(s);
  POINT pt = {static_cast<int16_t>(4 * tm.tmAveCharWidth),
              static_cast<int16_t>(row * tm.tmHeight + tm.tmHeight / 2)};
  s.OnProgramThread([&] { ClientToScreen(list, &pt); });
  s.Click(pt.x, pt.y);
}

// The top-most dialog on screen, or 0.
inline HWND TopDialog(Scenario& s) {
  std::vector<HWND> dialogs = s.WindowsOfClass("#32770");
  return dialogs.empty() ? 0 : dialogs.front();
}

inline HWND Item(Scenario& s, HWND dlg, int id) {
  HWND hwnd = 0;
  s.OnProgramThread([&] { hwnd = GetDlgItem(dlg, id); });
  return hwnd;
}

}  // namespace construction_scenario
