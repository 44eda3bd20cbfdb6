// The scroll bars a list box draws inside its own client area: their parts,
// what a click hits, and where a dragged thumb puts the scroll position.
#pragma once

#include "win/types.h"

namespace win::controls::listbox {

enum class BarPart { None, LineBack, PageBack, Thumb, PageForward, LineForward };

struct BarGeometry {
  bool vertical = true;
  RECT bar{};
  RECT back{}, forward{};  // the arrow buttons
  RECT track{};            // between the arrows
  RECT thumb{};            // empty when disabled or when the track is too short
  bool enabled = false;
};

// arrowLength: SM_CYVSCROLL (vertical) or SM_CXHSCROLL; thumbLength:
// SM_CYVTHUMB or SM_CXHTHUMB. position runs from 0 to range.
BarGeometry ComputeBar(const RECT& bar, bool vertical, bool enabled, int position, int range,
                       int arrowLength, int thumbLength);

BarPart HitBar(const BarGeometry& geometry, POINT pt);

// The scroll position for a thumb whose leading edge the mouse moved to
// `edge` (a coordinate along the bar).
int PositionForThumbEdge(const BarGeometry& geometry, int edge, int range);

// Draws the bar; pressed is the part the mouse holds down.
void DrawBar(HDC hdc, const BarGeometry& geometry, BarPart pressed);

}  // namespace win::controls::listbox
