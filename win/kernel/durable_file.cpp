// The file calls that replace a file whole and durably: exclusive creation,
// unique temporary names, fsync of a file and of its directory, rename, the
// kernel lock that lets one writer at a time change a shared file, and the
// clearing of temporary files a killed writer left.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "win/kernel/kernel.h"

namespace {

constexpr mode_t kDefaultMode = 0644;

}  // namespace

HFILE CreateNewFile(LPCSTR lpPathName) {
  if (lpPathName == nullptr || *lpPathName == '\0') return HFILE_ERROR;
  int fd;
  do {
    fd = open(lpPathName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kDefaultMode);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? HFILE_ERROR : fd;
}

HFILE CreateUniqueFile(LPCSTR lpPathName, LPSTR lpTempName, int nSize) {
  if (lpPathName == nullptr || *lpPathName == '\0' || lpTempName == nullptr || nSize <= 0)
    return HFILE_ERROR;
  const int length =
      std::snprintf(lpTempName, static_cast<size_t>(nSize), "%s.tmp~XXXXXX", lpPathName);
  if (length < 0 || length >= nSize) {
    lpTempName[0] = '\0';
    return HFILE_ERROR;
  }
  // mkstemp opens with O_EXCL and mode 0600 under a name it has just made.
  int fd = mkostemp(lpTempName, O_CLOEXEC);
  if (fd < 0) lpTempName[0] = '\0';
  return fd < 0 ? HFILE_ERROR : fd;
}

BOOL FlushFile(HFILE hFile) {
  if (hFile < 0) return FALSE;
  int rc;
  do {
    rc = fsync(hFile);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

BOOL FlushCurrentDirectory() {
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FALSE;
  int rc;
  do {
    rc = fsync(fd);
  } while (rc != 0 && errno == EINTR);
  close(fd);
  return rc == 0;
}

BOOL ReplaceFileWith(LPCSTR lpFrom, LPCSTR lpTo) {
  if (lpFrom == nullptr || lpTo == nullptr) return FALSE;
  return std::rename(lpFrom, lpTo) == 0;
}

BOOL IsReadOnlyFile(LPCSTR lpPathName) {
  struct stat st;
  if (lpPathName == nullptr || lstat(lpPathName, &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
  // The super-user may write anything; the owner's wish is read from the
  // permission bits.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return TRUE;
  return access(lpPathName, W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

UINT FileModeOrDefault(LPCSTR lpPathName) {
  struct stat st;
  if (lpPathName == nullptr || stat(lpPathName, &st) != 0 || !S_ISREG(st.st_mode))
    return kDefaultMode;
  return st.st_mode & 07777;
}

BOOL SetFileMode(HFILE hFile, UINT mode) {
  return hFile >= 0 && fchmod(hFile, static_cast<mode_t>(mode)) == 0;
}

namespace {

constexpr long kLockPollNs = 5'000'000;  // 5 ms between tries

// The lock file is opened without following a link, and only a regular file
// is locked.
int OpenLockFile(LPCSTR name) {
  int fd;
  do {
    fd = open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kDefaultMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// True when the locked descriptor is still the file under the name: a lock
// file deleted or replaced meanwhile would let a second writer lock a new
// file of that name while the first holds the old one.
bool StillNamed(int fd, LPCSTR name) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(name, &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

HFILE AcquireFileLock(LPCSTR lpLockName, UINT uWaitMs) {
  if (lpLockName == nullptr || *lpLockName == '\0') {
    errno = EINVAL;
    return HFILE_ERROR;
  }
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    const int fd = OpenLockFile(lpLockName);
    if (fd < 0) return HFILE_ERROR;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (StillNamed(fd, lpLockName)) return fd;
      close(fd);
      continue;
    }
    const int error = errno;
    close(fd);
    if (error != EWOULDBLOCK && error != EINTR) {
      errno = error;
      return HFILE_ERROR;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long waited =
        (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1'000'000;
    if (waited >= uWaitMs) {
      errno = EWOULDBLOCK;
      return HFILE_ERROR;
    }
    const struct timespec pause = {0, kLockPollNs};
    nanosleep(&pause, nullptr);
  }
}

// Closing the descriptor is what releases the lock; the lock file stays, so
// that every writer locks the same file.
void ReleaseFileLock(HFILE hLock) {
  if (hLock >= 0) close(hLock);
}

BOOL WriteNewFile(LPCSTR lpPathName, const void* lpBuffer, DWORD dwBytes) {
  const HFILE fd = CreateNewFile(lpPathName);
  if (fd == HFILE_ERROR) return FALSE;
  const auto* in = static_cast<const char*>(lpBuffer);
  bool ok = true;
  for (DWORD done = 0; ok && done < dwBytes;) {
    const ssize_t n = write(fd, in + done, dwBytes - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<DWORD>(n);
  }
  ok = ok && FlushFile(fd);
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(lpPathName);
    errno = error;
    return FALSE;
  }
  FlushCurrentDirectory();
  return TRUE;
}

namespace {

// "NAME.tmp~" and the six characters mkstemp puts in place of XXXXXX.
bool IsUniqueTemporaryName(std::string_view name) {
  constexpr std::string_view mark = ".tmp~";
  if (name.size() < mark.size() + 7) return false;
  const size_t at = name.size() - 6 - mark.size();
  if (name.substr(at, mark.size()) != mark) return false;
  for (char c : name.substr(name.size() - 6)) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter) return false;
  }
  return true;
}

}  // namespace

int RemoveOldTemporaryFiles(UINT uAgeSeconds) {
  DIR* dir = opendir(".");
  if (dir == nullptr) return 0;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    if (!IsUniqueTemporaryName(entry->d_name)) continue;
    struct stat st;
    if (lstat(entry->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now.tv_sec - st.st_mtim.tv_sec <= static_cast<time_t>(uAgeSeconds)) continue;
    if (unlink(entry->d_name) == 0) removed++;
  }
  closedir(dir);
  return removed;
}
