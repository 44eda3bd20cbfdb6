/*
 * Creates and destroys device contexts on cairo surfaces, keeps the box of surface pixels drawn so
 * far, and answers queries and changes of a DC's colours, background mode and capabilities.
 * CreateSurfaceDC clips cairo in surface pixels and only then moves the origin, so later drawing
 * is in logical pixels. MarkDrawn repeats that path in numbers: a logical box is cut to opClip,
 * shifted by the origin, cut to clipBox and merged into drawn, which DrawnBounds reports.
 * ScopedClip narrows cairo and opClip together, so the box stays in step with what cairo lets
 * through.
 */
#include "win/gdi/device_context.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "win/gdi/colors.h"

namespace win::gdi {

namespace {

// Stands for "no bound" on surfaces other than images (e.g. PDF pages).
constexpr int kUnbounded = INT_MAX / 4;

}  // namespace

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  PixelBox r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  // Boxes that do not meet come out inverted: 0..10 and 20..30 give left 20, right 10. They become
  // all zeros, so no caller sees a negative size.
  if (r.empty()) r = PixelBox{};
  return r;
}

// Gives back the selections counted in CreateSurfaceDC. When creation fails before anything is
// selected, the three pointers are still null here.
DeviceContext::~DeviceContext() {
  DropSelection(pen);
  DropSelection(brush);
  DropSelection(font);
}

void DeviceContext::MarkDrawn(PixelBox logical) {
  if (opClip) logical = Intersect(logical, *opClip);
  if (logical.empty()) return;
  PixelBox box{logical.left + originX, logical.top + originY, logical.right + originX,
               logical.bottom + originY};
  box = Intersect(box, clipBox);
  if (box.empty()) return;
  // The zeros of an empty box must not enter the minimum, or the first drawing at 50..60 would be
  // recorded as 0..60.
  if (drawn.empty()) {
    drawn = box;
  } else {
    drawn = PixelBox{std::min(drawn.left, box.left), std::min(drawn.top, box.top),
                     std::max(drawn.right, box.right), std::max(drawn.bottom, box.bottom)};
  }
}

const RealizedFont* DeviceContext::realizedFont() {
  return font ? font->Realize(logPixels) : nullptr;
}

DeviceContext* FindDC(HDC hdc) { return Find<DeviceContext>(hdc); }

// Scopes nest: each box is cut to the one outside it, and the destructor puts the outer one back.
// They must end in reverse order, because cairo_save and cairo_restore work as a stack. opClip
// points into this object, which therefore has to outlive the drawing it limits.
ScopedClip::ScopedClip(DeviceContext& dc, const PixelBox& logical)
    : dc_(dc), box_(dc.opClip ? Intersect(logical, *dc.opClip) : logical), previous_(dc.opClip) {
  cairo_save(dc_.cr.get());
  cairo_rectangle(dc_.cr.get(), box_.left, box_.top, box_.right - box_.left,
                  box_.bottom - box_.top);
  cairo_clip(dc_.cr.get());
  dc_.opClip = &box_;
}

ScopedClip::~ScopedClip() {
  dc_.opClip = previous_;
  cairo_restore(dc_.cr.get());
}

HDC CreateSurfaceDC(const SurfaceDCParams& params) {
  if (!params.surface || cairo_surface_status(params.surface) != CAIRO_STATUS_SUCCESS) return 0;
  try {
    auto dc = std::make_unique<DeviceContext>();
    dc->cr.reset(cairo_create(params.surface));
    // cairo_create reports failure through the status of the context it returns, not by a null
    // pointer.
    if (cairo_status(dc->cr.get()) != CAIRO_STATUS_SUCCESS) return 0;
    dc->originX = params.originX;
    dc->originY = params.originY;
    dc->horzRes = params.horzRes;
    dc->vertRes = params.vertRes;
    dc->logPixels = params.logPixels > 0 ? params.logPixels : 96;

    // The bound is a quarter of INT_MAX so that the doubled width, and the right edge computed
    // from it below, still fit in an int.
    cairo_rectangle_int_t whole{-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded};
    if (cairo_surface_get_type(params.surface) == CAIRO_SURFACE_TYPE_IMAGE) {
      whole = {0, 0, cairo_image_surface_get_width(params.surface),
               cairo_image_surface_get_height(params.surface)};
    }
    // A copy, because the region is cut to the surface next and the caller's own must not change.
    dc->clip.reset(params.clip ? cairo_region_copy(params.clip) : cairo_region_create());
    if (!params.clip) cairo_region_union_rectangle(dc->clip.get(), &whole);
    cairo_region_intersect_rectangle(dc->clip.get(), &whole);
    if (cairo_region_status(dc->clip.get()) != CAIRO_STATUS_SUCCESS) return 0;
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(dc->clip.get(), &extents);
    dc->clipBox =
        PixelBox{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};

    cairo_t* cr = dc->cr.get();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const int rects = cairo_region_num_rectangles(dc->clip.get());
    for (int i = 0; i < rects; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(dc->clip.get(), i, &r);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    // An empty path clips everything away; an unbounded surface without a
    // clip needs none.
    if (params.clip || whole.width != 2 * kUnbounded) cairo_clip(cr);
    // If the clip was skipped, its rectangles are still in the path and would become part of the
    // first shape drawn.
    cairo_new_path(cr);
    cairo_translate(cr, params.originX, params.originY);

    dc->pen = static_cast<Pen*>(StockObject(BLACK_PEN));
    dc->brush = static_cast<Brush*>(StockObject(WHITE_BRUSH));
    dc->font = static_cast<Font*>(StockObject(SYSTEM_FONT));
    // Each selection counted here is matched by a DropSelection in the destructor.
    AddSelection(dc->pen);
    AddSelection(dc->brush);
    AddSelection(dc->font);
    return AddObject(std::move(dc));
  } catch (...) {
    return 0;
  }
}

void DestroySurfaceDC(HDC hdc) {
  if (FindDC(hdc)) FreeObject(hdc);
}

// All four results are zero when there is no such DC or nothing has been drawn.
void DrawnBounds(HDC hdc, int& x, int& y, int& w, int& h) {
  x = y = w = h = 0;
  const DeviceContext* dc = FindDC(hdc);
  if (!dc || dc->drawn.empty()) return;
  x = dc->drawn.left;
  y = dc->drawn.top;
  w = dc->drawn.right - dc->drawn.left;
  h = dc->drawn.bottom - dc->drawn.top;
}

}  // namespace win::gdi

using win::gdi::DeviceContext;
using win::gdi::FindDC;

int GetDeviceCaps(HDC hdc, int nIndex) {
  const DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  const auto millimetres = [&](int pixels) {
    // An inch is 25.4 mm, so 640 pixels at 96 per inch are 169.33 and give 169. CreateSurfaceDC
    // replaces a resolution of zero or less with 96, which keeps the divisor positive.
    return static_cast<int>(std::lround(pixels * 25.4 / dc->logPixels));
  };
  switch (nIndex) {
    case HORZRES:
      return dc->horzRes;
    case VERTRES:
      return dc->vertRes;
    case HORZSIZE:
      return millimetres(dc->horzRes);
    case VERTSIZE:
      return millimetres(dc->vertRes);
    case LOGPIXELSX:
    case LOGPIXELSY:
      return dc->logPixels;
    case BITSPIXEL:
      return 24;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;  // more colours than a palette holds
    // RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT
    case RASTERCAPS:
      return 0x0001 | 0x0008 | 0x0080 | 0x0200 | 0x0800;
    case ASPECTX:
    case ASPECTY:
      return 100;
    default:
      return 0;
  }
}

// Returns the colour it replaces, so a caller can restore it later. The high byte is dropped on
// storing: 0x02FF0000 reads back as 0x00FF0000.
COLORREF SetTextColor(HDC hdc, COLORREF crColor) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF previous = dc->textColor;
  dc->textColor = win::gdi::PlainColor(crColor);
  return previous;
}

COLORREF GetTextColor(HDC hdc) {
  const DeviceContext* dc = FindDC(hdc);
  return dc ? dc->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF crColor) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF previous = dc->bkColor;
  dc->bkColor = win::gdi::PlainColor(crColor);
  return previous;
}

COLORREF GetBkColor(HDC hdc) {
  const DeviceContext* dc = FindDC(hdc);
  return dc ? dc->bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int iBkMode) {
  DeviceContext* dc = FindDC(hdc);
  // An unknown mode leaves the current one in place and returns 0, the same answer as for a
  // missing DC.
  if (!dc || (iBkMode != TRANSPARENT && iBkMode != OPAQUE)) return 0;
  const int previous = dc->bkMode;
  dc->bkMode = iBkMode;
  return previous;
}

int GetBkMode(HDC hdc) {
  const DeviceContext* dc = FindDC(hdc);
  return dc ? dc->bkMode : 0;
}
