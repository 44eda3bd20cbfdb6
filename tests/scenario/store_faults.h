// Ways of making the disk refuse a write, for the scenario tests of saving:
// each runs inside a scenario's own process, so a limit it sets or a folder
// it mounts ends with that process.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace store_faults {

// `path` is the file that the next write is to replace.
struct Fault {
  const char* what;
  void (*make)(const std::string& path);
  void (*undo)(const std::string& path);
  int error;  // the system's error number the write fails with
};

// The second line of a message about a failed write: the system's reason.
inline std::string ReasonLine(int error) {
  return std::string("\nThe system's reason: ") + std::strerror(error) + ".";
}

// A file size limit (ulimit -f) below any puzzle or solution file: the
// program must not die of SIGXFSZ, the write fails instead.
inline void LimitFileSize(rlim_t bytes) {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}
inline void LiftFileSizeLimit() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

inline const Fault Faults[] = {
    {"the file is read-only", [](const std::string& path) { chmod(path.c_str(), 0444); },
     [](const std::string& path) { chmod(path.c_str(), 0644); }, EACCES},
    {"a file size limit is reached", [](const std::string&) { LimitFileSize(16); },
     [](const std::string&) { LiftFileSizeLimit(); }, EFBIG},
};

// The names of the folder's files that look like temporary files.
inline std::vector<std::string> TemporaryFilesIn(const std::string& dir) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

// Mounts a small tmpfs on `dir` in a mount namespace of this process alone.
// Must run before the scenario starts its threads. False, with the reason,
// where the system allows no mount (then the test says so and skips).
inline bool MountSmallFolder(const std::string& dir, std::string* why) {
  std::filesystem::create_directories(dir);
  if (unshare(CLONE_NEWNS) != 0) {
    *why = std::string("no mount namespace: ") + std::strerror(errno);
    return false;
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
    *why = std::string("no tmpfs mount: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// Fills the folder's file system up to its last byte.
inline void FillFolder(const std::string& dir) {
  std::FILE* filler = std::fopen((dir + "/filler").c_str(), "wb");
  if (filler == nullptr) return;
  std::setvbuf(filler, nullptr, _IONBF, 0);
  const std::string block(512, 'x');
  while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
  }
  while (std::fputc('x', filler) != EOF) {
  }
  std::fclose(filler);
}

}  // namespace store_faults
