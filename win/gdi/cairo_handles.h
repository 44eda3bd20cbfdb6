// Owning handles for the cairo and fontconfig objects GDI keeps.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace win::gdi {

// The destroy function is a template argument, so the deleter holds no data and a handle needs no
// more room than a raw pointer on the usual standard libraries. Each handle owns one reference and
// gives it back when reset or destroyed; to share an object, take another cairo or fontconfig
// reference first.
template <auto Destroy>
struct CallDestroy {
  template <typename T>
  void operator()(T* object) const {
    if (object) Destroy(object);
  }
};

using CairoPtr = std::unique_ptr<cairo_t, CallDestroy<cairo_destroy>>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CallDestroy<cairo_surface_destroy>>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CallDestroy<cairo_pattern_destroy>>;
using CairoRegionPtr = std::unique_ptr<cairo_region_t, CallDestroy<cairo_region_destroy>>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, CallDestroy<cairo_font_face_destroy>>;
using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, CallDestroy<cairo_scaled_font_destroy>>;
using FontOptionsPtr =
    std::unique_ptr<cairo_font_options_t, CallDestroy<cairo_font_options_destroy>>;
using FcPatternPtr = std::unique_ptr<FcPattern, CallDestroy<FcPatternDestroy>>;

}  // namespace win::gdi
