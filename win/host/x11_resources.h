// Owning handles for the X11 objects the x11 host keeps.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "win/host/x11_include.h"

namespace win::host::x11 {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A server-side resource, freed through the display it was made on.
template <int (*Free)(Display*, XID)>
class Resource {
 public:
  Resource() = default;
  Resource(Display* display, XID id) : display_(display), id_(id) {}
  ~Resource() { reset(); }
  Resource(Resource&& other) noexcept
      : display_(other.display_), id_(std::exchange(other.id_, 0)) {}
  Resource& operator=(Resource&& other) noexcept {
    if (this != &other) {
      reset();
      display_ = other.display_;
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  XID get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_ != 0) Free(display_, id_);
    id_ = 0;
  }
  // Forgets a resource the server has already destroyed.
  void forget() { id_ = 0; }

 private:
  Display* display_ = nullptr;
  XID id_ = 0;
};

using WindowHandle = Resource<XDestroyWindow>;
using CursorHandle = Resource<XFreeCursor>;
using PixmapHandle = Resource<XFreePixmap>;

// A graphics context, freed through the display it was made on.
struct GcFreer {
  Display* display = nullptr;
  void operator()(GC gc) const {
    if (gc != nullptr) XFreeGC(display, gc);
  }
};
using GcPtr = std::unique_ptr<std::remove_pointer_t<GC>, GcFreer>;

// An image that describes pixels owned elsewhere (an image surface's):
// destroying it leaves them alone.
struct BorrowedImageDestroyer {
  void operator()(XImage* image) const {
    if (image == nullptr) return;
    image->data = nullptr;
    XDestroyImage(image);
  }
};
using BorrowedImagePtr = std::unique_ptr<XImage, BorrowedImageDestroyer>;

// Memory that Xlib hands out (property data), released with XFree.
struct XFreeDeleter {
  void operator()(void* data) const {
    if (data != nullptr) XFree(data);
  }
};
template <typename T>
using XDataPtr = std::unique_ptr<T, XFreeDeleter>;

}  // namespace win::host::x11
