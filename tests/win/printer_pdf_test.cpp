// The PDF file printer end to end: a printer DC, a job, and the file read
// back with poppler.
#include <cairo.h>

#include <cstring>
#include <fstream>

#include "tests/win/printer_fixture.h"

namespace printer_test {
namespace {

using PrinterPdf = PrinterTest;

// A page with the things the crossword page is made of: lines, a framed
// box, a filled box, an inverted square and text.
void DrawTestPage(HDC dc) {
  // All coordinates here are dots from the corner of the printable area. The test that looks at
  // rendered pixels uses these same numbers and adds the 75-dot margin.
  MoveTo(dc, 0, 300);
  LineTo(dc, 2400, 300);  // one dot high, at printable y 300
  Rectangle(dc, 100, 400, 500, 800);
  RECT filled{600, 400, 1000, 800};
  FillRect(dc, &filled, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT inverted{1100, 400, 1500, 800};
  InvertRect(dc, &inverted);
  LOGFONT lf{};
  lf.lfHeight = -50;  // 12 points at 300 dpi
  std::strcpy(lf.lfFaceName, "DejaVu Sans");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  // 24 is the exact length of the text; it has to change along with the string.
  TextOut(dc, 100, 1000, "1. Capital of France (5)", 24);
  SelectObject(dc, old);
  DeleteObject(font);
}

HDC PdfPrinter(const char* port = "PDF:", const DEVMODE* settings = nullptr) {
  return CreateDC("tessypdf", "PDF", port, settings);
}

// The figures follow from 300 dots per inch. Letter is 8.5 by 11 inches, so 2550 by 3300 dots, and
// a margin of 75 on every side leaves 2400 by 3150. A4's 210 by 297 mm rounds to 2480 by 3508.
// Landscape swaps width and height in both pairs.
TEST_F(PrinterPdf, DeviceCapsOfThePaperSizesAndOrientations) {
  struct Case {
    int16_t paper, orientation;
    int physX, physY, horz, vert;
  };
  const Case cases[] = {
      {DMPAPER_LETTER, DMORIENT_PORTRAIT, 2550, 3300, 2400, 3150},
      {DMPAPER_LETTER, DMORIENT_LANDSCAPE, 3300, 2550, 3150, 2400},
      {DMPAPER_A4, DMORIENT_PORTRAIT, 2480, 3508, 2330, 3358},
      {DMPAPER_LEGAL, DMORIENT_PORTRAIT, 2550, 4200, 2400, 4050},
  };
  for (const Case& c : cases) {
    DEVMODE dm{};
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof dm;
    // dmFields tells the driver which members to heed; without these two bits the orientation and
    // paper size set below would not count.
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    dm.dmOrientation = c.orientation;
    dm.dmPaperSize = c.paper;
    HDC dc = PdfPrinter("PDF:", &dm);
    ASSERT_NE(dc, 0);
    POINT size{}, offset{};
    EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
    EXPECT_EQ(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
    EXPECT_EQ(size.x, c.physX) << c.paper << "/" << c.orientation;
    EXPECT_EQ(size.y, c.physY);
    EXPECT_EQ(offset.x, 75);
    EXPECT_EQ(offset.y, 75);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horz);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vert);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_TRUE(DeleteDC(dc));
  }
  // Without settings: the driver's current ones, portrait letter.
  HDC dc = PdfPrinter();
  ASSERT_NE(dc, 0);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2400);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3150);
  DeleteDC(dc);
}

// One part is wrong in each call: a driver that does not exist, a port that is neither "PDF:" nor
// an absolute path, and an empty driver name.
TEST_F(PrinterPdf, UnknownDriversAndPortsMakeNoDC) {
  EXPECT_EQ(CreateDC("nosuchdriver", "X", "PDF:", nullptr), 0);
  EXPECT_EQ(CreateDC("tessypdf", "PDF", "LPT1:", nullptr), 0);
  EXPECT_EQ(CreateDC("", "PDF", "PDF:", nullptr), 0);
}

// Looks at one printed page in three ways: the text and its position as poppler extracts them, the
// lists of fonts and images, and single pixels of the page rendered at printer resolution.
TEST_F(PrinterPdf, APageComesOutAtTrueSizeWithTextAndDotsWhereDrawn) {
  HDC dc = PdfPrinter();
  ASSERT_NE(dc, 0);
  DOCINFO doc{sizeof(DOCINFO), "Crossword", nullptr};
  ASSERT_GT(StartDoc(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  DrawTestPage(dc);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  const std::string pdf = documents() + "/Crossword.pdf";
  ASSERT_EQ(FilesIn(documents()), std::vector<std::string>{"Crossword.pdf"});
  EXPECT_EQ(PageSize(pdf), "612 x 792 pts (letter)");
  EXPECT_NE(Text(pdf).find("1. Capital of France (5)"), std::string::npos) << Text(pdf);
  // The word's box in points: 12-point type whose cell starts at printable
  // (100, 1000) dots, that is (175, 1075) on the sheet.
  const std::string boxes = Shell("pdftotext -bbox " + Quoted(pdf) + " -");
  // The coordinates stand in the tag ahead of the word's text, so the text is found first and the
  // search then goes back to the nearest tag before it.
  const size_t word = boxes.find(">1.<");
  ASSERT_NE(word, std::string::npos) << boxes;
  const size_t tag = boxes.rfind("<word", word);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  ASSERT_EQ(
      std::sscanf(boxes.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                  &xMin, &yMin, &xMax, &yMax),
      4);
  // Dots become points by 72 / 300: 175 dots are 42 points and 1075 dots are 258. The tolerances
  // leave room for the glyph's side bearing and for rounding.
  EXPECT_NEAR(xMin, 175 * 72.0 / 300, 1.0);
  EXPECT_NEAR(yMin, 1075 * 72.0 / 300, 1.5);
  EXPECT_NEAR(yMax - yMin, 12 * 1.17, 1.5) << "ascent and descent of 12-point DejaVu Sans";
  // pdffonts: name, type, encoding, then "emb sub uni" as yes/no.
  const std::string fonts = Shell("pdffonts " + Quoted(pdf));
  const size_t face = fonts.find("DejaVuSans");
  ASSERT_NE(face, std::string::npos) << fonts;
  // Cut down to this font's own line, so that the three yes words cannot come from another font's
  // entry.
  const std::string line = fonts.substr(face, fonts.find('\n', face) - face);
  EXPECT_NE(line.find(" yes yes yes "), std::string::npos)
      << "embedded, subset, with Unicode: " << line;
  const std::string images = Shell("pdfimages -list " + Quoted(pdf));
  // pdfimages prints two heading lines even when it finds nothing, so two line ends mean no image
  // at all.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2)
      << "all vector, nothing rasterized:\n"
      << images;

  // At 300 dpi one pixel is one dot; the printable area starts 75 dots in.
  const std::string png = home().path() + "/page";
  // With -singlefile no page number is added to the name, and pdftoppm appends .png itself, which
  // is why the path is passed without it.
  Shell("pdftoppm -r 300 -gray -png -singlefile " + Quoted(pdf) + " " + Quoted(png));
  cairo_surface_t* image = cairo_image_surface_create_from_png((png + ".png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 2550);
  EXPECT_EQ(cairo_image_surface_get_height(image), 3300);
  const auto dark = [&](int x, int y) {
    // Cairo wants a surface flushed before its pixels are read directly.
    cairo_surface_flush(image);
    const unsigned char* row = cairo_image_surface_get_data(image) +
                               static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(image);
    // The page is rendered in gray, so the low byte alone gives the brightness; below 128 counts
    // as dark.
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return (pixel & 0xFF) < 128;
  };
  EXPECT_TRUE(dark(75 + 1200, 75 + 300)) << "the line";
  // White two dots above and two dots below proves the line is thin and in its place; the rows
  // directly next to it are left unchecked.
  EXPECT_FALSE(dark(75 + 1200, 75 + 298));
  EXPECT_FALSE(dark(75 + 1200, 75 + 302));
  EXPECT_TRUE(dark(75 + 100, 75 + 600)) << "the rectangle's left side";
  EXPECT_FALSE(dark(75 + 300, 75 + 600)) << "inside the rectangle: the white brush";
  EXPECT_TRUE(dark(75 + 800, 75 + 600)) << "the filled box";
  EXPECT_TRUE(dark(75 + 1300, 75 + 600)) << "the inverted square is black on paper";
  // y 900 is 100 dots below the square's lower edge, so the inversion must not have spread past
  // its rectangle.
  EXPECT_FALSE(dark(75 + 1300, 75 + 900));
  cairo_surface_destroy(image);
}

}  // namespace
}  // namespace printer_test
