// The x11 host's translation of X keys into virtual keys, characters and
// modifiers, and its choice of screen area, as pure functions.
#include <gtest/gtest.h>

// Before host.h: it tames the X macros (and after gtest, which X's None would
// break).
#include "win/host/host.h"
#include "win/host/x11_include.h"
#include "win/host/x11_keys.h"
#include "win/host/x11_workarea.h"
#include "win/wm/wm.h"

namespace {

using namespace win::host;
using namespace win::keys;

TEST(HostX11Keys, VirtualKeysNameThePhysicalKey) {
  // unshifted is the keysym the key gives without modifiers, keysym the one it gives in the
  // current state. Both are needed, as the keypad rows show.
  struct Case {
    unsigned long unshifted, keysym;
    uint16_t vk;
  };
  // Letters and digits use their uppercase ASCII code, and the unshifted keysym decides: XK_1 with
  // XK_exclam is still '1'. On the keypad the current keysym decides instead: the same XK_KP_Home
  // key is numpad 7 when it yields XK_KP_7 and VK_HOME otherwise. Left and right modifier keys
  // share one code, and 0 means that there is no virtual key.
  const Case cases[] = {
      {XK_a, XK_a, 'A'},
      {XK_a, XK_A, 'A'},  // with Shift
      {XK_z, XK_Z, 'Z'},
      {XK_1, XK_exclam, '1'},
      {XK_0, XK_0, '0'},
      {XK_F1, XK_F1, VK_F1},
      {XK_F4, XK_F4, VK_F4},
      {XK_F12, XK_F12, VK_F12},
      {XK_Left, XK_Left, VK_LEFT},
      {XK_Up, XK_Up, VK_UP},
      {XK_Right, XK_Right, VK_RIGHT},
      {XK_Down, XK_Down, VK_DOWN},
      {XK_Home, XK_Home, VK_HOME},
      {XK_End, XK_End, VK_END},
      {XK_Prior, XK_Prior, VK_PRIOR},
      {XK_Next, XK_Next, VK_NEXT},
      {XK_Insert, XK_Insert, VK_INSERT},
      {XK_Delete, XK_Delete, VK_DELETE},
      {XK_BackSpace, XK_BackSpace, VK_BACK},
      {XK_Tab, XK_Tab, VK_TAB},
      {XK_Tab, XK_ISO_Left_Tab, VK_TAB},  // Shift+Tab
      {XK_ISO_Left_Tab, XK_ISO_Left_Tab, VK_TAB},
      {XK_Return, XK_Return, VK_RETURN},
      {XK_KP_Enter, XK_KP_Enter, VK_RETURN},
      {XK_Escape, XK_Escape, VK_ESCAPE},
      {XK_space, XK_space, VK_SPACE},
      {XK_Shift_L, XK_Shift_L, VK_SHIFT},
      {XK_Shift_R, XK_Shift_R, VK_SHIFT},
      {XK_Control_L, XK_Control_L, VK_CONTROL},
      {XK_Control_R, XK_Control_R, VK_CONTROL},
      {XK_Alt_L, XK_Alt_L, VK_MENU},
      {XK_Alt_L, XK_Meta_L, VK_MENU},  // Alt with Shift held on some layouts
      {XK_Meta_R, XK_Meta_R, VK_MENU},
      {XK_semicolon, XK_colon, kVkOem1},
      {XK_equal, XK_plus, kVkOemPlus},
      {XK_comma, XK_less, kVkOemComma},
      {XK_minus, XK_underscore, kVkOemMinus},
      {XK_period, XK_greater, kVkOemPeriod},
      {XK_slash, XK_question, kVkOem2},
      {XK_grave, XK_asciitilde, kVkOem3},
      {XK_bracketleft, XK_braceleft, kVkOem4},
      {XK_backslash, XK_bar, kVkOem5},
      {XK_bracketright, XK_braceright, kVkOem6},
      {XK_apostrophe, XK_quotedbl, kVkOem7},
      // The keypad follows NumLock.
      {XK_KP_Home, XK_KP_7, kVkNumpad0 + 7},
      {XK_KP_Home, XK_KP_Home, VK_HOME},
      {XK_KP_Insert, XK_KP_0, kVkNumpad0},
      {XK_KP_Delete, XK_KP_Delete, VK_DELETE},
      {XK_KP_Add, XK_KP_Add, kVkAdd},
      // Keys Windows has no code for.
      {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, 0},
      {XK_dead_acute, XK_dead_acute, 0},
      {NoSymbol, NoSymbol, 0},
  };
  for (const Case& c : cases) {
    // Both keysym names are printed, since several rows share the same unshifted keysym.
    EXPECT_EQ(VirtualKeyOfKey(c.unshifted, c.keysym), c.vk)
        << XKeysymToString(c.unshifted) << " / " << XKeysymToString(c.keysym);
  }
}

TEST(HostX11Keys, CharactersAreWindows1252) {
  // ch is a byte in Windows-1252, or 0 when the key types nothing. It is an int, so 0xE9 compares
  // as 233 and not as a negative char.
  struct Case {
    unsigned long keysym;
    const char* text;  // what XLookupString wrote
    bool control;
    int ch;
  };
  // With empty text the character has to come from the keysym: XK_emdash gives 0x97. Keysyms from
  // 0x1000000 upwards carry a Unicode code point in the rest, so 0x10020AC is U+20AC and ends up
  // as the same 0x80 as XK_EuroSign. Text is not always taken over either: Delete comes with 0x7F
  // but types nothing. With Control, letters give their position in the alphabet, from 1 for A to
  // 26 for Z.
  const Case cases[] = {
      {XK_a, "a", false, 'a'},
      {XK_A, "A", false, 'A'},
      {XK_exclam, "!", false, '!'},
      {XK_space, " ", false, ' '},
      {XK_eacute, "\xE9", false, 0xE9},
      {XK_udiaeresis, "\xFC", false, 0xFC},
      {XK_EuroSign, "", false, 0x80},
      {0x10020AC, "", false, 0x80},  // the euro as a Unicode keysym
      {XK_emdash, "", false, 0x97},
      {XK_rightsinglequotemark, "", false, 0x92},
      {XK_OE, "", false, 0x8C},
      {XK_Greek_alpha, "", false, 0},  // no Windows-1252 byte
      {0x1000416, "", false, 0},       // Cyrillic Zhe
      {XK_Return, "\r", false, '\r'},
      {XK_KP_Enter, "\r", false, '\r'},
      {XK_BackSpace, "\b", false, '\b'},
      {XK_Tab, "\t", false, '\t'},
      {XK_ISO_Left_Tab, "", false, '\t'},  // Shift+Tab
      {XK_Return, "", false, '\r'},
      {XK_Escape, "\x1B", false, 0x1B},
      {XK_Delete, "\x7F", false, 0},
      {XK_KP_7, "7", false, '7'},
      {XK_KP_Decimal, ".", false, '.'},
      {XK_Left, "", false, 0},
      {XK_F1, "", false, 0},
      {XK_Shift_L, "", false, 0},
      {XK_a, "\x01", true, 1},  // Ctrl+A
      {XK_z, "\x1A", true, 26},
      {XK_1, "1", true, 0},  // Ctrl+1 types nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharOfKey(c.keysym, c.text, c.control), c.ch) << XKeysymToString(c.keysym);
  }
}

TEST(HostX11Keys, ModifiersIncludeTheModifierKeyItself) {
  EXPECT_EQ(ModifiersOfState(0), 0);
  EXPECT_EQ(ModifiersOfState(ShiftMask | LockMask | Mod2Mask), kShift)
      << "CapsLock and NumLock are not modifiers";
  EXPECT_EQ(ModifiersOfState(ControlMask | Mod1Mask), kControl | kAlt);
  // The state in an X key event describes the moment before the event. Pressing Shift therefore
  // arrives with state 0 and releasing it with ShiftMask still set, so the key's own modifier is
  // added on a press and removed on a release.
  EXPECT_EQ(ModifiersOfKey(0, XK_Shift_L, true), kShift);
  EXPECT_EQ(ModifiersOfKey(ShiftMask, XK_Shift_L, false), 0);
  EXPECT_EQ(ModifiersOfKey(0, XK_Alt_L, true), kAlt);
  // F4 is no modifier key, so the state passes through unchanged.
  EXPECT_EQ(ModifiersOfKey(Mod1Mask, XK_F4, true), kAlt);
  EXPECT_EQ(ModifiersOfKey(ControlMask, XK_Control_R, false), 0);
  // A newly pressed modifier joins those already held.
  EXPECT_EQ(ModifiersOfKey(ControlMask, XK_Shift_R, true), kControl | kShift);
}

TEST(HostX11WorkArea, TheWindowManagersAreaOrTheWholeScreen) {
  struct Case {
    const char* what;
    // Four numbers per desktop, in the order x, y, width, height; desktop is the index of the
    // group to use.
    std::vector<long> workArea;
    long desktop;
    ScreenArea expected;
  };
  // Desktop 1 reads the second group of four, {50, 0, 1870, 1080}. An index past the list falls
  // back to the first group, as desktop 3 does here. A list that is too short, an area without
  // size, a negative position or one that leaves the screen gives the whole screen: 100 + 1920 is
  // 2020, more than the width of 1920.
  const Case cases[] = {
      {"no work area", {}, 0, {0, 0, 1920, 1080}},
      {"below a top panel", {0, 27, 1920, 1053}, 0, {0, 27, 1920, 1053}},
      {"second desktop", {0, 0, 1920, 1080, 50, 0, 1870, 1080}, 1, {50, 0, 1870, 1080}},
      {"desktop beyond the list", {0, 30, 1920, 1050}, 3, {0, 30, 1920, 1050}},
      {"too short", {0, 0, 1920}, 0, {0, 0, 1920, 1080}},
      {"empty area", {0, 0, 0, 0}, 0, {0, 0, 1920, 1080}},
      {"beyond the screen", {100, 0, 1920, 1080}, 0, {0, 0, 1920, 1080}},
      {"negative", {-5, 0, 100, 100}, 0, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    // The screen size stays 1920 by 1080 for every row, so that is also the expected fallback
    // area.
    ScreenArea a = ChooseWorkArea(c.workArea, c.desktop, 1920, 1080);
    EXPECT_EQ(a.x, c.expected.x) << c.what;
    EXPECT_EQ(a.y, c.expected.y) << c.what;
    EXPECT_EQ(a.width, c.expected.width) << c.what;
    EXPECT_EQ(a.height, c.expected.height) << c.what;
  }
}

}  // namespace
