// The message box: its window class and the arithmetic of its layout.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win::msgbox {

inline constexpr const char* kClassName = "#messagebox";
// The control id of the static control that shows the text.
inline constexpr int kTextId = 0xFFFF;

struct BoxButton {
  int id;
  const char* label;
};

// The buttons of a box type (the MB_TYPEMASK bits), left to right.
std::vector<BoxButton> ButtonsFor(UINT type);
// What Escape (and closing the box) answers, 0 when it does nothing.
int EscapeResultFor(UINT type);
// Index of the default button (MB_DEFBUTTONn), kept within the buttons.
int DefaultIndexFor(UINT type, int buttonCount);

struct LayoutInput {
  int charWidth = 0, textHeight = 0;       // system font
  int textWidth = 0, textLinesHeight = 0;  // the wrapped text as measured
  int captionWidth = 0;                    // the caption text
  int widestLabel = 0;                     // widest button label
  int buttonCount = 0;
  int screenWidth = 0, screenHeight = 0;
};

struct Layout {
  int clientWidth = 0, clientHeight = 0;
  RECT text{};                // client coordinates
  std::vector<RECT> buttons;  // client coordinates, left to right
};

// The widest the text may be before it wraps.
int MaxTextWidth(int screenWidth, int charWidth);
Layout ComputeLayout(const LayoutInput& in);

// Where a window of that size goes: centred over the owner's rectangle (or
// the screen), then pushed back onto the screen.
POINT CenteredPosition(const RECT& over, int width, int height, int screenWidth, int screenHeight);

}  // namespace win::msgbox
