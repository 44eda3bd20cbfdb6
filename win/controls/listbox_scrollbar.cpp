/*
 * Divides a scroll bar into parts, hit-tests them and paints them, in either direction. ComputeBar
 * produces a BarGeometry that HitBar, PositionForThumbEdge and DrawBar only read, so it must be
 * computed again when the rectangle, position, range or enabled state changes. An empty thumb is
 * the shared sign that there is nothing to drag: HitBar then answers only for the arrows, and
 * DrawBar paints one unbroken track.
 */
#include "win/controls/listbox_scrollbar.h"

#include <algorithm>

#include "win/look/painter.h"

namespace win::controls::listbox {
namespace {

// Right and bottom are exclusive, so parts that share an edge never both claim a point.
bool Inside(const RECT& r, POINT pt) {
  return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Coordinates along the bar, so one routine serves both directions.
int Start(const RECT& r, bool vertical) { return vertical ? r.top : r.left; }
int End(const RECT& r, bool vertical) { return vertical ? r.bottom : r.right; }

// Replaces only the two edges along the bar; the other two keep the bar's full thickness.
RECT Span(const RECT& bar, bool vertical, int from, int to) {
  RECT r = bar;
  if (vertical) {
    r.top = static_cast<int16_t>(from);
    r.bottom = static_cast<int16_t>(to);
  } else {
    r.left = static_cast<int16_t>(from);
    r.right = static_cast<int16_t>(to);
  }
  return r;
}

}  // namespace

BarGeometry ComputeBar(const RECT& bar, bool vertical, bool enabled, int position, int range,
                       int arrowLength, int thumbLength) {
  BarGeometry g;
  g.vertical = vertical;
  g.bar = bar;
  g.enabled = enabled;
  const int start = Start(bar, vertical);
  const int end = End(bar, vertical);
  // On a short bar the arrows shrink to share it: length 20 with arrowLength 16 gives two arrows
  // of 10 and an empty track.
  const int arrow = std::clamp(arrowLength, 0, (end - start) / 2);
  g.back = Span(bar, vertical, start, start + arrow);
  g.forward = Span(bar, vertical, end - arrow, end);
  g.track = Span(bar, vertical, start + arrow, end - arrow);
  const int trackLength = end - start - 2 * arrow;
  if (enabled && range > 0 && thumbLength > 0 && trackLength >= thumbLength) {
    // Multiplying first keeps the precision: track 100, thumb 16 and position 3 of 12 give 84 * 3
    // / 12 = 21. The test above rules out a zero range.
    const int offset = (trackLength - thumbLength) * std::clamp(position, 0, range) / range;
    const int thumbStart = start + arrow + offset;
    g.thumb = Span(bar, vertical, thumbStart, thumbStart + thumbLength);
  }
  return g;
}

BarPart HitBar(const BarGeometry& g, POINT pt) {
  if (!g.enabled || !Inside(g.bar, pt)) return BarPart::None;
  if (Inside(g.back, pt)) return BarPart::LineBack;
  if (Inside(g.forward, pt)) return BarPart::LineForward;
  if (Empty(g.thumb)) return BarPart::None;
  if (Inside(g.thumb, pt)) return BarPart::Thumb;
  const int along = g.vertical ? pt.y : pt.x;
  return along < Start(g.thumb, g.vertical) ? BarPart::PageBack : BarPart::PageForward;
}

int PositionForThumbEdge(const BarGeometry& g, int edge, int range) {
  const int thumbLength = End(g.thumb, g.vertical) - Start(g.thumb, g.vertical);
  const int span = End(g.track, g.vertical) - Start(g.track, g.vertical) - thumbLength;
  if (span <= 0 || range <= 0) return 0;
  const int offset = edge - Start(g.track, g.vertical);
  // Inverse of the offset in ComputeBar, with half of span added to round to the nearest position.
  // For span 84 and range 12, offset 24 gives 3 and offset 25 gives 4; dragging past either end
  // clamps.
  return std::clamp((offset * range + span / 2) / span, 0, range);
}

void DrawBar(HDC hdc, const BarGeometry& g, BarPart pressed) {
  using paint::Arrow;
  const bool disabled = !g.enabled;
  paint::ScrollArrow(hdc, g.back, g.vertical ? Arrow::Up : Arrow::Left,
                     pressed == BarPart::LineBack, disabled);
  paint::ScrollArrow(hdc, g.forward, g.vertical ? Arrow::Down : Arrow::Right,
                     pressed == BarPart::LineForward, disabled);
  if (Empty(g.track)) return;
  if (Empty(g.thumb)) {
    paint::ScrollTrack(hdc, g.track, false);
    return;
  }
  const RECT before =
      Span(g.track, g.vertical, Start(g.track, g.vertical), Start(g.thumb, g.vertical));
  const RECT after = Span(g.track, g.vertical, End(g.thumb, g.vertical), End(g.track, g.vertical));
  // At position 0 the thumb touches the back arrow and this piece is empty; at the full range the
  // same holds for the piece after it.
  if (!Empty(before)) paint::ScrollTrack(hdc, before, pressed == BarPart::PageBack);
  if (!Empty(after)) paint::ScrollTrack(hdc, after, pressed == BarPart::PageForward);
  paint::ScrollThumb(hdc, g.thumb);
}

}  // namespace win::controls::listbox
