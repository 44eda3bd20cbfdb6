// The seam between the window manager and where pixels and input come from.
// wm/ and gdi/ draw on the host's screen surface and read HostEvents; they
// never see X11 or the test driver behind it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace win::host {

enum class EventKind : uint8_t {
  KeyDown,     // vk, ch, modifiers
  KeyUp,       // vk, modifiers
  ButtonDown,  // x, y, button, modifiers
  ButtonUp,
  Motion,    // x, y
  FocusIn,   // this program became the active application
  FocusOut,  // another application became active
  Close,     // the window manager's close button
};

enum Modifier : uint8_t { kShift = 1, kControl = 2, kAlt = 4 };

struct Event {
  EventKind kind = EventKind::KeyDown;
  uint16_t vk = 0;  // Windows virtual-key code
  uint8_t ch = 0;   // Windows-1252 character the key gives, 0 if none
  uint8_t modifiers = 0;
  int x = 0, y = 0;  // screen (surface) coordinates
  int button = 1;    // 1 left, 3 right
};

enum class Cursor : uint8_t { Arrow, Wait, IBeam };

class Host {
 public:
  virtual ~Host() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual int dpi() const { return 96; }
  // The whole screen as one image surface (CAIRO_FORMAT_RGB24), owned by
  // the host for its lifetime.
  virtual cairo_surface_t* surface() = 0;
  // Waits for the next input event. timeoutMs < 0 waits without limit.
  // Returns false when the time ran out with no event; a host may also
  // return false early, with no event, to make the caller look at its
  // queues again (the headless host does after running test code).
  virtual bool waitEvent(Event& event, int timeoutMs) = 0;
  // Takes a non-blocking look: true and the event if one is waiting.
  virtual bool pollEvent(Event& event) = 0;
  // Shows what was drawn into the surface within the rectangle.
  virtual void present(int x, int y, int w, int h) = 0;
  virtual void setTitle(const std::string& utf8Title) = 0;
  virtual void setCursor(Cursor cursor) = 0;
  // The main window appears (maximized to the screen).
  virtual void mapMainWindow() = 0;
  // Whether the caret should blink (false keeps headless pictures stable).
  virtual bool blinks() const { return true; }

  // What to do once the main window's first picture is on the screen
  // (start-up hands it in; a host without such a moment never calls it).
  void setFirstPictureShown(void (*shown)()) { firstPictureShown_ = shown; }

 protected:
  void firstPictureShown() {
    if (firstPictureShown_) firstPictureShown_();
  }

 private:
  void (*firstPictureShown_)() = nullptr;
};

// The window manager's current host. Installing a new one replaces the old.
void InstallHost(std::unique_ptr<Host> host);
Host* CurrentHost();

std::unique_ptr<Host> MakeX11Host(std::string& reason);

}  // namespace win::host
