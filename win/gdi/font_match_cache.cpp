#include "win/gdi/font_match_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "win/kernel/cache_folder.h"
#include "win/kernel/regular_file.h"

namespace win::gdi {

namespace {

constexpr const char* kFileName = "font-matches";
constexpr const char* kMagic = "tessary-font-matches";
constexpr int kVersion = 1;
// Each remembered match is a line of a few hundred bytes, a little over
// 8 KB with the longest paths and names.
constexpr size_t kMaxFileBytes = size_t{4} << 20;

// A file as it was: a match is trusted while its font file keeps these,
// and the whole memory while the program's own file does.
struct FileStamp {
  long long size = 0;
  long long seconds = 0;
  long nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                   st.st_mtim.tv_nsec};
}

struct Entry {
  FaceRequest request;
  FaceMatch match;
  FileStamp fontFile;
  bool takenFromMemory = false;  // in this run, without asking fontconfig
};

// Fields are separated by tabs, one entry a line; text holding either
// cannot be kept.
bool Storable(const std::string& text) { return text.find_first_of("\t\n") == std::string::npos; }

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

bool ToLong(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end != nullptr && *end == '\0';
}

bool ToDouble(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0';
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string StampText(const FileStamp& stamp) {
  return std::to_string(stamp.size) + '\t' + std::to_string(stamp.seconds) + '\t' +
         std::to_string(stamp.nanoseconds);
}

constexpr size_t kFieldCount = 19;

std::optional<Entry> ParseEntry(const std::string& line) {
  const std::vector<std::string> f = Fields(line);
  if (f.size() != kFieldCount) return std::nullopt;
  Entry e;
  long long n[10];
  // request: face, generic, weight, italic, fixed
  // match: file, index, embolden, has matrix, xx, xy, yx, yy, family, weight, spacing
  // font file: size, seconds, nanoseconds
  if (!ToLong(f[2], n[0]) || !ToLong(f[3], n[1]) || !ToLong(f[4], n[2]) || !ToLong(f[6], n[3]) ||
      !ToLong(f[7], n[4]) || !ToLong(f[8], n[5]) || !ToLong(f[14], n[6]) || !ToLong(f[15], n[7]) ||
      !ToLong(f[16], e.fontFile.size) || !ToLong(f[17], e.fontFile.seconds) ||
      !ToLong(f[18], n[8])) {
    return std::nullopt;
  }
  if (!ToDouble(f[9], e.match.matrix.xx) || !ToDouble(f[10], e.match.matrix.xy) ||
      !ToDouble(f[11], e.match.matrix.yx) || !ToDouble(f[12], e.match.matrix.yy)) {
    return std::nullopt;
  }
  e.request = FaceRequest{f[0], f[1], static_cast<int>(n[0]), n[1] != 0, n[2] != 0};
  e.match.file = f[5];
  e.match.index = static_cast<int>(n[3]);
  e.match.embolden = n[4] != 0;
  e.match.hasMatrix = n[5] != 0;
  e.match.family = f[13];
  e.match.fcWeight = static_cast<int>(n[6]);
  e.match.spacing = static_cast<int>(n[7]);
  e.fontFile.nanoseconds = static_cast<long>(n[8]);
  if (e.match.file.empty()) return std::nullopt;
  return e;
}

std::string EntryLine(const Entry& e) {
  const FaceRequest& r = e.request;
  const FaceMatch& m = e.match;
  std::string line = r.faceName + '\t' + r.generic + '\t' + std::to_string(r.weight) + '\t' +
                     (r.italic ? "1" : "0") + '\t' + (r.fixedPitch ? "1" : "0") + '\t';
  line += m.file + '\t' + std::to_string(m.index) + '\t' + (m.embolden ? "1" : "0") + '\t' +
          (m.hasMatrix ? "1" : "0") + '\t' + Number(m.matrix.xx) + '\t' + Number(m.matrix.xy) +
          '\t' + Number(m.matrix.yx) + '\t' + Number(m.matrix.yy) + '\t' + m.family + '\t' +
          std::to_string(m.fcWeight) + '\t' + std::to_string(m.spacing) + '\t';
  line += StampText(e.fontFile);
  return line;
}

class FontMatchCache {
 public:
  void use(const std::string& directory) {
    program_ = StampOf("/proc/self/exe");
    if (!program_ || directory.empty()) return;
    path_ = directory + '/' + kFileName;
    header_ = std::string(kMagic) + '\t' + std::to_string(kVersion) + '\t' + StampText(*program_);
    load();
  }

  std::optional<FaceMatch> match(const FaceRequest& request) {
    if (!path_.empty()) {
      for (auto e = entries_.begin(); e != entries_.end(); ++e) {
        if (!(e->request == request)) continue;
        if (StampOf(e->match.file) == e->fontFile) {
          e->takenFromMemory = true;
          const FaceMatch found = e->match;
          // The last used goes last: the oldest is the one made room for.
          std::rotate(e, std::next(e), entries_.end());
          return found;
        }
        break;
      }
    }
    std::optional<FaceMatch> fresh = FontconfigMatch(request);
    if (fresh && !path_.empty() && remember(request, *fresh)) {
      // Before the first picture shows, writing waits until it has.
      if (checked_) {
        save();
      } else {
        unsaved_ = true;
      }
    }
    return fresh;
  }

  void check() {
    if (checked_ || path_.empty()) return;
    checked_ = true;
    bool changed = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].takenFromMemory) continue;
      const FaceRequest request = entries_[i].request;
      std::optional<FaceMatch> fresh = FontconfigMatch(request);
      if (!fresh) {
        entries_.erase(entries_.begin() + static_cast<long>(i--));
        changed = true;
      } else if (!(*fresh == entries_[i].match)) {
        changed = remember(request, *fresh) || changed;
      }
    }
    if (changed || unsaved_) save();
    unsaved_ = false;
  }

 private:
  // True when the memory changed.
  bool remember(const FaceRequest& request, const FaceMatch& match) {
    std::optional<FileStamp> stamp = StampOf(match.file);
    if (!stamp || !Storable(request.faceName) || !Storable(request.generic) ||
        !Storable(match.file) || !Storable(match.family)) {
      return false;
    }
    for (Entry& e : entries_) {
      if (!(e.request == request)) continue;
      e.match = match;
      e.fontFile = *stamp;
      return true;
    }
    // The match used longest ago makes room: a start needs only the few
    // faces its first picture is drawn in, and names that files bring do
    // not pile up in the file (which is written whole at each new match).
    if (entries_.size() >= kRememberedMatchLimit) entries_.erase(entries_.begin());
    entries_.push_back(Entry{request, match, *stamp, false});
    return true;
  }

  // Another build's memory, or one that cannot be read, is left unused; so
  // is a file that is no ordinary file (a named pipe would keep the window
  // from ever showing) or longer than the remembered matches can make. The
  // next match made replaces it.
  void load() {
    std::string bytes;
    if (win::kernel::ReadRegularFile(path_, kMaxFileBytes, "a cache", &bytes).refusal !=
        win::kernel::ReadRefusal::None)
      return;
    std::istringstream in(bytes);
    std::string line;
    if (!std::getline(in, line) || line != header_) return;
    while (std::getline(in, line)) {
      std::optional<Entry> entry = ParseEntry(line);
      if (entry && entries_.size() < kRememberedMatchLimit) entries_.push_back(*entry);
    }
  }

  // Written whole and renamed into place, so that a reader never sees half.
  void save() {
    std::string text = header_ + '\n';
    for (const Entry& e : entries_) text += EntryLine(e) + '\n';
    const size_t slash = path_.rfind('/');
    if (slash == std::string::npos) return;
    win::kernel::ReplaceCacheFile(path_.substr(0, slash), path_.c_str() + slash + 1, text);
  }

  std::optional<FileStamp> program_;
  std::string path_;  // empty: nothing is remembered
  std::string header_;
  std::vector<Entry> entries_;
  bool checked_ = false;
  bool unsaved_ = false;  // matches made before the check, not yet written
};

FontMatchCache& Cache() {
  static FontMatchCache cache;
  return cache;
}

}  // namespace

void UseFontMatchCache(const std::string& directory) {
  try {
    Cache().use(directory);
  } catch (...) {
  }
}

std::optional<FaceMatch> MatchRequest(const FaceRequest& request) {
  try {
    return Cache().match(request);
  } catch (...) {
    return FontconfigMatch(request);
  }
}

void CheckRememberedFontMatches() {
  try {
    Cache().check();
  } catch (...) {
  }
}

}  // namespace win::gdi
