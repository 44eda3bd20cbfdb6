// Whole-file writes of the data directory that never leave a half-written
// file in place of a good one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/crosswrd.h"
#include "store/format.h"

namespace {

const char TemporarySuffix[] = ".tmp~";

// The list files keep their own temporary names; any other file is written
// under its name with ".tmp~" added, which no puzzle or solution title can
// be (a title has at most one dot and an extension of at most three).
void TemporaryNameFor(LPCSTR name, char* temp, size_t size) {
  if (std::strcmp(name, PuzzleListName) == 0)
    std::snprintf(temp, size, "%s", PuzzleListTemp);
  else if (std::strcmp(name, SolutionListName) == 0)
    std::snprintf(temp, size, "%s", SolutionListTemp);
  else
    std::snprintf(temp, size, "%s%s", name, TemporarySuffix);
}

}  // namespace

BOOL WriteDataFile(LPCSTR name, const std::string& bytes) {
  if (!IsSafeFileName(name)) return FALSE;
  char temp[NameFieldSize + 8];
  TemporaryNameFor(name, temp, sizeof temp);
  const HFILE file = _lcreat(temp, 0);
  if (file == HFILE_ERROR) return FALSE;
  bool written = true;
  // _lwrite takes at most 0xFFFE bytes at once (0xFFFF is its error value).
  for (size_t done = 0; written && done < bytes.size();) {
    const size_t chunk = bytes.size() - done < 0x8000 ? bytes.size() - done : 0x8000;
    written = _lwrite(file, bytes.data() + done, static_cast<UINT>(chunk)) == chunk;
    done += chunk;
  }
  // Closing can be where a full disk shows.
  if (_lclose(file) != 0) written = false;
  if (!written || std::rename(temp, name) != 0) {
    std::remove(temp);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteDataFile(LPCSTR name) {
  if (!IsSafeFileName(name)) return FALSE;
  if (std::remove(name) == 0) return TRUE;
  return errno == ENOENT ? TRUE : FALSE;
}

BOOL DataFileExists(LPCSTR name) {
  if (!IsSafeFileName(name)) return FALSE;
  const HFILE file = _lopen(name, OF_READ);
  if (file == HFILE_ERROR) return FALSE;
  _lclose(file);
  return TRUE;
}

BOOL ReadListForChange(LPCSTR name, std::string* bytes) {
  if (ReadDataFile(name, bytes)) return TRUE;
  bytes->clear();
  return DataFileExists(name) ? FALSE : TRUE;
}

BOOL WriteBoxPosition(LPCSTR name, char boxFlag) {
  std::string bytes, changed;
  char completion = 0, oldBox = 0;
  if (!ReadDataFile(name, &bytes, MaxDataFileSize) ||
      ReadTail(bytes, &completion, &oldBox) != FormatError::None ||
      ReplaceBoxByte(bytes, boxFlag, &changed) != FormatError::None)
    return FALSE;
  return WriteDataFile(name, changed);
}

BOOL WriteFontBlock(LPCSTR name, const FontBlock& fonts) {
  std::string bytes, changed;
  char completion = 0, box = 0;
  if (!ReadDataFile(name, &bytes, MaxDataFileSize) ||
      ReadTail(bytes, &completion, &box) != FormatError::None ||
      ReplaceFontBlock(bytes, fonts, &changed) != FormatError::None)
    return FALSE;
  return WriteDataFile(name, changed);
}
