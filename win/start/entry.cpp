// Choosing the x11 host from the program's start-up code.
#include "win/start/entry.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "win/gdi/font_match_cache.h"
#include "win/host/host.h"
#include "win/start/start.h"

namespace {

// One program, one instance; any nonzero number serves as its handle.
constexpr HINSTANCE kProgramInstance = 1;

// $XDG_CACHE_HOME/tessary (~/.cache/tessary by default), made when
// missing; empty when there is no place for it.
std::string CacheDirectory() {
  std::string base;
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache != nullptr && cache[0] == '/') {
    base = cache;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.cache";
  } else {
    return std::string();
  }
  mkdir(base.c_str(), 0700);
  const std::string directory = base + "/tessary";
  mkdir(directory.c_str(), 0700);
  struct stat st;
  return stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? directory : std::string();
}

}  // namespace

BOOL UseX11Host(LPSTR lpReason, int nReasonSize) {
  std::string reason;
  std::unique_ptr<win::host::Host> host = win::host::MakeX11Host(reason);
  if (!host) {
    if (lpReason != nullptr && nReasonSize > 0) {
      size_t n = reason.size() < static_cast<size_t>(nReasonSize - 1)
                     ? reason.size()
                     : static_cast<size_t>(nReasonSize - 1);
      std::memcpy(lpReason, reason.data(), n);
      lpReason[n] = '\0';
    }
    return FALSE;
  }
  win::start::StartLayer(std::move(host));
  // On a real screen the first picture is drawn with the font matches of
  // the last start; fontconfig is asked once it shows.
  win::gdi::UseFontMatchCache(CacheDirectory());
  return TRUE;
}

HINSTANCE GetProgramInstance() { return kProgramInstance; }
