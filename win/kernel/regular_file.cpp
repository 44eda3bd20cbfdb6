#include "win/kernel/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace win::kernel {

namespace {

constexpr int kTries = 3;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileRead Refused(ReadRefusal refusal, std::string why, int error = 0) {
  return FileRead{refusal, error, std::move(why)};
}

FileRead ChangedWhileRead() {
  return Refused(ReadRefusal::Changed,
                 "it changed each time it was read; try again once it is written");
}

bool SameVersion(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

const char* NotAFileWhy(mode_t mode) {
  if (S_ISFIFO(mode)) return "it is a named pipe, not an ordinary file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not an ordinary file";
  if (S_ISSOCK(mode)) return "it is a socket, not an ordinary file";
  return "it is not an ordinary file";
}

// Reads up to bytes->size() bytes; the count read, or -1 with errno.
ssize_t ReadFully(int fd, char* into, size_t wanted) {
  size_t done = 0;
  while (done < wanted) {
    const ssize_t n = read(fd, into + done, wanted - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// One try: None with the bytes, Changed when the file was written to
// meanwhile, or another refusal.
// Waits, when the file changed less than SettleTimeMs ago, until it has
// stood that long; false when it changed meanwhile.
bool Settled(int fd, const struct stat& before) {
  struct timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return true;
  const auto nanoseconds = [](const struct timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  const long long changed = std::max(nanoseconds(before.st_mtim), nanoseconds(before.st_ctim));
  const long long age = nanoseconds(now) - changed;
  const long long settle = SettleTimeMs * 1000000LL;
  // A time of change in the future (another machine's clock) is no sign.
  if (age < 0 || age >= settle) return true;
  const struct timespec rest = {static_cast<time_t>((settle - age) / 1000000000LL),
                                static_cast<long>((settle - age) % 1000000000LL)};
  nanosleep(&rest, nullptr);
  struct stat again;
  return fstat(fd, &again) == 0 && SameVersion(before, again);
}

FileRead ReadOnce(const std::string& path, std::size_t limit, const char* kind, std::string* bytes,
                  Writers writers) {
  // Looked at before it is opened, so that opening has no effect on a pipe
  // or device (a writer waiting on the pipe, a device's own state); the
  // descriptor is looked at again, for the file may change in between.
  struct stat named;
  if (stat(path.c_str(), &named) == 0) {
    if (S_ISDIR(named.st_mode)) return Refused(ReadRefusal::Folder, "it is a folder");
    if (!S_ISREG(named.st_mode)) return Refused(ReadRefusal::NotAFile, NotAFileWhy(named.st_mode));
  }
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Refused(ReadRefusal::CannotOpen, std::strerror(errno), errno);
  const Descriptor file(fd);
  struct stat before;
  if (fstat(fd, &before) != 0) return Refused(ReadRefusal::ReadError, std::strerror(errno), errno);
  if (S_ISDIR(before.st_mode)) return Refused(ReadRefusal::Folder, "it is a folder");
  if (!S_ISREG(before.st_mode)) return Refused(ReadRefusal::NotAFile, NotAFileWhy(before.st_mode));
  // Reads of an ordinary file never wait anyway; the flag only kept the
  // open from waiting.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  const auto size = static_cast<std::uint64_t>(before.st_size);
  if (size > limit)
    return Refused(ReadRefusal::TooLarge, "it is " + SizeInWords(size) + ", more than " + kind +
                                              " may hold (" + SizeInWords(limit) + ")");
  if (writers == Writers::WaitForWriter && !Settled(fd, before)) return ChangedWhileRead();
  try {
    bytes->assign(static_cast<size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    bytes->clear();
    bytes->shrink_to_fit();
    return Refused(ReadRefusal::NoMemory,
                   "there is not enough memory to read its " + SizeInWords(size));
  }
  const ssize_t got = ReadFully(fd, bytes->data(), bytes->size());
  if (got < 0) return Refused(ReadRefusal::ReadError, std::strerror(errno), errno);
  // A byte past the size seen at the start means it grew meanwhile.
  char extra;
  const ssize_t more = ReadFully(fd, &extra, 1);
  struct stat after;
  if (fstat(fd, &after) != 0) return Refused(ReadRefusal::ReadError, std::strerror(errno), errno);
  if (static_cast<std::uint64_t>(got) != size || more != 0 || !SameVersion(before, after))
    return ChangedWhileRead();
  return FileRead{};
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char ch : bytes) hash = (hash ^ ch) * 1099511628211ULL;
  return hash;
}

constexpr char kCheckWord[] = "check ";
constexpr size_t kCheckLineSize = sizeof kCheckWord - 1 + 16 + 1;

std::string CheckLine(std::string_view bytes) {
  char line[kCheckLineSize + 1];
  std::snprintf(line, sizeof line, "%s%016llx\n", kCheckWord,
                static_cast<unsigned long long>(Fnv1a(bytes)));
  return line;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t limit, const char* kind,
                         std::string* bytes, Writers writers) {
  FileRead result;
  for (int k = 0; k < kTries; ++k) {
    result = ReadOnce(path, limit, kind, bytes, writers);
    if (result.refusal != ReadRefusal::Changed) break;
  }
  if (result.refusal != ReadRefusal::None) {
    bytes->clear();
    // Whatever a refused read held goes back at once: it may be large.
    bytes->shrink_to_fit();
  }
  return result;
}

std::string SizeInWords(std::uint64_t bytes) {
  constexpr std::uint64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
  if (bytes >= GB) return std::to_string(bytes / GB) + " GB";
  if (bytes >= MB) return std::to_string(bytes / MB) + " MB";
  if (bytes >= KB) return std::to_string(bytes / KB) + " KB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string SealCache(std::string_view bytes) {
  std::string sealed(bytes);
  sealed += CheckLine(bytes);
  return sealed;
}

bool UnsealCache(std::string* bytes) {
  if (bytes->size() < kCheckLineSize) return false;
  const size_t start = bytes->size() - kCheckLineSize;
  const std::string_view body = std::string_view(*bytes).substr(0, start);
  if (bytes->compare(start, std::string::npos, CheckLine(body)) != 0) return false;
  bytes->resize(start);
  return true;
}

}  // namespace win::kernel
