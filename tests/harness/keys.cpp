// Which key types which character, on a US keyboard.
#include "win/keys.h"

#include <cstring>

#include "tests/harness/harness_internal.h"
#include "win/wm/wm.h"

namespace tessary::test::harness {

namespace {

using namespace win::keys;

// Translates between characters and the keys of a US keyboard, in both directions. KeyForChar
// finds the key and Shift state that type a character, and CharForKey gives the character back,
// with Control taken into account. Both read the same two tables, so a change there alters both
// directions together; a line feed is typed with Return and comes back as a carriage return.
struct Punctuation {
  uint16_t vk;
  char plain, shifted;
};
constexpr Punctuation kPunctuation[] = {
    {kVkOem1, ';', ':'},     {kVkOemPlus, '=', '+'},   {kVkOemComma, ',', '<'},
    {kVkOemMinus, '-', '_'}, {kVkOemPeriod, '.', '>'}, {kVkOem2, '/', '?'},
    {kVkOem3, '`', '~'},     {kVkOem4, '[', '{'},      {kVkOem5, '\\', '|'},
    {kVkOem6, ']', '}'},     {kVkOem7, '\'', '"'},
};
// Indexed by the digit on the key: '%' is at position 5, so it is Shift with 5.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

// When it returns false, vk is left as it was but shift has been cleared.
bool KeyForChar(unsigned char ch, uint16_t& vk, bool& shift) {
  shift = false;
  if (ch >= 'a' && ch <= 'z') {
    vk = static_cast<uint16_t>(ch - 'a' + 'A');
    return true;
  }
  if (ch >= 'A' && ch <= 'Z') {
    vk = ch;
    shift = true;
    return true;
  }
  if (ch >= '0' && ch <= '9') {
    vk = ch;
    return true;
  }
  switch (ch) {
    case ' ':
      vk = VK_SPACE;
      return true;
    case '\r':
    case '\n':
      vk = VK_RETURN;
      return true;
    case '\t':
      vk = VK_TAB;
      return true;
    case '\b':
      vk = VK_BACK;
      return true;
    case 0x1B:
      vk = VK_ESCAPE;
      return true;
    default:
      break;
  }
  // strchr also finds the terminating zero, so character 0 would otherwise pass as a shifted digit
  // at position 10.
  if (ch != 0) {
    if (const char* digit = std::strchr(kShiftedDigits, ch)) {
      vk = static_cast<uint16_t>('0' + (digit - kShiftedDigits));
      shift = true;
      return true;
    }
  }
  for (const Punctuation& p : kPunctuation) {
    if (ch == static_cast<unsigned char>(p.plain) || ch == static_cast<unsigned char>(p.shifted)) {
      vk = p.vk;
      shift = ch == static_cast<unsigned char>(p.shifted);
      return true;
    }
  }
  return false;
}

uint8_t CharForKey(uint16_t vk, bool shift, bool control) {
  if (vk >= 'A' && vk <= 'Z') {
    // Control wins over Shift: Control with C gives 3 either way.
    if (control) return static_cast<uint8_t>(vk - 'A' + 1);
    return static_cast<uint8_t>(shift ? vk : vk - 'A' + 'a');
  }
  switch (vk) {
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return 0x1B;
    default:
      break;
  }
  // Stands after the switch so that Return, Backspace, Tab and Escape keep their characters under
  // Control.
  if (control) return 0;
  if (vk >= '0' && vk <= '9') {
    return static_cast<uint8_t>(shift ? kShiftedDigits[vk - '0'] : vk);
  }
  // Shift makes no difference on the number pad.
  if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9) return static_cast<uint8_t>('0' + vk - kVkNumpad0);
  if (vk == VK_SPACE) return ' ';
  for (const Punctuation& p : kPunctuation) {
    if (p.vk == vk) return static_cast<uint8_t>(shift ? p.shifted : p.plain);
  }
  return 0;
}

}  // namespace tessary::test::harness
