/*
 * Translates X keysyms and state masks by range arithmetic first and small tables second, keeping
 * no state between calls. A key event is read in three independent ways: VirtualKeyOfKey finds the
 * key's code, CharOfKey the typed byte and ModifiersOfKey the modifier bits. The first rests on
 * VirtualKeyFromKeysym, the second on UnicodeFromKeysym, whose character then goes through
 * UnicodeToCp1252. A code or character of 0 means that there is none.
 */
#include "win/host/x11_keys.h"

#include "win/host/x11_include.h"
// (first: it tames the X macros)
#include "win/host/host.h"
#include "win/kernel/cp1252.h"
#include "win/keys.h"

namespace win::host {

using namespace win::keys;

namespace {

struct KeysymVk {
  unsigned long keysym;
  uint16_t vk;
};

// Several keysyms share one code: both Shift keys give VK_SHIFT, and XK_colon gives the same code
// as XK_semicolon, as the two signs share a key on a US keyboard. Letters, digits and function
// keys are absent because VirtualKeyFromKeysym computes them.
constexpr KeysymVk kNamedKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Print, kVkSnapshot},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_Menu, kVkApps},
    {XK_Num_Lock, kVkNumLock},
    {XK_Scroll_Lock, kVkScroll},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    // punctuation, unshifted and shifted
    {XK_semicolon, kVkOem1},
    {XK_colon, kVkOem1},
    {XK_equal, kVkOemPlus},
    {XK_plus, kVkOemPlus},
    {XK_comma, kVkOemComma},
    {XK_less, kVkOemComma},
    {XK_minus, kVkOemMinus},
    {XK_underscore, kVkOemMinus},
    {XK_period, kVkOemPeriod},
    {XK_greater, kVkOemPeriod},
    {XK_slash, kVkOem2},
    {XK_question, kVkOem2},
    {XK_grave, kVkOem3},
    {XK_asciitilde, kVkOem3},
    {XK_bracketleft, kVkOem4},
    {XK_braceleft, kVkOem4},
    {XK_backslash, kVkOem5},
    {XK_bar, kVkOem5},
    {XK_bracketright, kVkOem6},
    {XK_braceright, kVkOem6},
    {XK_apostrophe, kVkOem7},
    {XK_quotedbl, kVkOem7},
    // the keypad, with NumLock off and on
    {XK_KP_Enter, VK_RETURN},
    {XK_KP_Tab, VK_TAB},
    {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Begin, kVkClear},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, kVkMultiply},
    {XK_KP_Add, kVkAdd},
    {XK_KP_Separator, kVkSeparator},
    {XK_KP_Subtract, kVkSubtract},
    {XK_KP_Decimal, kVkDecimal},
    {XK_KP_Divide, kVkDivide},
};

// Keysyms of Windows-1252 characters outside Latin-1, from before keysyms
// could name any Unicode character.
struct KeysymChar {
  unsigned long keysym;
  char32_t ch;
};
constexpr KeysymChar kLegacyChars[] = {
    {XK_EuroSign, 0x20AC},
    {XK_singlelowquotemark, 0x201A},
    {XK_doublelowquotemark, 0x201E},
    {XK_ellipsis, 0x2026},
    {XK_dagger, 0x2020},
    {XK_doubledagger, 0x2021},
    {XK_Scaron, 0x0160},
    {XK_scaron, 0x0161},
    {XK_OE, 0x0152},
    {XK_oe, 0x0153},
    {XK_Zcaron, 0x017D},
    {XK_zcaron, 0x017E},
    {XK_Ydiaeresis, 0x0178},
    {XK_leftsinglequotemark, 0x2018},
    {XK_rightsinglequotemark, 0x2019},
    {XK_leftdoublequotemark, 0x201C},
    {XK_rightdoublequotemark, 0x201D},
    {XK_enfilledcircbullet, 0x2022},
    {XK_endash, 0x2013},
    {XK_emdash, 0x2014},
    {XK_trademark, 0x2122},
};

// The keypad's keysyms lie in one run that holds XK_KP_Home as well as XK_KP_7, so this is true
// with NumLock on or off.
bool IsKeypadKeysym(unsigned long keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_Equal; }

// Leaves bit untouched when it returns false. Meta counts as Alt, in line with VK_MENU in
// kNamedKeys.
bool ModifierBitOfKey(unsigned long keysym, uint8_t& bit) {
  switch (keysym) {
    case XK_Shift_L:
    case XK_Shift_R:
      bit = kShift;
      return true;
    case XK_Control_L:
    case XK_Control_R:
      bit = kControl;
      return true;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
      bit = kAlt;
      return true;
    default:
      return false;
  }
}

}  // namespace

uint16_t VirtualKeyFromKeysym(unsigned long keysym) {
  // Both cases of a letter give the capital's code: XK_c is 'A' + 2, which is 'C'.
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<uint16_t>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<uint16_t>(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<uint16_t>(keysym);
  // The function keysyms are consecutive, so XK_F5 gives VK_F1 + 4.
  if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<uint16_t>(VK_F1 + (keysym - XK_F1));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
    return static_cast<uint16_t>(kVkNumpad0 + (keysym - XK_KP_0));
  }
  for (const KeysymVk& k : kNamedKeys) {
    if (k.keysym == keysym) return k.vk;
  }
  return 0;
}

uint16_t VirtualKeyOfKey(unsigned long unshiftedKeysym, unsigned long keysym) {
  // This has to come first: with NumLock on, the 7 key has XK_KP_Home unshifted and XK_KP_7 as its
  // keysym, and the lookup below would answer VK_HOME.
  if (IsKeypadKeysym(keysym)) return VirtualKeyFromKeysym(keysym);
  uint16_t vk = VirtualKeyFromKeysym(unshiftedKeysym);
  // The unshifted sign may have no code, such as an accented letter on the digit row of a French
  // layout; if Shift then gives XK_2, the result is '2'.
  return vk != 0 ? vk : VirtualKeyFromKeysym(keysym);
}

char32_t UnicodeFromKeysym(unsigned long keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
    return static_cast<char32_t>(keysym);
  }
  // Keysyms with 0x01 in the top byte carry the character in the lower 24 bits: 0x010020AC gives
  // 0x20AC.
  if ((keysym & 0xFF000000UL) == 0x01000000UL) return static_cast<char32_t>(keysym & 0xFFFFFF);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    return static_cast<char32_t>('0' + (keysym - XK_KP_0));
  switch (keysym) {
    case XK_KP_Space:
      return ' ';
    case XK_KP_Equal:
      return '=';
    case XK_KP_Multiply:
      return '*';
    case XK_KP_Add:
      return '+';
    case XK_KP_Separator:
      return ',';
    case XK_KP_Subtract:
      return '-';
    case XK_KP_Decimal:
      return '.';
    case XK_KP_Divide:
      return '/';
    default:
      break;
  }
  // Older keysyms bear no fixed relation to Unicode: XK_emdash is 0x0AA9 but types 0x2014, so they
  // need a table.
  for (const KeysymChar& k : kLegacyChars) {
    if (k.keysym == keysym) return k.ch;
  }
  return 0;
}

uint8_t CharOfKey(unsigned long keysym, std::string_view text, bool control) {
  // The cast matters where char is signed: a byte such as 0xE9 would be negative and pass for a
  // control character.
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x20) {
    return static_cast<uint8_t>(text[0]);
  }
  // Ctrl+A has already returned its 1 above. Ctrl+1 brings the text "1", which is no control
  // character, and ends here.
  if (control) return 0;
  // Some give no text (Shift+Tab arrives as ISO_Left_Tab with none).
  switch (keysym) {
    case XK_BackSpace:
      return '\b';
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_KP_Tab:
      return '\t';
    case XK_Return:
    case XK_KP_Enter:
      return '\r';
    case XK_Escape:
      return 0x1B;
    default:
      break;
  }
  char32_t ch = UnicodeFromKeysym(keysym);
  // Controls (Delete, the C1 range) type nothing.
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return 0;
  // The converter's -1 becomes 0, this function's sign for no character; the euro, 0x20AC, comes
  // back as 0x80.
  int byte = win::kernel::UnicodeToCp1252(ch);
  return byte < 0 ? 0 : static_cast<uint8_t>(byte);
}

// Takes Mod1 to be Alt and ignores the other bits, so Caps Lock and mouse buttons held down do not
// show up.
uint8_t ModifiersOfState(unsigned int state) {
  uint8_t modifiers = 0;
  if (state & ShiftMask) modifiers |= kShift;
  if (state & ControlMask) modifiers |= kControl;
  if (state & Mod1Mask) modifiers |= kAlt;
  return modifiers;
}

uint8_t ModifiersOfKey(unsigned int state, unsigned long keysym, bool press) {
  uint8_t modifiers = ModifiersOfState(state);
  uint8_t bit = 0;
  // X reports the state as it was just before the event: a Shift press arrives without ShiftMask
  // and its release still has it. The key's own bit is therefore set or cleared by hand.
  if (ModifierBitOfKey(keysym, bit)) {
    modifiers =
        press ? static_cast<uint8_t>(modifiers | bit) : static_cast<uint8_t>(modifiers & ~bit);
  }
  return modifiers;
}

}  // namespace win::host
