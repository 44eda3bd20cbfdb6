// A printed puzzle page as the printer gets it: every drawing call is
// recorded in printer dots (300 dpi letter: 2550 x 3300, printable 2400 x
// 3150) by the test's own driver.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/format.h"
#include "grid/grid.h"
#include "print/page_measures.h"
#include "print/print.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/print_recorder.h"
#include "tests/scenario/print_scenario.h"
#include "win/host/headless.h"

namespace {

using namespace print_scenario;
using print_recorder::CallsNamed;
using print_recorder::Recorded;
using win::gdi::PrinterCall;

const char OldDriverText[] =
    "Your Printer Driver does not support Windows 3.0\n"
    "The program can't set the paper size and orientation ('PORTRAIT').\n"
    "Please ensure proper settings in the dialog box\n"
    "presented after this message.";
const char NoEntryText[] =
    "Pre-Windows 2.x printer driver.\n"
    "The program can't set paper size & orientation for you.\n"
    "Orientation should be 'portrait' mode. Cancel job if unsure";
constexpr double BottomLimit = 3131.256;

// About two lines each in a column of the worked example's font.
std::string TwoLineClue(int k) { return "A clue long enough to wrap, " + std::to_string(k + 1); }
std::string LongClue(int k) {
  std::string text =
      "A clue of sixty characters that wraps onto several lines " + std::to_string(k);
  return text.substr(0, 60);
}

// Opens the dialog and starts a print with the button; the driver's
// message, when it shows one, is answered.
void Print(Scenario& s, int button, const char* driverMessage) {
  OpenLayout(s);
  const HWND dlg = LayoutDialog(s);
  ASSERT_NE(dlg, 0);
  Recorded().calls.clear();
  PressButton(s, dlg, button);
  if (driverMessage != nullptr) ExpectMessage(s, "PRINTER", driverMessage);
}

// DrawText calls that drew (the measuring ones are handed an empty
// rectangle), split into the clue numbers and the clue texts.
std::vector<PrinterCall> DrawnTexts(bool numbers) {
  std::vector<PrinterCall> found;
  for (const PrinterCall& call : CallsNamed("DrawText")) {
    if (call.args[3] <= call.args[1]) continue;
    const bool number = call.text.size() >= 2 && call.text.substr(call.text.size() - 2) == ". ";
    if (number == numbers) found.push_back(call);
  }
  return found;
}

const PrinterCall* TextOutOf(const std::string& text) {
  for (const PrinterCall& call : Recorded().calls)
    if (call.name == "TextOut" && call.text == text) return &call;
  return nullptr;
}

template <typename Read>
int16_t Value(Scenario& s, Read read) {
  int16_t value = 0;
  s.OnProgramThread([&] { value = read(); });
  return value;
}

TEST(PrintPageScenario, TheWorkedPageOfAFifteenGridAtTopLeft) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle alpha;
    alpha.blackened = SomeBlackened(15);
    alpha.clue = LongClue;
    Scenario s(PrintingOptions({{"ALPHA.txt", alpha}}, "olddrv"));
    s.Start();
    const std::string before = s.ReadFile("ALPHA.txt");
    Print(s, IdPrintPuzzle, OldDriverText);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Recorded().deviceModeCalls, 1) << "the driver's own set-up dialog";
    ASSERT_EQ(Recorded().documents, std::vector<std::string>{"Crossword"}) << "one copy";

    // The box: 15 squares of 80 from (0, 165), lines first.
    const auto moves = CallsNamed("MoveTo"), lines = CallsNamed("LineTo");
    ASSERT_GE(moves.size(), 32u);
    for (int k = 0; k <= 15; k++) {
      EXPECT_EQ(moves[2 * k].args[0], 80 * k);
      EXPECT_EQ(moves[2 * k].args[1], 165);
      EXPECT_EQ(lines[2 * k].args[0], 80 * k);
      EXPECT_EQ(lines[2 * k].args[1], 1365);
      EXPECT_EQ(moves[2 * k + 1].args[0], 0);
      EXPECT_EQ(moves[2 * k + 1].args[1], 165 + 80 * k);
      EXPECT_EQ(lines[2 * k + 1].args[0], 1200);
    }
    // Blackened squares painted black over their whole cells, the grid
    // lines around them included (right and bottom edges excluded), and
    // nothing inverted.
    EXPECT_TRUE(CallsNamed("InvertRect").empty());
    const auto filled = CallsNamed("FillRect");
    ASSERT_EQ(filled.size(), alpha.blackened.size());
    for (size_t i = 0; i < filled.size(); i++) {
      const Square q = alpha.blackened[i];
      EXPECT_EQ(filled[i].args[0], q.col * 80);
      EXPECT_EQ(filled[i].args[1], 165 + q.row * 80);
      EXPECT_EQ(filled[i].args[2], (q.col + 1) * 80 + 1);
      EXPECT_EQ(filled[i].args[3], 165 + (q.row + 1) * 80 + 1);
    }
    // Square numbers, 29 dots high, a tenth of a square in.
    const PrinterCall* one = TextOutOf("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->font.lfHeight, 29);
    EXPECT_EQ(one->args[0], 8);
    EXPECT_EQ(one->args[1], 166);

    // ACROSS one clue line under the box, 42 dots, heavy and underlined.
    const PrinterCall* across = TextOutOf("ACROSS");
    const PrinterCall* down = TextOutOf("DOWN");
    ASSERT_NE(across, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(across->args[0], 0);
    EXPECT_GT(across->args[1], 1365 + 40);
    EXPECT_LT(across->args[1], 1365 + 60);
    EXPECT_EQ(across->font.lfHeight, 42);
    EXPECT_EQ(across->font.lfWeight, 900);
    EXPECT_EQ(across->font.lfUnderline, 1);
    EXPECT_EQ(down->font.lfWeight, 900);

    // Every clue is numbered once, in columns at 0 and 600 under the box
    // and two right of it from the top; none passes the bottom limit.
    const auto numbers = DrawnTexts(true), texts = DrawnTexts(false);
    int16_t weight = 0;
    s.OnProgramThread([&] { weight = Printlf.lfWeight; });
    EXPECT_EQ(numbers.size(), texts.size());
    std::set<int> lefts;
    int topOfRightColumns = 99999;
    for (const PrinterCall& call : numbers) {
      lefts.insert(call.args[0]);
      if (call.args[0] >= 1200) topOfRightColumns = std::min(topOfRightColumns, call.args[1]);
    }
    for (const PrinterCall& call : texts) {
      EXPECT_LE(call.args[3], BottomLimit) << call.text;
      EXPECT_EQ(call.font.lfHeight, 42);
      EXPECT_EQ(call.font.lfWeight, weight) << "the clue font's own weight";
    }
    ASSERT_EQ(lefts.size(), 4u);
    const std::vector<int> columns(lefts.begin(), lefts.end());
    EXPECT_EQ(columns[0], 0);
    EXPECT_EQ(columns[1], 600);
    EXPECT_GT(columns[2], 1200);
    EXPECT_EQ(columns[3], columns[2] + 600);
    EXPECT_EQ(topOfRightColumns, 165);

    // The heading: 56 dots, line 1 centred, line 2 at the left.
    const PrinterCall* line1 = TextOutOf("Heading One");
    const PrinterCall* line2 = TextOutOf("Second Line");
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line1->font.lfHeight, 56);
    EXPECT_EQ(line1->args[1], 0);
    EXPECT_GT(line1->args[0], 600);
    EXPECT_LT(line1->args[0], 1200);
    EXPECT_EQ(line2->args[0], 0);
    EXPECT_GT(line2->args[1], 56 - 1);

    // The font block went in front of the last two bytes.
    const std::string after = s.ReadFile("ALPHA.txt");
    size_t start = 0, length = 0;
    ASSERT_TRUE(LocateFontBlock(after, FontWindowPrint, &start, &length));
    EXPECT_EQ(start, before.size() - 2);
    EXPECT_EQ(after.substr(0, start), before.substr(0, before.size() - 2));
    EXPECT_EQ(after.substr(after.size() - 2), before.substr(before.size() - 2));
    FontBlock block;
    ASSERT_EQ(ParseFontBlock(after.substr(start, length), &block), FormatError::None);
    EXPECT_EQ(block.clueWeight, weight);
  });
}

// The printed fonts are filled whole where they are used: the square numbers
// are light, as the preview draws its text, even when the number record was
// last filled by the screen's grid painting (normal weight, other
// precisions); the letters are normal weight.
TEST(PrintPageScenario, SquareNumbersArePrintedLightWhateverTheNumberFontHeldBefore) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle alpha;
    alpha.blackened = SomeBlackened(15);
    Scenario s(PrintingOptions({{"ALPHA.txt", alpha}}, "nodrv"));
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    s.OnProgramThread([] {
      HDC dc = GetDC(Mainwnd);
      NumberTheSquares(dc);
      ReleaseDC(Mainwnd, dc);
    });
    Recorded().calls.clear();
    PressButton(s, dlg, IdPrintWithAnswers);
    ExpectMessage(s, "PRINTER", NoEntryText);
    const PrinterCall* one = TextOutOf("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->font.lfWeight, 200);
    EXPECT_EQ(one->font.lfQuality, 0);
    EXPECT_EQ(one->font.lfOutPrecision, 2);
    EXPECT_EQ(one->font.lfClipPrecision, 1);
    EXPECT_EQ(one->font.lfFaceName[0], '\0');
    const PrinterCall* letter = TextOutOf(std::string(1, GridOf(alpha)[0]));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->font.lfWeight, 400);
    EXPECT_EQ(letter->font.lfQuality, 1);
  });
}

TEST(PrintPageScenario, BoxSizeColumnsAndPlaceByGridSize) {
  struct Case {
    int16_t n;
    char box;
    int16_t sqSize, columns, boxX, boxY;
  };
  const Case cases[] = {
      {15, 'G', 80, 4, 0, 1851},  {8, 'E', 150, 4, 600, 975},  {17, 'A', 84, 5, 0, 165},
      {19, 'C', 75, 5, 973, 165}, {20, 'I', 79, 6, 818, 1472}, {21, 'B', 76, 6, 402, 165},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + c.box);
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      TestPuzzle puzzle;
      puzzle.n = c.n;
      puzzle.box = c.box;
      Scenario s(PrintingOptions({{"P.txt", puzzle}}, "nodrv"));
      s.Start();
      Print(s, IdPrintPuzzle, NoEntryText);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      ASSERT_EQ(Recorded().documents.size(), 1u);
      const auto moves = CallsNamed("MoveTo"), lines = CallsNamed("LineTo");
      ASSERT_GE(moves.size(), 2u);
      EXPECT_EQ(moves[0].args[0], c.boxX);
      EXPECT_EQ(moves[0].args[1], c.boxY);
      EXPECT_EQ(lines[0].args[1], c.boxY + c.n * c.sqSize);
      EXPECT_EQ(moves[2].args[0], c.boxX + c.sqSize);
      EXPECT_EQ(Value(s, [] { return PreviewedBox().nPrtCols; }), c.columns);
    });
  }
}

// The number area of the clues is as wide as this text in the clue font.
int WidthOn(const LOGFONT& font, const char* text) {
  const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
  const HFONT made = CreateFontIndirect(&font);
  const HGDIOBJ old = SelectObject(dc, made);
  const int width = LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
  SelectObject(dc, old);
  DeleteObject(made);
  DeleteDC(dc);
  return width;
}

// Every clue of a list that would overflow the last column is drawn inside
// the page and the columns, DOWN with a clue under it, in printer and
// preview alike.
void ExpectEveryClueInside(Scenario& s, int clueCount, double bottom, int right, int columns,
                           const char* numberArea = "99999") {
  const auto numbers = DrawnTexts(true), texts = DrawnTexts(false);
  EXPECT_EQ(static_cast<int>(numbers.size()), clueCount) << "every clue numbered";
  EXPECT_EQ(static_cast<int>(texts.size()), clueCount) << "every clue drawn";
  std::set<int> lefts;
  for (const PrinterCall& call : numbers) lefts.insert(call.args[0]);
  EXPECT_LE(static_cast<int>(lefts.size()), columns);
  for (const PrinterCall& call : texts) {
    EXPECT_LE(call.args[3], bottom) << call.text;
    EXPECT_LE(call.args[2], right) << call.text;
    EXPECT_GE(call.args[0], 0) << call.text;
  }
  const PrinterCall* down = TextOutOf("DOWN");
  ASSERT_NE(down, nullptr);
  // The first down clue stands right under DOWN, in the same column.
  int16_t numAcross = 0;
  s.OnProgramThread([&] { numAcross = PreviewedPuzzle().numAcross; });
  ASSERT_LT(static_cast<size_t>(numAcross), numbers.size());
  EXPECT_EQ(numbers[static_cast<size_t>(numAcross)].args[0], down->args[0]);
  EXPECT_GT(numbers[static_cast<size_t>(numAcross)].args[1], down->args[1]);
  int wide = 0;
  s.OnProgramThread([&] { wide = WidthOn(numbers[0].font, numberArea); });
  EXPECT_EQ(numbers[0].args[2] - numbers[0].args[0], wide);
}

TEST(PrintPageScenario, ALongListShrinksTheClueFontUntilEveryClueFitsOnPageAndPreview) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle big;
    big.n = 21;
    big.box = 'E';
    // Open squares in blocks of two by two: 196 entries of two letters.
    for (int16_t r = 0; r < 21; r++)
      for (int16_t c = 0; c < 21; c++)
        if (r % 3 == 2 || c % 3 == 2) big.blackened.push_back({r, c});
    big.clue = LongClue;
    const int clueCount = EntryCount(GridOf(big), 21);
    ASSERT_EQ(clueCount, 196);
    Scenario s(PrintingOptions({{"BIG.txt", big}}, "nodrv"));
    s.Start();
    Print(s, IdPrintPuzzle, NoEntryText);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    ExpectEveryClueInside(s, clueCount, BottomLimit, 2400, 6);
    EXPECT_LT(DrawnTexts(false)[0].font.lfHeight, 42) << "the font shrank";

    // The preview, drawn by the same routine onto the recording device.
    Recorded().calls.clear();
    double previewBottom = 0;
    int previewRight = 0;
    const HWND dlg = LayoutDialog(s);
    // A repaint puts the preview's box back after the print.
    s.OnProgramThread([&] { InvalidateRect(dlg, &PreviewPaperRect(), TRUE); });
    s.OnProgramThread([&] {
      const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
      const RECT paper = PreviewPaperRect();
      previewBottom = (paper.bottom - paper.top - 2 * PreviewedMeasures().sideMargin) -
                      0.00568 * (paper.bottom - paper.top);
      previewRight = paper.right;
      PlaceClues(dc, 1, PreviewedPuzzle(), PreviewedBox(), Numberlf, Numberlf);
      DeleteDC(dc);
    });
    ExpectEveryClueInside(s, clueCount, previewBottom, previewRight, 6);
    // The preview's own weights and sizes: headings 400, clues 100, never
    // above 5 pixels; the heading lines 7.
    const PrinterCall* across = TextOutOf("ACROSS");
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->font.lfWeight, 400);
    EXPECT_LE(across->font.lfHeight, 5);
    EXPECT_EQ(DrawnTexts(false)[0].font.lfWeight, 100);
    const PrinterCall* heading = TextOutOf("Heading One");
    ASSERT_NE(heading, nullptr);
    int16_t paperHeight = 0;
    s.OnProgramThread([&] {
      paperHeight = static_cast<int16_t>(PreviewPaperRect().bottom - PreviewPaperRect().top);
    });
    EXPECT_EQ(heading->font.lfHeight, HeadingFontHeight(paperHeight));  // 7 on 447 lines
  });
}

// Eight-letter words: a column of the 21 x 21 page holds one to a line,
// so each clue takes many lines and leaves much of a column's foot empty
// when the next does not fit.
std::string WordyClue(int k) {
  static const char* const words[] = {"Absolute", "Backward", "Calendar", "Dinosaur", "Elephant",
                                      "Favorite", "Graceful", "Hospital", "Innocent", "Jealousy"};
  std::string text;
  for (int w = 0; text.size() < MaxClueLength; w++)
    text += std::string(words[(k * 3 + w) % 10]) + " ";
  return text.substr(0, MaxClueLength);
}

TEST(PrintPageScenario, CluesThatOverflowTheFirstEstimateGetASmallerFontOnPageAndPreview) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    // 21 x 21 at "Center, Center": eight open blocks of two by two, 32
    // entries, each clue of seven or eight lines. The first estimate asks
    // for the largest clue font, and at that size the columns that skip
    // the box and the column feet left empty do not hold them all.
    TestPuzzle wordy;
    wordy.n = 21;
    wordy.box = 'E';
    for (int16_t r = 0; r < 21; r++)
      for (int16_t c = 0; c < 21; c++)
        if (r % 3 == 2 || c % 3 == 2 || (r / 3) * 7 + c / 3 >= 8) wordy.blackened.push_back({r, c});
    wordy.clue = WordyClue;
    const int clueCount = EntryCount(GridOf(wordy), 21);
    ASSERT_EQ(clueCount, 32);
    Scenario s(PrintingOptions({{"WORDY.txt", wordy}}, "nodrv"));
    s.Start();
    Print(s, IdPrintPuzzle, NoEntryText);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    const ClueEstimate printed = FirstClueEstimate(2400, 3150, {2550, 3300}, 6, 76, 21, 32);
    ASSERT_EQ(printed.height, 42) << "the first estimate leaves the font at its largest";
    ExpectEveryClueInside(s, clueCount, BottomLimit, 2400, 6, "9999");
    const auto texts = DrawnTexts(false);
    ASSERT_FALSE(texts.empty());
    for (const PrinterCall& call : texts)
      EXPECT_LT(call.font.lfHeight, printed.height) << call.text;
    // Nothing is drawn into the box (1596 square, its corner the first
    // grid line's start).
    const auto moves = CallsNamed("MoveTo");
    ASSERT_FALSE(moves.empty());
    const int boxX = moves[0].args[0], boxY = moves[0].args[1];
    for (const PrinterCall& call : texts) {
      if (call.args[2] < boxX || call.args[0] > boxX + 1596) continue;
      EXPECT_TRUE(call.args[3] < boxY || call.args[1] > boxY + 1596) << call.text;
    }

    // The preview shrinks its font alike.
    Recorded().calls.clear();
    const HWND dlg = LayoutDialog(s);
    s.OnProgramThread([&] { InvalidateRect(dlg, &PreviewPaperRect(), TRUE); });
    ClueEstimate previewed;
    int previewRight = 0;
    s.OnProgramThread([&] {
      const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
      const int16_t w = static_cast<int16_t>(PreviewPaperRect().right - PreviewPaperRect().left);
      const int16_t h = static_cast<int16_t>(PreviewPaperRect().bottom - PreviewPaperRect().top);
      previewed = FirstClueEstimate(static_cast<int16_t>(w - 2 * PreviewedMeasures().sideMargin),
                                    static_cast<int16_t>(h - 2 * PreviewedMeasures().sideMargin),
                                    {w, h}, PreviewedBox().nPrtCols, PreviewedBox().sqSize,
                                    PreviewedPuzzle().numSqs, 32);
      previewRight = PreviewPaperRect().right;
      PlaceClues(dc, 1, PreviewedPuzzle(), PreviewedBox(), Numberlf, Numberlf);
      DeleteDC(dc);
    });
    ExpectEveryClueInside(s, clueCount, previewed.bottom, previewRight, 6, "9999");
    ASSERT_EQ(previewed.height, previewed.maxHt);
    for (const PrinterCall& call : DrawnTexts(false))
      EXPECT_LT(call.font.lfHeight, previewed.height) << call.text;
  });
}

TEST(PrintPageScenario, WithoutAUsablePrinterThePreviewStaysAndPrintingFails) {
  // A profile line without its port, a driver that is not there, and a
  // driver that cannot say how large its settings are.
  for (const char* device :
       {"Recorder,recorder", "Recorder,nosuch,REC:", "Recorder,sizeless,REC:"}) {
    SCOPED_TRACE(device);
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      TestPuzzle puzzle;
      puzzle.box = 'E';
      ScenarioOptions options = PrintingOptions({{"ALPHA.txt", puzzle}}, "recorder");
      options.winIni = std::string("[windows]\ndevice=") + device + "\n";
      Scenario s(options);
      s.Start();
      OpenLayout(s);
      const HWND dlg = LayoutDialog(s);
      ASSERT_NE(dlg, 0);
      // The preview is that of a letter page: four columns for 15 squares
      // (side 165 on the paper of a 480-line screen).
      s.OnProgramThread([] {
        EXPECT_EQ(PreviewedBox().nPrtCols, 4);
        EXPECT_EQ(PreviewedMeasures().side, PreviewMeasuresFor(PreviewPaperRect(), 4, 15).side);
      });
      for (int button : {IdPrintPuzzle, IdPrintAll}) {
        PressButton(s, dlg, button);
        ExpectMessage(
            s, "Print",
            button == IdPrintAll ? "Print all answers Failed/Cancelled" : "Print Failed/Cancelled");
        EXPECT_FALSE(s.MessageBoxShown());
      }
      EXPECT_TRUE(Recorded().calls.empty());
      EXPECT_TRUE(Recorded().documents.empty());
    });
  }
}

// The top of each column (the first thing drawn in it) by its left edge.
std::map<int, int> ColumnTops() {
  std::map<int, int> tops;
  auto note = [&](int x, int y) {
    auto [at, fresh] = tops.emplace(x, y);
    if (!fresh) at->second = std::min(at->second, y);
  };
  for (const PrinterCall& call : DrawnTexts(true)) note(call.args[0], call.args[1]);
  for (const char* heading : {"ACROSS", "DOWN"})
    if (const PrinterCall* call = TextOutOf(heading)) note(call->args[0], call->args[1]);
  return tops;
}

TEST(PrintPageScenario, ColumnsStartBesideOrUnderTheBoxByItsPlace) {
  // 15 x 15 of 80: the box is 1200 wide; "under" is one line below it.
  struct Case {
    char box;
    bool under[4];
    bool movedRight;  // the last column starts right of the box
  };
  const Case cases[] = {
      {'B', {false, true, true, false}, true},
      {'C', {false, false, true, true}, false},
      {'E', {false, false, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.box));
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      TestPuzzle puzzle;
      puzzle.blackened = SomeBlackened(15);
      puzzle.clue = LongClue;
      puzzle.box = c.box;
      Scenario s(PrintingOptions({{"P.txt", puzzle}}, "nodrv"));
      s.Start();
      Print(s, IdPrintPuzzle, NoEntryText);
      // The box as printed: its first grid line starts at its corner.
      const auto moves = CallsNamed("MoveTo");
      ASSERT_FALSE(moves.empty());
      const int boxX = moves[0].args[0], boxY = moves[0].args[1];
      const std::map<int, int> tops = ColumnTops();
      ASSERT_GE(tops.size(), 3u);
      int k = 0;
      for (const auto& [left, top] : tops) {
        if (c.under[k]) {
          EXPECT_GT(top, boxY + 1200) << "column " << k;
          EXPECT_LT(top, boxY + 1200 + 60) << "column " << k;
        } else {
          EXPECT_EQ(top, 165) << "column " << k;
        }
        if (k == 3 && c.movedRight) {
          EXPECT_GT(left, boxX + 1200) << "right of the box";
          EXPECT_LT(left, boxX + 1200 + 60);
        } else {
          EXPECT_EQ(left, 600 * k) << "column " << k;
        }
        k++;
      }
      // In the middle row the columns over the box skip it.
      if (c.box == 'E') {
        for (const PrinterCall& call : DrawnTexts(false)) {
          if (call.args[2] < boxX || call.args[0] > boxX + 1200) continue;
          EXPECT_TRUE(call.args[3] < boxY || call.args[1] > boxY + 1200) << call.text;
        }
      }
    });
  }
}

TEST(PrintPageScenario, AnEmptyClueTakesOneLine) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    puzzle.n = 9;
    puzzle.clue = [](int k) { return k == 1 ? std::string() : "Clue " + std::to_string(k); };
    // A centred heading wider than the page.
    puzzle.heading1 = std::string(70, 'W');
    puzzle.justify1 = 1;
    Scenario s(PrintingOptions({{"E.txt", puzzle}}, "nodrv"));
    s.Start();
    Print(s, IdPrintPuzzle, NoEntryText);
    const auto numbers = DrawnTexts(true);
    ASSERT_GE(numbers.size(), 3u);
    const int line = numbers[1].args[3] - numbers[1].args[1];
    EXPECT_EQ(numbers[2].args[1] - numbers[1].args[1], line);
    EXPECT_EQ(numbers[1].args[0], numbers[2].args[0]);
    for (const PrinterCall& call : DrawnTexts(false)) EXPECT_NE(call.text, "");

    // The heading is centred on the page and so starts left of its edge.
    const PrinterCall* heading = TextOutOf(std::string(70, 'W'));
    ASSERT_NE(heading, nullptr);
    int width = 0;
    s.OnProgramThread([&] { width = WidthOn(heading->font, heading->text.c_str()); });
    EXPECT_GT(width, 2400);
    EXPECT_EQ(heading->args[0], (2400 - width) / 2);
    EXPECT_LT(heading->args[0], 0);
  });
}

TEST(PrintPageScenario, CancelInTheCancelBoxEndsTheJob) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    puzzle.clue = TwoLineClue;
    Scenario s(PrintingOptions({{"ALPHA.txt", puzzle}}, "nodrv"));
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    bool clicked = false, checkedAfter = false;
    Recorded().onCall = [&](const PrinterCall&) {
      if (!clicked) {
        clicked = true;
        EXPECT_FALSE(IsWindowEnabled(dlg)) << "the dialog takes no input during the job";
        ASSERT_NE(hDlgPrint, 0);
        EXPECT_TRUE(IsWindowVisible(hDlgPrint));
        EXPECT_NE(GetMenuState(GetSystemMenu(hDlgPrint, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED,
                  0u);
        RECT button;
        GetWindowRect(GetDlgItem(hDlgPrint, IDCANCEL), &button);
        auto* host = static_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
        win::host::Event click{win::host::EventKind::ButtonDown};
        click.x = (button.left + button.right) / 2;
        click.y = (button.top + button.bottom) / 2;
        host->inject(click);
        click.kind = win::host::EventKind::ButtonUp;
        host->inject(click);
        // Long enough for the next drawing call to let the click through.
        usleep(50000);
      } else if (bUserAbort == 1 && !checkedAfter) {
        checkedAfter = true;
        EXPECT_TRUE(IsWindowEnabled(dlg)) << "enabled again at once";
        EXPECT_EQ(hDlgPrint, 0);
      }
    };
    PressButton(s, dlg, IdPrintPuzzle);
    ExpectMessage(s, "PRINTER", NoEntryText);
    Recorded().onCall = nullptr;
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(checkedAfter) << "drawing went on after the cancel";
    ExpectMessage(s, "Print", "Print Failed/Cancelled");
    EXPECT_TRUE(Recorded().documents.empty()) << "nothing printed";
    s.OnProgramThread([&] {
      EXPECT_TRUE(IsWindowEnabled(dlg));
      EXPECT_EQ(hDlgPrint, 0);
      EXPECT_EQ(printerDC, 0);
    });
    EXPECT_TRUE(s.WindowsOfClass("#32770").size() == 1u) << "only the layout dialog is left";
  });
}

// The preview paper's pixels, read on the screen.
std::vector<uint32_t> PaperPixels(const std::function<uint32_t(int, int)>& pixel, POINT origin,
                                  const RECT& paper) {
  std::vector<uint32_t> pixels;
  for (int y = paper.top; y < paper.bottom; y++)
    for (int x = paper.left; x < paper.right; x++)
      pixels.push_back(pixel(origin.x + x, origin.y + y));
  return pixels;
}

bool SameCalls(const std::vector<PrinterCall>& a, const std::vector<PrinterCall>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].name != b[i].name || a[i].text != b[i].text ||
        std::memcmp(a[i].args, b[i].args, sizeof a[i].args) != 0 ||
        std::memcmp(&a[i].font, &b[i].font, sizeof a[i].font) != 0)
      return false;
  return true;
}

TEST(PrintPageScenario, WhileAJobRunsThePreviewStaysWholeAndRepaintsChangeNothingPrinted) {
  // The selected puzzle is the 15 x 15 ALPHA; the all-answers job loads the
  // two smaller ones after it.
  for (int button : {IdPrintPuzzle, IdPrintWithAnswers, IdPrintAll}) {
    SCOPED_TRACE(button);
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      TestPuzzle alpha, beta, gamma;
      alpha.blackened = SomeBlackened(15);
      alpha.box = 'E';
      beta.n = 9;
      beta.box = 'C';
      gamma.n = 11;
      Scenario s(PrintingOptions({{"GAMMA.txt", gamma}, {"ALPHA.txt", alpha}, {"BETA.txt", beta}},
                                 "nodrv"));
      s.Start();
      OpenLayout(s);
      const HWND dlg = LayoutDialog(s);
      ASSERT_NE(dlg, 0);
      const POINT origin = DialogOrigin(s, dlg);
      RECT paper{};
      s.OnProgramThread([&] { paper = PreviewPaperRect(); });
      const auto screen = [&](int x, int y) { return s.Pixel(x, y); };
      const std::vector<uint32_t> before = PaperPixels(screen, origin, paper);

      // The job once as it is, then again with the dialog repainted at
      // every call that reaches the printer.
      Recorded().calls.clear();
      PressButton(s, dlg, button);
      ExpectMessage(s, "PRINTER", NoEntryText);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      const std::vector<PrinterCall> plain = Recorded().calls;
      ASSERT_FALSE(plain.empty());

      auto* host = static_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
      std::vector<uint32_t> during;
      int repaints = 0;
      Recorded().calls.clear();
      int lines = 0;
      Recorded().onCall = [&](const PrinterCall& call) {
        ASSERT_NE(printerDC, 0);
        if (call.name == "LineTo") lines++;
        // Seen in the middle of the page: the clue text of a puzzle page,
        // or the grid of a puzzle other than the selected one (past the 2 x
        // 16 lines of the first, ALPHA's).
        const bool look =
            during.empty() &&
            (button == IdPrintAll ? call.name == "LineTo" && lines > 32 : call.name == "DrawText");
        if (look) {
          // The user moves the cancel box off the paper.
          RECT box;
          GetWindowRect(hDlgPrint, &box);
          const int left = origin.x + paper.right + 8;
          ASSERT_LE(left + box.right - box.left, 640);
          MoveWindow(hDlgPrint, left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
        }
        InvalidateRect(dlg, nullptr, TRUE);
        UpdateWindow(dlg);
        repaints++;
        if (look)
          during = PaperPixels([&](int x, int y) { return host->pixel(x, y); }, origin, paper);
      };
      PressButton(s, dlg, button);
      ExpectMessage(s, "PRINTER", NoEntryText);
      Recorded().onCall = nullptr;
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      EXPECT_GT(repaints, 100);
      EXPECT_TRUE(SameCalls(Recorded().calls, plain))
          << Recorded().calls.size() << " calls against " << plain.size();
      ASSERT_FALSE(during.empty());
      size_t differing = 0;
      for (size_t i = 0; i < before.size(); i++) differing += during[i] != before[i] ? 1 : 0;
      EXPECT_EQ(differing, 0u) << "of " << before.size() << " preview pixels during the job";
      EXPECT_TRUE(PaperPixels(screen, origin, paper) == before) << "and after it";
    });
  }
}

TEST(PrintPageScenario, AJobOnAnotherPageLeavesThePreviewAsItWas) {
  // The preview measures the printer's page as it is set now, on which 15
  // squares take six clue columns; the job's page (another paper chosen in
  // the Print dialog) gives four. The preview keeps its own six afterwards,
  // which its box was sized for.
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    Recorded().page.printableWidth = 1800;
    TestPuzzle alpha;
    alpha.blackened = SomeBlackened(15);
    alpha.box = 'E';
    Scenario s(PrintingOptions({{"ALPHA.txt", alpha}}, "nodrv"));
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    const POINT origin = DialogOrigin(s, dlg);
    RECT paper{};
    s.OnProgramThread([&] { paper = PreviewPaperRect(); });
    const auto screen = [&](int x, int y) { return s.Pixel(x, y); };
    ASSERT_EQ(Value(s, [] { return PreviewedBox().nPrtCols; }), 6);
    const std::vector<uint32_t> before = PaperPixels(screen, origin, paper);

    Recorded().page = win::gdi::PrinterPage{};
    Recorded().calls.clear();
    PressButton(s, dlg, IdPrintPuzzle);
    ExpectMessage(s, "PRINTER", NoEntryText);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    ASSERT_EQ(Recorded().documents.size(), 1u);
    const auto moves = CallsNamed("MoveTo");
    ASSERT_GE(moves.size(), 3u);
    EXPECT_EQ(moves[2].args[0] - moves[0].args[0], 1200 / 15) << "four columns on paper";
    s.OnProgramThread([&] { InvalidateRect(dlg, &PreviewPaperRect(), TRUE); });
    EXPECT_EQ(Value(s, [] { return PreviewedBox().nPrtCols; }), 6);
    EXPECT_TRUE(PaperPixels(screen, origin, paper) == before);
  });
}

TEST(PrintPageScenario, AFailedWriteOfThePuzzleFileIsReportedAndLeavesItAsItWas) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    Scenario s(PrintingOptions({{"ALPHA.txt", puzzle}}, "nodrv"));
    const std::string before = s.ReadFile("ALPHA.txt");
    // The user made the puzzle read-only: it may not be replaced.
    ASSERT_EQ(chmod((s.DataDir() + "/ALPHA.txt").c_str(), 0444), 0);
    s.Start();
    Print(s, IdPrintPuzzle, NoEntryText);
    ASSERT_EQ(Recorded().documents.size(), 1u) << "the page itself is printed";
    ExpectMessage(s, "Print", "The print fonts could not be stored in the puzzle file ALPHA.txt.");
    EXPECT_FALSE(s.MessageBoxShown());
    const HWND dlg = LayoutDialog(s);
    s.Key(VK_END);
    PressButton(s, dlg, IdLayoutQuit);
    ExpectMessage(s, "Print", "The box position could not be stored in the puzzle file ALPHA.txt.");
    EXPECT_EQ(LayoutDialog(s), 0);
    EXPECT_EQ(s.ReadFile("ALPHA.txt"), before);
  });
}

// The PDF's pages, as cairo writes them.
int PageCount(const std::string& pdf) {
  int pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) pages++;
  return pages;
}

TEST(PrintPageScenario, AllAnswersSixToAPageLabelledWithTheirNames) {
  for (int count : {7, 6}) {
    SCOPED_TRACE(count);
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      std::vector<std::pair<std::string, TestPuzzle>> puzzles;
      for (int k = 0; k < count; k++) {
        TestPuzzle puzzle;
        puzzle.n = static_cast<int16_t>(9 + k);
        puzzle.box = 'B';
        puzzles.push_back({k == 0 ? "NODOT" : "P" + std::to_string(k) + ".txt", puzzle});
      }
      Scenario s(PrintingOptions(puzzles, "nodrv"));
      s.Start();
      Print(s, IdPrintAll, NoEntryText);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      ASSERT_EQ(Recorded().documents, std::vector<std::string>{"All Answers"});
      EXPECT_EQ(PageCount(Recorded().lastOutput), count == 7 ? 2 : 1);

      // Labels 32 dots high, an eighth of an inch above each box; boxes of
      // 899 at x 226 and 1274, y 37, 1010, 1983, left then right.
      const int xs[2] = {226, 1274}, ys[3] = {37, 1010, 1983}, tops[3] = {0, 972, 1945};
      std::vector<std::string> sorted;
      for (const auto& p : puzzles) sorted.push_back(p.first);
      std::sort(sorted.begin(), sorted.end());
      const auto moves = CallsNamed("MoveTo");
      size_t move = 0;
      for (int b = 0; b < count; b++) {
        const std::string label = sorted[b].substr(0, sorted[b].find('.'));
        const PrinterCall* text = TextOutOf(label);
        ASSERT_NE(text, nullptr) << label;
        EXPECT_EQ(text->font.lfHeight, 32);
        EXPECT_EQ(text->args[1], tops[(b / 2) % 3]) << label;
        const int n = 9 + (sorted[b] == "NODOT" ? 0 : std::stoi(sorted[b].substr(1)));
        ASSERT_LT(move, moves.size());
        EXPECT_EQ(moves[move].args[0], xs[b % 2]) << label;
        EXPECT_EQ(moves[move].args[1], ys[(b / 2) % 3]) << label;
        EXPECT_EQ(moves[move + 2].args[0], xs[b % 2] + 899 / n) << label;
        move += static_cast<size_t>(2 * (n + 1));
      }
      EXPECT_TRUE(CallsNamed("DrawText").empty()) << "no clues";

      // The dialog shows the puzzle selected before, with its stored place.
      const HWND dlg = LayoutDialog(s);
      EXPECT_EQ(ComboText(s, dlg, IdPuzzleChoice), sorted[0]);
      EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), "Top, Center");
      s.OnProgramThread([] { EXPECT_EQ(std::string(szFileName), "NODOT"); });
    });
  }
}

TEST(PrintPageScenario, AllAnswersLeaveOutAPuzzleThatCannotBeReadAndSaySo) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    ScenarioOptions options = PrintingOptions({{"A.txt", puzzle}, {"C.txt", puzzle}}, "nodrv");
    options.files.back().second = ListOf({"A.txt", "B.txt", "C.txt"});
    Scenario s(options);
    s.Start();
    Print(s, IdPrintAll, NoEntryText);
    ExpectMessage(s, "Print",
                  "1 puzzle file(s) could not be read and were left out, the first being B.txt.");
    EXPECT_FALSE(s.MessageBoxShown()) << "the job itself succeeded";
    ASSERT_EQ(Recorded().documents, std::vector<std::string>{"All Answers"});
    // The labels, 32 dots high: A in the first box, C in the third (left
    // in the second row), B nowhere.
    std::vector<PrinterCall> labels;
    for (const PrinterCall& call : CallsNamed("TextOut"))
      if (call.font.lfHeight == 32) labels.push_back(call);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "A");
    EXPECT_EQ(labels[0].args[1], 0);
    EXPECT_EQ(labels[1].text, "C");
    EXPECT_EQ(labels[1].args[1], 972);
  });
}

TEST(PrintPageScenario, AllAnswersWithNothingToPrintPrintNothingAndSayWhy) {
  struct Case {
    const char* what;
    std::vector<std::string> listed;  // none of them is there
    const char* opening;              // the message on opening, if any
    const char* why;
  };
  const Case cases[] = {
      {"an empty list", {}, nullptr, "No puzzle answers were printed: the puzzle list is empty."},
      {"unreadable puzzles",
       {"GONE.txt", "LOST.txt"},
       "The puzzle file GONE.txt cannot be read.",
       "No puzzle answers were printed: none of the listed puzzle files can be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      ScenarioOptions options = PrintingOptions({}, "nodrv");
      options.files.back().second = ListOf(c.listed);
      Scenario s(options);
      s.Start();
      OpenLayout(s);
      if (c.opening != nullptr) ExpectMessage(s, "Print", c.opening);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      const HWND dlg = LayoutDialog(s);
      ASSERT_NE(dlg, 0);
      Recorded().calls.clear();
      PressButton(s, dlg, IdPrintAll);
      // No printer asked for, no page: the reason alone.
      ExpectMessage(s, "Print", c.why);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      EXPECT_TRUE(Recorded().calls.empty());
      EXPECT_TRUE(Recorded().documents.empty());
      EXPECT_EQ(LayoutDialog(s), dlg);
    });
  }
}

}  // namespace
