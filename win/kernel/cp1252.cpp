/*
 * Converts text one character at a time, with Unicode as the middle step between the two
 * encodings. Both directions share kHighControls: Cp1252ToUnicode indexes it by byte, and
 * UnicodeToCp1252 searches it for the character and rebuilds the byte from the position.
 */
#include "win/kernel/cp1252.h"

#include <cstdint>

namespace win::kernel {

namespace {

// 0x80..0x9F, where Windows-1252 differs from Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Three bytes are the longest form needed, as the table's largest value is 0x2122. The euro,
// 0x20AC, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

int UnicodeToCp1252(char32_t ch) {
  // The range 0x80 to 0x9F is left to the table: 0x81 is found there, but 0x80 is not and gives
  // -1.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == ch) return 0x80 + i;
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80                   ? 1
                 : lead >= 0xF0 && lead < 0xF8 ? 4
                 : lead >= 0xE0                ? 3
                 : lead >= 0xC2                ? 2
                                               : 0;
    if (length == 0 || lead >= 0xF8) {  // stray continuation byte or invalid lead
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 leaves 2.
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        length = k;  // resume at the byte that broke the sequence
      } else {
        ch = (ch << 6) | (next & 0x3F);
      }
    }
    if (!valid) {
      i += length;
      continue;
    }
    i += length;
    constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 AF decodes to 0x2F, below the 0x800 that three bytes must reach, so it is dropped
    // instead of becoming a slash.
    if (ch < kShortest[length]) continue;  // overlong form
    const int byte = UnicodeToCp1252(ch);
    if (byte >= 0) out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace win::kernel
