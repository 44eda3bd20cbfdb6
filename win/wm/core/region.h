// A cairo region with value semantics, for update and visible regions.
#pragma once

#include <cairo.h>

#include <utility>

namespace win::wm {

// Owns one cairo region: copying duplicates it, moving hands the pointer over, and the destructor
// frees it. The set operations change the region in place and return the object, so calls can be
// chained. A moved-from object holds null and must be assigned a new value before it is queried or
// combined.
class Region {
 public:
  Region() : region_(cairo_region_create()) {}
  Region(int x, int y, int width, int height) {
    // A negative size counts as zero, which makes the region empty.
    cairo_rectangle_int_t box{x, y, width < 0 ? 0 : width, height < 0 ? 0 : height};
    region_ = cairo_region_create_rectangle(&box);
  }
  explicit Region(const cairo_region_t* other) : region_(cairo_region_copy(other)) {}
  Region(const Region& other) : region_(cairo_region_copy(other.region_)) {}
  Region(Region&& other) noexcept : region_(std::exchange(other.region_, nullptr)) {}
  // Taking the argument by value serves both copy and move; after the swap it carries the old
  // region away and frees it.
  Region& operator=(Region other) noexcept {
    std::swap(region_, other.region_);
    return *this;
  }
  ~Region() {
    if (region_) cairo_region_destroy(region_);
  }

  const cairo_region_t* get() const { return region_; }
  bool empty() const { return cairo_region_is_empty(region_); }
  cairo_rectangle_int_t extents() const {
    cairo_rectangle_int_t box;
    cairo_region_get_extents(region_, &box);
    return box;
  }
  int count() const { return cairo_region_num_rectangles(region_); }
  // Valid indexes run from 0 to count() - 1.
  cairo_rectangle_int_t rect(int i) const {
    cairo_rectangle_int_t box;
    cairo_region_get_rectangle(region_, i, &box);
    return box;
  }
  bool contains(int x, int y) const { return cairo_region_contains_point(region_, x, y); }

  Region& unite(const Region& other) {
    cairo_region_union(region_, other.region_);
    return *this;
  }
  Region& intersect(const Region& other) {
    cairo_region_intersect(region_, other.region_);
    return *this;
  }
  Region& subtract(const Region& other) {
    cairo_region_subtract(region_, other.region_);
    return *this;
  }
  Region& translate(int dx, int dy) {
    cairo_region_translate(region_, dx, dy);
    return *this;
  }
  void clear() { *this = Region(); }

 private:
  cairo_region_t* region_;
};

}  // namespace win::wm
