// The Win16 file calls over POSIX descriptors. An HFILE is the descriptor
// itself; every failure is HFILE_ERROR (-1) or 0xFFFF, never an exception.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "win/kernel/kernel.h"

namespace {

constexpr UINT kTransferError = 0xFFFF;
constexpr int kAccessMask = 0x0003;  // the OF_SHARE_* bits above it mean nothing here

// A data file is never a directory; Linux would open one for reading.
HFILE RefuseDirectory(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return HFILE_ERROR;
  }
  return fd;
}

}  // namespace

HFILE _lopen(LPCSTR lpPathName, int iReadWrite) {
  if (lpPathName == nullptr || *lpPathName == '\0') return HFILE_ERROR;
  int flags;
  switch (iReadWrite & kAccessMask) {
    case OF_READ:
      flags = O_RDONLY;
      break;
    case OF_WRITE:
      flags = O_WRONLY;
      break;
    case OF_READWRITE:
      flags = O_RDWR;
      break;
    default:
      return HFILE_ERROR;
  }
  int fd;
  do {
    fd = open(lpPathName, flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return HFILE_ERROR;
  return RefuseDirectory(fd);
}

// The attribute (read-only, hidden, system) has no use in this program; every
// file is made readable and writable by its owner and readable by others.
HFILE _lcreat(LPCSTR lpPathName, int /*iAttribute*/) {
  if (lpPathName == nullptr || *lpPathName == '\0') return HFILE_ERROR;
  int fd;
  do {
    fd = open(lpPathName, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return HFILE_ERROR;
  return RefuseDirectory(fd);
}

// Reads until the count is met or the file ends, so a short count means the
// end of the file, as callers scanning fixed-size records expect.
UINT _lread(HFILE hFile, void* lpBuffer, UINT uBytes) {
  if (hFile < 0 || (lpBuffer == nullptr && uBytes != 0)) return kTransferError;
  auto* out = static_cast<char*>(lpBuffer);
  UINT done = 0;
  while (done < uBytes) {
    ssize_t n = read(hFile, out + done, uBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return kTransferError;
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

// Writes every byte or fails. A count of 0 cuts (or extends) the file at the
// current position, as the DOS write call underneath the Win16 one did;
// that is how a caller drops what an older, longer tail left behind.
UINT _lwrite(HFILE hFile, const void* lpBuffer, UINT uBytes) {
  if (hFile < 0) return kTransferError;
  if (uBytes == 0) {
    off_t here = lseek(hFile, 0, SEEK_CUR);
    if (here < 0) return kTransferError;
    int rc;
    do {
      rc = ftruncate(hFile, here);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : kTransferError;
  }
  if (lpBuffer == nullptr) return kTransferError;
  const auto* in = static_cast<const char*>(lpBuffer);
  UINT done = 0;
  while (done < uBytes) {
    ssize_t n = write(hFile, in + done, uBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return kTransferError;
    }
    if (n == 0) return kTransferError;
    done += static_cast<UINT>(n);
  }
  return done;
}

LONG _llseek(HFILE hFile, LONG lOffset, int iOrigin) {
  if (hFile < 0) return HFILE_ERROR;
  int whence;
  switch (iOrigin) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      return HFILE_ERROR;
  }
  off_t pos = lseek(hFile, static_cast<off_t>(lOffset), whence);
  if (pos < 0 || pos > INT32_MAX) return HFILE_ERROR;
  return static_cast<LONG>(pos);
}

// Linux releases the descriptor even when close is interrupted, so EINTR is
// not retried (a retry could close a descriptor another call just got).
HFILE _lclose(HFILE hFile) {
  if (hFile < 0) return HFILE_ERROR;
  if (close(hFile) != 0 && errno != EINTR) return HFILE_ERROR;
  return 0;
}
