// A puzzle printed to a PDF file through the PDF file printer, read back
// with poppler: page size, text, and the raster of the grid.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/harness/shell_output.h"
#include "tests/scenario/pdf_raster.h"
#include "tests/scenario/print_recorder.h"
#include "tests/scenario/print_scenario.h"
#include "win/commdlg/printdlg.h"

namespace {

using namespace print_scenario;

using tessary::test::Shell;

TEST(PrintPdfScenario, ThePageComesOutAsALetterPdfWithItsTextAndEveryGridLine) {
  RunScenario([] {
    TestPuzzle alpha;
    alpha.blackened = SomeBlackened(15);
    ScenarioOptions options = PrintingOptions({{"ALPHA.txt", alpha}}, "tessypdf");
    Scenario s(options);
    const std::string root = s.DataDir().substr(0, s.DataDir().rfind("/data/"));
    const std::string pdf = root + "/out.pdf";
    // The profile names the PDF file printer with the file as its port.
    std::ofstream(root + "/config/tessary/win.ini", std::ios::binary)
        << "[windows]\ndevice=PDF,tessypdf," << pdf << "\n";
    s.Start();
    OpenLayout(s);
    const HWND layout = LayoutDialog(s);
    ASSERT_NE(layout, 0);
    PressButton(s, layout, IdPrintPuzzle);
    ASSERT_NE(TopDialog(s), layout) << "the Print dialog";
    s.Key(VK_RETURN);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();

    const std::string info = Shell("pdfinfo '" + pdf + "' 2>&1");
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    const std::string text = Shell("pdftotext -layout '" + pdf + "' - 2>&1");
    for (const char* wanted : {"ACROSS", "DOWN", "Clue number 1", "Heading One", "Second Line"})
      EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " in\n" << text;

    // At 300 dpi a dot is a pixel; the printable area starts 75 dots in.
    const std::string base = root + "/page";
    Shell("pdftoppm -r 300 -gray -f 1 -l 1 -singlefile '" + pdf + "' '" + base + "'");
    const Raster page = ReadPgm(base + ".pgm");
    ASSERT_EQ(page.width, 2550);
    ASSERT_EQ(page.height, 3300);
    auto lineNear = [&](int x, int y, bool vertical) {
      for (int d = -1; d <= 1; d++)
        if (vertical ? page.Dark(x + d, y) : page.Dark(x, y + d)) return true;
      return false;
    };
    const int left = 75, top = 75 + 165;
    for (int r = 0; r < 15; r++)
      for (int c = 0; c < 15; c++) {
        bool blackened = false;
        for (Square q : alpha.blackened) blackened = blackened || (q.row == r && q.col == c);
        const int x = left + c * 80, y = top + r * 80;
        EXPECT_EQ(page.Dark(x + 40, y + 60), blackened) << r << ", " << c;
        if (!blackened) continue;
        // Inside the square dark up to its lines, and the lines themselves
        // still dark: nothing of the frame was turned white.
        EXPECT_TRUE(lineNear(x, y + 40, true)) << "left line of " << r << ", " << c;
        EXPECT_TRUE(lineNear(x + 80, y + 40, true)) << "right line of " << r << ", " << c;
        EXPECT_TRUE(lineNear(x + 40, y, false)) << "top line of " << r << ", " << c;
        EXPECT_TRUE(lineNear(x + 40, y + 80, false)) << "bottom line of " << r << ", " << c;
        EXPECT_TRUE(page.Dark(x + 2, y + 2) && page.Dark(x + 78, y + 78));
      }
    // Open squares show their lines on white.
    EXPECT_TRUE(lineNear(left, top + 40, true));
    EXPECT_FALSE(page.Dark(left + 40, top + 60));
  });
}

TEST(PrintPdfScenario, BlackenedSquaresShowNoSeamsAtLowResolutionAndTheSameDotsAt300) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    // A block of two by two, a row of six and a column of five, at the top
    // left: squares of 80 dots from (0, 165) of the printable area, which
    // starts 75 dots into the page.
    TestPuzzle puzzle;
    puzzle.blackened = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int16_t c = 3; c <= 8; c++) puzzle.blackened.push_back({5, c});
    for (int16_t r = 9; r <= 13; r++) puzzle.blackened.push_back({r, 10});
    Scenario s(PrintingOptions({{"SEAMS.txt", puzzle}}, "nodrv"));
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    PressButton(s, dlg, IdPrintPuzzle);
    ExpectMessage(s, "PRINTER",
                  "Pre-Windows 2.x printer driver.\n"
                  "The program can't set paper size & orientation for you.\n"
                  "Orientation should be 'portrait' mode. Cancel job if unsure");
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    ASSERT_EQ(print_recorder::Recorded().documents.size(), 1u);
    const std::string page = print_recorder::Recorded().lastOutput;
    const std::string root = s.DataDir().substr(0, s.DataDir().rfind("/data/"));
    auto black = [&](int r, int c) {
      for (Square q : puzzle.blackened)
        if (q.row == r && q.col == c) return true;
      return false;
    };

    // At 75, 100 and 150 dpi (four, three and two dots a pixel), as a
    // viewer shows the page, every pixel from the middle of one black
    // square to the middle of its black neighbour is dark.
    for (const int dpi : {75, 100, 150}) {
      const int d = 300 / dpi;
      const Raster low = Rasterise(page, root + "/low" + std::to_string(dpi), dpi);
      ASSERT_EQ(low.width, (2550 + d / 2) / d);  // rounded to whole pixels
      int pairs = 0, light = 0;
      for (int r = 0; r < 15; r++)
        for (int c = 0; c < 15; c++) {
          if (!black(r, c)) continue;
          const int x = 75 + c * 80 + 40, y = 240 + r * 80 + 40;
          if (c + 1 < 15 && black(r, c + 1)) {
            pairs++;
            for (int px = x / d; px <= (x + 80) / d; px++)
              for (int py = (y - 30) / d; py <= (y + 30) / d; py++)
                light += low.Dark(px, py) ? 0 : 1;
          }
          if (r + 1 < 15 && black(r + 1, c)) {
            pairs++;
            for (int py = y / d; py <= (y + 80) / d; py++)
              for (int px = (x - 30) / d; px <= (x + 30) / d; px++)
                light += low.Dark(px, py) ? 0 : 1;
          }
        }
      EXPECT_EQ(pairs, 13);
      EXPECT_EQ(light, 0) << "light pixels between black squares at " << dpi << " dpi";
    }

    // At 300 dpi the squares are the dots that their grid lines and their
    // insides, inverted, make: drawn so on a page of their own.
    s.OnProgramThread([&] {
      const HDC dc = CreateDC("recorder", "Recorder", "REC:", nullptr);
      const DOCINFO doc = {static_cast<int16_t>(sizeof(DOCINFO)), "Lines", nullptr};
      StartDoc(dc, &doc);
      StartPage(dc);
      for (int k = 0; k <= 15; k++) {
        MoveTo(dc, 80 * k, 165);
        LineTo(dc, 80 * k, 165 + 1200);
        MoveTo(dc, 0, 165 + 80 * k);
        LineTo(dc, 1200, 165 + 80 * k);
      }
      for (Square q : puzzle.blackened) {
        const RECT inside = {
            static_cast<int16_t>(q.col * 80 + 1), static_cast<int16_t>(165 + q.row * 80 + 1),
            static_cast<int16_t>((q.col + 1) * 80), static_cast<int16_t>(165 + (q.row + 1) * 80)};
        InvertRect(dc, &inside);
      }
      EndPage(dc);
      EndDoc(dc);
      DeleteDC(dc);
    });
    const Raster printed = Rasterise(page, root + "/page", 300);
    const Raster drawn = Rasterise(print_recorder::Recorded().lastOutput, root + "/drawn", 300);
    ASSERT_EQ(printed.width, 2550);
    ASSERT_EQ(drawn.width, 2550);
    int compared = 0, differing = 0;
    for (Square q : puzzle.blackened) {
      const int x = 75 + q.col * 80, y = 240 + q.row * 80;
      for (int py = y - 1; py <= y + 81; py++)
        for (int px = x - 1; px <= x + 81; px++) {
          const size_t at = static_cast<size_t>(py * 2550 + px);
          compared++;
          differing += printed.pixels[at] != drawn.pixels[at] ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 15 * 80 * 80);
    EXPECT_EQ(differing, 0) << "of " << compared << " dots of the black squares and their lines";
  });
}

// The lightest pixel of a horizontal grid line across the columns from x0
// to x1 (300-dpi dots) at height y, in a raster of dpi: for each column the
// darkest of the three pixel rows around the line.
int LightestOfLine(const Raster& page, int dpi, int x0, int x1, int y) {
  const int row = y * dpi / 300;
  int lightest = 0;
  for (int px = x0 * dpi / 300; px <= x1 * dpi / 300; px++) {
    int darkest = 255;
    for (int py = row - 1; py <= row + 1; py++)
      darkest = std::min(darkest, static_cast<int>(static_cast<unsigned char>(
                                      page.pixels[static_cast<size_t>(py * page.width + px)])));
    lightest = std::max(lightest, darkest);
  }
  return lightest;
}

// A viewer at 72 to 200 dpi shows the grid line above a numbered square as
// dark as above a square without a number, and the line below a square
// with a printed letter as dark as below an empty one: neither the numbers
// nor the letters are drawn on a box that covers a line.
TEST(PrintPdfScenario, NumbersAndLettersLeaveTheGridLinesWholeAtLowResolution) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    // No blackened square: squares of 80 dots from (75, 240) of the page;
    // the top row and the first column hold the numbers.
    TestPuzzle open;
    Scenario s(PrintingOptions({{"OPEN.txt", open}}, "nodrv"));
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    PressButton(s, dlg, IdPrintWithAnswers);
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "PRINTER");
    s.PressMessageBoxButton("OK");
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    ASSERT_EQ(print_recorder::Recorded().documents.size(), 1u);
    const std::string pdf = print_recorder::Recorded().lastOutput;
    const std::string root = s.DataDir().substr(0, s.DataDir().rfind("/data/"));
    for (const int dpi : {72, 150, 200}) {
      SCOPED_TRACE(dpi);
      const Raster page = Rasterise(pdf, root + "/lines" + std::to_string(dpi), dpi);
      ASSERT_GT(page.width, 0);
      for (int r = 1; r < 15; r++) {
        SCOPED_TRACE(r);
        const int top = 240 + r * 80;
        // Square (r, 0) is numbered, (r, 1) is not; both hold a letter.
        const int numbered = LightestOfLine(page, dpi, 75 + 4, 75 + 44, top);
        const int plain = LightestOfLine(page, dpi, 75 + 80 + 4, 75 + 80 + 44, top);
        EXPECT_LE(numbered, plain + 8) << "above the number: " << numbered << ", else " << plain;
        EXPECT_LT(plain, 250) << "the line shows";
        // Below the letters of row r - 1 against the line below the bottom
        // row's letters, which the clue columns do not reach either.
        const int underLetter = LightestOfLine(page, dpi, 75 + 5 * 80 + 20, 75 + 5 * 80 + 60, top);
        EXPECT_LE(underLetter, plain + 8) << "below the letter: " << underLetter;
      }
    }
  });
}

}  // namespace
