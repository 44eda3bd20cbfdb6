// Drawing a run of text whose characters already have their places.
#pragma once

#include <span>

#include "win/gdi/device_context.h"
#include "win/gdi/font_mapper.h"

namespace win::gdi {

struct TextRun {
  std::span<const char> chars;              // Windows-1252
  std::span<const int> offsets;             // x of each character from the run's origin
  int width = 0;                            // the cell box's width
  std::span<const unsigned char> mnemonic;  // nonzero: underline that character; may be empty
};

// Draws the run with its cell's top-left corner at (x, y) in the DC's text
// colour, over the background colour in opaque mode, with the underline
// and strike-out the selected font asks for.
void PaintText(DeviceContext& dc, const RealizedFont& font, int x, int y, const TextRun& run);

// The character offsets of plain text: running sums of the advances.
void PlainOffsets(const RealizedFont& font, std::span<const char> chars, std::span<int> offsets);

}  // namespace win::gdi
