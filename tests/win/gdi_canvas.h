// A white image surface with a DC on it, for the GDI tests.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <functional>

#include "win/gdi/gdi.h"
#include "win/gdi/surface_dc.h"
#include "win/wm/wm.h"

namespace gdi_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // half-open; empty if right <= left
  bool operator==(const Box&) const = default;
};

class Canvas {
 public:
  explicit Canvas(int width = 200, int height = 120, int logPixels = 96)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {
    // The surface starts white so that the tests can treat each pixel of another colour as drawn.
    // The temporary context can go at once, because the paint stays in the surface.
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    win::gdi::SurfaceDCParams params;
    params.surface = surface_;
    params.horzRes = width;
    params.vertRes = height;
    params.logPixels = logPixels;
    dc_ = win::gdi::CreateSurfaceDC(params);
  }
  ~Canvas() {
    // The DC draws on the surface, so it is destroyed first, while the surface still exists.
    win::gdi::DestroySurfaceDC(dc_);
    cairo_surface_destroy(surface_);
  }
  // The canvas owns both handles, and a copy would destroy them a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }

  // Read straight from the surface, not through GetPixel.
  COLORREF Pixel(int x, int y) const {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read.
    cairo_surface_flush(surface_);
    // The stride is in bytes and can be larger than the width times four, so the row is found with
    // a byte pointer before the cast to 32-bit pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // An RGB24 pixel is a native-endian 32-bit word with red in bits 16 to 23 and the top byte
    // unused. COLORREF keeps red lowest, so the channels are taken out and packed again.
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  int Count(const std::function<bool(COLORREF)>& match) const {
    int n = 0;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) n += match(Pixel(x, y)) ? 1 : 0;
    return n;
  }

  // The bounding box of every pixel that matches.
  Box BoundsOf(const std::function<bool(COLORREF)>& match) const {
    // The box starts inside out, so the first match sets all four sides. With no match, right
    // stays 0 and the empty Box is returned.
    Box box{width(), height(), 0, 0};
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        if (!match(Pixel(x, y))) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
    return box.right > box.left ? box : Box{};
  }
  Box BoundsOfNot(COLORREF background) const {
    return BoundsOf([background](COLORREF c) { return c != background; });
  }

 private:
  cairo_surface_t* surface_;
  HDC dc_ = 0;
};

inline auto Is(COLORREF color) {
  return [color](COLORREF c) { return c == color; };
}

// Selects a font for the life of the object and deletes it afterwards.
class SelectedFont {
 public:
  // Objects on the same DC must end in the reverse order of their creation, as nested scopes do,
  // since each puts back the font it found.
  SelectedFont(HDC dc, const LOGFONT& lf) : dc_(dc), font_(CreateFontIndirect(&lf)) {
    previous_ = SelectObject(dc_, font_);
  }
  ~SelectedFont() {
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // DC.
    SelectObject(dc_, previous_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_ = 0;
};

inline LOGFONT MakeLogFont(int height, const char* face = "", int weight = FW_NORMAL,
                           BYTE pitchAndFamily = 0) {
  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfPitchAndFamily = pitchAndFamily;
  // A long name is cut at LF_FACESIZE - 1 characters. The structure was zeroed above, so a
  // terminating zero remains.
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

inline int ExtentWidth(HDC dc, const char* text) {
  int n = 0;
  while (text[n]) ++n;
  return LOWORD(GetTextExtent(dc, text, n));
}

}  // namespace gdi_test
