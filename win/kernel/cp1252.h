// Windows-1252, the layer's text encoding, and its way to and from Unicode.
// Text stays 8-bit inside; only cairo, fontconfig and X11 see UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace win::kernel {

// The Unicode character a Windows-1252 byte stands for. The five bytes
// Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same value, so that every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte for a Unicode character, or -1 if it has none.
int UnicodeToCp1252(char32_t ch);

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 byte and malformed UTF-8 are dropped.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace win::kernel
