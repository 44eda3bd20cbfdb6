// Printing through the common Print dialog on a driver with the current
// device-mode interface: the dialog as the program opens it, the copies
// chosen there, the answers filled in, and the print fonts chosen in the
// layout dialog and kept in the puzzle file.
#include <sys/stat.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/print_recorder.h"
#include "tests/scenario/print_scenario.h"
#include "win/commdlg/choosefont.h"
#include "win/commdlg/printdlg.h"

namespace {

using namespace print_scenario;
using print_recorder::CallsNamed;
using print_recorder::Recorded;
using win::gdi::PrinterCall;

HWND PrintDialog(Scenario& s) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == win::commdlg::kPrintCaption) return dlg;
  return 0;
}

int TextOutsOf(const std::string& text) {
  int n = 0;
  for (const PrinterCall& call : CallsNamed("TextOut")) n += call.text == text ? 1 : 0;
  return n;
}

int PageCount(const std::string& pdf) {
  int pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) pages++;
  return pages;
}

ScenarioOptions OnePuzzle() {
  TestPuzzle alpha;
  alpha.blackened = SomeBlackened(15);
  return PrintingOptions({{"ALPHA.txt", alpha}}, "recorder");
}

TEST(PrintDialogScenario, OpensOnPortraitLetterAndPrintsTheCopiesChosen) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    Scenario s(OnePuzzle());
    s.Start();
    OpenLayout(s);
    const HWND layout = LayoutDialog(s);
    ASSERT_NE(layout, 0);
    Recorded().calls.clear();
    PressButton(s, layout, IdPrintPuzzle);
    const HWND dlg = PrintDialog(s);
    ASSERT_NE(dlg, 0);
    s.OnProgramThread([&] {
      EXPECT_EQ(IsDlgButtonChecked(dlg, win::commdlg::kCollateId), BST_CHECKED);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, win::commdlg::kPageNumbersId)));
      const HWND toFile = GetDlgItem(dlg, win::commdlg::kPrintToFileId);
      EXPECT_TRUE(toFile == 0 || !IsWindowVisible(toFile));
      // The driver's settings as the dialog got them: the driver starts
      // at landscape A4, so portrait letter was merged in.
      const DEVMODE* dm = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
      ASSERT_NE(dm, nullptr);
      EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);
      EXPECT_EQ(dm->dmPaperSize, DMPAPER_LETTER);
      EXPECT_EQ(std::string(dm->dmDeviceName), "Recorder");
      GlobalUnlock(pd.hDevMode);
    });
    EXPECT_TRUE(CallsNamed("MoveTo").empty()) << "nothing printed before OK";

    // Three copies: three whole pages, the font block written with each.
    std::set<long> writes;
    const std::string path = s.DataDir() + "/ALPHA.txt";
    Recorded().onCall = [&](const PrinterCall& call) {
      if (call.name != "FillRect") return;
      struct stat st;
      if (stat(path.c_str(), &st) == 0) writes.insert(st.st_mtim.tv_nsec + st.st_ino * 7919L);
    };
    const HWND copies = Item(s, dlg, win::commdlg::kCopiesId);
    s.ClickWindow(copies);
    s.Key(VK_END);
    s.Key(VK_BACK);
    s.Type("3");
    s.Key(VK_RETURN);
    Recorded().onCall = nullptr;
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    ASSERT_EQ(Recorded().documents, std::vector<std::string>{"Crossword"});
    EXPECT_EQ(PageCount(Recorded().lastOutput), 3);
    EXPECT_EQ(TextOutsOf("ACROSS"), 3);
    EXPECT_EQ(TextOutsOf("Heading One"), 3);
    EXPECT_EQ(writes.size(), 3u) << "a new file under the name at each page";
    const std::string file = s.ReadFile("ALPHA.txt");
    size_t start = 0, length = 0;
    EXPECT_TRUE(LocateFontBlock(file, FontWindowPrint, &start, &length));
    EXPECT_EQ(file.substr(file.size() - 2), "YA");

    // Cancel in the Print dialog: no job, no cancel box, the message.
    Recorded().calls.clear();
    PressButton(s, layout, IdPrintPuzzle);
    ASSERT_NE(PrintDialog(s), 0);
    s.Key(VK_ESCAPE);
    ExpectMessage(s, "Print", "Print Failed/Cancelled");
    EXPECT_TRUE(Recorded().calls.empty());
    EXPECT_EQ(Recorded().documents.size(), 1u);
  });
}

TEST(PrintDialogScenario, AnswersAreCentredInTheirSquares) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    Scenario s(OnePuzzle());
    s.Start();
    OpenLayout(s);
    const HWND layout = LayoutDialog(s);
    Recorded().calls.clear();
    PressButton(s, layout, IdPrintWithAnswers);
    ASSERT_NE(PrintDialog(s), 0);
    s.Key(VK_RETURN);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    // Row 0 holds A, B, C, ... (square (0, 1) is open): 48 dots high,
    // tops at 165 + 0.34 * 80.
    std::vector<PrinterCall> letters;
    for (const PrinterCall& call : CallsNamed("TextOut"))
      if (call.font.lfHeight == 48) letters.push_back(call);
    ASSERT_EQ(letters.size(), 15u * 15u - SomeBlackened(15).size());
    EXPECT_EQ(letters[0].text, "A");
    EXPECT_EQ(letters[0].args[1], 192);
    EXPECT_EQ(letters[1].text, "B");
    int width = 0;
    s.OnProgramThread([&] {
      const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
      const HFONT font = CreateFontIndirect(&letters[1].font);
      const HGDIOBJ old = SelectObject(dc, font);
      width = LOWORD(GetTextExtent(dc, "B", 1));
      SelectObject(dc, old);
      DeleteObject(font);
      DeleteDC(dc);
    });
    EXPECT_EQ(letters[1].args[0], 80 + (80 - width) / 2);
    // The same page otherwise: numbers and clues are there too.
    EXPECT_EQ(TextOutsOf("ACROSS"), 1);
    EXPECT_EQ(TextOutsOf("1"), 1);
  });
}

// In the open font dialog, moves the face list (which has the focus) to face.
void ChooseFace(Scenario& s, HWND dlg, const char* face) {
  HWND list = Item(s, dlg, win::commdlg::kFaceListId);
  int index = -1;
  s.OnProgramThread([&] {
    index = static_cast<int16_t>(
        SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToLParam(face)));
  });
  ASSERT_GE(index, 0) << face;
  s.Key(VK_HOME);
  for (int k = 0; k < index; k++) s.Key(VK_DOWN);
}

std::string FieldText(Scenario& s, HWND dlg, int id) { return s.Text(Item(s, dlg, id)); }

TEST(PrintDialogScenario, ChosenFontsAreKeptPrintedIntoTheFileAndShownAgain) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle alpha, zebra;
    zebra.n = 9;
    // ZEBRA was printed before in Liberation Mono.
    FontBlock stored;
    std::strcpy(stored.clue.faceName, "Liberation Mono");
    std::strcpy(stored.heading.faceName, "Liberation Mono");
    stored.clue.pitchAndFamily = stored.heading.pitchAndFamily = 49;
    stored.clueWeight = stored.headingWeight = 400;
    ASSERT_EQ(EncodeFontBlock(stored, &zebra.fontBlock), FormatError::None);
    Scenario s(PrintingOptions({{"ALPHA.txt", alpha}, {"ZEBRA.txt", zebra}}, "recorder"));
    s.Start();
    OpenLayout(s);
    const HWND layout = LayoutDialog(s);
    ASSERT_NE(layout, 0);
    const std::string systemFace = FieldText(s, layout, IdClueFontField);
    EXPECT_FALSE(systemFace.empty());

    // Cancel leaves the font in force; OK takes the face.
    PressButton(s, layout, IdChooseClueFont);
    HWND dlg = TopDialog(s);
    ASSERT_NE(dlg, layout);
    ChooseFace(s, dlg, "Liberation Serif");
    s.Key(VK_ESCAPE);
    EXPECT_EQ(FieldText(s, layout, IdClueFontField), systemFace);
    s.OnProgramThread([&] { EXPECT_EQ(std::string(Printlf.lfFaceName), systemFace); });
    PressButton(s, layout, IdChooseClueFont);
    dlg = TopDialog(s);
    ChooseFace(s, dlg, "Liberation Serif");
    s.Key(VK_RETURN);
    EXPECT_EQ(FieldText(s, layout, IdClueFontField), "Liberation Serif");
    // A repaint of the preview keeps it.
    s.OnProgramThread([&] { InvalidateRect(layout, nullptr, TRUE); });
    EXPECT_EQ(FieldText(s, layout, IdClueFontField), "Liberation Serif");

    // Printed: the clues in that face, and the face in the file's block.
    Recorded().calls.clear();
    PressButton(s, layout, IdPrintPuzzle);
    ASSERT_NE(PrintDialog(s), 0);
    s.Key(VK_RETURN);
    bool serif = false;
    for (const PrinterCall& call : CallsNamed("DrawText"))
      serif = serif || std::string(call.font.lfFaceName) == "Liberation Serif";
    EXPECT_TRUE(serif);
    const std::string file = s.ReadFile("ALPHA.txt");
    size_t start = 0, length = 0;
    ASSERT_TRUE(LocateFontBlock(file, FontWindowPrint, &start, &length));
    FontBlock block;
    ASSERT_EQ(ParseFontBlock(file.substr(start, length), &block), FormatError::None);
    EXPECT_EQ(std::string(block.clue.faceName), "Liberation Serif");
    EXPECT_EQ(std::string(block.heading.faceName), systemFace);

    // Another puzzle shows its own stored fonts; back again, the printed ones.
    s.Key(VK_TAB);
    s.OnProgramThread([&] { SetFocus(GetDlgItem(layout, IdPuzzleChoice)); });
    s.Key(VK_DOWN);
    EXPECT_EQ(ComboText(s, layout, IdPuzzleChoice), "ZEBRA.txt");
    EXPECT_EQ(FieldText(s, layout, IdClueFontField), "Liberation Mono");
    EXPECT_EQ(FieldText(s, layout, IdHeadingFontField), "Liberation Mono");
    s.Key(VK_UP);
    EXPECT_EQ(FieldText(s, layout, IdClueFontField), "Liberation Serif");
    EXPECT_EQ(FieldText(s, layout, IdHeadingFontField), systemFace);
  });
}

TEST(PrintDialogScenario, AllAnswersPrintTheCopiesChosenCollatedOrNot) {
  for (const bool collate : {true, false}) {
    SCOPED_TRACE(collate ? "collated" : "not collated");
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      // Seven puzzles: two pages, six boxes and one.
      std::vector<std::pair<std::string, TestPuzzle>> puzzles;
      for (int k = 1; k <= 7; k++) {
        TestPuzzle puzzle;
        puzzle.n = 9;
        puzzles.push_back({"P" + std::to_string(k) + ".txt", puzzle});
      }
      Scenario s(PrintingOptions(puzzles, "recorder"));
      s.Start();
      OpenLayout(s);
      const HWND layout = LayoutDialog(s);
      ASSERT_NE(layout, 0);
      Recorded().calls.clear();
      PressButton(s, layout, IdPrintAll);
      const HWND dlg = PrintDialog(s);
      ASSERT_NE(dlg, 0);
      if (!collate) s.ClickWindow(Item(s, dlg, win::commdlg::kCollateId));
      s.ClickWindow(Item(s, dlg, win::commdlg::kCopiesId));
      s.Key(VK_END);
      s.Key(VK_BACK);
      s.Type("3");
      s.Key(VK_RETURN);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      ASSERT_EQ(Recorded().documents, std::vector<std::string>{"All Answers"});
      EXPECT_EQ(PageCount(Recorded().lastOutput), 6);
      // The labels in the order printed, 32 dots high; a sheet starts with
      // the box at the top left (label top 0, left half).
      std::vector<std::string> sheets;
      for (const PrinterCall& call : CallsNamed("TextOut")) {
        if (call.font.lfHeight != 32) continue;
        if (call.args[1] == 0 && call.args[0] < 1200) sheets.push_back("");
        ASSERT_FALSE(sheets.empty());
        sheets.back() += call.text;
      }
      const std::string first = "P1P2P3P4P5P6", second = "P7";
      const std::vector<std::string> want =
          collate ? std::vector<std::string>{first, second, first, second, first, second}
                  : std::vector<std::string>{first, first, first, second, second, second};
      EXPECT_EQ(sheets, want);
    });
  }
}

}  // namespace
