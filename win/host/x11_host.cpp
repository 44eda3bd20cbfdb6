// The real screen: one X window covering the usable area of the screen,
// drawn from an image surface and feeding key, button, focus and close events
// to the window manager.
#include "win/host/x11_include.h"
// (first: it tames the X macros)
#include <cairo-xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win/host/cairo_surface.h"
#include "win/host/host.h"
#include "win/host/x11_icon.h"
#include "win/host/x11_keys.h"
#include "win/host/x11_resources.h"
#include "win/host/x11_workarea.h"
#include "win/kernel/cp1252.h"

namespace win::host {

namespace {

using x11::CursorHandle;
using x11::DisplayPtr;
using x11::PixmapHandle;
using x11::WindowHandle;
using x11::XDataPtr;

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | FocusChangeMask |
                            StructureNotifyMask;

// A window closed under us (xkill, a window manager's destroy) leaves requests
// in flight that name it; those errors must not end the program, which is
// about to get its Close event. Other errors go to Xlib's own handler.
XErrorHandler previousErrorHandler = nullptr;
int IgnoreVanishedWindowErrors(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

// Every atom the host uses, named in one round trip to the server.
enum AtomName : size_t {
  kWmProtocols,
  kWmDeleteWindow,
  kNetWmState,
  kNetWmStateMaximizedVert,
  kNetWmStateMaximizedHorz,
  kNetWmPid,
  kUtf8String,
  kNetWmName,
  kNetWmIconName,
  kNetWmIcon,
  kNetCurrentDesktop,
  kNetWorkarea,
  kAtomCount
};
constexpr const char* kAtomNames[kAtomCount] = {"WM_PROTOCOLS",
                                                "WM_DELETE_WINDOW",
                                                "_NET_WM_STATE",
                                                "_NET_WM_STATE_MAXIMIZED_VERT",
                                                "_NET_WM_STATE_MAXIMIZED_HORZ",
                                                "_NET_WM_PID",
                                                "UTF8_STRING",
                                                "_NET_WM_NAME",
                                                "_NET_WM_ICON_NAME",
                                                "_NET_WM_ICON",
                                                "_NET_CURRENT_DESKTOP",
                                                "_NET_WORKAREA"};
using Atoms = std::array<Atom, kAtomCount>;

Atoms InternAtoms(Display* display) {
  Atoms atoms{};
  if (!XInternAtoms(display, const_cast<char**>(kAtomNames), kAtomCount, False, atoms.data())) {
    atoms.fill(None);
  }
  return atoms;
}

std::vector<long> CardinalProperty(Display* display, Window window, Atom atom) {
  if (atom == None) return {};
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, 1024, False, XA_CARDINAL, &type, &format, &count,
                         &remaining, &data) != Success) {
    return {};
  }
  XDataPtr<unsigned char> owned(data);
  if (type != XA_CARDINAL || format != 32 || data == nullptr) return {};
  // Xlib hands 32-bit items out as longs.
  const long* items = reinterpret_cast<const long*>(data);
  return std::vector<long>(items, items + count);
}

// WM_NAME is Latin-1; the UTF-8 title goes to _NET_WM_NAME.
std::string Latin1Title(const std::string& utf8) {
  std::string text = win::kernel::Utf8ToCp1252(utf8);
  for (char& c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xA0) c = '?';
  }
  return text;
}

// The columns of a row of the image that are not white, as [left, right);
// left == width and right == 0 when the row is all white. Most rows of a
// first picture are: those are told by one comparison with a white row.
void DrawnColumns(const uint32_t* row, const std::vector<uint32_t>& whiteRow, int& left,
                  int& right) {
  const int width = static_cast<int>(whiteRow.size());
  left = width;
  right = 0;
  if (std::memcmp(row, whiteRow.data(), whiteRow.size() * sizeof(uint32_t)) == 0) return;
  const auto drawn = [](uint32_t pixel) { return (pixel & 0xFFFFFFu) != 0xFFFFFFu; };
  for (int x = 0; x < width; ++x) {
    if (drawn(row[x])) {
      left = x;
      break;
    }
  }
  for (int x = width - 1; x >= left; --x) {
    if (drawn(row[x])) {
      right = x + 1;
      break;
    }
  }
}

class X11Host final : public Host {
 public:
  X11Host(DisplayPtr display, ScreenArea area, const Atoms& atoms);
  ~X11Host() override = default;

  int width() const override { return area_.width; }
  int height() const override { return area_.height; }
  cairo_surface_t* surface() override { return image_.get(); }
  bool waitEvent(Event& event, int timeoutMs) override;
  bool pollEvent(Event& event) override;
  void present(int x, int y, int w, int h) override;
  void setTitle(const std::string& utf8Title) override;
  void setCursor(Cursor cursor) override;
  void mapMainWindow() override;

 private:
  Display* display() const { return display_.get(); }
  void setHints();
  // Whether present can hand the image's pixels to the server as they are.
  bool imageMatchesVisual(const Visual* visual, int depth) const;
  void putImage(Drawable target, int x, int y, int w, int h);
  // Maps the window once there is a complete picture to show: the program
  // waits for input, and the main window is shown or something (a message
  // box shown before it) was drawn.
  void mapWhenPictureIsComplete();
  // The first Expose after mapping: the server has shown the picture.
  void finishMapping();
  // Takes X events already received until one becomes a host event.
  bool nextQueued(Event& event);
  bool translate(XEvent& xevent, Event& event);
  bool isRepeatRelease(const XEvent& release);
  bool translateKey(XKeyEvent& key, Event& event);

  DisplayPtr display_;
  ScreenArea area_;
  Atoms atoms_;
  WindowHandle window_;
  CursorHandle cursors_[3];
  SurfacePtr image_;
  // How present reaches the window: straight from the image's memory, or
  // through cairo where the visual wants the pixels converted.
  x11::GcPtr gc_;
  x11::BorrowedImagePtr ximage_;  // describes image_'s pixels
  SurfacePtr windowSurface_;      // the converting path only
  PixmapHandle firstPicture_;     // the window's background until it is shown
  bool mapWanted_ = false;        // the main window was shown
  bool drawnUnmapped_ = false;    // something was presented before mapping
  bool mapRequested_ = false;
  bool shown_ = false;             // the first Expose has come
  bool backgroundShowed_ = false;  // until the last Expose of that first batch
  int pendingLeft_ = 0, pendingTop_ = 0, pendingRight_ = 0, pendingBottom_ = 0;
  bool focused_ = false;
};

X11Host::X11Host(DisplayPtr display, ScreenArea area, const Atoms& atoms)
    : display_(std::move(display)), area_(area), atoms_(atoms) {
  Display* d = display_.get();
  int screen = DefaultScreen(d);
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // never cleared by the server: Expose repaints
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kEventMask;
  window_ = WindowHandle(
      d,
      XCreateWindow(d, RootWindow(d, screen), area_.x, area_.y, static_cast<unsigned>(area_.width),
                    static_cast<unsigned>(area_.height), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWBackPixmap | CWBitGravity | CWEventMask, &attributes));
  setHints();
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(d, True, &detectable);
  image_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, area_.width, area_.height));
  // White where nothing has been drawn yet, like the window's first picture.
  {
    ContextPtr cr(cairo_create(image_.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(image_.get());
  Visual* visual = DefaultVisual(d, screen);
  const int depth = DefaultDepth(d, screen);
  if (imageMatchesVisual(visual, depth)) {
    ximage_.reset(XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(cairo_image_surface_get_data(image_.get())),
                               static_cast<unsigned>(area_.width),
                               static_cast<unsigned>(area_.height), 32,
                               cairo_image_surface_get_stride(image_.get())));
  }
  if (ximage_ != nullptr) {
    gc_ = x11::GcPtr(XCreateGC(d, window_.get(), 0, nullptr), x11::GcFreer{d});
  } else {
    windowSurface_.reset(
        cairo_xlib_surface_create(d, window_.get(), visual, area_.width, area_.height));
  }
}

// The image surface holds 32-bit pixels, 0x00RRGGBB in the machine's byte
// order; a 24-bit TrueColor visual with those masks takes them unchanged.
bool X11Host::imageMatchesVisual(const Visual* visual, int depth) const {
  const bool littleEndian = std::endian::native == std::endian::little;
  return depth == 24 && visual->c_class == TrueColor && visual->red_mask == 0xFF0000 &&
         visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
         ImageByteOrder(display()) == (littleEndian ? LSBFirst : MSBFirst);
}

void X11Host::putImage(Drawable target, int x, int y, int w, int h) {
  XPutImage(display(), target, gc_.get(), ximage_.get(), x, y, x, y, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
}

void X11Host::setHints() {
  Display* d = display();
  Window w = window_.get();
  XSetWMProtocols(d, w, &atoms_[kWmDeleteWindow], 1);

  XSizeHints size{};
  size.flags = PPosition | PSize;
  size.x = area_.x;
  size.y = area_.y;
  size.width = area_.width;
  size.height = area_.height;
  XSetWMNormalHints(d, w, &size);

  XWMHints wm{};
  wm.flags = InputHint | StateHint;
  wm.input = True;
  wm.initial_state = NormalState;
  XSetWMHints(d, w, &wm);

  char resName[] = "tessary";
  char resClass[] = "Tessary";
  XClassHint classHint{resName, resClass};
  XSetClassHint(d, w, &classHint);

  Atom maximized[2] = {atoms_[kNetWmStateMaximizedVert], atoms_[kNetWmStateMaximizedHorz]};
  XChangeProperty(d, w, atoms_[kNetWmState], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(maximized), 2);
  long pid = static_cast<long>(getpid());
  XChangeProperty(d, w, atoms_[kNetWmPid], XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);

  // The task bar's picture of the window; WM_CLASS above groups its windows
  // with the desktop entry's.
  std::vector<long> icon = WindowIconProperty();
  XChangeProperty(d, w, atoms_[kNetWmIcon], XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

void X11Host::mapMainWindow() { mapWanted_ = true; }

void X11Host::mapWhenPictureIsComplete() {
  if (mapRequested_ || !window_ || !(mapWanted_ || drawnUnmapped_)) return;
  Display* d = display();
  Window w = window_.get();
  if (ximage_ != nullptr) {
    // The picture goes to the server as the window's background, so that
    // the map itself shows it whole. Only what differs from white is sent.
    const int screen = DefaultScreen(d);
    firstPicture_ = PixmapHandle(d, XCreatePixmap(d, w, static_cast<unsigned>(area_.width),
                                                  static_cast<unsigned>(area_.height),
                                                  static_cast<unsigned>(DefaultDepth(d, screen))));
    XSetForeground(d, gc_.get(), WhitePixel(d, screen));
    XFillRectangle(d, firstPicture_.get(), gc_.get(), 0, 0, static_cast<unsigned>(area_.width),
                   static_cast<unsigned>(area_.height));
    cairo_surface_flush(image_.get());
    const unsigned char* data = cairo_image_surface_get_data(image_.get());
    const int stride = cairo_image_surface_get_stride(image_.get());
    // Bands of rows with something drawn, each sent as its drawn columns.
    const std::vector<uint32_t> whiteRow(static_cast<size_t>(area_.width), 0xFFFFFFFFu);
    int bandTop = -1, bandLeft = area_.width, bandRight = 0;
    for (int y = 0; y <= area_.height; ++y) {
      int left = area_.width, right = 0;
      if (y < area_.height) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        DrawnColumns(row, whiteRow, left, right);
      }
      if (right > left) {
        if (bandTop < 0) bandTop = y;
        bandLeft = std::min(bandLeft, left);
        bandRight = std::max(bandRight, right);
      } else if (bandTop >= 0) {
        putImage(firstPicture_.get(), bandLeft, bandTop, bandRight - bandLeft, y - bandTop);
        bandTop = -1;
        bandLeft = area_.width;
        bandRight = 0;
      }
    }
    XSetWindowBackgroundPixmap(d, w, firstPicture_.get());
  }
  XMapRaised(d, w);
  XFlush(d);
  mapRequested_ = true;
}

void X11Host::finishMapping() {
  shown_ = true;
  if (firstPicture_) {
    // From now on Expose repaints, as before the window was shown.
    XSetWindowBackgroundPixmap(display(), window_.get(), None);
    firstPicture_.reset();
    if (pendingRight_ > pendingLeft_ && pendingBottom_ > pendingTop_) {
      present(pendingLeft_, pendingTop_, pendingRight_ - pendingLeft_,
              pendingBottom_ - pendingTop_);
    }
    XFlush(display());
  }
  // The picture is on the screen: now is the time for work that must not
  // delay it.
  firstPictureShown();
}

void X11Host::setTitle(const std::string& utf8Title) {
  if (!window_) return;
  Display* d = display();
  std::string latin1 = Latin1Title(utf8Title);
  XStoreName(d, window_.get(), latin1.c_str());
  XSetIconName(d, window_.get(), latin1.c_str());
  const Atom utf8String = atoms_[kUtf8String];
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8Title.data());
  int length = static_cast<int>(utf8Title.size());
  XChangeProperty(d, window_.get(), atoms_[kNetWmName], utf8String, 8, PropModeReplace, bytes,
                  length);
  XChangeProperty(d, window_.get(), atoms_[kNetWmIconName], utf8String, 8, PropModeReplace, bytes,
                  length);
  XFlush(d);
}

void X11Host::setCursor(Cursor cursor) {
  if (!window_) return;
  static constexpr unsigned int kShapes[] = {XC_left_ptr, XC_watch, XC_xterm};
  auto index = static_cast<size_t>(cursor);
  if (index >= std::size(kShapes)) return;
  if (!cursors_[index]) {
    cursors_[index] = CursorHandle(display(), XCreateFontCursor(display(), kShapes[index]));
  }
  XDefineCursor(display(), window_.get(), cursors_[index].get());
  XFlush(display());
}

void X11Host::present(int x, int y, int w, int h) {
  if (!window_) return;
  int left = std::max(x, 0), top = std::max(y, 0);
  int right = std::min(x + w, area_.width), bottom = std::min(y + h, area_.height);
  if (right <= left || bottom <= top) return;
  if (!shown_) {
    // Not on the screen yet: the picture goes with the map, and what
    // changes after the map is asked for goes once the window shows.
    drawnUnmapped_ = true;
    if (mapRequested_) {
      const bool none = pendingRight_ <= pendingLeft_;
      pendingLeft_ = none ? left : std::min(pendingLeft_, left);
      pendingTop_ = none ? top : std::min(pendingTop_, top);
      pendingRight_ = std::max(pendingRight_, right);
      pendingBottom_ = std::max(pendingBottom_, bottom);
    }
    return;
  }
  cairo_surface_flush(image_.get());
  if (ximage_ != nullptr) {
    putImage(window_.get(), left, top, right - left, bottom - top);
  } else if (windowSurface_) {
    ContextPtr cr(cairo_create(windowSurface_.get()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), image_.get(), 0, 0);
    cairo_rectangle(cr.get(), left, top, right - left, bottom - top);
    cairo_fill(cr.get());
    cairo_surface_flush(windowSurface_.get());
  }
  XFlush(display());
}

bool X11Host::isRepeatRelease(const XEvent& release) {
  // Without detectable auto-repeat the server sends a release right before
  // each repeated press, with the same time stamp.
  if (XEventsQueued(display(), QueuedAfterReading) == 0) return false;
  XEvent next;
  XPeekEvent(display(), &next);
  return next.type == KeyPress && next.xkey.keycode == release.xkey.keycode &&
         next.xkey.time == release.xkey.time;
}

bool X11Host::translateKey(XKeyEvent& key, Event& event) {
  bool press = key.type == KeyPress;
  char text[16];
  KeySym keysym = NoSymbol;
  int length = XLookupString(&key, text, sizeof text, &keysym, nullptr);
  KeySym unshifted = XLookupKeysym(&key, 0);
  event.kind = press ? EventKind::KeyDown : EventKind::KeyUp;
  event.vk = VirtualKeyOfKey(unshifted, keysym);
  event.modifiers = ModifiersOfKey(key.state, unshifted, press);
  event.ch = press ? CharOfKey(keysym, std::string_view(text, length > 0 ? length : 0),
                               (key.state & ControlMask) != 0)
                   : 0;
  event.x = key.x;
  event.y = key.y;
  // Keys Windows has no name for and that type nothing (dead keys, level
  // shifts) are not passed on.
  return event.vk != 0 || event.ch != 0;
}

bool X11Host::translate(XEvent& xevent, Event& event) {
  event = Event{};
  switch (xevent.type) {
    case Expose:
      if (!shown_) {
        finishMapping();
        backgroundShowed_ = ximage_ != nullptr;
      }
      // The exposures of the map itself were painted from the background.
      if (backgroundShowed_) {
        backgroundShowed_ = xevent.xexpose.count > 0;
        return false;
      }
      present(xevent.xexpose.x, xevent.xexpose.y, xevent.xexpose.width, xevent.xexpose.height);
      return false;
    case KeyPress:
      return translateKey(xevent.xkey, event);
    case KeyRelease:
      if (isRepeatRelease(xevent)) return false;
      return translateKey(xevent.xkey, event);
    case ButtonPress:
    case ButtonRelease:
      if (xevent.xbutton.button != Button1 && xevent.xbutton.button != Button3) return false;
      event.kind = xevent.type == ButtonPress ? EventKind::ButtonDown : EventKind::ButtonUp;
      event.button = xevent.xbutton.button == Button1 ? 1 : 3;
      event.x = xevent.xbutton.x;
      event.y = xevent.xbutton.y;
      event.modifiers = ModifiersOfState(xevent.xbutton.state);
      return true;
    case MotionNotify:
      // Only the latest of a run of motions matters.
      while (XEventsQueued(display(), QueuedAlready) > 0) {
        XEvent next;
        XPeekEvent(display(), &next);
        if (next.type != MotionNotify) break;
        XNextEvent(display(), &xevent);
      }
      event.kind = EventKind::Motion;
      event.x = xevent.xmotion.x;
      event.y = xevent.xmotion.y;
      event.modifiers = ModifiersOfState(xevent.xmotion.state);
      return true;
    case x11::kXFocusIn:
    case x11::kXFocusOut: {
      const XFocusChangeEvent& focus = xevent.xfocus;
      if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return false;
      if (focus.detail == NotifyInferior) return false;
      bool in = xevent.type == x11::kXFocusIn;
      if (in == focused_) return false;
      focused_ = in;
      event.kind = in ? EventKind::FocusIn : EventKind::FocusOut;
      return true;
    }
    case ClientMessage:
      if (xevent.xclient.message_type == atoms_[kWmProtocols] && xevent.xclient.format == 32 &&
          static_cast<Atom>(xevent.xclient.data.l[0]) == atoms_[kWmDeleteWindow]) {
        event.kind = EventKind::Close;
        return true;
      }
      return false;
    case DestroyNotify:
      if (xevent.xdestroywindow.window != window_.get()) return false;
      // Destroyed from outside: nothing is left to draw on; ask the program
      // to end as if the window manager had closed it.
      windowSurface_.reset();
      window_.forget();
      event.kind = EventKind::Close;
      return true;
    case MappingNotify:
      XRefreshKeyboardMapping(&xevent.xmapping);
      return false;
    default:
      return false;
  }
}

bool X11Host::nextQueued(Event& event) {
  while (XPending(display()) > 0) {
    XEvent xevent;
    XNextEvent(display(), &xevent);
    if (translate(xevent, event)) return true;
  }
  return false;
}

bool X11Host::pollEvent(Event& event) { return nextQueued(event); }

bool X11Host::waitEvent(Event& event, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (nextQueued(event)) return true;
    // The program waits for input: what it has drawn is its whole picture.
    mapWhenPictureIsComplete();
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      wait = static_cast<int>(left.count());
    }
    pollfd fd{ConnectionNumber(display()), POLLIN, 0};
    if (poll(&fd, 1, wait) < 0 && errno != EINTR) return false;
  }
}

}  // namespace

std::unique_ptr<Host> MakeX11Host(std::string& reason) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    reason = "No X display: DISPLAY is not set.";
    return nullptr;
  }
  DisplayPtr display(XOpenDisplay(name));
  if (!display) {
    reason = std::string("Cannot open the X display \"") + name + "\".";
    return nullptr;
  }
  if (previousErrorHandler == nullptr) {
    previousErrorHandler = XSetErrorHandler(IgnoreVanishedWindowErrors);
  }
  Display* d = display.get();
  int screen = DefaultScreen(d);
  Window root = RootWindow(d, screen);
  const Atoms atoms = InternAtoms(d);
  std::vector<long> desktop = CardinalProperty(d, root, atoms[kNetCurrentDesktop]);
  ScreenArea area = ChooseWorkArea(CardinalProperty(d, root, atoms[kNetWorkarea]),
                                   desktop.empty() ? 0 : desktop[0], DisplayWidth(d, screen),
                                   DisplayHeight(d, screen));
  return std::make_unique<X11Host>(std::move(display), area, atoms);
}

}  // namespace win::host
