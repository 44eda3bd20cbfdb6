// Shared by the printing scenarios: saved puzzles made as files, the page
// layout dialog opened from the menu, and what it shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/format.h"
#include "files/numbering.h"
#include "tests/scenario/construction_scenario.h"

namespace print_scenario {

using namespace construction_scenario;

// A saved puzzle: an n grid with the given squares blackened and every
// open square holding a letter, a clue per entry (made by clue(k) for the
// k-th entry), two heading lines.
struct TestPuzzle {
  int16_t n = 15;
  std::vector<Square> blackened;
  std::string (*clue)(int k) = nullptr;
  std::string heading1 = "Heading One", heading2 = "Second Line";
  int16_t justify1 = 1, justify2 = 0;
  char box = 'A';
  std::string fontBlock;
};

inline std::string DefaultClue(int k) { return "Clue number " + std::to_string(k + 1); }

inline std::string GridOf(const TestPuzzle& p) {
  std::string grid(static_cast<size_t>(p.n * p.n), ' ');
  for (size_t i = 0; i < grid.size(); i++) grid[i] = static_cast<char>('A' + i % 26);
  for (Square q : p.blackened) grid[static_cast<size_t>(q.row * p.n + q.col)] = '$';
  return grid;
}

inline int16_t EntryCount(const std::string& grid, int16_t n) {
  std::vector<int16_t> across(MaxAcross), down(MaxDown), locations(NumberedSlots);
  int16_t numAcross = 0, numDown = 0, locSize = 0;
  NumberGrid(grid.data(), n, across.data(), &numAcross, down.data(), &numDown, locations.data(),
             &locSize);
  return static_cast<int16_t>(numAcross + numDown);
}

inline std::string PuzzleFile(const TestPuzzle& p) {
  PuzzleContent content;
  content.size = p.n;
  content.grid = GridOf(p);
  const int16_t entries = EntryCount(content.grid, p.n);
  for (int k = 0; k < entries; k++) content.clues.push_back((p.clue ? p.clue : DefaultClue)(k));
  content.heading1 = p.heading1;
  content.heading2 = p.heading2;
  content.justify1 = p.justify1;
  content.justify2 = p.justify2;
  content.boxFlag = p.box >= 'A' && p.box <= 'I' ? p.box : 'A';
  content.fontBlock = p.fontBlock;
  std::string bytes;
  EXPECT_EQ(EncodePuzzleFile(content, &bytes), FormatError::None);
  bytes.back() = p.box;
  return bytes;
}

inline std::string ListOf(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names)
    list += name + std::string(static_cast<size_t>(NameFieldSize) - name.size(), '\0');
  return list;
}

// A few blackened squares, mirrored, in a 15 grid: 15 x 15 with 78 entries
// as in the worked example would need a real pattern; any will do here.
inline std::vector<Square> SomeBlackened(int16_t n) {
  std::vector<Square> squares;
  for (int16_t r = 0; r < n; r++)
    for (int16_t c = 0; c < n; c++)
      if ((r % 4 == 1 && c % 4 == 1) || (r == n / 2 && c % 5 == 2)) squares.push_back({r, c});
  return squares;
}

// Main Options, then Print.
inline void OpenLayout(Scenario& s) {
  s.Key('M', false, false, true);
  s.Key('P');
}

inline HWND LayoutDialog(Scenario& s) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == "Set Page Layout/Print Puzzles") return dlg;
  return 0;
}

inline std::string ComboText(Scenario& s, HWND dlg, int id) {
  std::string text;
  s.OnProgramThread([&] {
    const HWND combo = GetDlgItem(dlg, id);
    const int index = static_cast<int16_t>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (index < 0) return;
    text.assign(static_cast<size_t>(SendMessage(combo, CB_GETLBTEXTLEN, index, 0)) + 1, '\0');
    SendMessage(combo, CB_GETLBTEXT, index, PointerToLParam(text.data()));
    text.resize(text.size() - 1);
  });
  return text;
}

// The dialog's client origin on the screen.
inline POINT DialogOrigin(Scenario& s, HWND dlg) {
  POINT origin = {0, 0};
  s.OnProgramThread([&] { ClientToScreen(dlg, &origin); });
  return origin;
}

// Whether the screen pixel is dark (the preview's lines and black squares).
inline bool Dark(Scenario& s, POINT origin, int x, int y) {
  const uint32_t p = s.Pixel(origin.x + x, origin.y + y);
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 96;
}

inline void PressButton(Scenario& s, HWND dlg, int id) { s.ClickWindow(Item(s, dlg, id)); }

inline void ExpectMessage(Scenario& s, const std::string& caption, const std::string& text) {
  ASSERT_TRUE(s.MessageBoxShown());
  EXPECT_EQ(s.MessageBoxCaption(), caption);
  EXPECT_EQ(s.MessageBoxText(), text);
  s.PressMessageBoxButton("OK");
}

}  // namespace print_scenario

namespace print_scenario {

// A puzzle list for the printing scenarios, printed on the recording
// drivers; driver names the default printer's driver.
inline ScenarioOptions PrintingOptions(
    const std::vector<std::pair<std::string, TestPuzzle>>& puzzles, const std::string& driver) {
  ScenarioOptions options;
  options.width = 640;
  options.height = 480;
  std::vector<std::string> names;
  for (const auto& [name, puzzle] : puzzles) {
    options.files.push_back({name, PuzzleFile(puzzle)});
    names.push_back(name);
  }
  options.files.push_back({"puzzlist.txt", ListOf(names)});
  options.winIni = "[windows]\ndevice=Recorder," + driver + ",REC:\n";
  return options;
}

}  // namespace print_scenario
