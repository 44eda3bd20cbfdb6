// Turning X key events into the host's key events: Windows virtual-key codes,
// the Windows-1252 character a key gives and the modifier state. Pure
// functions of keysyms and state masks, so that they work without a display.
#pragma once

#include <cstdint>
#include <string_view>

#include "win/keys.h"

namespace win::host {

// The virtual key of one keysym; 0 when it has none.
uint16_t VirtualKeyFromKeysym(unsigned long keysym);

// The virtual key of a key event. Windows names the physical key, so the key's
// unshifted keysym decides ('1' for Shift+1, 'A' for a); on the keypad the
// keysym after NumLock decides (VK_NUMPAD7 or VK_HOME), as on Windows.
uint16_t VirtualKeyOfKey(unsigned long unshiftedKeysym, unsigned long keysym);

// The Unicode character a keysym types; 0 when none.
char32_t UnicodeFromKeysym(unsigned long keysym);

// The character a key press gives, from what XLookupString returned: its
// keysym and its text. Control characters come from the text (Ctrl+A gives
// 1) or the key (Return 13, Tab and Shift+Tab 9, Escape 27); everything else
// is the keysym's character in
// Windows-1252. With Control down only control characters are given, as
// Windows gives no character for Ctrl+1. Delete and characters that
// Windows-1252 lacks give 0.
uint8_t CharOfKey(unsigned long keysym, std::string_view text, bool control);

// The host's modifier bits (kShift, kControl, kAlt) from an X state mask.
// A modifier key's own press or release counts at once, so that pressing
// Shift reports Shift down and releasing it reports it up.
uint8_t ModifiersOfKey(unsigned int state, unsigned long keysym, bool press);
uint8_t ModifiersOfState(unsigned int state);

}  // namespace win::host
