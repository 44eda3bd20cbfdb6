// The default list, made from Debian's scowl lists, and the cache that
// spares reading and folding them at every start.
//
// Scores: scowl sorts its words into size classes, 10 holding the most
// common words and each larger size rarer ones. A word scores by the class
// that first holds it. Every ordinary (lower-case) word of sizes up to 50
// scores 84 or more and every other word 62 or less: the upper-case lists,
// the proper names and the abbreviations score 60 at size 10 down to 40 at
// size 70, the rarer ordinary words (sizes 55 to 70) 62 to 46. A word found
// in several lists (e.g. "bill" and "Bill") takes its best score. To these
// come WordNet's phrases (fill/wordnet.cpp); the words of
// data/excluded-words.txt are taken out last.
//
// Measured with tessary-fill over the fill templates, seeds 1 to 5, graded
// by scowl size (ordinary: a lower-case word of sizes up to 50 or an
// attested WordNet phrase): the scores as they were (names 5 below ordinary
// words of their size, so that a size-35 name outscored a size-50 word)
// gave 69.0 % ordinary words on the standard 15x15s, 79.3 % on the 21x21s
// and 53.6 % on the harder ones; these scores 72.0, 83.2 and 58.7 %, and
// with the phrases 72.9, 83.7 and 56.6 %, all filled, speed unchanged (the
// harder grids' slowest 0.52 s, 0.78 s, 0.58 s). The gap between 62 and 84
// leaves a search a floor (84) that takes ordinary words and attested
// phrases only.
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

#include <algorithm>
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
  int ordinary;  // a lower-case word of this size
  int other;     // a proper noun, name or abbreviation of this size
};
// Every ordinary word of sizes up to 50 scores above every other word, so
// that the search, which tries words best first, reaches for a name, an
// abbreviation or a rare word only where no ordinary word fits. Size 70's
// other words score 40, the default lowest score.
constexpr SizeClass SizeClasses[] = {{10, 100, 60}, {20, 96, 58}, {35, 92, 56}, {40, 88, 54},
                                     {50, 84, 52},  {55, 62, 48}, {60, 54, 44}, {70, 46, 40}};

struct ListFile {
  const char* kind;
  bool proper;
};
// "proper" here: scored as other words, below ordinary ones.
constexpr ListFile ListKinds[] = {
    {"english-words", false},        {"american-words", false},
    {"english-upper", true},         {"american-upper", true},
    {"english-proper-names", true},  {"american-proper-names", true},
    {"english-abbreviations", true}, {"american-abbreviations", true}};

// Bump when the folding, the scores or the file layout change, so that an
// old cache is made again.
constexpr char CacheMagic[] = "tessary fill words 4\n";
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
      source.score = kind.proper ? size.other : size.ordinary;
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

// The words of data/excluded-words.txt, folded and sorted.
std::vector<std::string> ExcludedWords() {
  std::vector<std::string> excluded;
  std::string_view rest(ExcludedWordsText);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line[0] == '#') continue;
    const std::string word = FoldWord(line);
    if (!word.empty()) excluded.push_back(word);
  }
  std::sort(excluded.begin(), excluded.end());
  return excluded;
}

// The cache is made again when the excluded words change with a new build.
std::string ExcludedWordsStamp() {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const char* at = ExcludedWordsText; *at != '\0'; ++at)
    hash = (hash ^ static_cast<unsigned char>(*at)) * 1099511628211ULL;
  return "excluded words " + std::to_string(hash) + "\n";
}

// The words of `words` with WordNet's phrases added and the excluded words
// taken out.
WordList Completed(WordList&& words, const std::string& wordnet_directory) {
  WordList phrases;
  AddWordNetPhrases(wordnet_directory, words, phrases);
  phrases.Visit([](std::string_view word, int score,
                   void* list) { static_cast<WordList*>(list)->Add(word, score); },
                &words);
  struct Filter {
    std::vector<std::string> excluded;
    WordList kept;
  } filter{ExcludedWords(), WordList()};
  words.Visit(
      [](std::string_view word, int score, void* context) {
        Filter& f = *static_cast<Filter*>(context);
        if (!std::binary_search(f.excluded.begin(), f.excluded.end(), word))
          f.kept.Add(word, score);
      },
      &filter);
  return std::move(filter.kept);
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
  return LoadDefaultList(into, report, DefaultScowlDirectory, DefaultCacheDirectory(),
                         DefaultWordNetDirectory);
}

bool LoadDefaultList(WordList& into, ListReport& report, const std::string& scowl_directory,
                     const std::string& cache_directory) {
  return LoadDefaultList(into, report, scowl_directory, cache_directory, "");
}

bool LoadDefaultList(WordList& into, ListReport& report, const std::string& scowl_directory,
                     const std::string& cache_directory, const std::string& wordnet_directory) try {
  report = ListReport();
  const std::vector<Source> sources = FindSources(scowl_directory);
  if (sources.empty()) {
    report.error = "the scowl word lists are not installed in " + scowl_directory;
    return false;
  }
  const std::string header = CacheHeader(scowl_directory, sources) + ExcludedWordsStamp() +
                             (wordnet_directory.empty() ? "" : WordNetStamp(wordnet_directory));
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
  words = Completed(std::move(words), wordnet_directory);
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
