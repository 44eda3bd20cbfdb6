// The window manager's own tables: classes, windows, the message queues and
// the input, focus and caret state. Only the window manager's files include
// this; the rest of the layer goes through wm.h and wm_layer.h.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/host/host.h"
#include "win/wm/core/menu_bar.h"
#include "win/wm/core/region.h"
#include "win/wm/trace.h"
#include "win/wm/wm.h"

namespace win::wm {

struct WindowClass {
  WNDCLASS wc{};  // lpszClassName and lpszMenuName point into the strings below
  std::string name;
  std::string menuName;  // a copy when the menu is named, not numbered
};

struct Window {
  HWND handle = 0;
  const WindowClass* cls = nullptr;
  WNDPROCFN proc = nullptr;
  LONG style = 0;
  DWORD exStyle = 0;
  HWND parent = 0;             // the parent of a child window
  HWND owner = 0;              // the owner of a top-level window
  std::vector<HWND> children;  // top of the z-order first
  RECT rect{};                 // in the parent's client coordinates; screen for a top-level window
  UINT id = 0;
  HMENU menu = 0;
  HINSTANCE instance = 0;
  std::string text;
  std::vector<uint8_t> extra;
  Region update;  // client coordinates
  bool erase = false;
  bool frameDirty = false;
  bool maximized = false;
  bool destroying = false;
};

struct OpenDC {
  HWND hwnd = 0;
  bool paint = false;
};

struct CaretState {
  HWND owner = 0;
  int width = 0, height = 0;
  int x = 0, y = 0;  // kept after destruction: GetCaretPos reads the last one
  int hideLevel = 1;
  bool phaseOn = true;
  std::chrono::steady_clock::time_point nextToggle{};
  bool drawn = false;
  Region drawnRegion;  // screen pixels inverted while drawn
  RECT drawnBox{};     // the caret's box when it was drawn, screen coordinates
  int suppress = 0;    // paints and layout changes in progress
};

struct KeyboardState {
  uint8_t keys[256] = {};  // bit 0x80 down, 0x01 toggled, 0x40 pressed by its own event
  bool altAlone = false;   // Alt went down and nothing else since
};

struct MouseState {
  POINT pos{};
  HWND lastClickWindow = 0;
  int lastClickButton = 0;
  POINT lastClickPos{};
  DWORD lastClickTime = 0;
};

struct State {
  std::vector<std::unique_ptr<WindowClass>> classes;
  bool builtinsRegistered = false;
  std::map<HWND, std::unique_ptr<Window>> windows;
  unsigned nextHandle = 1;
  std::vector<HWND> topLevel;  // top of the z-order first
  HWND mainWindow = 0;

  HWND focus = 0, active = 0, capture = 0;
  bool appActive = true;
  HWND focusBeforeDeactivation = 0, activeBeforeDeactivation = 0;

  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quit = false;
  int quitCode = 0;

  std::map<HDC, OpenDC> dcs;
  Region damage;  // screen pixels drawn but not yet presented

  CaretState caret;
  KeyboardState keyboard;
  MouseState mouse;
  HCURSOR cursor = 0;
  std::vector<HBRUSH> sysColorBrushes;
  MenuBarHooks menuBar;
  void (*registerBuiltinClasses)() = nullptr;

  TraceLevel traceLevel = TraceLevel::Off;
  int traceDepth = 0;  // traced handlers running now
};

State& Wm();
Window* FindWin(HWND hwnd);
host::Host* TheHost();

void EnsureBuiltinClasses();
const WindowClass* FindClass(LPCSTR name);

// ---- tree and geometry ----
bool IsChildStyle(LONG style);
HWND TopLevelOf(HWND hwnd);
// hwnd is ancestor or hwnd itself.
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd);
bool IsReallyVisible(HWND hwnd);
// Enabled, with every ancestor enabled: the window may take input.
bool TakesInput(HWND hwnd);
bool HasMenuBar(const Window& w);
RECT WindowRectScreen(const Window& w);
RECT ClientRectScreen(const Window& w);
POINT ClientOriginScreen(const Window& w);
// The siblings list the window lives in (the parent's children or the top-level list).
std::vector<HWND>& SiblingList(const Window& w);

// Screen pixels the window may draw on: its area (client or whole) within
// its ancestors' client areas, less visible children, siblings above it and
// top-level windows above its own.
Region VisibleRegion(HWND hwnd, bool clientOnly);
// Screen pixels the window and its children cover now.
Region CoveredRegion(HWND hwnd);
// Invalidates, with erasing, every visible window's share of a screen region.
void ExposeScreenRegion(const Region& screen);
// Invalidates the whole window, frame included, and its visible descendants.
void InvalidateTree(HWND hwnd);
void SetFrameDirty(HWND hwnd);

// ---- z-order and activation ----
void RaiseTopLevel(HWND hwnd);
void ActivateWindow(HWND hwnd, int how);
// Activates another window when hwnd, about to disappear, is the active one.
void ActivateNextAfter(HWND hwnd);
HBRUSH SysColorBrush(int index);

// ---- caret ----
// Keeps the caret's pixels off the screen while paints and layout changes run.
class CaretSuppressor {
 public:
  CaretSuppressor();
  ~CaretSuppressor();
  CaretSuppressor(const CaretSuppressor&) = delete;
  CaretSuppressor& operator=(const CaretSuppressor&) = delete;
};
void SyncCaret();
void TickCaret();
int CaretTimeoutMs();
void DestroyCaretOf(HWND hwnd);  // when the owner is hwnd or inside it

// ---- drawing ----
HDC MakeScreenDC(int originX, int originY, const Region* clip);
void AddDamage(HDC hdc);
// Closes a DC from GetDC/GetWindowDC (paint false) or BeginPaint (paint true).
bool CloseWindowDC(HDC hdc, bool paint);
void PresentDamage();

// ---- messages ----
void HandleHostEvent(const host::Event& event);
// Takes the mouse position and button and shift states from an event that
// a modal loop of the window manager consumes itself.
void NoteInputState(const host::Event& event);
// Whether Alt went down and up with nothing between; asking clears it.
bool TakeAltAlone();
void PurgeMessagesOf(HWND hwnd);
bool NextPaintMessage(HWND filter, MSG* msg);
// With the trace on: SendMessage and DispatchMessage (kind "send" or
// "dispatch") with their line, and the line of a post.
LRESULT TracedCall(const char* kind, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void TracePost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PumpPaints();

// ---- the frame, in frame/ ----
void PaintFrame(HWND hwnd, HDC hdc);
int HitTestFrame(HWND hwnd, POINT screen);

// A window title as the host shows it.
std::string TitleToUtf8(const std::string& text);

// Moves a window with the mouse until the left button goes up.
void DragWindow(HWND hwnd, POINT start);

}  // namespace win::wm
