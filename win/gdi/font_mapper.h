// The font mapper: from a LOGFONT to a face found by fontconfig, sized and
// measured the way Windows measures its fonts.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "win/gdi/cairo_handles.h"
#include "win/types.h"

namespace win::gdi {

// A face at one size, with everything drawing and measuring need. Text is
// laid out on whole pixels: the advance of each Windows-1252 byte is an
// integer, and what GetTextExtent adds up is exactly where glyphs go.
struct RealizedFont {
  ScaledFontPtr scaled;
  // Metrics of the face at this size. Underline, strike-out, italic and the
  // digitized aspect come from the LOGFONT and the DC when asked for.
  TEXTMETRIC metrics{};
  std::array<int, 256> advance{};
  std::array<unsigned long, 256> glyph{};
  // Offsets from the top of the cell and thicknesses, in pixels.
  int underlineTop = 0, underlineThickness = 1;
  int strikeoutTop = 0, strikeoutThickness = 1;
  // How far ink may reach outside the cell box (origin to origin + extent,
  // top to top + tmHeight), for the drawn box.
  int inkLeft = 0, inkRight = 0, inkAbove = 0, inkBelow = 0;
  std::string faceName;  // Windows-1252

  int TextWidth(const char* text, int count) const {
    int width = 0;
    for (int i = 0; i < count; ++i) width += advance[static_cast<unsigned char>(text[i])];
    return width;
  }
};

// Loads fontconfig's configuration once per process. Anything in the layer
// that calls fontconfig itself should call this first: the configuration
// loader keeps a few hundred bytes for good, and sanitized builds are told
// to overlook exactly that.
void LoadFontconfig();

// The face the system font is drawn in: the one place where it is decided.
struct SystemFaceChoice {
  const char* family;  // asked of fontconfig, which may give another face
  int weight;
  // The horizontal scale of the face is calibrated, by measuring whatever
  // face fontconfig gives, so that the average character width is this.
  int averageWidth;
};
SystemFaceChoice ChooseSystemFace();

// lfHeight must already be resolved: > 0 the cell height, < 0 the em
// height, in device pixels. Null when no face can be found at all.
std::shared_ptr<const RealizedFont> RealizeFont(const LOGFONT& lf);

// How many face requests (a face name with a weight, slant and pitch) the
// mapper keeps a face for now. Once it holds kFaceRequestLimit, the faces no
// realized size is kept of are let go: the faces of a system in all their
// styles fit with room to spare, and the names puzzle files bring do not
// pile up.
inline constexpr size_t kFaceRequestLimit = 128;
size_t FaceRequestsKept();

}  // namespace win::gdi
