// Sizes of the framed text boxes of the run-time panels.
#include <cstring>

#include "state/state.h"
#include "win/windows.h"

// A box sized from a measure line holds its text in the lines it was laid
// out for only in the face it was measured in; in a face whose capitals or
// punctuation run wider the text needs a line more and its end is lost. The
// box therefore grows by average character widths until the text fits.
int16_t BoxWidthForLines(HDC dc, LPCSTR text, int16_t width, int lines) {
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  const int border = 2 * GetSystemMetrics(SM_CXBORDER);
  const int step = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 1;
  const int length = static_cast<int>(std::strlen(text));
  const int limit = 4 * width;
  int w = width;
  while (w < limit) {
    RECT r = {0, 0, static_cast<int16_t>(w - border), 0};
    DrawText(dc, text, length, &r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    if (r.bottom <= lines * metrics.tmHeight) break;
    w += step;
  }
  return static_cast<int16_t>(w);
}
