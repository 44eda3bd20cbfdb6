// Folding a raw line of a word list to the letters A-Z.
#include <cstdint>
#include <string>
#include <string_view>

#include "fill/fill.h"

namespace fill {

namespace {

// The Unicode characters of the Windows-1252 bytes 0x80 to 0x9F; 0 where
// the code page leaves a byte unassigned.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The letters each character of U+00C0 to U+017F folds to, without its
// accent; "" for the few that are not letters (the multiplication and
// division signs).
constexpr const char* Latin[192] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    // U+00D0
    "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "SS",
    // U+00E0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    // U+00F0
    "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "Y",
    // U+0100
    "A", "A", "A", "A", "A", "A", "C", "C", "C", "C", "C", "C", "C", "C", "D", "D",
    // U+0110
    "D", "D", "E", "E", "E", "E", "E", "E", "E", "E", "E", "E", "G", "G", "G", "G",
    // U+0120
    "G", "G", "G", "G", "H", "H", "H", "H", "I", "I", "I", "I", "I", "I", "I", "I",
    // U+0130
    "I", "I", "IJ", "IJ", "J", "J", "K", "K", "K", "L", "L", "L", "L", "L", "L", "L",
    // U+0140
    "L", "L", "L", "N", "N", "N", "N", "N", "N", "N", "N", "N", "O", "O", "O", "O",
    // U+0150
    "O", "O", "OE", "OE", "R", "R", "R", "R", "R", "R", "S", "S", "S", "S", "S", "S",
    // U+0160
    "S", "S", "T", "T", "T", "T", "T", "T", "U", "U", "U", "U", "U", "U", "U", "U",
    // U+0170
    "U", "U", "U", "U", "W", "W", "Y", "Y", "Y", "Z", "Z", "Z", "Z", "Z", "Z", "S"};

// Characters that are dropped: blanks, apostrophes and hyphens.
bool Dropped(char32_t ch) {
  switch (ch) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case 0x00A0:  // no-break space
    case '\'':
    case 0x2018:  // left single quotation mark
    case 0x2019:  // right single quotation mark, the typographic apostrophe
    case 0x02BC:  // modifier letter apostrophe
    case '-':
    case 0x00AD:  // soft hyphen
    case 0x2010:  // hyphen
    case 0x2011:  // non-breaking hyphen
      return true;
    default:
      return false;
  }
}

// The code point of a well-formed UTF-8 sequence at raw[at], and its length;
// length 0 when the bytes there are not one.
char32_t DecodeUtf8(std::string_view raw, size_t at, size_t* length) {
  *length = 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(raw[i]); };
  const unsigned char lead = byte(at);
  size_t count;
  char32_t value;
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (at + count > raw.size()) return 0;
  for (size_t i = 1; i < count; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((count == 3 && value < 0x800) || (count == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  *length = count;
  return value;
}

}  // namespace

std::string FoldWord(std::string_view raw) {
  std::string folded;
  folded.reserve(raw.size());
  size_t at = 0;
  while (at < raw.size()) {
    const unsigned char lead = static_cast<unsigned char>(raw[at]);
    char32_t ch;
    if (lead < 0x80) {
      ch = lead;
      ++at;
    } else {
      size_t length;
      ch = DecodeUtf8(raw, at, &length);
      if (length == 0) {
        // Not UTF-8: the byte is a Windows-1252 character.
        ch = lead < 0xA0 ? Cp1252High[lead - 0x80] : lead;
        length = 1;
      }
      at += length;
    }
    if (ch >= 'a' && ch <= 'z') {
      folded += static_cast<char>(ch - 'a' + 'A');
    } else if (ch >= 'A' && ch <= 'Z') {
      folded += static_cast<char>(ch);
    } else if (Dropped(ch)) {
      continue;
    } else if (ch >= 0xC0 && ch <= 0x17F && Latin[ch - 0xC0][0] != '\0') {
      folded += Latin[ch - 0xC0];
    } else {
      return std::string();
    }
    if (folded.size() > static_cast<size_t>(MaxWordLength)) return std::string();
  }
  if (folded.size() < static_cast<size_t>(MinWordLength)) return std::string();
  return folded;
}

}  // namespace fill
