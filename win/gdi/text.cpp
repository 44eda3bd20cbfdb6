// Text output and measuring on a DC.
#include "win/gdi/text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "win/gdi/colors.h"
#include "win/gdi/printer_dc.h"
#include "win/gdi/raster.h"

namespace win::gdi {

// Advances of 7, 3 and 5 give offsets 0, 7 and 10; the total of 15 is not returned. The offsets
// span must be at least as long as chars.
void PlainOffsets(const RealizedFont& font, std::span<const char> chars, std::span<int> offsets) {
  int x = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    offsets[i] = x;
    // Without the cast, characters from 0x80 up would give a negative index where char is signed.
    x += font.advance[static_cast<unsigned char>(chars[i])];
  }
}

// Paints from back to front: background, glyphs, then the lines. The underline and strike-out
// flags are read from the DC's selected font, so the font passed in must be the realized form of
// that one.
void PaintText(DeviceContext& dc, const RealizedFont& font, int x, int y, const TextRun& run) {
  const TEXTMETRIC& tm = font.metrics;
  if (dc.bkMode == OPAQUE) {
    FillBox(dc, PixelBox{x, y, x + run.width, y + tm.tmHeight}, dc.bkColor);
  }
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(run.chars.size());
  for (size_t i = 0; i < run.chars.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(run.chars[i]);
    // A space needs no glyph. Its width is already in the offsets, and the background and
    // underline still span it.
    if (byte == ' ') continue;
    // Cairo places glyphs by their baseline, while y is the top of the cell: with y 10 and an
    // ascent of 12 the baseline is at 22.
    glyphs.push_back(cairo_glyph_t{font.glyph[byte], static_cast<double>(x + run.offsets[i]),
                                   static_cast<double>(y + tm.tmAscent)});
  }
  cairo_t* cr = dc.cr.get();
  if (!glyphs.empty()) {
    cairo_set_scaled_font(cr, font.scaled.get());
    SetSourceColor(cr, dc.textColor);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  }
  const LOGFONT& lf = dc.font->logFont;
  if (lf.lfUnderline) {
    FillBox(dc,
            PixelBox{x, y + font.underlineTop, x + run.width,
                     y + font.underlineTop + font.underlineThickness},
            dc.textColor);
  }
  if (lf.lfStrikeOut) {
    FillBox(dc,
            PixelBox{x, y + font.strikeoutTop, x + run.width,
                     y + font.strikeoutTop + font.strikeoutThickness},
            dc.textColor);
  }
  // The mnemonic span may be empty or shorter than the text, so both lengths bound the loop. The
  // line is as wide as the character's own advance, even when the offsets are spaced differently.
  for (size_t i = 0; i < run.mnemonic.size() && i < run.chars.size(); ++i) {
    if (!run.mnemonic[i]) continue;
    const int left = x + run.offsets[i];
    const int advance = font.advance[static_cast<unsigned char>(run.chars[i])];
    FillBox(dc,
            PixelBox{left, y + font.underlineTop, left + advance,
                     y + font.underlineTop + font.underlineThickness},
            dc.textColor);
  }
  // Glyphs can reach outside their cell, so the recorded bounds are widened by the font's ink
  // margins.
  dc.MarkDrawn(PixelBox{x - font.inkLeft, y - font.inkAbove, x + run.width + font.inkRight,
                        y + tm.tmHeight + font.inkBelow});
}

}  // namespace win::gdi

using win::gdi::DeviceContext;
using win::gdi::FindDC;
using win::gdi::PixelBox;
using win::gdi::RealizedFont;

namespace {

// Saturates where a plain cast would wrap: 40000 becomes 32767.
int16_t Clamp16(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lptm) return FALSE;
  const RealizedFont* font = dc->realizedFont();
  if (!font) return FALSE;
  *lptm = font->metrics;
  // The style flags come from the requested font, not the realized metrics, and match the lines
  // PaintText draws.
  const LOGFONT& lf = dc->font->logFont;
  lptm->tmItalic = lf.lfItalic ? 1 : 0;
  lptm->tmUnderlined = lf.lfUnderline ? 1 : 0;
  lptm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  lptm->tmDigitizedAspectX = Clamp16(dc->logPixels);
  lptm->tmDigitizedAspectY = Clamp16(dc->logPixels);
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int cbString) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  const RealizedFont* font = dc->realizedFont();
  if (!font) return 0;
  const int width = lpString && cbString > 0 ? font->TextWidth(lpString, cbString) : 0;
  // The width is capped at 0x7FFF so that it stays positive when read as a signed 16-bit value.
  // Width 50 and height 16 give 0x00100032; an empty string still reports the height.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(std::min(width, 0x7FFF)),
                                     static_cast<WORD>(font->metrics.tmHeight)));
}

int GetTextFace(HDC hdc, int nCount, LPSTR lpFaceName) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !lpFaceName || nCount <= 0) return 0;
  const RealizedFont* font = dc->realizedFont();
  if (!font) return 0;
  // nCount includes the terminator, the return value does not: a buffer of 5 holds four characters
  // and returns 4.
  const int length = std::min(static_cast<int>(font->faceName.size()), nCount - 1);
  std::memcpy(lpFaceName, font->faceName.data(), length);
  lpFaceName[length] = '\0';
  return length;
}

namespace {

// Common path of TextOut and ExtTextOut. Without a rectangle the opaque and clipped options have
// no effect.
BOOL DrawExtText(DeviceContext* dc, int X, int Y, UINT fuOptions, const RECT* lprc, LPCSTR lpString,
                 UINT cbCount, const int16_t* lpDx) {
  const RealizedFont* font = dc->realizedFont();
  if (!font) return FALSE;
  // A null string is treated as empty, so the opaque rectangle below is still filled and the call
  // succeeds.
  if (!lpString) cbCount = 0;
  try {
    const PixelBox box =
        lprc ? PixelBox{lprc->left, lprc->top, lprc->right, lprc->bottom} : PixelBox{};
    if (lprc && (fuOptions & ETO_OPAQUE)) win::gdi::FillBox(*dc, box, dc->bkColor);
    if (cbCount == 0) return TRUE;
    std::span<const char> chars(lpString, cbCount);
    std::vector<int> offsets(cbCount);
    int width = 0;
    // The caller's spacing replaces the font's advances: {5, 8} gives offsets 0 and 5 and a width
    // of 13. The last entry moves no character but widens the background and underline.
    if (lpDx) {
      for (UINT i = 0; i < cbCount; ++i) {
        offsets[i] = width;
        width += lpDx[i];
      }
    } else {
      win::gdi::PlainOffsets(*font, chars, offsets);
      width = font->TextWidth(lpString, cbCount);
    }
    // The run only refers to the caller's text and the local offsets, so it must not outlive this
    // call.
    const win::gdi::TextRun run{chars, offsets, width, {}};
    if (lprc && (fuOptions & ETO_CLIPPED)) {
      // The clip object exists only for this one paint; the opaque fill above was done before it.
      win::gdi::ScopedClip clip(*dc, box);
      win::gdi::PaintText(*dc, *font, X, Y, run);
    } else {
      win::gdi::PaintText(*dc, *font, X, Y, run);
    }
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

std::string_view TextOf(LPCSTR text, int count) {
  return text && count > 0 ? std::string_view(text, static_cast<size_t>(count))
                           : std::string_view();
}

}  // namespace

BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpString, int cbString) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  win::gdi::ObservePrinterCall(*dc, "TextOut", {nXStart, nYStart}, TextOf(lpString, cbString));
  // A negative count is raised to 0 first, since the conversion to unsigned would turn it into a
  // huge length.
  return DrawExtText(dc, nXStart, nYStart, 0, nullptr, lpString,
                     static_cast<UINT>(std::max(cbString, 0)), nullptr);
}

BOOL ExtTextOut(HDC hdc, int X, int Y, UINT fuOptions, const RECT* lprc, LPCSTR lpString,
                UINT cbCount, const int16_t* lpDx) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  win::gdi::ObservePrinterCall(*dc, "ExtTextOut", {X, Y, static_cast<int>(fuOptions)},
                               TextOf(lpString, static_cast<int>(cbCount)));
  return DrawExtText(dc, X, Y, fuOptions, lprc, lpString, cbCount, lpDx);
}
