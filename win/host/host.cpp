// The one current host, replaced by each installation.
#include "win/host/host.h"

#include "win/host/cairo_surface.h"

namespace win::host {

namespace {

// Built on first use and empty until a host is installed, so CurrentHost returns null before that.
std::unique_ptr<Host>& Current() {
  static std::unique_ptr<Host> current;
  return current;
}

}  // namespace

// Destroys the previous host, so pointers to it or its surface become invalid.
void InstallHost(std::unique_ptr<Host> host) { Current() = std::move(host); }

Host* CurrentHost() { return Current().get(); }

bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path) {
  if (surface == nullptr) return false;
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace win::host
