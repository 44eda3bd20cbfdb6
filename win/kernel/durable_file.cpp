// The file calls that replace a file whole and durably: exclusive creation,
// unique temporary names, fsync of a file and of its directory, rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
