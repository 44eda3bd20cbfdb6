// Which buttons a message box has and where its parts go.
#include <algorithm>

#include "win/dialogs/dialogs.h"
#include "win/gdi/gdi.h"
#include "win/msgbox/messagebox_internal.h"
#include "win/msgbox/msgbox.h"
#include "win/wm/wm.h"

namespace win::msgbox {

std::vector<BoxButton> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

int EscapeResultFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    case MB_YESNO:
    case MB_ABORTRETRYIGNORE:
      // Either answer has consequences (saving, discarding), so a box
      // without Cancel is never answered by Escape or by closing it: the
      // user has to pick one of the buttons.
      return 0;
    default:
      return IDOK;  // an OK box only informs; Escape acknowledges it
  }
}

int DefaultIndexFor(UINT type, int buttonCount) {
  int index = static_cast<int>((type & MB_DEFMASK) >> 8);
  return index < buttonCount ? index : 0;
}

int MaxTextWidth(int screenWidth, int charWidth) {
  // About three quarters of the screen, less the margins either side.
  return std::max(charWidth, screenWidth * 3 / 4 - 4 * charWidth);
}

Layout ComputeLayout(const LayoutInput& in) {
  const int marginX = 2 * in.charWidth;
  const int marginY = in.textHeight;
  const int gap = 2 * in.charWidth;
  const int buttonWidth = std::max(in.widestLabel + 4 * in.charWidth, 10 * in.charWidth);
  const int buttonHeight = in.textHeight * 7 / 4;
  const int textHeight = std::max(in.textLinesHeight, in.textHeight);
  const int buttonsWidth = in.buttonCount * buttonWidth + std::max(0, in.buttonCount - 1) * gap;
  // The caption needs room for the system-menu box and its text.
  const int captionWidth = in.captionWidth + 4 * in.charWidth + 2 * in.textHeight;

  Layout layout;
  layout.clientWidth =
      std::max({in.textWidth + 2 * marginX, buttonsWidth + 2 * marginX, captionWidth});
  if (in.screenWidth > 0) layout.clientWidth = std::min(layout.clientWidth, in.screenWidth);
  SetRect(&layout.text, marginX, marginY, marginX + in.textWidth, marginY + textHeight);
  const int buttonsTop = layout.text.bottom + marginY;
  int x = (layout.clientWidth - buttonsWidth) / 2;
  for (int i = 0; i < in.buttonCount; ++i) {
    RECT r;
    SetRect(&r, x, buttonsTop, x + buttonWidth, buttonsTop + buttonHeight);
    layout.buttons.push_back(r);
    x += buttonWidth + gap;
  }
  layout.clientHeight = buttonsTop + buttonHeight + marginY * 3 / 4;
  return layout;
}

POINT CenteredPosition(const RECT& over, int width, int height, int screenWidth, int screenHeight) {
  int x = over.left + (over.right - over.left - width) / 2;
  int y = over.top + (over.bottom - over.top - height) / 2;
  x = std::max(0, std::min(x, screenWidth - width));
  y = std::max(0, std::min(y, screenHeight - height));
  return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

}  // namespace win::msgbox
