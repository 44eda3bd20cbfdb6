// Text conversions between Windows-1252 and ISO-8859-1 or UTF-8.
#include "convert/text.h"

#include <cstdio>

#include "win/kernel/cp1252.h"

namespace convert {

namespace {

// Tab, line feed and carriage return count as controls here too, so text holding a line break is
// refused or has it replaced like any other control.
bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// Picks the shortest form by range and does not check ch itself. U+20AC falls in the three-byte
// range and becomes E2 82 AC.
void AppendUtf8(std::string* out, char32_t ch) {
  if (ch < 0x80) {
    out->push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// The next character of strict UTF-8 at *pos (no overlong forms, no
// surrogates, nothing above U+10FFFF); false when the bytes are malformed.
bool NextUtf8(std::string_view text, size_t* pos, char32_t* ch) {
  // The caller must make sure *pos is inside the text. *pos and *ch change only on success, so
  // after a failure *pos still marks the start of the bad sequence.
  const auto lead = static_cast<unsigned char>(text[*pos]);
  int length;
  char32_t value, least;
  if (lead < 0x80) {
    *ch = lead;
    ++*pos;
    return true;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  // Checked before the loop so that a sequence cut off by the end of the text is never read past
  // it.
  if (text.size() - *pos < static_cast<size_t>(length)) return false;
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[*pos + k]);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3F);
  }
  // The lead byte alone does not rule out every bad value: E0 80 80 decodes to 0, below its least
  // of 0x800, and F4 90 80 80 gives 0x110000.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return false;
  *ch = value;
  *pos += length;
  return true;
}

}  // namespace

std::string DescribeCodePoint(char32_t ch) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  // A control is named by its code only, so that it never gets into a message raw.
  if (IsControl(ch)) return std::string("the control character ") + code;
  std::string shown = "\"";
  AppendUtf8(&shown, ch);
  return shown + "\" (" + code + ")";
}

std::string DescribeByte(unsigned char byte) {
  return DescribeCodePoint(win::kernel::Cp1252ToUnicode(byte));
}

bool FitsLatin1(std::string_view cp1252) {
  for (char c : cp1252) {
    const auto u = static_cast<unsigned char>(c);
    // Outside 0x80 to 0x9F the two character sets agree byte for byte, so this range alone
    // decides.
    if (u >= 0x80 && u < 0xA0) return false;
  }
  return true;
}

bool EncodeText(std::string_view cp1252, Coding coding, std::string* out, size_t* badAt) {
  // Built apart from *out, which keeps its old text when a byte is refused.
  std::string result;
  result.reserve(cp1252.size());
  for (size_t i = 0; i < cp1252.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1252[i]);
    // The unassigned bytes come back as C1 controls, which are no text.
    const char32_t ch = win::kernel::Cp1252ToUnicode(byte);
    if (IsControl(ch)) {
      *badAt = i;
      return false;
    }
    if (coding == Coding::Latin1) {
      result.push_back(static_cast<char>(byte));
    } else {
      AppendUtf8(&result, ch);
    }
  }
  *out = std::move(result);
  return true;
}

bool DecodeText(std::string_view bytes, Coding coding, std::string* out, std::string* problem) {
  std::string result;
  result.reserve(bytes.size());
  size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t ch;
    if (coding == Coding::Latin1) {
      // Each byte is its own code point, so 0x80 to 0x9F become C1 controls and are refused below;
      // DecodePuzLatin1 handles them before calling here.
      ch = static_cast<unsigned char>(bytes[pos++]);
    } else if (!NextUtf8(bytes, &pos, &ch)) {
      *problem = "malformed UTF-8";
      return false;
    }
    if (IsControl(ch)) {
      *problem = DescribeCodePoint(ch);
      return false;
    }
    const int byte = win::kernel::UnicodeToCp1252(ch);
    if (byte < 0) {
      *problem = DescribeCodePoint(ch) + ", which Windows-1252 has no character for";
      return false;
    }
    result.push_back(static_cast<char>(byte));
  }
  *out = std::move(result);
  return true;
}

bool DecodePuzLatin1(std::string_view bytes, std::string* out, std::string* problem,
                     size_t* meantAsCp1252) {
  // Counted locally and added to *meantAsCp1252 only on success, so a caller can total several
  // texts but must set the starting value.
  size_t meant = 0;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 || byte >= 0xA0) continue;
    // Assigned in Windows-1252 when it stands for something other than the
    // C1 control of its own value.
    if (win::kernel::Cp1252ToUnicode(byte) == byte) {
      *problem = DescribeCodePoint(byte);
      return false;
    }
    ++meant;
  }
  // The bytes accepted above are blanked in a copy, so that DecodeText checks only the others. Its
  // decoded text is dropped, as the original bytes already are the Windows-1252 result.
  std::string stripped(bytes);
  for (char& c : stripped) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xA0) c = ' ';
  }
  std::string ignored;
  if (!DecodeText(stripped, Coding::Latin1, &ignored, problem)) return false;
  *out = std::string(bytes);
  *meantAsCp1252 += meant;
  return true;
}

// The result stays in the coding of the input and still has to be decoded. *replaced is added to,
// while *first is written only when this call replaces something.
std::string ReplaceUnstorable(std::string_view bytes, Coding coding, size_t* replaced,
                              std::string* first) {
  std::string result;
  result.reserve(bytes.size());
  size_t count = 0;
  auto replace = [&](char32_t ch) {
    if (count++ == 0) *first = DescribeCodePoint(ch);
    result.push_back('?');
  };
  size_t pos = 0;
  while (pos < bytes.size()) {
    if (coding == Coding::Latin1) {
      // A .puz before 2.0: the bytes 0x80 to 0x9F that Windows-1252 assigns
      // are read as its characters; the rest of them are controls.
      const auto byte = static_cast<unsigned char>(bytes[pos++]);
      if (byte < 0x20 || byte == 0x7F ||
          (byte >= 0x80 && byte < 0xA0 && win::kernel::Cp1252ToUnicode(byte) == byte))
        replace(byte);
      else
        result.push_back(static_cast<char>(byte));
      continue;
    }
    const size_t at = pos;
    char32_t ch;
    if (!NextUtf8(bytes, &pos, &ch)) {
      // Everything from the malformed sequence on is copied unchecked, so controls after it are
      // neither replaced nor counted.
      result.append(bytes.substr(at));
      break;
    }
    // A character of several bytes shrinks to a single "?".
    if (IsControl(ch) || win::kernel::UnicodeToCp1252(ch) < 0)
      replace(ch);
    else
      result.append(bytes.substr(at, pos - at));
  }
  *replaced += count;
  return result;
}

std::string ReplacedNote(const std::string& what, size_t replaced, const std::string& first) {
  std::string note = what + " held " + first;
  // The first character is already named, so a count of 3 reads "and 2 more characters".
  if (replaced > 1) note += " and " + std::to_string(replaced - 1) + " more characters";
  return note + " that Tessary cannot store, written as \"?\"";
}

}  // namespace convert
