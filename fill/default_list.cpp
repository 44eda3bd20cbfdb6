// The default list, made from Debian's scowl lists, and the cache that
// spares reading and folding them at every start.
//
// Scores: scowl sorts its words into size classes, 10 holding the most
// common words and each larger size rarer ones. A word scores by the class
// that first holds it (common words high, rare low); the upper-case lists,
// the proper names and the abbreviations score 5 below ordinary words of
// their size. A word found in several lists (e.g. "bill" and "Bill") takes
// its best score. Size 70 scores 45, so that its proper nouns (40) still
// reach the default lowest score.
//
// The proper-name and abbreviation lists are what the harder grids of the
// fill bench (stacks of 10- and 11-letter entries) lacked: with the words
// and upper-case lists alone, 16 of 30 seeds of hard03 and 22 of 30 of
// hard04 filled within 10 s; with these lists added, all 30 of each do
// (slowest 0.65 s and 1.2 s; 1.1 s and 1.9 s once the search went on to
// look for a better-scored fill; tessary-fill over seeds 1 to 30, four at
// a time). With abbreviations 10 below ordinary words instead of 5, all 30
// still filled but the slowest took 3.5 s and 4.3 s. The words the default list still lacks against
// wamerican-large are its possessives and scowl's variant spellings; the variants were measured too
// and did not help further.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fill/internal.h"
#include "fill/list_file.h"
#include "win/kernel/cache_folder.h"
#include "win/kernel/regular_file.h"

namespace fill {

namespace {

struct SizeClass {
  int size;
  int score;  // of ordinary words; proper nouns score 5 less
};
constexpr SizeClass SizeClasses[] = {{10, 100}, {20, 95}, {35, 85}, {40, 80},
                                     {50, 70},  {55, 65}, {60, 55}, {70, 45}};
constexpr int ProperNounPenalty = 5;

struct ListFile {
  const char* kind;
  bool proper;
};
// "proper" here: scored a little below ordinary words.
constexpr ListFile ListKinds[] = {
    {"english-words", false},        {"american-words", false},
    {"english-upper", true},         {"american-upper", true},
    {"english-proper-names", true},  {"american-proper-names", true},
    {"english-abbreviations", true}, {"american-abbreviations", true}};

// Bump when the folding, the scores or the file layout change, so that an
// old cache is made again.
constexpr char CacheMagic[] = "tessary fill words 3\n";
// The cache of scowl's lists is about 1.3 MB; a longer file is not ours.
constexpr std::size_t MaxCacheBytes = std::size_t{256} << 20;

struct Source {
  std::string name;
  int score = 0;
  long long bytes = 0;
  long long mtime_ns = 0;
};

std::vector<Source> FindSources(const std::string& directory) {
  std::vector<Source> sources;
  for (const ListFile& kind : ListKinds) {
    for (const SizeClass& size : SizeClasses) {
      Source source;
      source.name = std::string(kind.kind) + "." + std::to_string(size.size);
      struct stat st;
      if (stat((directory + "/" + source.name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      source.score = size.score - (kind.proper ? ProperNounPenalty : 0);
      source.bytes = st.st_size;
      source.mtime_ns =
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
      sources.push_back(source);
    }
  }
  return sources;
}

// What the cache file must begin with to be taken for these sources.
std::string CacheHeader(const std::string& directory, const std::vector<Source>& sources) {
  std::string header = CacheMagic;
  header += directory + "\n";
  for (const Source& source : sources)
    header += source.name + " " + std::to_string(source.bytes) + " " +
              std::to_string(source.mtime_ns) + "\n";
  header += "\n";
  return header;
}

std::string CachePath(const std::string& cache_directory, const std::string& directory) {
  // One cache per scowl folder, named by a hash of its path.
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char ch : directory) hash = (hash ^ ch) * 1099511628211ULL;
  char name[64];
  std::snprintf(name, sizeof name, "/fill-words-%016llx.bin",
                static_cast<unsigned long long>(hash));
  return cache_directory + name;
}

// The cache's bytes without its check line; false when it cannot be read as
// an ordinary file or its check does not match (then it is made again, and
// the file replaced whatever it was).
bool ReadCacheBytes(const std::string& path, std::string* bytes) {
  return win::kernel::ReadRegularFile(path, MaxCacheBytes, "a cache", bytes).refusal ==
             win::kernel::ReadRefusal::None &&
         win::kernel::UnsealCache(bytes);
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutU32(std::string* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) *out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The words of `words` added to `into`; taken over whole when `into` is
// empty, which is the usual case and saves copying 100,000 words.
void AddAll(WordList&& words, WordList& into) {
  if (into.Size() == 0) {
    into = std::move(words);
    return;
  }
  words.Visit([](std::string_view word, int score,
                 void* list) { static_cast<WordList*>(list)->Add(word, score); },
              &into);
}

// The cache after its header: the skipped-line count, the word count, then
// per word its length and score, then every word's letters back to back.
bool ReadCache(const std::string& path, const std::string& header, WordList& into,
               ListReport& report) {
  std::string bytes;
  if (!ReadCacheBytes(path, &bytes) || bytes.compare(0, header.size(), header) != 0) return false;
  std::string_view body = std::string_view(bytes).substr(header.size());
  if (body.size() < 8) return false;
  const std::uint32_t skipped = GetU32(body, 0);
  const std::uint32_t count = GetU32(body, 4);
  body.remove_prefix(8);
  if (body.size() / 2 < count) return false;
  std::string_view sizes = body.substr(0, 2 * static_cast<std::size_t>(count));
  std::string_view letters = body.substr(sizes.size());
  std::size_t total = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const int length = static_cast<unsigned char>(sizes[2 * i]);
    const int score = static_cast<unsigned char>(sizes[2 * i + 1]);
    if (length < MinWordLength || length > MaxWordLength || score > 100) return false;
    total += length;
  }
  if (total != letters.size()) return false;
  WordList words;
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t length = static_cast<unsigned char>(sizes[2 * i]);
    words.Add(letters.substr(at, length), static_cast<unsigned char>(sizes[2 * i + 1]));
    at += length;
  }
  // A cache that is not one sorted list of distinct words is not ours.
  if (words.Size() != count) return false;
  report.words = count;
  report.skipped_lines = skipped;
  report.from_cache = true;
  AddAll(std::move(words), into);
  return true;
}

// Written whole beside its place and renamed there.
void WriteCache(const std::string& path, const std::string& header, const WordList& words,
                std::size_t skipped) {
  struct Out {
    std::string sizes, letters;
  } out;
  words.Visit(
      [](std::string_view word, int score, void* context) {
        Out& o = *static_cast<Out*>(context);
        o.sizes += static_cast<char>(word.size());
        o.sizes += static_cast<char>(score);
        o.letters.append(word);
      },
      &out);
  std::string bytes = header;
  PutU32(&bytes, static_cast<std::uint32_t>(skipped));
  PutU32(&bytes, static_cast<std::uint32_t>(out.sizes.size() / 2));
  bytes += out.sizes;
  bytes += out.letters;
  const size_t slash = path.rfind('/');
  win::kernel::ReplaceCacheFile(path.substr(0, slash), path.c_str() + slash + 1,
                                win::kernel::SealCache(bytes));
}

// A scowl line: possessives ("Una's") are no entries; the rest is folded.
bool TakeScowlLine(std::string_view line, WordList& words, int score) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return true;
  if (line.size() >= 2 && line.substr(line.size() - 2) == "'s") return true;
  const std::string word = FoldWord(line);
  if (word.empty()) return false;
  words.Add(word, score);
  return true;
}

}  // namespace

std::string DefaultCacheDirectory() { return win::kernel::MadeCacheFolder(); }

bool LoadDefaultList(WordList& into, ListReport& report) {
  return LoadDefaultList(into, report, DefaultScowlDirectory, DefaultCacheDirectory());
}

bool LoadDefaultList(WordList& into, ListReport& report, const std::string& scowl_directory,
                     const std::string& cache_directory) try {
  report = ListReport();
  const std::vector<Source> sources = FindSources(scowl_directory);
  if (sources.empty()) {
    report.error = "the scowl word lists are not installed in " + scowl_directory;
    return false;
  }
  const std::string header = CacheHeader(scowl_directory, sources);
  const std::string cache =
      cache_directory.empty() ? std::string() : CachePath(cache_directory, scowl_directory);
  if (!cache.empty() && ReadCache(cache, header, into, report)) return true;

  WordList words;
  std::size_t skipped = 0;
  for (const Source& source : sources) {
    std::string bytes;
    if (!ReadListBytes(scowl_directory + "/" + source.name, MaxWordFileBytes, &bytes, report))
      return false;
    std::string_view rest(bytes);
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      if (!TakeScowlLine(rest.substr(0, end), words, source.score)) ++skipped;
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
  }
  if (!cache.empty()) WriteCache(cache, header, words, skipped);
  report.words = words.Size();
  report.skipped_lines = skipped;
  AddAll(std::move(words), into);
  return true;
} catch (const std::bad_alloc&) {
  ShortOfMemory(scowl_directory, report);
  return false;
}

}  // namespace fill
