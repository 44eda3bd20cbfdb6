// Whole-file writes of the data directory that never leave a half-written
// file in place of a good one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_files.h"
#include "files/data_folder.h"
#include "files/format.h"
#include "win/kernel/kernel.h"

namespace {

// Why the last write of the data directory failed: the system's error
// number at the step that failed, or that another instance kept a list.
int failedErrno = 0;
bool listBusy = false;
// A list that is there but is no ordinary file, and what it is, in words.
std::string refusedRead;
char reasonText[200];

void Failed() {
  if (failedErrno == 0) failedErrno = errno != 0 ? errno : EIO;
}
void ClearFailure() {
  failedErrno = 0;
  listBusy = false;
  refusedRead.clear();
}

// A list is changed by one writer at a time: the one holding the kernel
// lock on the list's lock file. The lock files are hidden and can never be
// the name of a puzzle or solution (a title cannot begin with a dot).
constexpr UINT ListLockWaitMs = 5000;
// Temporary files of writes killed before their rename are this old, at
// least, before they are taken away: a live writer renames within moments.
constexpr UINT LeftoverAgeSeconds = 60;

const char* ListTemporaryName(LPCSTR name) {
  return std::strcmp(name, PuzzleListName) == 0     ? PuzzleListTemp
         : std::strcmp(name, SolutionListName) == 0 ? SolutionListTemp
                                                    : nullptr;
}
const char* ListLockName(LPCSTR name) {
  return std::strcmp(name, PuzzleListName) == 0     ? PuzzleListLock
         : std::strcmp(name, SolutionListName) == 0 ? SolutionListLock
                                                    : nullptr;
}

const char* ListClaimsName(LPCSTR name) {
  return std::strcmp(name, PuzzleListName) == 0     ? PuzzleListClaims
         : std::strcmp(name, SolutionListName) == 0 ? SolutionListClaims
                                                    : nullptr;
}

// ---- claims: the files a change of a list makes for its new records ----
// A claim is the claimed file's 14-byte name field, then what the file was
// to hold: its length and an FNV-1a hash of its bytes, each as 16 hex
// digits. The hash tells the claimed file from one that took the name first.
constexpr size_t ClaimSize = NameFieldSize + 32;

std::string ClaimedContent(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(bytes.size()),
                static_cast<unsigned long long>(hash));
  return std::string(text, 32);
}

bool IsListedIn(const std::vector<std::string>& names, const char* name) {
  for (const std::string& listed : names)
    if (listed == name) return true;
  return false;
}

// Deletes the claimed files that the list on disk (listOnDisk) does not
// name and that still hold what was claimed, then the claims: called while
// the list's lock is held, so no live writer is between claiming a file and
// listing it. Leaves the reasons of the change's own failure as they were.
void SettleClaims(LPCSTR listName, const std::string& listOnDisk) {
  const char* claimsName = ListClaimsName(listName);
  if (claimsName == nullptr || !DataFileExists(claimsName)) return;
  const int savedErrno = errno;
  const int savedFailure = failedErrno;
  std::string claims;
  if (ReadDataFile(claimsName, &claims, MaxDataFileSize)) {
    const std::vector<std::string> listed = ListNames(listOnDisk);
    for (size_t at = 0; at + ClaimSize <= claims.size(); at += ClaimSize) {
      char name[NameFieldSize];
      if (GetNameField(claims, at, name) != FormatError::None || !IsSafeFileName(name) ||
          ListLockName(name) != nullptr || ListTemporaryName(name) != nullptr ||
          IsListedIn(listed, name))
        continue;
      std::string bytes;
      if (ReadDataFile(name, &bytes, MaxDataFileSize) &&
          claims.compare(at + NameFieldSize, 32, ClaimedContent(bytes)) == 0)
        std::remove(name);
    }
    std::remove(claimsName);
    FlushCurrentDirectory();
  }
  errno = savedErrno;
  failedErrno = savedFailure;
}

class ListLock {
 public:
  explicit ListLock(LPCSTR listName) {
    const char* lockName = ListLockName(listName);
    if (lockName == nullptr) return;
    lock_ = AcquireFileLock(lockName, ListLockWaitMs);
    if (lock_ == HFILE_ERROR) {
      if (errno == EWOULDBLOCK) listBusy = true;
      Failed();
    }
  }
  ~ListLock() { ReleaseFileLock(lock_); }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;
  bool Held() const { return lock_ != HFILE_ERROR; }

 private:
  HFILE lock_ = HFILE_ERROR;
};

// The temporary files of killed writes are cleared whenever the folder is
// written: reading its names costs little beside the fsyncs of a write.
void RemoveLeftovers() {
  const int saved = errno;
  RemoveOldTemporaryFiles(LeftoverAgeSeconds);
  errno = saved;
}

// The temporary file that a new version of `name` is written to before it
// takes the old one's place. A list's has the name its format gives it and
// is made only by the holder of the list's lock, so one found there is what
// a crash left: it is replaced at once. Any other file gets a name of its
// own that no other file has, beside it in the data directory; no puzzle or
// solution title can end in ".tmp~" and six characters.
HFILE CreateTemporaryFor(LPCSTR name, char* temp, int size) {
  const char* listTemp = ListTemporaryName(name);
  if (listTemp == nullptr) {
    const HFILE file = CreateUniqueFile(name, temp, size);
    if (file == HFILE_ERROR) Failed();
    return file;
  }
  std::snprintf(temp, static_cast<size_t>(size), "%s", listTemp);
  // Only a file is removed: anything else in its place stops the write.
  if (unlink(temp) != 0 && errno != ENOENT) {
    Failed();
    return HFILE_ERROR;
  }
  const HFILE file = CreateNewFile(temp);
  if (file == HFILE_ERROR) Failed();
  return file;
}

// Writes bytes into the open temporary file, makes them durable, closes it
// and puts it in the place of `name`; on any failure the temporary file
// goes and the old file stays.
BOOL WriteAndReplace(HFILE file, const char* temp, LPCSTR name, const std::string& bytes) {
  bool written = SetFileMode(file, FileModeOrDefault(name)) == TRUE;
  if (!written) Failed();
  // _lwrite takes at most 0xFFFE bytes at once (0xFFFF is its error value).
  for (size_t done = 0; written && done < bytes.size();) {
    const size_t chunk = bytes.size() - done < 0x8000 ? bytes.size() - done : 0x8000;
    written = _lwrite(file, bytes.data() + done, static_cast<UINT>(chunk)) == chunk;
    if (!written) Failed();
    done += chunk;
  }
  // The bytes are on the disk before the new file takes the old one's
  // place, so that a power loss leaves one version or the other, never an
  // empty file. Closing can be where a full disk shows.
  if (written && !FlushFile(file)) {
    Failed();
    written = false;
  }
  if (_lclose(file) != 0 && written) {
    Failed();
    written = false;
  }
  if (written && !ReplaceFileWith(temp, name)) {
    Failed();
    written = false;
  }
  if (!written) {
    std::remove(temp);
    return FALSE;
  }
  // The rename itself is made durable too. Some file systems cannot sync a
  // directory; the new file is in place all the same.
  FlushCurrentDirectory();
  return TRUE;
}

// Refuses a name that is no bare file name, and a file the user made
// read-only, which is not replaced behind their back.
bool MayReplace(LPCSTR name) {
  if (!IsSafeFileName(name)) {
    failedErrno = EINVAL;
    return false;
  }
  if (IsReadOnlyFile(name)) {
    failedErrno = EACCES;
    return false;
  }
  return true;
}

}  // namespace

const char* DataFailureReason() {
  if (NoDataDirectory) {
    std::snprintf(reasonText, sizeof reasonText, "No data folder is in use: its path is too long.");
  } else if (listBusy) {
    std::snprintf(reasonText, sizeof reasonText,
                  "Another instance of the program is changing the list and has not finished.");
  } else if (!refusedRead.empty()) {
    std::snprintf(reasonText, sizeof reasonText, "%s.", refusedRead.c_str());
  } else if (failedErrno != 0) {
    std::snprintf(reasonText, sizeof reasonText, "The system's reason: %s.",
                  std::strerror(failedErrno));
  } else {
    reasonText[0] = '\0';
  }
  return reasonText;
}

void AppendFailureReason(char* message, size_t size) {
  const char* reason = DataFailureReason();
  const size_t used = std::strlen(message);
  if (reason[0] == '\0' || used + 1 + std::strlen(reason) >= size) return;
  std::snprintf(message + used, size - used, "\n%s", reason);
}

BOOL WriteDataFile(LPCSTR name, const std::string& bytes) {
  ClearFailure();
  if (NoDataDirectory || !MayReplace(name)) return FALSE;
  RemoveLeftovers();
  // A list is written whole only by the holder of its lock, too.
  ListLock lock(name);
  if (ListLockName(name) != nullptr && !lock.Held()) return FALSE;
  char temp[NameFieldSize + 16];
  const HFILE file = CreateTemporaryFor(name, temp, sizeof temp);
  if (file == HFILE_ERROR) return FALSE;
  return WriteAndReplace(file, temp, name, bytes);
}

BOOL WriteNewDataFile(LPCSTR name, const std::string& bytes) {
  ClearFailure();
  if (NoDataDirectory) return FALSE;
  if (!IsSafeFileName(name) || ListLockName(name) != nullptr) {
    failedErrno = EINVAL;
    return FALSE;
  }
  RemoveLeftovers();
  if (!WriteNewFile(name, bytes.data(), static_cast<DWORD>(bytes.size()))) {
    Failed();
    return FALSE;
  }
  return TRUE;
}

BOOL ChangeListFile(LPCSTR listName, const ListChange& change) {
  ClearFailure();
  if (NoDataDirectory) return FALSE;
  if (!MayReplace(listName) || ListLockName(listName) == nullptr) {
    if (failedErrno == 0) failedErrno = EINVAL;
    return FALSE;
  }
  RemoveLeftovers();
  // Holding the list's lock keeps other instances from changing the list
  // between this reading and this writing, so that no record that one of
  // them adds is lost.
  ListLock lock(listName);
  if (!lock.Held()) return FALSE;
  char temp[NameFieldSize + 16];
  const HFILE file = CreateTemporaryFor(listName, temp, sizeof temp);
  if (file == HFILE_ERROR) return FALSE;
  std::string old, changed;
  if (!ReadListForChange(listName, &old)) {
    Failed();
    _lclose(file);
    std::remove(temp);
    return FALSE;
  }
  // What a writer killed in its change claimed goes before this change
  // looks at the folder.
  SettleClaims(listName, old);
  // A change that refuses says why itself; what it tried may have set errno.
  errno = 0;
  if (!change(old, &changed)) {
    if (errno != 0) Failed();
    _lclose(file);
    std::remove(temp);
    SettleClaims(listName, old);
    return FALSE;
  }
  BOOL done = TRUE;
  if (!ListRecords(changed).empty()) {
    done = WriteAndReplace(file, temp, listName, changed);
  } else {
    // A list left without records is deleted instead.
    _lclose(file);
    std::remove(temp);
    if (std::remove(listName) != 0 && errno != ENOENT) {
      Failed();
      done = FALSE;
    } else {
      FlushCurrentDirectory();
    }
  }
  // A claimed file whose record did not get into the list goes now, while
  // the lock still keeps its name from being claimed again.
  SettleClaims(listName, done ? changed : old);
  return done;
}

BOOL ClaimNewDataFile(LPCSTR listName, LPCSTR name, const std::string& bytes) {
  const char* claimsName = ListClaimsName(listName);
  if (claimsName == nullptr || !IsSafeFileName(name) || ListLockName(name) != nullptr) {
    ClearFailure();
    failedErrno = EINVAL;
    errno = EINVAL;
    return FALSE;
  }
  std::string before;
  if (DataFileExists(claimsName) && !ReadDataFile(claimsName, &before, MaxDataFileSize)) {
    ClearFailure();
    Failed();
    return FALSE;
  }
  before.resize(before.size() - before.size() % ClaimSize);
  std::string claims = before;
  if (PutNameField(&claims, name) != FormatError::None) {
    ClearFailure();
    failedErrno = EINVAL;
    errno = EINVAL;
    return FALSE;
  }
  claims += ClaimedContent(bytes);
  // The claim is on the disk before the file it names can be.
  if (!WriteDataFile(claimsName, claims)) return FALSE;
  if (WriteNewDataFile(name, bytes)) return TRUE;
  // A name taken by a file that was there is no claim of ours.
  const int savedErrno = errno;
  const int savedFailure = failedErrno;
  if (before.empty())
    std::remove(claimsName);
  else
    WriteDataFile(claimsName, before);
  errno = savedErrno;
  failedErrno = savedFailure;
  listBusy = false;
  return FALSE;
}

BOOL DeleteDataFile(LPCSTR name) {
  ClearFailure();
  if (NoDataDirectory || !IsSafeFileName(name)) return FALSE;
  if (std::remove(name) == 0) {
    FlushCurrentDirectory();
    return TRUE;
  }
  if (errno == ENOENT) return TRUE;
  Failed();
  return FALSE;
}

BOOL DataFileExists(LPCSTR name) {
  if (NoDataDirectory || !IsSafeFileName(name)) return FALSE;
  struct stat st;
  return stat(name, &st) == 0 && !S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL ReadListForChange(LPCSTR name, std::string* bytes) {
  refusedRead.clear();
  std::string why;
  if (ReadDataFile(name, bytes, MaxListFileSize, &why)) return TRUE;
  const int readErrno = errno;
  bytes->clear();
  if (!DataFileExists(name)) return TRUE;
  // The system has no number that says a file is a named pipe or a device;
  // the words do.
  struct stat st;
  if (!why.empty() && stat(name, &st) == 0 && !S_ISREG(st.st_mode))
    refusedRead = std::string(name) + " cannot be read: " + why;
  errno = readErrno;
  return FALSE;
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
