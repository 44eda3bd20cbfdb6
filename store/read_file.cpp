// Reading a whole file of the data directory.
#include <cerrno>
#include <string>

#include "app/crosswrd.h"
#include "store/format.h"

BOOL ReadDataFile(LPCSTR name, std::string* bytes, int32_t limit) {
  bytes->clear();
  if (NoDataDirectory || !IsSafeFileName(name)) return FALSE;
  hFile = static_cast<int16_t>(_lopen(name, OF_READ));
  if (hFile == HFILE_ERROR) return FALSE;
  char chunk[4096];
  BOOL fits = TRUE;
  int error = 0;
  for (;;) {
    const UINT got = _lread(hFile, chunk, sizeof chunk);
    if (got == 0) break;
    if (got == 0xFFFF || bytes->size() + got > static_cast<size_t>(limit)) {
      // A file longer than any of ours is refused as too large.
      error = got == 0xFFFF ? errno : EFBIG;
      fits = FALSE;
      break;
    }
    bytes->append(chunk, got);
  }
  _lclose(hFile);
  if (!fits) {
    bytes->clear();
    errno = error;
  }
  return fits;
}
