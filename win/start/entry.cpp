// Choosing the x11 host from the program's start-up code.
#include "win/start/entry.h"

#include <cstring>
#include <string>

#include "win/gdi/font_match_cache.h"
#include "win/host/host.h"
#include "win/kernel/cache_folder.h"
#include "win/start/start.h"

namespace {

// One program, one instance; any nonzero number serves as its handle.
constexpr HINSTANCE kProgramInstance = 1;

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
  win::gdi::UseFontMatchCache(win::kernel::MadeCacheFolder());
  return TRUE;
}

HINSTANCE GetProgramInstance() { return kProgramInstance; }
