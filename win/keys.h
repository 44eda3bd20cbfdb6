// Windows virtual-key codes: the VK_ names the program uses, and the keys
// beyond them that the hosts and the test driver that types for a user know.
#pragma once

#include <cstdint>

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B

// Key messages carry in lParam: the repeat count in the low word; in bits
// 16-23, where Windows has the scan code, the Windows-1252 character the key
// gives (0 if none), which TranslateMessage turns into WM_CHAR; bit 29 Alt
// down; bit 30 the key was already down; bit 31 the key is going up.
// lParam bit 29 of a key message: Alt was down.
#define KF_ALTDOWN 0x2000

namespace win::keys {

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

}  // namespace win::keys
