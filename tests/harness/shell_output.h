// What a shell command prints, for tests that read files back with outside
// tools (poppler, lpstat).
#pragma once

#include <cstdio>
#include <string>

namespace tessary::test {

// The command's standard output, or empty when it could not run.
inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace tessary::test
