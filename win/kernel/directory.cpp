// The current directory, the temporary-files drive, and paths as text.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "win/kernel/cp1252.h"
#include "win/kernel/kernel.h"

int _chdir(LPCSTR path) {
  if (path == nullptr || *path == '\0') return -1;
  return chdir(path) == 0 ? 0 : -1;
}

LPSTR _getcwd(LPSTR buffer, int maxlen) {
  if (buffer == nullptr || maxlen <= 0) return nullptr;
  std::string cwd(PATH_MAX, '\0');
  if (getcwd(cwd.data(), cwd.size()) == nullptr) return nullptr;
  size_t length = std::strlen(cwd.c_str());
  if (length + 1 > static_cast<size_t>(maxlen)) return nullptr;
  std::memcpy(buffer, cwd.c_str(), length + 1);
  return buffer;
}

// There are no drive letters here: the one disk is drive C.
BYTE GetTempDrive(char /*cDrive*/) { return 'C'; }

namespace {

// The character of the UTF-8 sequence at text[*at], moving *at past it; -1,
// past one byte, for a byte that starts no valid sequence.
long NextCharacter(std::string_view text, size_t* at) {
  const auto lead = static_cast<unsigned char>(text[*at]);
  const int length = lead < 0x80                   ? 1
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                     : lead >= 0xE0                ? 3
                     : lead >= 0xC2                ? 2
                                                   : 0;
  if (length == 0 || lead >= 0xF5 || *at + length > text.size()) {
    ++*at;
    return -1;
  }
  long ch = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[*at + k]);
    if ((next & 0xC0) != 0x80) {
      ++*at;
      return -1;
    }
    ch = (ch << 6) | (next & 0x3F);
  }
  *at += length;
  return ch;
}

}  // namespace

int PathToText(LPCSTR lpPath, LPSTR lpText, int nSize) {
  if (lpText == nullptr || nSize <= 0) return 0;
  const std::string_view path(lpPath != nullptr ? lpPath : "");
  int out = 0;
  for (size_t at = 0; at < path.size() && out < nSize - 1;) {
    const long ch = NextCharacter(path, &at);
    const int byte = ch < 0 ? -1 : win::kernel::UnicodeToCp1252(static_cast<char32_t>(ch));
    lpText[out++] = byte < 0 ? '?' : static_cast<char>(byte);
  }
  lpText[out] = '\0';
  return out;
}
