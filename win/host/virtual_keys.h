// Windows virtual-key codes of keys beyond the VK_ names of win/user/user.h,
// shared by the hosts and the test driver that types for a user.
#pragma once

#include <cstdint>

namespace win::host {

// Windows virtual-key codes of keys beyond the layer's VK_ set.
enum VirtualKeyExtra : uint16_t {
  kVkClear = 0x0C,
  kVkSnapshot = 0x2C,
  kVkApps = 0x5D,
  kVkNumpad0 = 0x60,  // to kVkNumpad0 + 9
  kVkMultiply = 0x6A,
  kVkAdd = 0x6B,
  kVkSeparator = 0x6C,
  kVkSubtract = 0x6D,
  kVkDecimal = 0x6E,
  kVkDivide = 0x6F,
  kVkNumLock = 0x90,
  kVkScroll = 0x91,
  // The punctuation keys, named by their US-layout characters.
  kVkOem1 = 0xBA,       // ; :
  kVkOemPlus = 0xBB,    // = +
  kVkOemComma = 0xBC,   // , <
  kVkOemMinus = 0xBD,   // - _
  kVkOemPeriod = 0xBE,  // . >
  kVkOem2 = 0xBF,       // / ?
  kVkOem3 = 0xC0,       // ` ~
  kVkOem4 = 0xDB,       // [ {
  kVkOem5 = 0xDC,       // \ |
  kVkOem6 = 0xDD,       // ] }
  kVkOem7 = 0xDE,       // ' "
};

}  // namespace win::host
