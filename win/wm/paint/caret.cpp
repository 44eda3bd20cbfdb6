// The system caret: one per program, drawn by inverting its rectangle on
// the screen within the owner's visible client area, blinking when the host
// wants it to.
#include <chrono>

#include "win/gdi/gdi.h"
#include "win/gdi/surface_dc.h"
#include "win/wm/core/wm_state.h"

namespace {

using Clock = std::chrono::steady_clock;
using win::wm::CaretState;
using win::wm::FindWin;
using win::wm::Region;

CaretState& Caret() { return win::wm::Wm().caret; }

bool Blinks() {
  win::host::Host* host = win::wm::TheHost();
  return host && host->blinks();
}

void RestartBlink() {
  CaretState& c = Caret();
  c.phaseOn = true;
  c.nextToggle = Clock::now() + std::chrono::milliseconds(GetCaretBlinkTime());
}

bool Showable() {
  const CaretState& c = Caret();
  return c.owner && FindWin(c.owner) && c.hideLevel == 0 && c.suppress == 0 &&
         win::wm::Wm().appActive && win::wm::IsReallyVisible(c.owner);
}

// Without blinking the caret stays on, which keeps headless pictures stable.
bool WantDrawn() { return Showable() && (Caret().phaseOn || !Blinks()); }

RECT ScreenBox() {
  const CaretState& c = Caret();
  POINT origin = win::wm::ClientOriginScreen(*FindWin(c.owner));
  RECT box;
  box.left = static_cast<int16_t>(origin.x + c.x);
  box.top = static_cast<int16_t>(origin.y + c.y);
  box.right = static_cast<int16_t>(box.left + c.width);
  box.bottom = static_cast<int16_t>(box.top + c.height);
  return box;
}

// Inverts the box within the region; doing it twice restores the pixels.
void InvertWithin(const RECT& box, const Region& region) {
  if (region.empty()) return;
  HDC hdc = win::wm::MakeScreenDC(0, 0, &region);
  if (!hdc) return;
  InvertRect(hdc, &box);
  win::wm::AddDamage(hdc);
  win::gdi::DestroySurfaceDC(hdc);
}

void Erase() {
  CaretState& c = Caret();
  if (!c.drawn) return;
  InvertWithin(c.drawnBox, c.drawnRegion);
  c.drawn = false;
  c.drawnRegion.clear();
}

void Draw() {
  CaretState& c = Caret();
  c.drawnBox = ScreenBox();
  Region region = win::wm::VisibleRegion(c.owner, true);
  region.intersect(Region(c.drawnBox.left, c.drawnBox.top, c.width, c.height));
  InvertWithin(c.drawnBox, region);
  c.drawn = true;
  c.drawnRegion = region;
}

}  // namespace

namespace win::wm {

void SyncCaret() {
  bool want = WantDrawn();
  CaretState& c = Caret();
  if (c.drawn && !want) Erase();
  if (!c.drawn && want) Draw();
}

void TickCaret() {
  CaretState& c = Caret();
  if (!Showable() || !Blinks()) return;
  auto now = Clock::now();
  if (now < c.nextToggle) return;
  c.phaseOn = !c.phaseOn;
  c.nextToggle = now + std::chrono::milliseconds(GetCaretBlinkTime());
  SyncCaret();
}

int CaretTimeoutMs() {
  if (!Showable() || !Blinks()) return -1;
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(Caret().nextToggle - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

void DestroyCaretOf(HWND hwnd) {
  if (Caret().owner && IsSelfOrDescendant(hwnd, Caret().owner)) DestroyCaret();
}

CaretSuppressor::CaretSuppressor() {
  ++Caret().suppress;
  SyncCaret();
}

CaretSuppressor::~CaretSuppressor() {
  --Caret().suppress;
  SyncCaret();
}

}  // namespace win::wm

void CreateCaret(HWND hWnd, HANDLE, int nWidth, int nHeight) {
  if (!FindWin(hWnd)) return;
  DestroyCaret();
  CaretState& c = Caret();
  c.owner = hWnd;
  c.width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
  c.height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
  c.hideLevel = 1;
  c.phaseOn = true;
}

void DestroyCaret() {
  CaretState& c = Caret();
  if (!c.owner) return;
  Erase();
  c.owner = 0;
  c.hideLevel = 1;
}

void SetCaretPos(int x, int y) {
  CaretState& c = Caret();
  if (!c.owner) {
    c.x = x;
    c.y = y;
    return;
  }
  // Off at the old place, on at the new one, blinking afresh from "on".
  Erase();
  c.x = x;
  c.y = y;
  RestartBlink();
  win::wm::SyncCaret();
}

void GetCaretPos(LPPOINT lpPoint) {
  if (!lpPoint) return;
  const CaretState& c = Caret();
  lpPoint->x = static_cast<int16_t>(c.x);
  lpPoint->y = static_cast<int16_t>(c.y);
}

// Showing and hiding are counted: a caret starts hidden, and each HideCaret
// needs its own ShowCaret. Only the owner (or 0, meaning the owner) counts.
void ShowCaret(HWND hWnd) {
  CaretState& c = Caret();
  if (!c.owner || (hWnd && hWnd != c.owner) || c.hideLevel == 0) return;
  if (--c.hideLevel == 0) RestartBlink();
  win::wm::SyncCaret();
}

void HideCaret(HWND hWnd) {
  CaretState& c = Caret();
  if (!c.owner || (hWnd && hWnd != c.owner)) return;
  ++c.hideLevel;
  win::wm::SyncCaret();
}

UINT GetCaretBlinkTime() { return 530; }
