/*
 * Gives the fuzz targets one temporary directory per process, and file writing, input sampling and
 * a fatal check to go with it. WriteFile calls DataDirectory first, so a relative name lands there
 * whatever ran before. A failed mkdtemp, chdir, fopen or a short fwrite aborts, so that a target
 * does not go on with the wrong file.
 */
#include "fuzz/fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

const std::string& DataDirectory() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessary-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on `pattern` is the real path.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directories(pattern + "/config/tessary");
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    if (chdir(pattern.c_str()) != 0) std::abort();
    return pattern;
  }();
  return path;
}

void WriteFile(const char* name, std::string_view bytes) {
  DataDirectory();
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    std::abort();
  std::fclose(file);
}

bool ThroughFile(const uint8_t* data, size_t size) {
  unsigned sum = 0;
  // At most eight bytes count: 10 and 6 add up to 16 and take the file route, and so does an empty
  // input with its sum of 0.
  for (size_t i = 0; i < size && i < 8; i++) sum += data[i];
  return sum % 16 == 0;
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
