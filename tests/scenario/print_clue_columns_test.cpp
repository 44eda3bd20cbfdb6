// The clue columns of a printed page and of its preview: every line inside
// its own column, glyphs whole, the font as large as the page allows, the
// heading lines where the page puts them, and a page of another resolution.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/format.h"
#include "print/page_measures.h"
#include "print/print.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/pdf_raster.h"
#include "tests/scenario/print_recorder.h"
#include "tests/scenario/print_scenario.h"

namespace {

using namespace print_scenario;
using print_recorder::CallsNamed;
using print_recorder::Recorded;
using win::gdi::PrinterCall;

const char NoEntryText[] =
    "Pre-Windows 2.x printer driver.\n"
    "The program can't set paper size & orientation for you.\n"
    "Orientation should be 'portrait' mode. Cancel job if unsure";

// Open squares in blocks between blackened crossings: 140 entries.
std::vector<Square> Blackened140() {
  std::vector<Square> squares;
  for (int16_t r = 0; r < 21; r++)
    for (int16_t c = 0; c < 21; c++)
      if ((r % 3 == 2 && c % 4 == 2) || (c % 3 == 2 && r % 4 == 2)) squares.push_back({r, c});
  return squares;
}

std::string ShortClue(int k) { return "A clue of two lines, more or less " + std::to_string(k); }

// A sixty-letter word, and a run of blanks to fill in.
std::string WideWordClue(int k) {
  if (k % 3 == 0) {
    std::string word;
    for (int i = 0; i < 60; i++) word += static_cast<char>('a' + (i * 7 + k) % 26);
    return word;
  }
  if (k % 3 == 1) return "Fill in: " + std::string(45, '_') + " " + std::to_string(k);
  return "Clue " + std::to_string(k);
}

// DrawText calls that drew, split into the clue numbers and the clue texts.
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

void Print(Scenario& s) {
  OpenLayout(s);
  const HWND dlg = LayoutDialog(s);
  ASSERT_NE(dlg, 0);
  Recorded().calls.clear();
  PressButton(s, dlg, IdPrintPuzzle);
  ExpectMessage(s, "PRINTER", NoEntryText);
  EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
}

// The preview's text drawn once more onto the recording device.
void RecordPreview(Scenario& s) {
  const HWND dlg = LayoutDialog(s);
  s.OnProgramThread([&] { InvalidateRect(dlg, &PreviewPaperRect(), TRUE); });
  Recorded().calls.clear();
  s.OnProgramThread([&] {
    const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
    PlaceClues(dc, 1, PreviewedPuzzle(), PreviewedBox(), Numberlf, Numberlf);
    DeleteDC(dc);
  });
}

// Every clue text lies inside the column its number starts: left of the
// next column's pitch and, on the right, inside the page.
void ExpectEveryLineInItsColumn(int pitch, int pageRight) {
  const auto numbers = DrawnTexts(true), texts = DrawnTexts(false);
  ASSERT_EQ(numbers.size(), texts.size());
  ASSERT_FALSE(texts.empty());
  for (size_t i = 0; i < texts.size(); i++) {
    const int columnLeft = numbers[i].args[0];
    EXPECT_EQ(texts[i].args[0], numbers[i].args[2]) << texts[i].text;
    EXPECT_LE(texts[i].args[2], columnLeft + pitch) << texts[i].text;
    EXPECT_LE(texts[i].args[2], pageRight) << texts[i].text;
  }
}

TEST(PrintClueColumnsScenario, AWordWiderThanItsColumnIsBrokenAtTheColumnsEdge) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    puzzle.n = 21;
    puzzle.box = 'E';
    puzzle.blackened = Blackened140();
    puzzle.clue = WideWordClue;
    Scenario s(PrintingOptions({{"WIDE.txt", puzzle}}, "nodrv"));
    s.Start();
    Print(s);
    ASSERT_EQ(Recorded().documents.size(), 1u);
    int16_t columns = 0;
    s.OnProgramThread([&] { columns = PreviewedBox().nPrtCols; });
    ASSERT_EQ(columns, 6);
    ExpectEveryLineInItsColumn(2400 / 6, 2400);
    // The words are drawn whole, over several lines.
    int wide = 0;
    for (const PrinterCall& call : DrawnTexts(false))
      if (call.text.size() == 60) {
        wide++;
        EXPECT_GT(call.args[3] - call.args[1], call.font.lfHeight) << call.text;
      }
    EXPECT_GT(wide, 0);

    RecordPreview(s);
    int pitch = 0, right = 0;
    s.OnProgramThread([&] {
      pitch = (PreviewPaperRect().right - PreviewPaperRect().left -
               2 * PreviewedMeasures().sideMargin) /
              PreviewedBox().nPrtCols;
      right = PreviewPaperRect().right;
    });
    ExpectEveryLineInItsColumn(pitch, right);
  });
}

// ---- the page as poppler draws it (pdf_raster.h) ----

// Letters reaching to the top and the foot of their line.
std::string TallAndDeepClue(int k) { return "Jiggly fjord (quip) " + std::to_string(k % 10); }

TEST(PrintClueColumnsScenario, NoGlyphOfAClueLineIsShavedOnThePage) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    puzzle.blackened = SomeBlackened(15);
    puzzle.clue = TallAndDeepClue;
    FontBlock serif;
    std::strcpy(serif.clue.faceName, "Liberation Serif");
    std::strcpy(serif.heading.faceName, "Liberation Serif");
    serif.clueWeight = serif.headingWeight = 400;
    ASSERT_EQ(EncodeFontBlock(serif, &puzzle.fontBlock), FormatError::None);
    Scenario s(PrintingOptions({{"SERIF.txt", puzzle}}, "nodrv"));
    s.Start();
    Print(s);
    ASSERT_EQ(Recorded().documents.size(), 1u);
    const std::string page = Recorded().lastOutput;
    const std::vector<PrinterCall> texts = DrawnTexts(false);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(std::string(texts[0].font.lfFaceName), "Liberation Serif");

    // The same lines drawn with TextOut, which clips nothing, on a page of
    // their own: every dark dot of it must be dark on the printed page, or
    // beside one there.
    s.OnProgramThread([&] {
      const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
      const DOCINFO doc = {static_cast<int16_t>(sizeof(DOCINFO)), "Lines", nullptr};
      StartDoc(dc, &doc);
      StartPage(dc);
      SetBkMode(dc, TRANSPARENT);
      for (const PrinterCall& call : texts) {
        const HFONT font = CreateFontIndirect(&call.font);
        const HGDIOBJ old = SelectObject(dc, font);
        TextOut(dc, call.args[0], call.args[1], call.text.c_str(),
                static_cast<int>(call.text.size()));
        SelectObject(dc, old);
        DeleteObject(font);
      }
      EndPage(dc);
      EndDoc(dc);
      DeleteDC(dc);
    });
    const std::string root = s.DataDir().substr(0, s.DataDir().rfind("/data/"));
    const Raster printed = Rasterise(page, root + "/page");
    const Raster lines = Rasterise(Recorded().lastOutput, root + "/lines");
    ASSERT_EQ(printed.width, 2550);
    ASSERT_EQ(lines.width, 2550);
    int inked = 0, shaved = 0;
    std::set<std::pair<int, int>> seen;
    for (const PrinterCall& call : texts) {
      // The printable area starts 75 dots into the page.
      for (int y = call.args[1] - 20; y < call.args[3] + 20; y++)
        for (int x = call.args[0]; x < call.args[2] + 20; x++) {
          if (!seen.insert({x, y}).second || !lines.Dark(x + 75, y + 75)) continue;
          inked++;
          // A letter's edge may fall a dot aside; a line cut off by a clip
          // loses whole rows of dots.
          if (!printed.Dark(x + 74, y + 75) && !printed.Dark(x + 75, y + 75) &&
              !printed.Dark(x + 76, y + 75))
            shaved++;
        }
    }
    EXPECT_GT(inked, 10000);
    EXPECT_EQ(shaved, 0) << "of " << inked << " dark dots of the clue lines";
  });
}

TEST(PrintClueColumnsScenario, TheClueFontIsTheLargestAtWhichEveryClueFits) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    puzzle.n = 21;
    puzzle.box = 'E';
    puzzle.blackened = Blackened140();
    puzzle.clue = ShortClue;
    ASSERT_EQ(EntryCount(GridOf(puzzle), 21), 140);
    Scenario s(PrintingOptions({{"MANY.txt", puzzle}}, "nodrv"));
    s.Start();
    Print(s);
    const auto texts = DrawnTexts(false), numbers = DrawnTexts(true);
    ASSERT_EQ(texts.size(), 140u);
    const int height = texts[0].font.lfHeight;
    for (const PrinterCall& call : texts) {
      EXPECT_EQ(call.font.lfHeight, height);
      EXPECT_LE(call.args[3], 3131.256) << call.text;
    }
    // Larger than the first estimate gives, never above its cap, and the
    // columns used to the last.
    const ClueEstimate first = FirstClueEstimate(2400, 3150, {2550, 3300}, 6, 76, 21, 140);
    EXPECT_GT(height, 25);
    EXPECT_LE(height, first.maxHt);
    std::set<int> lefts;
    for (const PrinterCall& call : numbers) lefts.insert(call.args[0]);
    EXPECT_EQ(lefts.size(), 6u);
    // The preview alike, at its own scale.
    RecordPreview(s);
    const auto previewed = DrawnTexts(false);
    ASSERT_EQ(previewed.size(), 140u);
    ClueEstimate preview;
    s.OnProgramThread([&] {
      const int16_t w = static_cast<int16_t>(PreviewPaperRect().right - PreviewPaperRect().left);
      const int16_t h = static_cast<int16_t>(PreviewPaperRect().bottom - PreviewPaperRect().top);
      preview = FirstClueEstimate(static_cast<int16_t>(w - 2 * PreviewedMeasures().sideMargin),
                                  static_cast<int16_t>(h - 2 * PreviewedMeasures().sideMargin),
                                  {w, h}, PreviewedBox().nPrtCols, PreviewedBox().sqSize,
                                  PreviewedPuzzle().numSqs, 140);
    });
    for (const PrinterCall& call : previewed) {
      EXPECT_LE(call.font.lfHeight, preview.maxHt);
      EXPECT_LE(call.args[3], preview.bottom) << call.text;
    }
  });
}

TEST(PrintClueColumnsScenario, PreviewHeadingLinesStandWhereThePageHasThem) {
  // Line 1 centred, line 2 at the right.
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle puzzle;
    puzzle.heading1 = "The Centred Heading";
    puzzle.heading2 = "At the right";
    puzzle.justify1 = 1;
    puzzle.justify2 = 2;
    Scenario s(PrintingOptions({{"HEAD.txt", puzzle}}, "nodrv"));
    s.Start();
    Print(s);
    auto place = [&](const char* text, double pageWidth, double left) {
      const PrinterCall* call = TextOutOf(text);
      EXPECT_NE(call, nullptr) << text;
      if (call == nullptr) return std::pair<double, double>{0, 0};
      int width = 0;
      s.OnProgramThread([&] {
        const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
        const HFONT font = CreateFontIndirect(&call->font);
        const HGDIOBJ old = SelectObject(dc, font);
        width = LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
      });
      // Centre and right end as fractions of the paper's width.
      return std::pair<double, double>{(call->args[0] + width / 2.0 - left) / pageWidth,
                                       (call->args[0] + width - left) / pageWidth};
    };
    // On paper the printable area starts 75 dots in.
    const auto printedCentre = place("The Centred Heading", 2550, -75);
    const auto printedRight = place("At the right", 2550, -75);
    EXPECT_NEAR(printedCentre.first, 0.5, 0.001);

    RecordPreview(s);
    RECT paper{};
    s.OnProgramThread([&] { paper = PreviewPaperRect(); });
    const double width = paper.right - paper.left;
    const auto previewCentre = place("The Centred Heading", width, paper.left);
    const auto previewRight = place("At the right", width, paper.left);
    // Within two pixels of the page's places, at the preview's scale.
    EXPECT_NEAR(previewCentre.first, printedCentre.first, 2 / width);
    EXPECT_NEAR(previewRight.second, printedRight.second, 2 / width);
  });
}

// A 600-dpi letter page: 5100 x 6600 dots, 4800 x 6300 printable.
class Recorder600 : public win::gdi::PrinterDriver {
 public:
  bool PageFor(LPCSTR, LPCSTR, const DEVMODE*, win::gdi::PrinterPage& page) override {
    page.dpi = 600;
    page.physicalWidth = 5100;
    page.physicalHeight = 6600;
    page.offsetX = page.offsetY = 150;
    page.printableWidth = 4800;
    page.printableHeight = 6300;
    return true;
  }
  std::unique_ptr<win::gdi::PrintOutput> Open(LPCSTR device, LPCSTR port, LPCSTR docName,
                                              const DEVMODE* settings,
                                              std::string& error) override {
    return print_recorder::TheDriver()->Open(device, port, docName, settings, error);
  }
  void Observe(const win::gdi::PrinterCall& call) override {
    print_recorder::TheDriver()->Observe(call);
  }
};

win::gdi::PrinterDriver* Driver600() {
  static Recorder600 driver;
  return &driver;
}

TEST(PrintClueColumnsScenario, APageOf600DotsAnInchIsLaidOutAtTwiceTheDots) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    static const BuiltinModuleExport exports[] = {
        {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&Driver600)},
    };
    RegisterBuiltinModule("rec600.drv", exports, 1);
    TestPuzzle puzzle;
    puzzle.n = 21;
    puzzle.box = 'E';
    puzzle.blackened = Blackened140();
    puzzle.clue = ShortClue;
    Scenario s(PrintingOptions({{"MANY.txt", puzzle}}, "rec600"));
    s.Start();
    Print(s);
    ASSERT_EQ(Recorded().documents.size(), 1u);
    const auto texts = DrawnTexts(false);
    ASSERT_EQ(texts.size(), 140u);
    const ClueEstimate e = FirstClueEstimate(4800, 6300, {5100, 6600}, 6, 152, 21, 140);
    EXPECT_EQ(e.maxHt, 84);
    EXPECT_GT(e.colPixelLen, 0);
    for (const PrinterCall& call : texts) {
      EXPECT_GT(call.font.lfHeight, 50) << "twice the 300-dpi page's";
      EXPECT_LE(call.font.lfHeight, 84);
      EXPECT_LE(call.args[3], e.bottom) << call.text;
      EXPECT_LE(call.args[2], 4800) << call.text;
    }
    const PrinterCall* heading = TextOutOf("Heading One");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->font.lfHeight, 112);
  });
}

}  // namespace
