// The objects GetStockObject hands out: made once, never deleted.
#pragma once

#include <memory>

#include "win/gdi/objects.h"

namespace win::gdi {

constexpr int kStockObjectCount = SYSTEM_FIXED_FONT + 1;

// The object for a stock index, or null for indexes with no stock object.
std::unique_ptr<GdiObject> MakeStockObject(int index);

// Stock fonts are sized for a 96-dpi screen and grow with the device's
// resolution; so does a font that leaves its height to the mapper.
constexpr int kStockFontDpi = 96;
constexpr int kSystemFontHeight = 16;

}  // namespace win::gdi
