/*
 * Picks one desktop's rectangle out of a flat list and falls back to the whole screen when the
 * list is too short or the rectangle does not fit.
 */
#include "win/host/x11_workarea.h"

#include <cstddef>

namespace win::host {

ScreenArea ChooseWorkArea(const std::vector<long>& workArea, long desktop, int screenWidth,
                          int screenHeight) {
  ScreenArea whole{0, 0, screenWidth, screenHeight};
  if (desktop < 0) desktop = 0;
  // Desktop 2 starts at item 8, so the list needs 12 items.
  size_t first = static_cast<size_t>(desktop) * 4;
  if (workArea.size() < first + 4) {
    if (workArea.size() < 4) return whole;
    first = 0;  // a desktop the list does not reach: the first one is as good
  }
  long x = workArea[first], y = workArea[first + 1];
  long w = workArea[first + 2], h = workArea[first + 3];
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > screenWidth || y + h > screenHeight) {
    return whole;
  }
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace win::host
