// Display contexts of windows, and the damage they leave for the host to show.
#include "win/gdi/surface_dc.h"
#include "win/wm/core/wm_state.h"

namespace win::wm {

HDC MakeScreenDC(int originX, int originY, const Region* clip) {
  host::Host* host = TheHost();
  if (!host) return 0;
  gdi::SurfaceDCParams params;
  params.surface = host->surface();
  params.originX = originX;
  params.originY = originY;
  params.clip = clip ? clip->get() : nullptr;
  params.horzRes = host->width();
  params.vertRes = host->height();
  params.logPixels = host->dpi();
  return gdi::CreateSurfaceDC(params);
}

void AddDamage(HDC hdc) {
  int x = 0, y = 0, w = 0, h = 0;
  gdi::DrawnBounds(hdc, x, y, w, h);
  if (w > 0 && h > 0) Wm().damage.unite(Region(x, y, w, h));
}

void PresentDamage() {
  State& wm = Wm();
  if (wm.damage.empty()) return;
  Region damage = std::move(wm.damage);
  wm.damage = Region();
  host::Host* host = TheHost();
  if (!host) return;
  // A handful of rectangles goes as it is; many go as their bounding box.
  if (damage.count() > 16) {
    cairo_rectangle_int_t box = damage.extents();
    host->present(box.x, box.y, box.width, box.height);
    return;
  }
  for (int i = 0; i < damage.count(); ++i) {
    cairo_rectangle_int_t box = damage.rect(i);
    host->present(box.x, box.y, box.width, box.height);
  }
}

namespace {

HDC OpenWindowDC(HWND hwnd, bool client) {
  if (!hwnd) {
    HDC hdc = MakeScreenDC(0, 0, nullptr);
    if (hdc) Wm().dcs[hdc] = OpenDC{0, false};
    return hdc;
  }
  Window* w = FindWin(hwnd);
  if (!w) return 0;
  Region clip = VisibleRegion(hwnd, client);
  RECT origin = client ? ClientRectScreen(*w) : WindowRectScreen(*w);
  HDC hdc = MakeScreenDC(origin.left, origin.top, &clip);
  if (hdc) Wm().dcs[hdc] = OpenDC{hwnd, false};
  return hdc;
}

}  // namespace

// Closes a DC the window manager opened, noting what it drew.
bool CloseWindowDC(HDC hdc, bool paint) {
  auto& dcs = Wm().dcs;
  auto found = dcs.find(hdc);
  if (found == dcs.end() || found->second.paint != paint) return false;
  dcs.erase(found);
  AddDamage(hdc);
  gdi::DestroySurfaceDC(hdc);
  return true;
}

}  // namespace win::wm

HDC GetDC(HWND hWnd) { return win::wm::OpenWindowDC(hWnd, true); }

HDC GetWindowDC(HWND hWnd) { return win::wm::OpenWindowDC(hWnd, false); }

int ReleaseDC(HWND, HDC hDC) { return win::wm::CloseWindowDC(hDC, false) ? 1 : 0; }
