// COLORREF (0x00BBGGRR) as cairo wants it.
#pragma once

#include <cairo.h>

#include "win/types.h"

namespace win::gdi {

// Drops the palette flags Windows keeps in the high byte.
constexpr COLORREF PlainColor(COLORREF color) { return color & 0x00FFFFFF; }

inline void SetSourceColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                       GetBValue(color) / 255.0);
}

}  // namespace win::gdi
