// The index of the library's clues.
#include "files/clue_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <string_view>

#include "files/data_files.h"
#include "files/format.h"
#include "win/kernel/cache_folder.h"

namespace {

// Finds the clues that other listed puzzles gave the same answer, without decoding each puzzle
// file on every call. FindEarlierClues drives it: LoadIndex brings back what was saved, a stat of
// each listed file is compared with the saved Identity, and ReadClues decodes just the files that
// differ. Entries no longer listed are dropped, the matches are gathered and sorted, and SaveIndex
// writes the index back if something changed. Puzzle files are opened by bare name, so the current
// directory must already be the data folder.
const char Heading[] = "tessary clue index 1";
// An index of a library far larger than any maker's; a bigger file is not one.
constexpr off_t MaxIndexSize = 64L << 20;

// What tells one state of a file from another. A file renamed over the old one gets another inode,
// and a write in place moves the time of change even when the modification time is set back
// afterwards.
struct Identity {
  unsigned long long device = 0, inode = 0;
  long long size = 0, changed_s = 0, changed_ns = 0;
  bool operator==(const Identity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           changed_s == other.changed_s && changed_ns == other.changed_ns;
  }
};

// One puzzle's entry, under its file name in the map. An entry just made by known[name] has
// modified 0, which marks it as not yet read. The listed flag belongs to one call and is not
// saved.
struct Known {
  Identity identity;
  long long modified = 0;                                  // nanoseconds
  std::vector<std::pair<std::string, std::string>> clues;  // answer, clue
  bool listed = false;
  // False for a file changed within the clock's last tick: it could change
  // again unseen, so it is kept out of the index and read again next time.
  bool trusted = true;
};

// FNV-1a over the bytes before the last line, so that a changed byte makes
// the index unread rather than wrong.
unsigned long long Checksum(std::string_view bytes) {
  unsigned long long hash = 1469598103934665603ull;
  // The bytes are taken as unsigned so that those above 127 are not sign-extended before the
  // exclusive or.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Keeps tabs and line ends out of a field, since the index splits on them. A tab between a and b
// becomes four characters: a, backslash, t, b. The backslash is doubled so that Unescaped can tell
// a real one from an escape.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

bool Unescaped(std::string_view text, std::string* out) {
  out->clear();
  for (size_t k = 0; k < text.size(); k++) {
    if (text[k] != '\\') {
      *out += text[k];
      continue;
    }
    // Steps to the letter after the backslash; a backslash that ends the text has none, and the
    // text is refused.
    if (++k == text.size()) return false;
    const char c = text[k];
    if (c == '\\')
      *out += '\\';
    else if (c == 't')
      *out += '\t';
    else if (c == 'n')
      *out += '\n';
    else if (c == 'r')
      *out += '\r';
    else
      return false;
  }
  return true;
}

// Splits at each tab and keeps empty fields, so two tabs in a row give an empty one between them.
// There is at least one field even for an empty line, which lets callers look at f[0] unchecked.
// The views point into the line's own bytes.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
    fields.push_back(line.substr(0, tab));
  fields.push_back(line);
  return fields;
}

// Takes the text only if all of it is a number that fits the type: "12x", an empty field and an
// overflowing value all fail.
template <typename Number>
bool ReadNumber(std::string_view text, Number* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string HeadingLine(const std::string& data_folder) {
  return std::string(Heading) + "\t" + data_folder + "\n";
}

// The index as it was written, or nothing when it is missing, damaged, too
// big, not a regular file or of another data folder.
std::map<std::string, Known> LoadIndex(const std::string& path, const std::string& data_folder) {
  std::map<std::string, Known> known;
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe; the S_ISREG
  // test then turns the pipe away.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return known;
  struct stat st;
  std::string bytes;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxIndexSize) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // A read may return fewer bytes than asked for. On an error or an early end the bytes are cut
    // to what came, and the checks below judge them.
    while (done < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
  }
  close(fd);
  const std::string heading = HeadingLine(data_folder);
  if (bytes.rfind(heading, 0) != 0 || bytes.empty() || bytes.back() != '\n') return known;
  // Starts before the final newline, so it finds the end of the line before the last. The body up
  // to there, newline included, is what SaveIndex took the checksum of.
  const size_t last = bytes.rfind('\n', bytes.size() - 2);
  if (last == std::string::npos) return known;
  const std::string_view body = std::string_view(bytes).substr(0, last + 1);
  const std::vector<std::string_view> end =
      Fields(std::string_view(bytes).substr(last + 1, bytes.size() - last - 2));
  unsigned long long sum = 0;
  if (end.size() != 2 || end[0] != "END" || !ReadNumber(end[1], &sum) || sum != Checksum(body))
    return known;
  std::string_view rest = body.substr(heading.size());
  // Points at the puzzle that the following "A" lines belong to. Nodes of a std::map do not move,
  // so it stays valid as entries are added.
  Known* current = nullptr;
  for (size_t newline; (newline = rest.find('\n')) != std::string_view::npos;
       rest.remove_prefix(newline + 1)) {
    const std::vector<std::string_view> f = Fields(rest.substr(0, newline));
    if (f[0] == "P" && f.size() == 8) {
      Known entry;
      Identity& id = entry.identity;
      const std::string name(f[1]);
      if (!IsSafeFileName(name.c_str()) || !ReadNumber(f[2], &id.device) ||
          !ReadNumber(f[3], &id.inode) || !ReadNumber(f[4], &id.size) ||
          !ReadNumber(f[5], &id.changed_s) || !ReadNumber(f[6], &id.changed_ns) ||
          !ReadNumber(f[7], &entry.modified))
        return {};
      current = &(known[name] = std::move(entry));
    } else if (f[0] == "A" && f.size() == 3 && current != nullptr) {
      std::string clue;
      // One bad line gives up the whole index, not just its puzzle, and the puzzles are then read
      // afresh.
      if (!Unescaped(f[2], &clue)) return {};
      current->clues.emplace_back(std::string(f[1]), std::move(clue));
    } else {
      return {};
    }
  }
  return known;
}

void SaveIndex(const std::string& cache_folder, const std::string& data_folder,
               const std::map<std::string, Known>& known) {
  std::string bytes = HeadingLine(data_folder);
  char line[256];
  for (const auto& [name, entry] : known) {
    if (!entry.trusted) continue;
    const Identity& id = entry.identity;
    // The name needs no escaping: every key has passed IsSafeFileName, which refuses control
    // characters.
    std::snprintf(line, sizeof line, "P\t%s\t%llu\t%llu\t%lld\t%lld\t%lld\t%lld\n", name.c_str(),
                  id.device, id.inode, id.size, id.changed_s, id.changed_ns, entry.modified);
    bytes += line;
    for (const auto& [answer, clue] : entry.clues)
      bytes += "A\t" + Escaped(answer) + "\t" + Escaped(clue) + "\n";
  }
  bytes += "END\t" + std::to_string(Checksum(bytes)) + "\n";
  win::kernel::ReplaceCacheFile(cache_folder, ClueIndexName, bytes);
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Changes ASCII letters only, whatever the locale. Stored answers and the wanted one both go
// through it, so they can be compared byte for byte.
std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

// Each complete entry's answer and its clue, across entries then down, as
// the puzzle file stores its clues; entries with no clue written are left out.
std::vector<std::pair<std::string, std::string>> ReadClues(const std::string& name) {
  // Any failure returns no clues, and the caller still stores that empty result, so a damaged
  // puzzle is not decoded again while its identity stays the same and is trusted.
  std::vector<std::pair<std::string, std::string>> clues;
  std::string bytes;
  int16_t size = 0;
  std::string grid;
  if (!ReadDataFile(name.c_str(), &bytes, MaxDataFileSize) ||
      DecodeGrid(bytes, &size, &grid) != FormatError::None)
    return clues;
  PuzzleContent content;
  if (DecodePuzzleFile(bytes, CountEntries(grid, size), &content) != FormatError::None)
    return clues;
  const int n = size;
  // Cells outside the grid count as closed, and the bounds are tested before the grid is indexed.
  const auto open = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < n && c < n && grid[static_cast<size_t>(r * n + c)] != '$';
  };
  std::vector<std::string> answers;
  for (int way = 0; way < 2; way++) {
    // Way 0 steps along the row (0, 1), way 1 down the column (1, 0).
    const int dr = way, dc = 1 - way;
    for (int r = 0; r < n; r++)
      for (int c = 0; c < n; c++) {
        // An entry starts at an open cell with a closed one before it and an open one after it, so
        // a lone cell starts none.
        if (!open(r, c) || open(r - dr, c - dc) || !open(r + dr, c + dc)) continue;
        std::string answer;
        for (int k = 0; open(r + k * dr, c + k * dc); k++)
          answer += grid[static_cast<size_t>((r + k * dr) * n + c + k * dc)];
        // An unfinished answer still takes its place, as an empty string, because answers and
        // clues are paired by position below.
        answers.push_back(answer.find(' ') == std::string::npos ? Folded(answer) : std::string());
      }
  }
  for (size_t k = 0; k < answers.size() && k < content.clues.size(); k++) {
    const std::string clue = Trimmed(content.clues[k]);
    if (!answers[k].empty() && !clue.empty()) clues.emplace_back(answers[k], clue);
  }
  return clues;
}

}  // namespace

std::vector<EarlierClue> FindEarlierClues(const std::string& answer, const std::string& except,
                                          const std::string& data_folder,
                                          const std::string& cache_folder,
                                          ClueIndexReport* report) {
  ClueIndexReport counts;
  std::map<std::string, Known> known;
  if (!cache_folder.empty()) known = LoadIndex(cache_folder + "/" + ClueIndexName, data_folder);
  bool changed = false;
  std::string list;
  const std::vector<std::string> names =
      ReadDataFile(PuzzleListName, &list) ? ListNames(list) : std::vector<std::string>();
  struct timespec now {};
  // Read once, before any stat, so a file changed during the loop cannot look old.
  clock_gettime(CLOCK_REALTIME, &now);
  for (const std::string& name : names) {
    struct stat st;
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    counts.puzzles++;
    const Identity identity{
        static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
        static_cast<long long>(st.st_size), static_cast<long long>(st.st_ctim.tv_sec),
        static_cast<long long>(st.st_ctim.tv_nsec)};
    Known& entry = known[name];
    // Skips the read for a name listed twice, or when the saved identity still matches.
    if (!(entry.listed || (entry.identity == identity && entry.modified != 0))) {
      // The identity comes from before the read: if the file changes in between, the next stat
      // differs and it is read again.
      entry.identity = identity;
      entry.modified =
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
      entry.clues = ReadClues(name);
      counts.read++;
      changed = true;
      // With the clock at 100 s, a change at 98 is trusted and one at 99 is not.
      entry.trusted = now.tv_sec - identity.changed_s > 1;
    }
    entry.listed = true;
  }
  std::vector<EarlierClue> found;
  const std::string wanted = Folded(answer);
  for (auto entry = known.begin(); entry != known.end();) {
    if (!entry->second.listed) {
      // Erasing returns the next entry, so the iterator is advanced by hand only for entries that
      // stay.
      entry = known.erase(entry);
      changed = true;
      continue;
    }
    if (entry->first != except)
      for (const auto& [word, clue] : entry->second.clues)
        if (word == wanted)
          found.push_back(EarlierClue{entry->first, clue, entry->second.modified});
    ++entry;
  }
  // The sort must be stable: clues of one puzzle compare equal and keep their clue order.
  std::stable_sort(found.begin(), found.end(), [](const EarlierClue& a, const EarlierClue& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.puzzle < b.puzzle;
  });
  if (changed && !cache_folder.empty()) {
    // Makes the parent first, since mkdir makes one level only. A folder that is already there
    // just makes the call fail, which is ignored.
    mkdir(cache_folder.substr(0, cache_folder.rfind('/')).c_str(), 0700);
    mkdir(cache_folder.c_str(), 0700);
    SaveIndex(cache_folder, data_folder, known);
  }
  if (report != nullptr) *report = counts;
  return found;
}

std::vector<EarlierClue> FindEarlierClues(const std::string& answer, const std::string& except,
                                          const std::string& data_folder) {
  return FindEarlierClues(answer, except, data_folder, win::kernel::CacheFolderPath());
}
