// Reading a whole file of the data directory.
#include <cerrno>
#include <string>

#include "store/data_files.h"
#include "store/data_folder.h"
#include "store/format.h"
#include "win/kernel/kernel.h"

BOOL ReadDataFile(LPCSTR name, std::string* bytes, int32_t limit) {
  bytes->clear();
  if (NoDataDirectory || !IsSafeFileName(name)) return FALSE;
  // A handle of its own rather than the program's hFile: the tools share
  // this routine without the program's state.
  const HFILE file = _lopen(name, OF_READ);
  if (file == HFILE_ERROR) return FALSE;
  char chunk[4096];
  BOOL fits = TRUE;
  int error = 0;
  for (;;) {
    const UINT got = _lread(file, chunk, sizeof chunk);
    if (got == 0) break;
    if (got == 0xFFFF || bytes->size() + got > static_cast<size_t>(limit)) {
      // A file longer than any of ours is refused as too large.
      error = got == 0xFFFF ? errno : EFBIG;
      fits = FALSE;
      break;
    }
    bytes->append(chunk, got);
  }
  _lclose(file);
  if (!fits) {
    bytes->clear();
    errno = error;
  }
  return fits;
}
