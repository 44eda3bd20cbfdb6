// Whole-file writes of the data directory that never leave a half-written
// file in place of a good one.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "app/crosswrd.h"
#include "store/format.h"

namespace {

// A list's temporary file has the name its format gives it. It is created
// exclusively, so a second instance rewriting the same list at that moment
// waits for the first one's rename instead of writing into its file. One
// left behind by a crash is recognised by its age and taken away.
constexpr int ListTempTries = 100;
constexpr auto ListTempPause = std::chrono::milliseconds(20);
constexpr auto ListTempStale = std::chrono::seconds(10);

bool IsStale(const char* temp) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(temp, error);
  if (error) return false;
  return std::filesystem::file_time_type::clock::now() - written > ListTempStale;
}

HFILE CreateListTemporary(const char* temp) {
  for (int attempt = 0; attempt < ListTempTries; attempt++) {
    const HFILE file = CreateNewFile(temp);
    if (file != HFILE_ERROR) return file;
    if (IsStale(temp))
      std::remove(temp);
    else
      std::this_thread::sleep_for(ListTempPause);
  }
  return HFILE_ERROR;
}

// The temporary file that a new version of `name` is written to before it
// takes the old one's place. Any file but a list gets a name of its own that
// no other file has, beside it in the data directory; no puzzle or solution
// title can end in ".tmp~" and six characters.
HFILE CreateTemporaryFor(LPCSTR name, char* temp, int size) {
  const char* listTemp = std::strcmp(name, PuzzleListName) == 0     ? PuzzleListTemp
                         : std::strcmp(name, SolutionListName) == 0 ? SolutionListTemp
                                                                    : nullptr;
  if (listTemp == nullptr) return CreateUniqueFile(name, temp, size);
  std::snprintf(temp, static_cast<size_t>(size), "%s", listTemp);
  return CreateListTemporary(temp);
}

}  // namespace

namespace {

// Writes bytes into the open temporary file, makes them durable, closes it
// and puts it in the place of `name`; on any failure the temporary file
// goes and the old file stays.
BOOL WriteAndReplace(HFILE file, const char* temp, LPCSTR name, const std::string& bytes) {
  bool written = SetFileMode(file, FileModeOrDefault(name)) == TRUE;
  // _lwrite takes at most 0xFFFE bytes at once (0xFFFF is its error value).
  for (size_t done = 0; written && done < bytes.size();) {
    const size_t chunk = bytes.size() - done < 0x8000 ? bytes.size() - done : 0x8000;
    written = _lwrite(file, bytes.data() + done, static_cast<UINT>(chunk)) == chunk;
    done += chunk;
  }
  // The bytes are on the disk before the new file takes the old one's
  // place, so that a power loss leaves one version or the other, never an
  // empty file. Closing can be where a full disk shows.
  if (written && !FlushFile(file)) written = false;
  if (_lclose(file) != 0) written = false;
  if (!written || !ReplaceFileWith(temp, name)) {
    std::remove(temp);
    return FALSE;
  }
  // The rename itself is made durable too. Some file systems cannot sync a
  // directory; the new file is in place all the same.
  FlushCurrentDirectory();
  return TRUE;
}

}  // namespace

BOOL WriteDataFile(LPCSTR name, const std::string& bytes) {
  if (!IsSafeFileName(name)) return FALSE;
  // A file the user made read-only is not replaced behind their back.
  if (IsReadOnlyFile(name)) return FALSE;
  char temp[NameFieldSize + 16];
  const HFILE file = CreateTemporaryFor(name, temp, sizeof temp);
  if (file == HFILE_ERROR) return FALSE;
  return WriteAndReplace(file, temp, name, bytes);
}

BOOL ChangeListFile(LPCSTR listName, const ListChange& change) {
  if (!IsSafeFileName(listName) || IsReadOnlyFile(listName)) return FALSE;
  char temp[NameFieldSize + 16];
  // Holding the list's temporary file keeps other instances from changing
  // the list between this reading and this writing, so that no record that
  // one of them adds is lost.
  const HFILE file = CreateTemporaryFor(listName, temp, sizeof temp);
  if (file == HFILE_ERROR) return FALSE;
  std::string old, changed;
  if (!ReadListForChange(listName, &old) || !change(old, &changed)) {
    _lclose(file);
    std::remove(temp);
    return FALSE;
  }
  if (!ListRecords(changed).empty()) return WriteAndReplace(file, temp, listName, changed);
  // A list left without records is deleted instead.
  _lclose(file);
  const BOOL deleted = DeleteDataFile(listName);
  std::remove(temp);
  return deleted;
}

BOOL DeleteDataFile(LPCSTR name) {
  if (!IsSafeFileName(name)) return FALSE;
  if (std::remove(name) == 0) {
    FlushCurrentDirectory();
    return TRUE;
  }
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
  int16_t size = 0;
  std::string grid;
  // Any old last byte is replaced, but only in a file that is a puzzle.
  if (!ReadDataFile(name, &bytes, MaxDataFileSize) ||
      DecodeGrid(bytes, &size, &grid) != FormatError::None ||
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
