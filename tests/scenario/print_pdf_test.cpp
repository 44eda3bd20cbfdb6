// A puzzle printed to a PDF file through the PDF file printer, read back
// with poppler: page size, text, and the raster of the grid.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/print_scenario.h"
#include "win/commdlg/printdlg.h"

namespace {

using namespace print_scenario;

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// A grey-scale raster read from pdftoppm's PGM output.
struct Raster {
  int width = 0, height = 0;
  std::string pixels;
  bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           static_cast<unsigned char>(pixels[static_cast<size_t>(y * width + x)]) < 128;
  }
};

Raster ReadPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Raster r;
  in >> magic >> r.width >> r.height >> maxValue;
  in.get();
  r.pixels.assign(static_cast<size_t>(r.width * r.height), '\0');
  in.read(r.pixels.data(), static_cast<std::streamsize>(r.pixels.size()));
  return r;
}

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

}  // namespace
