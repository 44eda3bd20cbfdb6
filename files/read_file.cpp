// Reading a whole file of the data directory.
#include <cerrno>
#include <string>

#include "files/data_files.h"
#include "files/data_folder.h"
#include "files/format.h"
#include "win/kernel/regular_file.h"

namespace {

// The system's number for a refusal that has none of its own.
int ErrorOf(const win::kernel::FileRead& read) {
  using win::kernel::ReadRefusal;
  if (read.error != 0) return read.error;
  switch (read.refusal) {
    case ReadRefusal::Folder:
      return EISDIR;
    case ReadRefusal::TooLarge:
      return EFBIG;
    case ReadRefusal::NoMemory:
      return ENOMEM;
    case ReadRefusal::Changed:
      return EAGAIN;
    default:
      return EINVAL;
  }
}

}  // namespace

BOOL ReadDataFile(LPCSTR name, std::string* bytes, int32_t limit, std::string* why) {
  bytes->clear();
  if (why != nullptr) why->clear();
  if (NoDataDirectory || !IsSafeFileName(name)) return FALSE;
  // A file of the data directory that is a named pipe or a device is no
  // file of ours: it is refused without waiting for it.
  const win::kernel::FileRead read = win::kernel::ReadRegularFile(
      name, static_cast<size_t>(limit < 0 ? 0 : limit), "a file of the data folder", bytes);
  if (read.refusal == win::kernel::ReadRefusal::None) return TRUE;
  if (why != nullptr) *why = read.why;
  errno = ErrorOf(read);
  return FALSE;
}

bool ReadNamedFile(const std::string& path, size_t limit, const char* kind, std::string* bytes,
                   std::string* why) {
  const win::kernel::FileRead read = win::kernel::ReadRegularFile(path, limit, kind, bytes);
  if (read.refusal == win::kernel::ReadRefusal::None) return true;
  *why = read.refusal == win::kernel::ReadRefusal::CannotOpen && read.error == ENOENT
             ? "there is no such file"
             : read.why;
  return false;
}
