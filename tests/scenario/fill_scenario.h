// Shared helpers of the Fill menu's scenarios: word lists the scenario
// writes and selects through the profile, grids whose fill is known, the
// menu by its mnemonics, and the entries of a grid read back.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/format.h"
#include "fill/fill.h"
#include "grid/grid.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"
#include "win/host/headless.h"

namespace fill_scenario {

using namespace construction_scenario;

// A folder of the scenario's own for its list files, removed afterwards.
class ListFolder {
 public:
  ListFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessary-fill-lists-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ListFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ListFolder(const ListFolder&) = delete;
  ListFolder& operator=(const ListFolder&) = delete;

  // Writes a list file, one line a word, and returns its path.
  std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
    const std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
    return file;
  }

 private:
  std::string path_;
};

// The profile of a maker who turned the default list off and uses only
// the given files.
inline std::string ListsIni(const std::vector<std::string>& files, int seconds = 30) {
  std::string ini = "[Tessary]\nDefaultList=0\nFillSeconds=" + std::to_string(seconds) +
                    "\nWordFiles=" + std::to_string(files.size()) + "\n";
  for (size_t k = 0; k < files.size(); k++)
    ini += "WordFile" + std::to_string(k + 1) + "=" + files[k] + "\n";
  return ini;
}

// Every across and down run of two or more open squares of an n-by-n grid
// of cell codes, as the codes it holds, across first.
inline std::vector<std::string> Entries(const std::string& cells, int n) {
  std::vector<std::string> entries;
  for (int across = 1; across >= 0; across--) {
    for (int line = 0; line < n; line++) {
      std::string run;
      for (int k = 0; k <= n; k++) {
        const int square = across ? line * n + k : k * n + line;
        if (k < n && cells[static_cast<size_t>(square)] != '$') {
          run += cells[static_cast<size_t>(square)];
          continue;
        }
        if (run.size() >= 2) entries.push_back(run);
        run.clear();
      }
    }
  }
  return entries;
}

// A grid with a known fill: random letters in every open square, so that
// the entries are words of no language and the fill is as good as unique;
// the list holds its entries and as many random words of the same lengths.
struct KnownFill {
  int n = 0;
  std::vector<Square> blackened;
  std::string solution;  // cell codes, "$" blackened
  std::vector<std::string> words;
};

inline KnownFill MakeKnownFill(int n, const std::vector<Square>& blackened, unsigned seed) {
  KnownFill known;
  known.n = n;
  known.blackened = blackened;
  std::mt19937 random(seed);
  const std::string letters = "ABCDEFGHIJKLMNOPRSTUW";
  auto letter = [&] { return letters[random() % letters.size()]; };
  known.solution.assign(static_cast<size_t>(n * n), ' ');
  for (char& c : known.solution) c = letter();
  for (Square q : blackened) known.solution[static_cast<size_t>(q.row * n + q.col)] = '$';
  for (const std::string& entry : Entries(known.solution, n)) {
    known.words.push_back(entry);
    std::string other;
    for (size_t k = 0; k < entry.size(); k++) other += letter();
    known.words.push_back(other);
  }
  return known;
}

// Eight-letter words for an open 8 x 8 grid whose top-left square holds S.
// Every down entry starts with a letter of the top row, so a top-row word
// fits only when each of its letters begins some word of the list: the
// words that fit 1 Across are SANDIEST, then SALTIEST and SARDINES.
inline std::vector<std::string> EightLetterWords() {
  return {
      "SANDIEST;90",  // fits, best score
      "SQUEEZED;95",  // Q, U and Z begin no word
      "SALTIEST;70",  // fits
      "SARDINES;70",  // fits, after SALTIEST at the same score
      "SEASONED;50",  // O begins no word
      "SALTING",      // seven letters
      "ANTEATER",    "LEAFLETS", "TREATIES", "INTERNED",
      "EDITIONS",    "NATTERED", "DIRECTED", "RESIDENT",
  };
}

// The Fill menu, by its mnemonics.
inline void FillMenu(Scenario& s, char item) {
  s.Key('I', false, false, true);
  s.Key(item);
}

// A fill that worked ends with a box that gives the mean score and the
// weakest entries: checks that it is there and closes it with OK. Its text.
inline std::string CloseFillReport(Scenario& s) {
  if (!s.MessageBoxShown()) {
    ADD_FAILURE() << "no report of the fill";
    return "";
  }
  const std::string text = s.MessageBoxText();
  EXPECT_EQ(text.rfind("The grid is filled.", 0), 0u) << text;
  EXPECT_EQ(s.MessageBoxCaption(), "Fill the Grid");
  s.PressMessageBoxButton("OK");
  return text;
}

inline std::vector<std::string> Rows(const KnownFill& known) {
  std::vector<std::string> rows;
  for (int r = 0; r < known.n; r++)
    rows.push_back(
        known.solution.substr(static_cast<size_t>(r * known.n), static_cast<size_t>(known.n)));
  return rows;
}

// Types text from square q on, as the user does.
inline void TypeAt(Scenario& s, const Grid& g, Square q, const std::string& text) {
  ClickSquare(s, g, q);
  s.Type(text);
}

inline bool WindowEnabled(Scenario& s, HWND hwnd) {
  bool enabled = false;
  s.OnProgramThread([&] { enabled = IsWindowEnabled(hwnd) != FALSE; });
  return enabled;
}

// Ink in the letter area of a square: what the painting of a letter left.
inline int LetterInk(Scenario& s, const Grid& g, Square q) {
  uint32_t window = 0;
  s.OnProgramThread([&] { window = PixelOf(GetSysColor(COLOR_WINDOW)); });
  const int left = g.origin.x + g.x + q.col * g.sqw;
  const int top = g.origin.y + LetterTop(static_cast<int16_t>(g.y + q.row * g.sqw), g.sqw);
  int ink = 0;
  for (int py = top; py < g.origin.y + g.y + (q.row + 1) * g.sqw - 1; py++)
    for (int px = left + 2; px < left + g.sqw - 1; px++) ink += s.Pixel(px, py) != window;
  return ink;
}

// Posts a command to the main window and queues the keys of the user's
// next keystroke behind it: the program takes the command first (posted
// messages come before input), and the key waits in the host's queue
// until a message loop, or the fill's own message pump, reads it.
inline void CommandThenKey(Scenario& s, int16_t id, int vk, uint8_t ch) {
  s.OnProgramThread([&] {
    PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
    auto* host = dynamic_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
    ASSERT_NE(host, nullptr);
    host->inject(win::host::Event{win::host::EventKind::KeyDown, static_cast<uint16_t>(vk), ch, 0});
    host->inject(win::host::Event{win::host::EventKind::KeyUp, static_cast<uint16_t>(vk), 0, 0});
  });
}

// A small window of the test's own in the screen's bottom-right corner,
// with procedure `proc`: a driver beside the scenario clicks it while the
// program is busy (a search, the reading of the lists), and its procedure
// sees what is on screen then. The point to click.
inline POINT OpenWatcher(Scenario& s, WNDPROCFN proc, const char* className,
                         HBRUSH background = 0) {
  POINT watcher = {0, 0};
  s.OnProgramThread([&] {
    WNDCLASS wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = hInstance;
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    RECT screen;
    GetWindowRect(Mainwnd, &screen);
    CreateWindow(className, "", WS_POPUP | WS_VISIBLE, screen.right - 12, screen.bottom - 12, 8, 8,
                 0, 0, hInstance, nullptr);
    watcher = {static_cast<int16_t>(screen.right - 8), static_cast<int16_t>(screen.bottom - 8)};
  });
  return watcher;
}

// A click at (x, y) put into the headless host's input from beside the
// program's thread.
inline void ClickFromBeside(int x, int y) {
  auto* host = dynamic_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
  if (host == nullptr) {
    ADD_FAILURE() << "not the headless host";
    return;
  }
  win::host::Event e{win::host::EventKind::Motion};
  e.x = x;
  e.y = y;
  host->inject(e);
  e.kind = win::host::EventKind::ButtonDown;
  host->inject(e);
  e.kind = win::host::EventKind::ButtonUp;
  host->inject(e);
}

// A list file's record for a puzzle or solution name.
inline std::string ListRecord(const std::string& name) {
  std::string record = name;
  record.resize(NameFieldSize, '\0');
  return record;
}

// A saved 8 x 8 whose top-left three by three is open and the rest
// blackened: `topRows` its first three rows, `clues` those of 1, 4, 5
// Across and 1, 2, 3 Down.
inline std::string CornerPuzzle(const std::string& topRows, const std::vector<std::string>& clues,
                                const std::string& heading) {
  PuzzleContent content;
  content.size = 8;
  content.grid = topRows;
  content.grid.resize(64, '$');
  content.clues = clues;
  content.heading1 = heading;
  content.heading2 = " ";
  content.boxFlag = 'A';
  std::string bytes;
  EXPECT_EQ(EncodePuzzleFile(content, &bytes), FormatError::None);
  return bytes;
}

// The word square CAT / ARE / TEN in the corner.
inline const std::string SquareRows = "CAT$$$$$ARE$$$$$TEN$$$$$";

// A complete 8 x 8: the word square in its top-left corner.
inline std::string SquarePuzzle() {
  return CornerPuzzle(SquareRows, {"a", "b", "c", "d", "e", "f"}, "Square");
}

// A command as the menu gives it, posted to the main window.
// A list shows at least `least` rows and no row cut at its foot.
inline void ExpectWholeRows(Scenario& s, HWND list, int least) {
  TEXTMETRIC metrics = {};
  RECT client = {0, 0, 0, 0};
  s.OnProgramThread([&] {
    HDC dc = GetDC(list);
    const HFONT font = static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0));
    const HGDIOBJ kept = font != 0 ? SelectObject(dc, font) : 0;
    GetTextMetrics(dc, &metrics);
    if (kept != 0) SelectObject(dc, kept);
    ReleaseDC(list, dc);
    GetClientRect(list, &client);
  });
  ASSERT_GT(metrics.tmHeight, 0);
  EXPECT_GE(client.bottom, least * metrics.tmHeight);
  EXPECT_EQ(client.bottom % metrics.tmHeight, 0) << client.bottom << " pixels";
}

inline void PostCommand(Scenario& s, int16_t id) {
  s.OnProgramThread([id] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

}  // namespace fill_scenario
