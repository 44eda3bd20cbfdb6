// What the fuzz targets share: a private data directory made current once,
// where an input is written as the file a reader expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Makes a fresh data directory (under $TMPDIR) the current directory and
// points XDG_CONFIG_HOME into it, on the first call; its path.
const std::string& DataDirectory();
// Writes bytes as the file `name` of the data directory.
void WriteFile(const char* name, std::string_view bytes);
// Whether to take the slow way through a file for this input: a fixed
// share of inputs, chosen by their bytes, so that a finding reproduces.
bool ThroughFile(const uint8_t* data, size_t size);
// Stops the run with a message when a check fails (libFuzzer keeps the
// input as a finding).
void Check(bool condition, const char* what);

}  // namespace fuzz
