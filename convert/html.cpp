// The web page: the player's page, style and script (convert/web/) with the
// puzzle put in as JSON, its answers scrambled.
#include "convert/html.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "convert/html_assets.h"
#include "convert/text.h"
#include "win/kernel/cp1252.h"

namespace convert {

namespace {

// A clue as the page shows it: without the blanks around it, as every
// exporter gives a heading line.
std::string Trimmed(std::string_view line) { return std::string(ExportedHeadingLine(line)); }

// Converts a stored Windows-1252 text to UTF-8 for the page. On failure the message opens with
// what, so callers pass a phrase that reads well before "holds", such as "the title". badAt counts
// in the Windows-1252 input, not in *out.
bool Utf8Text(const std::string& cp1252, const std::string& what, std::string* out,
              std::string* error) {
  size_t badAt = 0;
  if (EncodeText(cp1252, Coding::Utf8, out, &badAt)) return true;
  *error = what + " holds " + DescribeByte(static_cast<unsigned char>(cp1252[badAt])) +
           ", which a web page cannot show";
  return false;
}

// FNV-1a over what makes the puzzle this puzzle: the page keeps a solver's
// progress under it, so that a changed puzzle starts afresh and the same
// puzzle exported again finds its progress.
uint64_t PuzzleHash(const PuzzleContent& puzzle) {
  // The starting value and the multiplier below are the 64-bit FNV-1a constants. Changing them,
  // what is added or the order of the add calls gives puzzles new keys, and progress kept under
  // the old ones is no longer found.
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](std::string_view bytes) {
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    hash = (hash ^ 0xFF) * 1099511628211ull;  // parts one after another stay apart
  };
  // Justification, box and fonts stay out of the hash: they do not reach the page, so changing
  // them keeps the solver's progress.
  add(std::to_string(puzzle.size));
  add(puzzle.grid);
  for (const std::string& clue : puzzle.clues) add(clue);
  add(puzzle.heading1);
  add(puzzle.heading2);
  return hash;
}

// A Content-Security-Policy takes its hashes in base64, while the assets give them in hex. The
// input must be pairs of hex digits: std::stoi throws on a pair it cannot read. A SHA-256 sum of
// 64 digits gives 32 bytes and so 44 characters, the last of them "=".
std::string Base64OfHex(std::string_view hex) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  std::string out;
  // Three bytes make 24 bits, cut into four digits of 6 bits; a missing byte counts as zero and
  // its digit becomes "=". The two bytes 4D 61 give "TWE=".
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
    out.push_back(digits[(group >> 18) & 63]);
    out.push_back(digits[(group >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? digits[(group >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? digits[group & 63] : '=');
  }
  return out;
}

// JSON that can stand inside a <script> element: "<", ">" and "&" (which
// JSON has only inside strings) as \u escapes, so that no text of the
// puzzle can end the element or open a comment.
std::string ScriptSafeJson(const nlohmann::json& value) {
  // The strict handler throws on text that is not UTF-8 instead of altering it; the puzzle's texts
  // have been through Utf8Text by now.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out += "\\u003c";
    } else if (c == '>') {
      out += "\\u003e";
    } else if (c == '&') {
      out += "\\u0026";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The template with each @NAME@ replaced, in one pass: what is put in is
// never searched again.
std::string Filled(std::string_view page,
                   const std::vector<std::pair<std::string_view, std::string>>& fields) {
  // at is the first byte of the page not yet copied to out.
  std::string out;
  size_t at = 0;
  while (at < page.size()) {
    const size_t open = page.find('@', at);
    if (open == std::string_view::npos) break;
    bool replaced = false;
    for (const auto& [name, value] : fields) {
      // The closing "@" must follow the name at once, so a field is not mistaken for a longer name
      // that begins the same way.
      if (page.compare(open + 1, name.size(), name) == 0 &&
          page.substr(open + 1 + name.size(), 1) == "@") {
        out.append(page.substr(at, open - at));
        out += value;
        // Steps over the name and both "@": for @DATA@ found at 10 the search goes on at 16.
        at = open + name.size() + 2;
        replaced = true;
        break;
      }
    }
    // An "@" that opens no known field stays in the page, and the search goes on right behind it,
    // so a field opening at the very next "@" is still found.
    if (!replaced) {
      out.append(page.substr(at, open + 1 - at));
      at = open + 1;
    }
  }
  out.append(page.substr(std::min(at, page.size())));
  return out;
}

}  // namespace

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Going byte by byte is right for UTF-8: the bytes of a longer character are 0x80 or above and
  // cannot equal one of these five.
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string ScrambledAnswers(const std::u32string& answers, uint32_t seed) {
  // Zero is the one state a xorshift stream never leaves; every answer would be XORed with 0 and
  // stand there plainly. Whoever undoes the scramble has to make the same replacement.
  uint32_t state = seed == 0 ? 1 : seed;
  std::string out;
  out.reserve(answers.size() * 4);
  for (char32_t ch : answers) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    char digits[8];
    // With four digits for each answer, the n-th one (from 0) starts at 4n. Seed 1 makes the first
    // state 0x42021, so "A" (0x41) is written as 2060.
    std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>((ch ^ state) & 0xFFFF));
    out += digits;
  }
  return out;
}

// *out and *losses are changed only after the last check has passed, so a false result leaves both
// as they were.
bool WriteHtml(const Crossword& crossword, std::string* out, Losses* losses, std::string* error) {
  const PuzzleContent& puzzle = crossword.puzzle;
  const int16_t size = puzzle.size;
  const size_t cells = puzzle.grid.size();
  // The code below relies on this: it splits a square's index into row and column by size.
  if (size < 8 || size > 21 || cells != static_cast<size_t>(size) * size) {
    *error = "the puzzle's grid is damaged";
    return false;
  }
  const size_t empty = puzzle.grid.find(' ');
  if (empty != std::string::npos) {
    *error = "the puzzle has empty squares (no answer yet), the first at " +
             CellLabel(empty, size) +
             "; a web page checks the solver's letters against the whole solution";
    return false;
  }
  const Entries entries = NumberEntries(puzzle.grid, size);
  if (entries.Count() != puzzle.clues.size()) {
    *error = "the puzzle's clues do not match its grid";
    return false;
  }
  if (entries.Count() == 0) {
    *error = "the grid has no entries to solve";
    return false;
  }

  // answers takes the white squares only, so the n-th "." of layout, read row by row, belongs to
  // the n-th group of four digits.
  std::u32string answers;
  std::string layout;
  for (size_t i = 0; i < cells; ++i) {
    const auto byte = static_cast<unsigned char>(puzzle.grid[i]);
    if (byte == '$') {
      layout += '#';
      continue;
    }
    const char32_t ch = win::kernel::Cp1252ToUnicode(byte);
    if (ch < 0x21 || (ch >= 0x7F && ch < 0xA0)) {
      *error = "the square at " + CellLabel(i, size) + " holds " + DescribeByte(byte) +
               ", which a web page cannot show";
      return false;
    }
    layout += '.';
    answers += ch;
  }

  // Each entry as [number, row, column, length, clue].
  const std::vector<int16_t> numbers = CellNumbers(puzzle.grid, size);
  // Finds each entry's numbered square and walks from there: step 1 goes right, step size goes
  // down. The clues lie across first, then down, so firstClue shifts the index: after 30 across
  // entries, the first down clue is at 30.
  auto entryList = [&](const std::vector<int16_t>& list, size_t firstClue, int step,
                       nlohmann::json* json) {
    for (size_t k = 0; k < list.size(); ++k) {
      size_t start = 0;
      while (start < cells && numbers[start] != list[k]) ++start;
      size_t length = 0;
      for (size_t i = start; i < cells && puzzle.grid[i] != '$'; i += step) {
        ++length;
        // One step right of the last column is the next row's first square, so an across entry has
        // to end here. A down entry ends at a blackened square or when i runs past the grid.
        if (step == 1 && i % size == static_cast<size_t>(size - 1)) break;
      }
      std::string clue;
      if (!Utf8Text(puzzle.clues[firstClue + k],
                    "the clue for " + EntryLabel(entries, firstClue + k), &clue, error))
        return false;
      // Rows and columns count from 0: in a grid 15 wide, square 32 is row 2, column 2.
      json->push_back({list[k], start / size, start % size, length, Trimmed(clue)});
    }
    return true;
  };
  nlohmann::json across = nlohmann::json::array(), down = nlohmann::json::array();
  if (!entryList(entries.across, 0, 1, &across) ||
      !entryList(entries.down, entries.across.size(), size, &down))
    return false;

  std::string title, subtitle;
  if (!Utf8Text(Trimmed(puzzle.heading1), "the title", &title, error) ||
      !Utf8Text(Trimmed(puzzle.heading2), "heading line 2", &subtitle, error))
    return false;

  // The hash serves twice: whole, as the key's 16 hex digits, and by its low 32 bits as the seed
  // of the scramble. The seed is thus the key's last 8 digits, and the page's data holds all that
  // is needed to read the answers.
  const uint64_t hash = PuzzleHash(puzzle);
  char key[32];
  std::snprintf(key, sizeof key, "tessary-%016llx", static_cast<unsigned long long>(hash));
  nlohmann::json data = {
      {"size", size},   {"key", key},
      {"grid", layout}, {"across", across},
      {"down", down},   {"answers", ScrambledAnswers(answers, static_cast<uint32_t>(hash))}};

  // The heading lines are the page's title, the first line its heading;
  // the second stands in for a blank first.
  std::string pageTitle =
      title.empty() || subtitle.empty() ? title + subtitle : title + " \xE2\x80\x94 " + subtitle;
  // With both lines blank the page still gets a name. With only the second line filled, it becomes
  // title and heading, and subtitle is cleared below so that it does not show twice.
  if (pageTitle.empty()) pageTitle = "Crossword";
  const std::string heading = title.empty() ? pageTitle : title;
  if (title.empty()) subtitle.clear();
  // Style and script are allowed by their hashes alone, so they go into the page exactly as they
  // were hashed, unescaped, unlike the heading lines.
  const std::string policy = "default-src 'none'; style-src 'sha256-" +
                             Base64OfHex(web::StyleSha256()) + "'; script-src 'sha256-" +
                             Base64OfHex(web::ScriptSha256()) +
                             "'; base-uri 'none'; form-action 'none'";
  *out = Filled(web::PageTemplate(), {{"TITLE", HtmlEscaped(pageTitle)},
                                      {"HEADING", HtmlEscaped(heading)},
                                      {"SUBHEADING", HtmlEscaped(subtitle)},
                                      {"POLICY", policy},
                                      {"STYLE", std::string(web::Style())},
                                      {"SCRIPT", std::string(web::Script())},
                                      {"DATA", ScriptSafeJson(data)}});
  if (!crossword.solverGrid.empty())
    losses->push_back(
        "the solver's letters are not written: the page starts empty for every solver");
  return true;
}

}  // namespace convert
