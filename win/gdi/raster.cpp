#include "win/gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <span>
#include <vector>

#include "win/gdi/colors.h"

namespace win::gdi {

namespace {

constexpr int kDashDot = 3;
constexpr int kDashDotDot = 4;

void AddBoxToPath(cairo_t* cr, const PixelBox& box) {
  cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// Screen-style dash patterns of cosmetic pens: lengths of alternate
// drawn and skipped runs, in pixels.
std::span<const int> DashPattern(UINT style) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDotPattern[] = {9, 6, 3, 6};
  static constexpr int kDashDotDotPattern[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case kDashDot:
      return kDashDotPattern;
    case kDashDotDot:
      return kDashDotDotPattern;
    default:
      return {};
  }
}

// Gathers the pixels of a line into as few boxes as possible.
class RunCollector {
 public:
  void Add(int x, int y) {
    if (open_) {
      const bool row = current_.bottom - current_.top == 1 && y == current_.top;
      const bool column = current_.right - current_.left == 1 && x == current_.left;
      if (row && (x == current_.right || x == current_.left - 1)) {
        current_.left = std::min(current_.left, x);
        current_.right = std::max(current_.right, x + 1);
        return;
      }
      if (column && (y == current_.bottom || y == current_.top - 1)) {
        current_.top = std::min(current_.top, y);
        current_.bottom = std::max(current_.bottom, y + 1);
        return;
      }
      Close();
    }
    current_ = PixelBox{x, y, x + 1, y + 1};
    open_ = true;
  }
  void Close() {
    if (open_) boxes_.push_back(current_);
    open_ = false;
  }
  const std::vector<PixelBox>& boxes() {
    Close();
    return boxes_;
  }

 private:
  std::vector<PixelBox> boxes_;
  PixelBox current_;
  bool open_ = false;
};

void FillBoxes(DeviceContext& dc, const std::vector<PixelBox>& boxes, COLORREF color) {
  if (boxes.empty()) return;
  cairo_t* cr = dc.cr.get();
  for (const PixelBox& box : boxes) {
    AddBoxToPath(cr, box);
    dc.MarkDrawn(box);
  }
  SetSourceColor(cr, color);
  cairo_fill(cr);
}

void DrawCosmeticLine(DeviceContext& dc, const Pen& pen, int x1, int y1, int x2, int y2) {
  const COLORREF color = pen.logPen.lopnColor;
  const std::span<const int> pattern = DashPattern(pen.logPen.lopnStyle);
  if (pattern.empty() && (x1 == x2 || y1 == y2)) {
    if (x1 == x2 && y1 == y2) return;
    // A straight solid line is one box; the end point stays out.
    PixelBox box;
    if (y1 == y2) {
      box = x1 < x2 ? PixelBox{x1, y1, x2, y1 + 1} : PixelBox{x2 + 1, y1, x1 + 1, y1 + 1};
    } else {
      box = y1 < y2 ? PixelBox{x1, y1, x1 + 1, y2} : PixelBox{x1, y2 + 1, x1 + 1, y1 + 1};
    }
    FillBox(dc, box, color);
    return;
  }
  RunCollector on, off;
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  size_t segment = 0;
  int left = pattern.empty() ? 0 : pattern[0];
  while (x != x2 || y != y2) {
    if (pattern.empty() || segment % 2 == 0) {
      on.Add(x, y);
    } else {
      off.Add(x, y);
    }
    if (!pattern.empty() && --left == 0) {
      segment = (segment + 1) % pattern.size();
      left = pattern[segment];
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  FillBoxes(dc, on.boxes(), color);
  // The gaps of a styled pen show the background colour in opaque mode.
  if (dc.bkMode == OPAQUE) FillBoxes(dc, off.boxes(), dc.bkColor);
}

void DrawWideLine(DeviceContext& dc, const Pen& pen, int x1, int y1, int x2, int y2) {
  cairo_t* cr = dc.cr.get();
  const int width = pen.logPen.lopnWidth.x;
  // Centred on the pixel centres for odd widths, between them for even ones.
  const double shift = width % 2 ? 0.5 : 0.0;
  cairo_save(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x1 + shift, y1 + shift);
  cairo_line_to(cr, x2 + shift, y2 + shift);
  SetSourceColor(cr, pen.logPen.lopnColor);
  cairo_stroke(cr);
  cairo_restore(cr);
  const int reach = width / 2 + 1;
  dc.MarkDrawn(PixelBox{std::min(x1, x2) - reach, std::min(y1, y2) - reach,
                        std::max(x1, x2) + reach + 1, std::max(y1, y2) + reach + 1});
}

// On a screen surface (an RGB24 image drawn through a whole-pixel offset
// and a clip of whole-pixel boxes) a box is filled or inverted by writing
// its pixels directly: the same pixels cairo's OVER of an opaque colour, or
// DIFFERENCE with white, gives, without its general compositing path (the
// grid fills or inverts hundreds of boxes on each repaint). False when the
// target or the clip is not one this can do exactly.
template <typename RowWriter>
bool WriteInPlace(cairo_t* cr, const PixelBox& box, RowWriter writeRow) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24) {
    return false;
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || m.x0 != std::floor(m.x0) ||
      m.y0 != std::floor(m.y0)) {
    return false;
  }
  cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
  if (clips->status != CAIRO_STATUS_SUCCESS) {
    cairo_rectangle_list_destroy(clips);
    return false;
  }
  const int dx = static_cast<int>(m.x0), dy = static_cast<int>(m.y0);
  const PixelBox surfaceBox{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  const int stride = cairo_image_surface_get_stride(target);
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  for (int i = 0; i < clips->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clips->rectangles[i];
    // The clip list is in user space; integral rectangles only.
    PixelBox clip{static_cast<int>(r.x) + dx, static_cast<int>(r.y) + dy,
                  static_cast<int>(r.x + r.width) + dx, static_cast<int>(r.y + r.height) + dy};
    PixelBox part = Intersect(Intersect(surfaceBox, clip), PixelBox{0, 0, width, height});
    if (part.empty()) continue;
    for (int y = part.top; y < part.bottom; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      writeRow(row + part.left, row + part.right);
    }
    cairo_surface_mark_dirty_rectangle(target, part.left, part.top, part.right - part.left,
                                       part.bottom - part.top);
  }
  cairo_rectangle_list_destroy(clips);
  return true;
}

bool InvertInPlace(cairo_t* cr, const PixelBox& box) {
  return WriteInPlace(cr, box, [](uint32_t* begin, uint32_t* end) {
    for (uint32_t* p = begin; p != end; ++p) *p ^= 0x00FFFFFFu;
  });
}

bool FillInPlace(cairo_t* cr, const PixelBox& box, COLORREF color) {
  // As cairo stores an opaque colour in an RGB24 pixel, its unused byte set.
  const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
                         (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
  // wmemset stores 32-bit units with the C library's vector code, which a
  // whole-screen erase wants.
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  return WriteInPlace(cr, box, [pixel](uint32_t* begin, uint32_t* end) {
    std::wmemset(reinterpret_cast<wchar_t*>(begin), static_cast<wchar_t>(pixel),
                 static_cast<size_t>(end - begin));
  });
}

}  // namespace

void FillBox(DeviceContext& dc, const PixelBox& box, COLORREF color) {
  if (box.empty()) return;
  cairo_t* cr = dc.cr.get();
  if (FillInPlace(cr, box, color)) {
    dc.MarkDrawn(box);
    return;
  }
  AddBoxToPath(cr, box);
  SetSourceColor(cr, color);
  cairo_fill(cr);
  dc.MarkDrawn(box);
}

void InvertBox(DeviceContext& dc, const PixelBox& box) {
  if (box.empty()) return;
  cairo_t* cr = dc.cr.get();
  if (InvertInPlace(cr, box)) {
    dc.MarkDrawn(box);
    return;
  }
  AddBoxToPath(cr, box);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  dc.MarkDrawn(box);
}

void InvertDottedFrame(DeviceContext& dc, const PixelBox& box) {
  if (box.empty()) return;
  cairo_t* cr = dc.cr.get();
  // White on the pixels whose surface x + y is even, clear on the others.
  CairoSurfacePtr checker(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2));
  if (cairo_surface_status(checker.get()) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(checker.get());
  unsigned char* data = cairo_image_surface_get_data(checker.get());
  const int stride = cairo_image_surface_get_stride(checker.get());
  for (int y = 0; y < 2; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < 2; ++x) row[x] = (x + y) % 2 == 0 ? 0xFFFFFFFFu : 0u;
  }
  cairo_surface_mark_dirty(checker.get());
  CairoPatternPtr pattern(cairo_pattern_create_for_surface(checker.get()));
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  cairo_matrix_t toSurface;
  cairo_matrix_init_translate(&toSurface, dc.originX, dc.originY);
  cairo_pattern_set_matrix(pattern.get(), &toSurface);

  // The four sides without overlap, so no pixel is inverted twice.
  AddBoxToPath(cr, PixelBox{box.left, box.top, box.right, box.top + 1});
  if (box.bottom - box.top > 1) {
    AddBoxToPath(cr, PixelBox{box.left, box.bottom - 1, box.right, box.bottom});
  }
  if (box.bottom - box.top > 2) {
    AddBoxToPath(cr, PixelBox{box.left, box.top + 1, box.left + 1, box.bottom - 1});
    if (box.right - box.left > 1) {
      AddBoxToPath(cr, PixelBox{box.right - 1, box.top + 1, box.right, box.bottom - 1});
    }
  }
  cairo_set_source(cr, pattern.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  dc.MarkDrawn(box);
}

void DrawPenLine(DeviceContext& dc, const Pen& pen, int x1, int y1, int x2, int y2) {
  if (pen.logPen.lopnStyle == PS_NULL) return;
  if (pen.cosmetic()) {
    DrawCosmeticLine(dc, pen, x1, y1, x2, y2);
  } else {
    DrawWideLine(dc, pen, x1, y1, x2, y2);
  }
}

}  // namespace win::gdi
