#include "win/controls/listbox_order.h"

#include <algorithm>

namespace win::controls::listbox {
namespace {

// Windows-1252 upper case of a byte; bytes without a case stay as they are.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe ligature
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return c;
  }
}

// The plain letters an accented or joined letter sorts as ("" for a byte
// that is no letter beyond A-Z). Takes an upper-case byte.
std::string_view BaseLetters(unsigned char upper) {
  if (upper >= 0xC0 && upper <= 0xC5) return "A";
  if (upper >= 0xC8 && upper <= 0xCB) return "E";
  if (upper >= 0xCC && upper <= 0xCF) return "I";
  if ((upper >= 0xD2 && upper <= 0xD6) || upper == 0xD8) return "O";
  if (upper >= 0xD9 && upper <= 0xDC) return "U";
  switch (upper) {
    case 0xC6:
      return "AE";
    case 0xC7:
      return "C";
    case 0xD0:
      return "D";
    case 0xD1:
      return "N";
    case 0xDD:
    case 0x9F:
      return "Y";
    case 0xDF:
      return "SS";  // sharp s has no upper case of its own
    case 0x8A:
      return "S";
    case 0x8C:
      return "OE";
    case 0x8E:
      return "Z";
    case 0x83:
      return "F";
    default:
      return "";
  }
}

bool IsIgnorable(unsigned char c) { return c == '-' || c == '\'' || c == 0xAD; }

// Primary weights: symbols (by byte value) < digits < letters. Thorn, the one
// letter without a Latin base, sorts after Z.
enum : int { kSymbolBase = 0, kDigitBase = 0x100, kLetterBase = 0x200 };

struct Weights {
  std::vector<int> primary;
  std::vector<int> accent;  // 0 for a plain letter, else the byte it came from
};

Weights WeighString(std::string_view s) {
  Weights w;
  w.primary.reserve(s.size());
  w.accent.reserve(s.size());
  for (unsigned char raw : s) {
    if (IsIgnorable(raw)) continue;
    unsigned char c = FoldCase(raw);
    if (c >= '0' && c <= '9') {
      w.primary.push_back(kDigitBase + (c - '0'));
      w.accent.push_back(0);
    } else if (c >= 'A' && c <= 'Z') {
      w.primary.push_back(kLetterBase + (c - 'A'));
      w.accent.push_back(0);
    } else if (c == 0xDE) {
      w.primary.push_back(kLetterBase + 26);
      w.accent.push_back(0);
    } else if (std::string_view base = BaseLetters(c); !base.empty()) {
      for (char b : base) {
        w.primary.push_back(kLetterBase + (b - 'A'));
        w.accent.push_back(c);
      }
    } else {
      w.primary.push_back(kSymbolBase + c);
      w.accent.push_back(0);
    }
  }
  return w;
}

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareSequences(const std::vector<int>& a, const std::vector<int>& b) {
  auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia != a.end() && ib != b.end()) return Sign(*ia - *ib);
  return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

}  // namespace

int CompareItems(std::string_view a, std::string_view b) {
  Weights wa = WeighString(a);
  Weights wb = WeighString(b);
  if (int c = CompareSequences(wa.primary, wb.primary)) return c;
  if (int c = CompareSequences(wa.accent, wb.accent)) return c;
  // Last, the ignorable characters decide, still without regard to case.
  std::vector<int> fa, fb;
  for (unsigned char ch : a) fa.push_back(FoldCase(ch));
  for (unsigned char ch : b) fb.push_back(FoldCase(ch));
  return CompareSequences(fa, fb);
}

size_t SortedInsertPosition(const std::vector<std::string>& items, std::string_view text) {
  auto it = std::upper_bound(
      items.begin(), items.end(), text,
      [](std::string_view t, const std::string& item) { return CompareItems(t, item) < 0; });
  return static_cast<size_t>(it - items.begin());
}

bool BeginsWith(std::string_view item, std::string_view prefix) {
  if (prefix.size() > item.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(item[i])) !=
        FoldCase(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

int FindPrefix(const std::vector<std::string>& items, int after, std::string_view prefix) {
  const int count = static_cast<int>(items.size());
  if (after < -1 || after >= count) after = -1;
  for (int step = 1; step <= count; ++step) {
    int i = (after + step) % count;
    if (BeginsWith(items[static_cast<size_t>(i)], prefix)) return i;
  }
  return -1;
}

}  // namespace win::controls::listbox
