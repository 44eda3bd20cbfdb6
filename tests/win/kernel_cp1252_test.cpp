// Windows-1252 to and from Unicode.
#include <gtest/gtest.h>

#include <string>

#include "win/kernel/cp1252.h"

namespace {

using win::kernel::Cp1252ToUnicode;
using win::kernel::Cp1252ToUtf8;
using win::kernel::UnicodeToCp1252;
using win::kernel::Utf8ToCp1252;

// Checks the Windows-1252 conversions both ways, first one character at a time and then over whole
// UTF-8 strings. A table takes each byte to its character and back, a string of all 256 byte
// values makes the full round trip, and input with no Windows-1252 form must vanish while its
// neighbours stay.
TEST(Cp1252, BytesMapToTheirCharacters) {
  const struct {
    unsigned char byte;
    char32_t ch;
  } cases[] = {{'A', U'A'},       {0x80, U'\u20AC'}, {0x85, U'\u2026'}, {0x92, U'\u2019'},
               {0x96, U'\u2013'}, {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'},
               {0xFF, U'\u00FF'}, {0x81, U'\u0081'}, {0x00, U'\0'}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUnicode(c.byte), c.ch) << int(c.byte);
    EXPECT_EQ(UnicodeToCp1252(c.ch), c.byte) << int(c.byte);
  }
  EXPECT_EQ(Cp1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");  // "€é"
}

TEST(Cp1252, EveryByteSurvivesUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Nothing is lost because a byte without a printable character, such as 0x81, maps to the
  // control of the same number. Byte 0 is in the string too, so the length has to be carried
  // along.
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, UnrepresentableAndMalformedInputIsDropped) {
  EXPECT_EQ(UnicodeToCp1252(U'\u65E5'), -1);
  EXPECT_EQ(UnicodeToCp1252(U'\u0080'), -1);  // a C1 control Windows-1252 spends on '€'
  // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
  // \xA5 escape.
  EXPECT_EQ(Utf8ToCp1252("a\xE6\x97\xA5"
                         "b"),
            "ab");  // CJK
  EXPECT_EQ(Utf8ToCp1252("a\xF0\x9F\x98\x80"
                         "b"),
            "ab");  // outside the BMP
  // 0xC3 needs a continuation byte and 'b' is not one, so the lead byte alone is dropped and 'b'
  // is read afresh.
  EXPECT_EQ(Utf8ToCp1252("a\xC3"
                         "b"),
            "ab");  // truncated sequence
  EXPECT_EQ(Utf8ToCp1252("a\x80\xBF"
                         "b"),
            "ab");  // stray continuations
  EXPECT_EQ(Utf8ToCp1252("a\xC0\xAF"
                         "b"),
            "ab");  // overlong '/'
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"
                         "5"),
            "\x80"
            "5");  // "€5"
  EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9"), "caf\xE9");
}

}  // namespace
