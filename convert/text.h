// Tessary's texts are Windows-1252 bytes; other programs' files hold
// ISO-8859-1 (.puz before version 2.0) or UTF-8 (.puz 2.0 and ipuz). These
// conversions never change a character silently: a character the other side
// cannot hold makes them fail and say which one it was.
#pragma once

#include <string>
#include <string_view>

namespace convert {

enum class Coding { Latin1, Utf8 };

// Encodes a Tessary text. False when a byte has no character in `coding`
// (or is a control character, or one of the five bytes Windows-1252 leaves
// unassigned), with *badAt its index.
bool EncodeText(std::string_view cp1252, Coding coding, std::string* out, size_t* badAt);
// Decodes text of `coding` into Windows-1252. False when it holds malformed
// UTF-8, a control character or a character Windows-1252 has no byte for,
// with *problem naming it.
bool DecodeText(std::string_view bytes, Coding coding, std::string* out, std::string* problem);
// Decodes the ISO-8859-1 text of a .puz file before version 2.0. Many
// writers of such files put Windows-1252 characters (curly quotes, dashes,
// the euro sign) into the bytes 0x80 to 0x9F, which ISO-8859-1 leaves to
// control characters: those bytes are kept as the Windows-1252 characters
// they were meant as, and counted in *meantAsCp1252. Other control
// characters and the bytes Windows-1252 leaves unassigned fail as above.
bool DecodePuzLatin1(std::string_view bytes, std::string* out, std::string* problem,
                     size_t* meantAsCp1252);
// The text of `coding` with each character Tessary cannot store (a control
// character, one Windows-1252 has no byte for) made "?"; how many there were
// goes into *replaced and the first is described in *first. Malformed UTF-8
// is left as it is, for the decoder to refuse.
std::string ReplaceUnstorable(std::string_view bytes, Coding coding, size_t* replaced,
                              std::string* first);
// The note of an import that replaced characters of `what` ("the clue for
// 5 Across"), from what ReplaceUnstorable said.
std::string ReplacedNote(const std::string& what, size_t replaced, const std::string& first);
// True when every byte of the Tessary text has an ISO-8859-1 character.
bool FitsLatin1(std::string_view cp1252);
// How a Tessary byte is shown in a message: the character and its code,
// e.g. "\"€\" (U+20AC)".
std::string DescribeByte(unsigned char byte);
// How a Unicode character is shown in a message.
std::string DescribeCodePoint(char32_t ch);

}  // namespace convert
