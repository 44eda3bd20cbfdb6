// Owning handles for the cairo objects a host keeps.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace win::host {

struct SurfaceDestroyer {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;

struct ContextDestroyer {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroyer>;

// Writes the surface as a PNG file; false when it could not be written.
bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path);

}  // namespace win::host
