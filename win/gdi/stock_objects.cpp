/*
 * Builds the predefined brushes, pens and fonts from their stock index. MakeStockObject picks the
 * style, colour or font request, and a small helper for each kind fills in the logical structure
 * and wraps it in a new object. Nothing is cached here: each successful call allocates another
 * object and passes ownership to the caller, so keeping a single instance is up to the caller.
 */
#include "win/gdi/stock_objects.h"

#include <cstring>

#include "win/gdi/font_mapper.h"

namespace win::gdi {

namespace {

std::unique_ptr<GdiObject> StockBrush(UINT style, COLORREF color) {
  return std::make_unique<Brush>(LOGBRUSH{style, color, 0});
}

// The pen width is the x of the POINT; the drawing code reads only that part.
std::unique_ptr<GdiObject> StockPen(UINT style, COLORREF color) {
  return std::make_unique<Pen>(LOGPEN{style, POINT{1, 0}, color});
}

std::unique_ptr<GdiObject> StockFont(int height, int weight, BYTE pitchAndFamily, const char* face,
                                     int width = 0) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWidth = static_cast<int16_t>(width);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = pitchAndFamily;
  // The structure was zeroed above, so copying at most LF_FACESIZE - 1 characters leaves a
  // terminator even when the name is cut.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return std::make_unique<Font>(lf);
}

}  // namespace

std::unique_ptr<GdiObject> MakeStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return StockBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
      return StockBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
      return StockBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
      return StockBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
      return StockBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
      return StockBrush(BS_NULL, 0);
    case WHITE_PEN:
      return StockPen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
      return StockPen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
      // The colour is a filler, since DrawPenLine and Rectangle test for PS_NULL before they use
      // it.
      return StockPen(PS_NULL, 0);
    // A bold sans with a 16-pixel cell, like the VGA system font.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: {
      // Family, weight and average width come from one choice and must stay together, because they
      // describe the same face.
      const SystemFaceChoice face = ChooseSystemFace();
      return StockFont(kSystemFontHeight, face.weight, VARIABLE_PITCH | FF_SWISS, face.family,
                       face.averageWidth);
    }
    case ANSI_VAR_FONT:
      return StockFont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans");
    case ANSI_FIXED_FONT:
      return StockFont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono");
    case OEM_FIXED_FONT:
      return StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono");
    case SYSTEM_FIXED_FONT:
      return StockFont(kSystemFontHeight, FW_NORMAL, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono");
    default:
      // Covers gaps in the numbering as well as indexes out of range, so a caller that walks the
      // indexes must expect null.
      return nullptr;
  }
}

}  // namespace win::gdi
