// tessary-fill: fills the empty squares of a grid with words of the lists.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/data_folder.h"
#include "files/format.h"
#include "fill/fill.h"
#include "fill/layout.h"
#include "fill/pattern.h"
#include "fill/race.h"
#include "fill/stats.h"
#include "win/kernel/regular_file.h"

namespace {

// The help names the default list's lowest score and the longest list.
static_assert(fill::DefaultMinScore == 40, "say the new score in Usage");
// The braces make the 2 a std::size_t before the shift, since 2 << 30 would overflow a 32-bit int.
// The value is 2147483648 bytes, which the help rounds to "2 GB".
static_assert(fill::MaxWordFileBytes == std::size_t{2} << 30, "say the new size in Usage");
// The help spells this number out under --threads, while main takes its upper limit for --threads
// from RaceSearches itself, so without this check the two could drift apart.
static_assert(fill::RaceSearches == 16, "say the new number of searches in Usage");
const char Usage[] =
    "Usage: tessary-fill [--words FILE]... [--exclude FILE]... [--min-score N] [--seed N]\n"
    "                    [--seconds S] [--threads N] GRID\n"
    "       tessary-fill --stats GRID\n"
    "       tessary-fill --find PATTERN [--words FILE]... [--min-score N]\n"
    "       tessary-fill --help | --version\n"
    "\n"
    "Fills every empty square of GRID so that every across and down entry is a\n"
    "word of the lists, keeping the letters already there, and prints the\n"
    "filled grid.\n"
    "\n"
    "GRID is a text file, one row a line: '#' a blackened square, '.' an empty\n"
    "one, a letter a letter placed already; or the name of a puzzle listed in\n"
    "the data folder ($XDG_DATA_HOME/tessary, ~/.local/share/tessary). A text\n"
    "grid may have 1 to 21 rows: smaller than the program's puzzles (8 to 21),\n"
    "for a mini puzzle or a corner of a grid tried on its own.\n"
    "\n"
    "  --words FILE   a word list, one entry a line: WORD, or WORD and a score\n"
    "                 (0-100) after ';', ',' or a tab; a bare word scores 50, a\n"
    "                 word scored 0 is never used; an ordinary file of at most\n"
    "                 2 GB; replaces the default list (scowl); may be given\n"
    "                 again, a later list's score winning\n"
    "  --exclude FILE words never to use, one a line; may be given again\n"
    "  --min-score N  uses only words scoring N or more (default: 40 with the\n"
    "                 default list, 0 with lists given by --words)\n"
    "  --seed N       another number gives another fill (default 1)\n"
    "  --seconds S    time limit (default 30)\n"
    "  --threads N    runs the 16 searches of a fill (16 seeds made from the\n"
    "                 seed) on at most N threads at once (default 16): the\n"
    "                 same fill, later with fewer\n"
    "  --stats        prints the grid's figures (words, blocks, average word\n"
    "                 length, unchecked squares, two-letter entries, symmetry,\n"
    "                 connection, letter counts) and the warnings editors would\n"
    "                 give, one a line, instead of filling\n"
    "  --region R1,C1-R2,C2\n"
    "                 fills only the empty squares of the rectangle from row R1,\n"
    "                 column C1 to row R2, column C2 (from 1, both included);\n"
    "                 every entry through it keeps a word of the lists for its\n"
    "                 empty squares, which stay empty outside it\n"
    "  --find PATTERN prints the words of the lists that match PATTERN as\n"
    "                 WORD;SCORE lines, the best first: '?' or '.' is one\n"
    "                 letter, '*' any run of letters, a letter itself (case\n"
    "                 ignored); e.g. '?A?E' or 'RE*ING'. Exit 1 when none does\n"
    "  --verbose      tells on stderr the fill's mean score and weakest entries\n"
    "  --partial      when the time limit ends the search, prints the closest\n"
    "                 fill found ('.' for the squares left empty)\n"
    "\n"
    "Exit status: 0 filled (or the figures printed), 1 no fill found in time or\n"
    "an empty square that lies in no entry, 2 a wrong command line or a grid\n"
    "that cannot be read.\n";

// Reads plain decimal digits: no sign, space or prefix is taken. *value is written on success
// alone, so a caller's default survives a refusal. `limit` must be at least 9, because limit -
// digit is unsigned and would wrap round for a smaller one.
bool ParseNumber(const std::string& text, std::uint64_t limit, std::uint64_t* value) {
  // The largest 64-bit number has 20 digits, so a longer text is refused before any arithmetic,
  // even one padded with zeros.
  if (text.empty() || text.size() > 20) return false;
  std::uint64_t result = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
    // Tests before multiplying, so that result * 10 + digit can neither pass the limit nor
    // overflow. With limit 100, "101" stands at 10 when the last 1 comes: (100 - 1) / 10 is 9, and
    // 10 > 9 refuses it. For "100" the last step gives 100 / 10 = 10, which passes.
    if (result > (limit - digit) / 10) return false;
    result = result * 10 + digit;
  }
  *value = result;
  return true;
}

// Takes whatever strtod reads, so "0.5" and "1e3" both work, and leaves *seconds alone on refusal.
bool ParseSeconds(const std::string& text, double* seconds) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an older error would
  // otherwise be taken for this one's.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The end pointer must reach the end of the text, which refuses "30s". Writing !(value > 0)
  // rather than value <= 0 also refuses "nan", for which every comparison is false; the upper
  // bound refuses "inf".
  if (errno != 0 || end != text.c_str() + text.size() || !(value > 0) || value > 1e6) return false;
  *seconds = value;
  return true;
}

// A text grid: 21 rows of 21 squares with their line ends are under 500
// bytes; a longer file is no grid (and is not read).
constexpr std::size_t MaxGridFileBytes = 64 * 1024;

// The whole of a file named on the command line or in the data folder, as
// an ordinary file of at most `limit` bytes; a named pipe, a device or a
// longer file is refused with its reason. The data folder's files are
// written whole and renamed into place; a grid of the maker's may be
// written in place.
bool ReadFile(const std::string& path, std::size_t limit, const char* kind, std::string* bytes,
              std::string* error, win::kernel::Writers writers) {
  const win::kernel::FileRead read =
      win::kernel::ReadRegularFile(path, limit, kind, bytes, writers);
  // On success *error is left untouched; main relies on a refusal filling it, since it prints the
  // text as it stands.
  if (read.refusal == win::kernel::ReadRefusal::None) return true;
  *error = path + ": " + read.why;
  return false;
}

// The character of a grid row at `at` as a message shows it: one UTF-8
// character (with its code point, for a reader who cannot see it), or a
// byte that is no UTF-8 by its value.
std::string CharacterAt(const std::string& row, std::size_t at) {
  // The bytes are read as unsigned, because a plain char may be signed and a lead byte such as
  // 0xC3 would then compare as negative. `at` must lie inside the row.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(row[k]); };
  const unsigned char lead = byte(at);
  // A size of 0 means "no UTF-8 character" from here to the end. Lead bytes that match no branch
  // below, such as a stray continuation byte 0x80-0xBF, 0xC0, 0xC1 or 0xF5 and above, keep it.
  std::size_t size = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) {
    size = 1, code = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // The mask drops the length marker and keeps the lead byte's payload bits: five here, four for
    // a three-byte character and three for a four-byte one.
    size = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, code = lead & 0x07;
  }
  // Starts at the second byte, so the loop does nothing for sizes 0 and 1. A character cut off by
  // the end of the row or by a byte not of the form 10xxxxxx is no character at all.
  for (std::size_t k = 1; k < size; ++k) {
    if (at + k >= row.size() || (byte(at + k) & 0xC0) != 0x80) {
      size = 0;
      break;
    }
    // Each continuation byte adds six bits. For the bytes C3 A9 the code starts as 3, and 3 << 6 |
    // 0x29 gives 0xE9, shown as U+00E9.
    code = code << 6 | (byte(at + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
  if ((size == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
      (size == 4 && (code < 0x10000 || code > 0x10FFFF)))
    size = 0;
  // The longest text written here is the "no UTF-8 character" one, 34 characters and its end mark,
  // so 48 leaves room. A longer wording needs a new count, or snprintf will cut it short.
  char text[48];
  if (size == 0) {
    std::snprintf(text, sizeof text, "the byte 0x%02X (no UTF-8 character)", lead);
    return text;
  }
  // Printable ASCII needs no code point. Control characters and 0x7F fall through and are named by
  // code alone, so that they do not reach the terminal raw.
  if (size == 1 && lead >= 0x20 && lead < 0x7F) return "'" + row.substr(at, 1) + "'";
  std::snprintf(text, sizeof text, " (U+%04X)", static_cast<unsigned>(code));
  return (size == 1 ? std::string("a control character") : "'" + row.substr(at, size) + "'") + text;
}

// The grid of a text file: rows of '#', '.' and letters, as many as each
// is long. A UTF-8 byte order mark in front is skipped; columns count
// characters, not bytes.
bool ParseTextGrid(const std::string& name, const std::string& text, fill::Grid* grid,
                   std::string* error) {
  // rfind with position 0 can match at the very start and nowhere else, so it is a prefix test.
  // These are the two byte orders of a UTF-16 mark; without the test the user would get a puzzling
  // message about a bad byte in row 1.
  if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) {
    *error = name + ": the grid is written in UTF-16; save it as UTF-8 or plain ASCII text";
    return false;
  }
  std::vector<std::string> rows;
  std::istringstream lines(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
  std::string line;
  while (std::getline(lines, line)) {
    // getline strips the '\n' alone, so a file with CRLF line ends would otherwise have a '\r' as
    // an extra, wrong square in each row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  // Blank lines were dropped at the end of the text only. One at the top or in the middle still
  // counts as a row and is refused below for having 0 squares.
  if (rows.empty()) {
    *error = name + ": the grid is empty";
    return false;
  }
  const int size = static_cast<int>(rows.size());
  // A grid is square, so its number of rows is also the length of its longest possible entry,
  // which must not exceed what a word can have.
  if (size > fill::MaxWordLength) {
    *error = name + ": a grid has at most " + std::to_string(fill::MaxWordLength) + " rows, not " +
             std::to_string(size);
    return false;
  }
  // The grid is changed from here on, before the rows are checked. After a failure it may hold the
  // new size with part of the cells, so a caller must not use it.
  grid->size = size;
  grid->cells.clear();
  for (int row = 0; row < size; ++row) {
    const std::string& r = rows[row];
    std::string cells;
    for (std::size_t at = 0; at < r.size(); ++at) {
      char ch = r[at];
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      // Letters are upper case by now, so 'a' passes as 'A'. Each accepted character is one byte,
      // which is why cells.size() + 1 in the message is the column in characters.
      if (ch != '#' && ch != '.' && (ch < 'A' || ch > 'Z')) {
        *error = name + ": row " + std::to_string(row + 1) + ", column " +
                 std::to_string(cells.size() + 1) + ": " + CharacterAt(r, at) +
                 " is not '#', '.' or a letter";
        return false;
      }
      cells += ch;
    }
    if (static_cast<int>(cells.size()) != size) {
      *error = name + ": row " + std::to_string(row + 1) + " has " + std::to_string(cells.size()) +
               " squares; a grid of " + std::to_string(size) + " rows has " + std::to_string(size) +
               " in each";
      return false;
    }
    // Rows are joined without separators, so the square at row r, column c (from 0) is cells[r *
    // size + c]. The length check above is what keeps this true.
    grid->cells += cells;
  }
  return true;
}

// A puzzle listed in the data folder: its grid, '$' blackened and ' ' for a
// square not filled yet. False with *listed false when it is not listed.
bool ReadListedPuzzle(const std::string& name, fill::Grid* grid, bool* listed, std::string* error) {
  *listed = false;
  // A name with a '/' is a path and never a listed puzzle, so "./name" reaches a text file even
  // when the data folder lists the same name.
  if (name.find('/') != std::string::npos || !IsSafeFileName(name.c_str())) return false;
  char folder[ThePathSize];
  if (!MakeDataPath(folder, sizeof folder)) return false;
  std::string list;
  std::string ignored;
  // A list that cannot be read counts as "not listed": its reason goes to `ignored`, and main goes
  // on to try the name as a text file.
  if (!ReadFile(std::string(folder) + "/" + PuzzleListName, MaxListFileSize, "a list of puzzles",
                &list, &ignored, win::kernel::Writers::RenameIntoPlace))
    return false;
  bool found = false;
  for (const std::string& listed_name : ListNames(list)) found = found || listed_name == name;
  // Up to here a false return leaves *listed false and *error unset. After it the name is known to
  // be a puzzle, and each failure below fills *error.
  if (!found) return false;
  *listed = true;
  std::string bytes;
  const std::string path = std::string(folder) + "/" + name;
  // The file is opened after the name was found in the list, so a puzzle file that lies in the
  // folder unlisted is not opened by this function.
  if (!ReadFile(path, MaxDataFileSize, "a puzzle file", &bytes, error,
                win::kernel::Writers::RenameIntoPlace))
    return false;
  int16_t size = 0;
  std::string cells;
  const FormatError failure = DecodeGrid(bytes, &size, &cells);
  if (failure != FormatError::None) {
    *error = path + ": it is not a readable Tessary puzzle file (" + FormatErrorText(failure) + ")";
    return false;
  }
  grid->size = size;
  grid->cells.clear();
  // Brings the stored cells to the alphabet of a text grid, so that the rest of the program
  // handles one form. Whatever is neither '$' nor a letter, the space included, becomes an empty
  // square.
  for (char ch : cells) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch == '$')
      grid->cells += '#';
    else if (ch >= 'A' && ch <= 'Z')
      grid->cells += ch;
    else
      grid->cells += '.';
  }
  return true;
}

// Says on stderr what a list left out, and that it held no words.
void TellListReport(const std::string& file, const fill::ListReport& report) {
  // A list whose every line was skipped gets this message alone; the one about holding no words is
  // kept for a list where nothing was skipped either.
  if (report.skipped_lines > 0)
    std::cerr << "tessary-fill: " << file << ": " << fill::SkippedLinesText(report) << "\n";
  if (report.words == 0 && report.skipped_lines == 0)
    std::cerr << "tessary-fill: " << file << ": the list holds no words\n";
}

// The words to fill with: the default list, or the --words files in order
// (a later file's score for a word wins), then the --exclude files, whose
// words are never used. False, with the message written, when a list
// cannot be read.
bool LoadLists(const std::vector<std::string>& word_files,
               const std::vector<std::string>& exclude_files, fill::WordList* words) {
  fill::ListReport report;
  // The && keeps the default list from loading when --words is given, so such lists replace it
  // rather than add to it. --exclude files apply in both cases.
  if (word_files.empty() && !fill::LoadDefaultList(*words, report)) {
    std::cerr << "tessary-fill: " << report.error << "\n";
    return false;
  }
  fill::ListFileOptions options;
  for (const std::string& file : word_files) {
    // Each file's own report, so that each message counts its own lines.
    if (!fill::LoadWordFile(file, *words, report, options)) {
      std::cerr << "tessary-fill: " << report.error << "\n";
      return false;
    }
    TellListReport(file, report);
    // Moves on once per word file, so each is loaded under a source number of its own, rising in
    // command line order.
    ++options.source;
  }
  // The same options object serves both loops and the flag is not reset, so the word files have to
  // be loaded before this line.
  options.excluded_words = true;
  for (const std::string& file : exclude_files) {
    if (!fill::LoadWordFile(file, *words, report, options)) {
      std::cerr << "tessary-fill: " << report.error << "\n";
      return false;
    }
    TellListReport(file, report);
  }
  return true;
}

// Gives an entry the name a solver knows it by, such as "12 Across". The place counts rows and
// columns from 0 and must lie in the grid; callers check for the "none" value, a negative row,
// where it can occur.
std::string EntryName(const fill::Grid& grid, const fill::EntryPlace& place) {
  const std::vector<int> numbers = fill::ClueNumbers(grid);
  const int number = numbers[place.row * grid.size + place.col];
  return std::to_string(number) +
         (place.direction == fill::Direction::Across ? " Across" : " Down");
}

// --stats: the figures, then the warnings, one a line.
int PrintStats(const fill::Grid& grid) {
  const fill::GridStats stats = fill::MeasureGrid(grid);
  for (const std::string& line : fill::StatsLines(stats)) std::cout << line << "\n";
  for (const std::string& warning : fill::GridWarnings(stats)) std::cout << warning << "\n";
  return 0;
}

// An empty square in no entry (blocks on every side, or a 1 x 1 grid) can
// take no word: the fill would leave it empty and call the grid filled.
// With a region, only its squares are asked for.
bool TellSquaresInNoEntry(const fill::Grid& grid, const std::vector<std::uint8_t>& region) {
  // The loop goes on after the first such square, so the user sees all of them in one run.
  bool told = false;
  for (int square : fill::MeasureGrid(grid).in_no_entry) {
    if (grid.cells[static_cast<std::size_t>(square)] != '.') continue;
    // An empty region vector stands for the whole grid; otherwise it holds one byte per square, 0
    // for a square outside the rectangle.
    if (!region.empty() && region[static_cast<std::size_t>(square)] == 0) continue;
    std::cerr << "tessary-fill: the empty square at " << fill::SquareName(grid.size, square)
              << " lies in no entry (no across or down run of two or more squares passes "
                 "through it), so no word can fill it\n";
    told = true;
  }
  return told;
}

// --region's rectangle, 1-based and inclusive: "R1,C1-R2,C2".
struct Rectangle {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Reads four numbers with fixed separators between them, then sorts the corners, so any two
// opposite corners will do: "3,5-1,8" gives top 1, left 5, bottom 3, right 8.
bool ParseRectangle(const std::string& text, Rectangle* rectangle) {
  int values[4] = {};
  const char separators[3] = {',', '-', ','};
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    // `at` never passes the end of the text, because the separator test below needs a character at
    // `end` before `at` moves past it. That matters since substr throws on a start beyond the
    // size.
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::uint64_t number = 0;
    // A missing number gives an empty text, which ParseNumber refuses. The limit keeps the value
    // small enough for the int below, and 0 is refused as rows and columns count from 1.
    if (!ParseNumber(text.substr(at, end - at), fill::MaxWordLength, &number) || number == 0)
      return false;
    values[k] = static_cast<int>(number);
    // The k < 3 test comes first, since there is no separator after the fourth number; the text
    // must end there instead.
    if (k < 3 && (end >= text.size() || text[end] != separators[k])) return false;
    at = end + 1;
    if (k == 3 && end != text.size()) return false;
  }
  *rectangle = {std::min(values[0], values[2]), std::min(values[1], values[3]),
                std::max(values[0], values[2]), std::max(values[1], values[3])};
  return true;
}

// --find: every match, best first.
int PrintMatches(const fill::WordList& words, const std::string& pattern, int min_score) {
  const fill::PatternMatches matches = fill::FindWords(words, pattern, min_score, 0);
  std::string out;
  for (const fill::Suggestion& match : matches.words)
    out += match.word + ";" + std::to_string(match.score) + "\n";
  std::cout << out;
  // The message goes to stderr, so a script reading the matches gets an empty output and exit
  // status 1.
  if (matches.count == 0) {
    std::cerr << "tessary-fill: no word of the lists matches " << pattern << "\n";
    return 1;
  }
  return 0;
}

// --verbose and --partial: what tessary-fill tells of the search.
struct SearchReport {
  bool verbose = false;  // the mean score, the weakest entries and the work, on stderr
  bool partial = false;  // on a search the time limit ended, the closest fill found
};

// Returns whether the argument was one of its options. main calls this as the condition of an
// empty branch, so the parsing happens in the test itself.
bool ParseSearchReportOption(const std::string& arg, SearchReport* report) {
  if (arg == "--verbose") {
    report->verbose = true;
  } else if (arg == "--partial") {
    report->partial = true;
  } else {
    return false;
  }
  return true;
}

// Writes to stdout, while the messages about the search go to stderr, so the output can be saved
// as a grid file without them.
void PrintGrid(const fill::Grid& grid) {
  for (int row = 0; row < grid.size; ++row)
    std::cout << grid.cells.substr(static_cast<std::size_t>(row) * grid.size, grid.size) << "\n";
}

// After the search: on a fill, with --verbose, its figures; on no fill,
// whether one is known not to exist, and with --partial the closest fill.
void ReportSearch(const fill::Grid& grid, const fill::FillResult& result,
                  const SearchReport& report) {
  if (result.outcome == fill::FillOutcome::Filled) {
    if (!report.verbose) return;
    // The cast makes the count match %llu whatever integer type `nodes` has.
    std::fprintf(stderr, "tessary-fill: mean score %.1f; %llu placements in %.3f s\n",
                 result.mean_score, static_cast<unsigned long long>(result.nodes),
                 result.progress.seconds);
    if (!result.weakest.empty()) std::cerr << "tessary-fill: weakest entries:\n";
    for (const fill::ScoredEntry& entry : result.weakest)
      std::cerr << "  " << EntryName(grid, entry.place) << " " << entry.word << " " << entry.score
                << "\n";
    return;
  }
  // main has already said that no fill exists, and the text below about an unknown answer would
  // contradict it.
  if (result.proved_impossible) return;
  std::cerr << "tessary-fill: the time limit ended the search; whether the grid has a fill is "
               "not known\n";
  if (report.verbose)
    std::fprintf(stderr, "tessary-fill: %llu placements in %.3f s\n",
                 static_cast<unsigned long long>(result.nodes), result.progress.seconds);
  if (!report.partial) return;
  // With no entry filled, the partial grid would show nothing new, so a message takes its place.
  if (result.partial_entries == 0) {
    std::cerr << "tessary-fill: no entry was filled\n";
    return;
  }
  std::cerr << "tessary-fill: the closest fill found (" << result.partial_entries << " of "
            << result.progress.entries_total << " entries) is printed\n";
  PrintGrid(result.partial);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> word_files;
  std::vector<std::string> exclude_files;
  // -1 stands for "not given". The default depends on whether --words appears, which may come
  // later on the command line, so it is settled after parsing.
  int min_score = -1;
  fill::FillOptions options;
  fill::RaceOptions race;
  std::string grid_name;
  bool stats = false;
  std::string find_pattern;
  std::string region_text;
  Rectangle rectangle;
  SearchReport search_report;
  // Returns the exit status, so that a wrong command line can be reported and left in one
  // statement.
  const auto wrong = [](const std::string& why) {
    std::cerr << "tessary-fill: " << why << "\n"
              << "Try 'tessary-fill --help'.\n";
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that takes a value consumes the next argument by ++i, whatever it looks like; this
    // test must come before that step, or it would read past the end.
    const bool has_value = i + 1 < args.size();
    std::uint64_t number = 0;
    // Acts as soon as it is reached, so later arguments are not looked at, though a mistake before
    // it is still reported first.
    if (arg == "--help") {
      std::cout << Usage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "tessary-fill " << TESSARY_VERSION << "\n";
      return 0;
    } else if (arg == "--exclude") {
      if (!has_value) return wrong(arg + " needs a value");
      exclude_files.push_back(args[++i]);
    } else if (arg == "--stats") {
      stats = true;
    } else if (arg == "--region") {
      if (!has_value) return wrong(arg + " needs a value");
      // The text is kept beside the parsed rectangle: being non-empty marks the option as given,
      // and the message about a region beyond the grid quotes it. The grid's size is not known
      // yet.
      region_text = args[++i];
      if (!ParseRectangle(region_text, &rectangle))
        return wrong("--region takes ROW,COL-ROW,COL (from 1), not '" + region_text + "'");
    } else if (arg == "--find") {
      if (!has_value) return wrong(arg + " needs a value");
      std::string why;
      if (!fill::ParsePattern(args[++i], &find_pattern, &why)) return wrong("--find: " + why);
    } else if (arg == "--words" || arg == "--min-score" || arg == "--seed" || arg == "--seconds" ||
               arg == "--threads") {
      if (!has_value) return wrong(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--words") {
        word_files.push_back(value);
      } else if (arg == "--min-score") {
        if (!ParseNumber(value, 100, &number))
          return wrong("--min-score takes a number from 0 to 100, not '" + value + "'");
        min_score = static_cast<int>(number);
      } else if (arg == "--seed") {
        if (!ParseNumber(value, UINT64_MAX, &number))
          return wrong("--seed takes a whole number, not '" + value + "'");
        options.seed = number;
      } else if (arg == "--threads") {
        if (!ParseNumber(value, fill::RaceSearches, &number) || number == 0)
          return wrong("--threads takes a number from 1 to " + std::to_string(fill::RaceSearches) +
                       ", not '" + value + "'");
        race.threads = static_cast<int>(number);
      } else if (!ParseSeconds(value, &options.seconds)) {
        return wrong("--seconds takes a number of seconds above 0, not '" + value + "'");
      }
    } else if (ParseSearchReportOption(arg, &search_report)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here, because of the size test, and is taken as the name of a
      // grid.
      return wrong("unknown option '" + arg + "'");
    } else if (!grid_name.empty()) {
      return wrong("one GRID only ('" + grid_name + "' and '" + arg + "')");
    } else {
      grid_name = arg;
    }
  }
  if (!find_pattern.empty() && (stats || !grid_name.empty() || !region_text.empty()))
    return wrong("--find takes no GRID and no --stats");
  if (grid_name.empty() && find_pattern.empty()) return wrong("no GRID given");

  fill::Grid grid;
  std::string error;
  bool listed = false;
  // The data folder goes first and a text file second. With --find nothing is read and the grid
  // stays as constructed.
  if (find_pattern.empty() && !ReadListedPuzzle(grid_name, &grid, &listed, &error)) {
    // A listed puzzle that fails to load ends the run; falling back to a text file of the same
    // name could fill a different grid unnoticed.
    if (listed) {
      std::cerr << "tessary-fill: " << error << "\n";
      return 2;
    }
    std::string text;
    if (!ReadFile(grid_name, MaxGridFileBytes, "a grid", &text, &error,
                  win::kernel::Writers::WaitForWriter) ||
        !ParseTextGrid(grid_name, text, &grid, &error)) {
      std::cerr << "tessary-fill: " << error << "\n";
      return 2;
    }
  }

  // Leaves before any word list is loaded, so the figures need no lists.
  if (stats) return PrintStats(grid);
  if (!region_text.empty()) {
    // Checking the bottom and right edges is enough, as ParseRectangle has put the corners in
    // order and refused 0.
    if (rectangle.bottom > grid.size || rectangle.right > grid.size) {
      std::cerr << "tessary-fill: --region " << region_text << " reaches beyond the grid of "
                << grid.size << " rows and columns\n";
      return 2;
    }
    // One byte per square, all 0 at first, then 1 inside the rectangle. In a grid of 5, "2,3-2,4"
    // marks (2 - 1) * 5 + 3 - 1 = 7 and then 8.
    options.region.assign(grid.cells.size(), 0);
    for (int row = rectangle.top; row <= rectangle.bottom; ++row)
      for (int col = rectangle.left; col <= rectangle.right; ++col)
        options.region[static_cast<std::size_t>((row - 1) * grid.size + col - 1)] = 1;
  }
  // Needs the region built above, and comes before the lists so that a hopeless grid is reported
  // without loading them.
  if (find_pattern.empty() && TellSquaresInNoEntry(grid, options.region)) return 1;

  fill::WordList words;
  if (!LoadLists(word_files, exclude_files, &words)) return 2;
  if (min_score < 0) min_score = word_files.empty() ? fill::DefaultMinScore : 0;
  if (!find_pattern.empty()) return PrintMatches(words, find_pattern, min_score);
  const fill::WordIndex index(words, min_score);
  // Stops before the search, so that the user reads that the lists or the lowest score are to
  // blame and not the grid.
  if (index.Size() == 0) {
    std::cerr << "tessary-fill: no fill found; the lists give no word to fill with"
              << (min_score > 0 ? " scored " + std::to_string(min_score) + " or more" : "") << "\n";
    return 1;
  }
  const fill::FillResult result = fill::RaceFill(index, grid, options, race);
  if (result.outcome != fill::FillOutcome::Filled) {
    std::cerr << "tessary-fill: no fill found";
    // A negative row means that no entry is named, and EntryName would index outside its numbers
    // with it.
    if (result.most_failed.row >= 0)
      std::cerr << "; " << EntryName(grid, result.most_failed) << " failed most often";
    std::cerr << "\n";
    if (result.proved_impossible)
      std::cerr << "tessary-fill: the grid has no fill from these lists\n";
    // May print the closest fill on stdout, yet the status stays 1, so a script can tell a partial
    // grid from a full one.
    ReportSearch(grid, result, search_report);
    return 1;
  }
  ReportSearch(grid, result, search_report);
  PrintGrid(result.grid);
  return 0;
}
