// ipuz crosswords, read and written with nlohmann-json.
#include "convert/ipuz.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "convert/text.h"

namespace convert {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// These two are what an export writes. Reading does not look at the version, and a kind only has
// to begin with the prefix below, so other versions of the crossword kind are read as well.
constexpr const char IpuzVersion[] = "http://ipuz.org/v2";
constexpr const char CrosswordKind[] = "http://ipuz.org/crossword#1";
constexpr std::string_view CrosswordKindPrefix = "http://ipuz.org/crossword";
// Also the reader's default for a file that names no block value. Since every export uses it,
// WriteIpuz has to refuse a square whose letter is "#".
constexpr const char BlockValue[] = "#";
// An ipuz heading has no justification: imports are centred on the page.
constexpr int16_t ImportedJustify = 1;

// The byte order mark goes first, as it stands in front of any blanks. Text of nothing but blanks
// gives an empty view. The result points into text and must not outlive it.
std::string_view Trim(std::string_view text) {
  const std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// An ipuz crossword nests a handful of levels; far deeper nesting is no
// puzzle, and is refused before it can exhaust the stack of the parser or
// of a message that shows a value.
constexpr int MaxNesting = 64;

// Finds the deepest nesting in one pass, without parsing. The text may be no JSON at all: a
// closing bracket too many makes depth negative, but the parser stops with an error at that same
// place, so the count holds for everything it takes in. {"a":[[1]]} gives 3.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets inside a string do not nest, so a clue full of them must not count. A backslash
    // skips the character after it; otherwise an escaped quote would seem to end the string.
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// The JSON of a file, without the "ipuz(...)" wrapper some sites use.
std::string_view Unwrapped(std::string_view file) {
  // For ipuz({...}); the steps take off "ipuz(", then ";", then blanks, then ")". The pieces at
  // the end may be missing; whatever else is left over is for the JSON parser to refuse. The view
  // points into file.
  std::string_view text = Trim(file);
  if (text.substr(0, 5) == "ipuz(") {
    text.remove_prefix(5);
    if (!text.empty() && text.back() == ';') text.remove_suffix(1);
    text = Trim(text);
    if (!text.empty() && text.back() == ')') text.remove_suffix(1);
  }
  return text;
}

// A JSON number that is a whole number from 0 to `most`, whichever way it
// is written (8, 8.0, 8e0); a number out of that range, however large or
// small, gives false and is never wrapped into it.
bool WholeNumber(const Json& value, long most, long* out) {
  // Unsigned comes first because nlohmann's is_number_integer is true for unsigned values too, and
  // a value beyond int64_t would wrap if it were read as one.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(most)) return false;
    *out = static_cast<long>(number);
    return true;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < 0 || number > most) return false;
    *out = static_cast<long>(number);
    return true;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The test is negated so that NaN, which fails every comparison, is refused. The range must be
    // settled before the cast, since casting a double that long cannot hold is undefined.
    if (!(number >= 0 && number <= static_cast<double>(most)) || number != std::floor(number))
      return false;
    *out = static_cast<long>(number);
    return true;
  }
  return false;
}

// Lets ReadDocument tell a side of 15.5 apart from a grid of the wrong size. 15.0 is no fraction
// and goes on to WholeNumber.
bool IsFraction(const Json& value) {
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && number != std::floor(number);
}

// Far beyond any crossword, yet small enough for any arithmetic on it.
constexpr long MostSquares = 1 << 16;
// Clue numbers given as text have at most four digits; as numbers, the same.
constexpr long MostClueNumber = 9999;

// A text field as Windows-1252; false with a message naming `what`.
bool TextOf(const Json& value, const std::string& what, std::string* out, std::string* error) {
  // Has to come before get_ref, which throws for a value of another type.
  if (!value.is_string()) {
    *error = what + " is not a text";
    return false;
  }
  std::string problem;
  if (!DecodeText(value.get_ref<const std::string&>(), Coding::Utf8, out, &problem)) {
    *error = what + " holds " + problem;
    return false;
  }
  return true;
}

// The value of a cell that may be given as an object {"cell": ..., ...} or
// {"value": ...}.
const Json& CellValue(const Json& cell, const char* key) {
  // Static, so that the reference returned for a missing key outlives the call. A plain cell is
  // returned as it is, so callers treat 5 and {"cell": 5} alike.
  static const Json none;
  if (!cell.is_object()) return cell;
  return cell.contains(key) ? cell[key] : none;
}

// The one letter of a solution or saved cell; ' ' for none. False with a
// message for several letters (a rebus) or a character Tessary cannot keep.
bool CellLetter(const Json& cell, const Json& block, const Json& empty, const std::string& where,
                bool* isBlock, char* letter, std::string* error) {
  // The order of the tests counts: null, the file's empty value and "" mean no letter, then the
  // block value is recognised, and only what remains has to be a letter. The caller tells a block
  // from an open square without a letter by *isBlock, as *letter is ' ' for both.
  const Json& value = CellValue(cell, "value");
  *isBlock = false;
  *letter = ' ';
  if (value.is_null() || value == empty ||
      (value.is_string() && value.get_ref<const std::string&>().empty()))
    return true;
  if (value == block) {
    *isBlock = true;
    return true;
  }
  std::string text;
  if (!value.is_string()) {
    *error = "the square at " + where + " holds " + value.dump() + ", not a letter";
    return false;
  }
  if (!TextOf(value, "the square at " + where, &text, error)) return false;
  // Counted after the change to Windows-1252: "É" is two bytes in UTF-8 but one here and passes,
  // while "TH" is refused.
  if (text.size() != 1) {
    *error = "the square at " + where + " holds \"" + value.get<std::string>() +
             "\" (a rebus square); a Tessary square holds one letter";
    return false;
  }
  const auto byte = static_cast<unsigned char>(text[0]);
  // In puzzle.grid a ' ' stands for no answer and a '$' for a blackened square, so neither can be
  // kept as a letter without changing its meaning.
  if (byte == ' ' || byte == '$') {
    *error = "the square at " + where + " holds " + DescribeByte(byte) +
             ", which Tessary cannot keep as a letter";
    return false;
  }
  *letter = text[0];
  return true;
}

// A grid of `size` rows of `size` cells, or a message.
bool CheckRows(const Json& rows, const char* name, int16_t size, std::string* error) {
  // Callers index rows[i / size][i % size] without looking again, so the length of every row is
  // tested here; a short row would be read past its end.
  bool fits = rows.is_array() && rows.size() == static_cast<size_t>(size);
  for (size_t r = 0; fits && r < rows.size(); ++r)
    fits = rows[r].is_array() && rows[r].size() == static_cast<size_t>(size);
  if (!fits)
    *error = std::string("the \"") + name + "\" grid is not " + std::to_string(size) + " rows of " +
             std::to_string(size) + " squares";
  return fits;
}

// A clue's number and text, from [n, "text"] or {"number": n, "clue": "text"}.
bool ClueParts(const Json& clue, const Json** number, const Json** text) {
  // On true both pointers are set and point into clue, so they last only as long as it does. Items
  // of an array after the second are ignored. A clue that is a bare string has no number and gives
  // false.
  if (clue.is_array() && clue.size() >= 2) {
    *number = &clue[0];
    *text = &clue[1];
    return true;
  }
  if (clue.is_object() && clue.contains("number") && clue.contains("clue")) {
    *number = &clue["number"];
    *text = &clue["clue"];
    return true;
  }
  return false;
}

// Takes 12, 12.0 and "12"; "007" gives 7. It refuses "", "12a", "-1" and more than four digits,
// which also keeps the sum from overflowing. After false, *value may hold part of a number and
// must not be used.
bool ClueNumber(const Json& number, long* value) {
  if (number.is_number()) return WholeNumber(number, MostClueNumber, value);
  if (!number.is_string()) return false;
  const std::string& digits = number.get_ref<const std::string&>();
  if (digits.empty() || digits.size() > 4) return false;
  *value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    *value = *value * 10 + (c - '0');
  }
  return true;
}

// Fills the clues of one direction into Tessary's order.
bool ReadDirection(const Json& list, const std::string& direction,
                   const std::vector<int16_t>& numbers, size_t firstIndex,
                   std::vector<std::string>* clues, std::vector<bool>* given, std::string* error) {
  // numbers holds the entry numbers of this direction, and firstIndex is where its clues begin in
  // *clues. With three across entries the down clues begin at 3, so the clue of the second down
  // entry (k = 1) goes to index 4.
  if (!list.is_array()) {
    *error = "the " + direction + " clues are not a list";
    return false;
  }
  for (const Json& clue : list) {
    const Json* number = nullptr;
    const Json* text = nullptr;
    long value = 0;
    if (!ClueParts(clue, &number, &text) || !ClueNumber(*number, &value)) {
      *error = "the " + direction + " clue " + clue.dump() +
               " has no plain number that Tessary's numbering could match";
      return false;
    }
    // The order of the clues in the file does not matter: each finds its place by its number.
    size_t k = 0;
    while (k < numbers.size() && numbers[k] != value) ++k;
    const std::string label = std::to_string(value) + " " + direction;
    if (k == numbers.size()) {
      *error = "the file has a clue for " + label + ", but no such entry starts in the grid";
      return false;
    }
    // ReadDocument passes the same given for every list, so two lists of one direction, "Across"
    // beside "Across:Theme" say, cannot overwrite each other's clues either.
    if ((*given)[firstIndex + k]) {
      *error = "the file has two clues for " + label;
      return false;
    }
    if (!TextOf(*text, "the clue for " + label, &(*clues)[firstIndex + k], error)) return false;
    (*given)[firstIndex + k] = true;
  }
  return true;
}

// Writes lower-case digits, the only ones FromHex reads. Without the cast, a byte from 0x80 on
// could be negative as a char and give a wrong index; 0xE9 gives "e9".
std::string ToHex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    hex += digits[u >> 4];
    hex += digits[u & 15];
  }
  return hex;
}

// Undoes ToHex. An odd length or any character but 0-9 and a-f, capitals included, gives false,
// and *bytes may then hold only the part read so far.
bool FromHex(std::string_view hex, std::string* bytes) {
  if (hex.size() % 2 != 0) return false;
  auto value = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  bytes->clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = value(hex[i]), low = value(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes->push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

// What a Tessary export keeps under TessaryKey.
bool ReadTessaryFields(const Json& fields, PuzzleContent* puzzle, std::string* error) {
  // Requires the three fields that WriteIpuz always writes; fontBlock is optional, and heading1 is
  // left to ReadDocument, which knows the title. *puzzle is filled step by step, so a failure
  // leaves it half changed; ReadDocument hands in its local result and drops it then.
  const std::string damaged = std::string("the \"") + TessaryKey + "\" fields are damaged: ";
  if (!fields.is_object() || !fields.contains("heading2") || !fields.contains("justify") ||
      !fields.contains("box")) {
    *error = damaged + "heading2, justify or box is missing";
    return false;
  }
  if (!TextOf(fields["heading2"], "heading line 2", &puzzle->heading2, error)) return false;
  const Json& justify = fields["justify"];
  const Json& box = fields["box"];
  // The length is tested before the two letters are indexed, and a negative JustifyValue marks a
  // letter it does not know. "LC" sets justify1 from L and justify2 from C.
  if (!justify.is_string() || justify.get_ref<const std::string&>().size() != 2 ||
      JustifyValue(justify.get_ref<const std::string&>()[0]) < 0 ||
      JustifyValue(justify.get_ref<const std::string&>()[1]) < 0) {
    *error = damaged + "justify is not two of the letters L, C, R";
    return false;
  }
  puzzle->justify1 = JustifyValue(justify.get_ref<const std::string&>()[0]);
  puzzle->justify2 = JustifyValue(justify.get_ref<const std::string&>()[1]);
  if (!box.is_string() || box.get_ref<const std::string&>().size() != 1 ||
      box.get_ref<const std::string&>()[0] < 'A' || box.get_ref<const std::string&>()[0] > 'I') {
    *error = damaged + "box is not a letter from A to I";
    return false;
  }
  puzzle->boxFlag = box.get_ref<const std::string&>()[0];
  if (fields.contains("fontBlock")) {
    FontBlock fonts;
    const Json& hex = fields["fontBlock"];
    // The tests run in this order so that ParseFontBlock sees only bytes within the size limits.
    // What it parses is not kept: the puzzle stores the block as bytes, and the parse only shows
    // that it is well formed.
    if (!hex.is_string() || !FromHex(hex.get_ref<const std::string&>(), &puzzle->fontBlock) ||
        puzzle->fontBlock.size() < static_cast<size_t>(MinFontBlock) ||
        puzzle->fontBlock.size() > static_cast<size_t>(MaxFontBlock) ||
        ParseFontBlock(puzzle->fontBlock, &fonts) != FormatError::None) {
      *error = damaged + "fontBlock is not a font block";
      return false;
    }
  }
  return true;
}

// Works in steps that build on each other: size, blackened squares, letters, numbering, clues,
// headings. The clues need the entries, and those need every blackened square in place. All goes
// into a local result, and *out is set only at the end; *losses, however, may already hold notes
// when the reading fails.
bool ReadDocument(const Json& doc, const ImportOptions& options, Crossword* out, Losses* losses,
                  std::string* error) {
  if (!doc.is_object()) {
    *error = "the file is JSON but not an ipuz puzzle (no object at its top)";
    return false;
  }
  if (!doc.contains("kind") || !doc["kind"].is_array()) {
    *error = "the file is JSON but not an ipuz puzzle (it has no \"kind\")";
    return false;
  }
  bool crossword = false;
  // One crossword among several kinds is enough; kinds that are not texts are passed over.
  for (const Json& kind : doc["kind"])
    crossword = crossword || (kind.is_string() && kind.get_ref<const std::string&>().rfind(
                                                      CrosswordKindPrefix, 0) == 0);
  if (!crossword) {
    *error = "the file is an ipuz puzzle of another kind (" + doc["kind"].dump() +
             "); only crosswords can be imported";
    return false;
  }
  // The conditional yields a temporary, which the reference keeps alive. Without the key it is
  // null and fails the is_object test below.
  const Json& dimensions = doc.contains("dimensions") ? doc["dimensions"] : Json();
  if (!dimensions.is_object() || !dimensions.contains("width") || !dimensions.contains("height") ||
      !dimensions["width"].is_number() || !dimensions["height"].is_number()) {
    *error = "the file gives no \"dimensions\" of width and height";
    return false;
  }
  const Json& widthValue = dimensions["width"];
  const Json& heightValue = dimensions["height"];
  for (const Json* side : {&widthValue, &heightValue}) {
    if (IsFraction(*side)) {
      *error = std::string("the grid's ") + (side == &widthValue ? "width" : "height") + ", " +
               side->dump() + ", is not a whole number of squares";
      return false;
    }
  }
  long width = 0, height = 0;
  if (!WholeNumber(widthValue, MostSquares, &width) ||
      !WholeNumber(heightValue, MostSquares, &height)) {
    // Shown as the file writes them: no number is wrapped into another.
    *error = "the grid is " + widthValue.dump() + " x " + heightValue.dump() +
             " squares; Tessary puzzles are square grids of 8 to 21 squares a side";
    return false;
  }
  if (!CheckGridSize(width, height, error)) return false;
  // From here on the width alone stands for both sides, which relies on CheckGridSize having
  // refused a grid that is not square or not of a size Tessary has.
  const auto size = static_cast<int16_t>(width);
  const size_t cells = static_cast<size_t>(size) * size;
  // A file may name its own marks. They are compared as JSON values, type included: with the
  // default empty value 0, the text "0" is not empty and can be an answer.
  const Json block = doc.contains("block") ? doc["block"] : Json(BlockValue);
  const Json empty = doc.contains("empty") ? doc["empty"] : Json(0);
  for (const Json* value : {&block, &empty}) {
    if (!value->is_string() && !value->is_number()) {
      *error = std::string("the \"") + (value == &block ? "block" : "empty") +
               "\" value is neither a text nor a number";
      return false;
    }
  }

  if (!doc.contains("puzzle")) {
    *error = "the file has no \"puzzle\" grid";
    return false;
  }
  const Json& rows = doc["puzzle"];
  if (!CheckRows(rows, "puzzle", size, error)) return false;
  Crossword result;
  PuzzleContent& puzzle = result.puzzle;
  puzzle.size = size;
  // Each square starts open and without an answer. The "puzzle" grid then sets the blackened
  // squares, and the solution fills in letters.
  puzzle.grid.assign(cells, ' ');
  size_t omitted = 0, circled = 0, styled = 0;
  for (size_t i = 0; i < cells; ++i) {
    const Json& cell = rows[i / size][i % size];
    const Json& value = CellValue(cell, "cell");
    // The null test looks at the cell, not at value: an object without a "cell" key, holding just
    // a style perhaps, also gives a null value but is an open square.
    if (cell.is_null()) {
      ++omitted;
      puzzle.grid[i] = '$';
    } else if (value == block) {
      puzzle.grid[i] = '$';
    }
    if (cell.is_object() && cell.contains("style") && cell["style"].is_object()) {
      const Json& style = cell["style"];
      if (style.contains("shapebg")) ++circled;
      // Counts any style besides shapebg. A square with shapebg alone adds to circled, one with
      // only a colour to styled, and one with both to each of them.
      if (style.size() > (style.contains("shapebg") ? 1u : 0u)) ++styled;
    }
  }

  // The answers, and the solver's letters of a saved game.
  const char* const grids[] = {"solution", "saved"};
  std::string solver(cells, ' ');
  bool solverLetters = false;
  // Both grids are optional. Round 0 puts letters into puzzle.grid, round 1 into solver.
  // CellLetter never gives '$' as a letter, so the blackened squares stay as the "puzzle" grid set
  // them, and open means the same in both rounds.
  for (int g = 0; g < 2; ++g) {
    if (!doc.contains(grids[g])) continue;
    const Json& answers = doc[grids[g]];
    if (!CheckRows(answers, grids[g], size, error)) return false;
    for (size_t i = 0; i < cells; ++i) {
      bool isBlock = false;
      char letter = ' ';
      const std::string where = CellLabel(i, size) + " of the \"" + grids[g] + "\" grid";
      if (!CellLetter(answers[i / size][i % size], block, empty, where, &isBlock, &letter, error))
        return false;
      const bool open = puzzle.grid[i] != '$';
      // Refuses a block on an open square and a letter on a blackened one. An empty value on a
      // blackened square passes, so a file may leave those squares null.
      if ((isBlock && open) || (!open && letter != ' ')) {
        *error = std::string("the \"") + grids[g] + "\" and \"puzzle\" grids disagree at " +
                 CellLabel(i, size);
        return false;
      }
      if (!open) {
        solver[i] = '$';
      } else if (g == 0) {
        puzzle.grid[i] = letter;
      } else if (letter != ' ') {
        solver[i] = letter;
        solverLetters = true;
      }
    }
  }
  // A saved grid without a single letter leaves solverGrid empty, and the import is then a puzzle
  // without a solution in progress.
  if (solverLetters) result.solverGrid = solver;

  // Clues are matched by number: the numbers the file shows must be the
  // ones Tessary's numbering gives, or clues would land on other entries.
  const std::vector<int16_t> numbers = CellNumbers(puzzle.grid, size);
  // A square showing 5 where CellNumbers gives 4 ends the import. One that shows nothing passes,
  // even where an entry starts.
  for (size_t i = 0; i < cells; ++i) {
    if (puzzle.grid[i] == '$') continue;
    const Json& value = CellValue(rows[i / size][i % size], "cell");
    long shown = 0;
    if (value == empty) continue;
    // A number that is no clue number at all cannot match either.
    const bool plain = ClueNumber(value, &shown);
    // Text that is no clue number, such as "A", is passed over. A JSON number that cannot be one,
    // such as 2.5 or 12000, goes on to the error.
    if (!plain && !value.is_number()) continue;
    // 0 counts as no number even in a file whose empty value is something else.
    if (plain && (shown == 0 || shown == numbers[i])) continue;
    *error = "the square at " + CellLabel(i, size) + " is numbered " +
             (plain ? std::to_string(shown) : value.dump()) + " in the file but " +
             std::to_string(numbers[i]) + " by Tessary's numbering, so its clues cannot be matched";
    return false;
  }

  const Entries entries = NumberEntries(puzzle.grid, size);
  // The clues lie in the order of the entries, all across and then all down. given runs beside
  // them and tells a clue the file leaves out from one it gives as an empty text.
  puzzle.clues.assign(entries.Count(), std::string());
  std::vector<bool> given(entries.Count(), false);
  if (doc.contains("clues")) {
    const Json& clues = doc["clues"];
    if (!clues.is_object()) {
      *error = "the \"clues\" are not grouped by direction";
      return false;
    }
    for (const auto& [key, list] : clues.items()) {
      // A direction may carry a label after a colon: "Across:Theme" gives "Across". Without a
      // colon, find returns npos and substr takes the whole key.
      const std::string direction = key.substr(0, key.find(':'));
      if (direction == "Across") {
        if (!ReadDirection(list, "Across", entries.across, 0, &puzzle.clues, &given, error))
          return false;
      } else if (direction == "Down") {
        if (!ReadDirection(list, "Down", entries.down, entries.across.size(), &puzzle.clues, &given,
                           error))
          return false;
      } else {
        losses->push_back("the clues of the direction \"" + key +
                          "\" were dropped: Tessary has only across and down entries");
      }
    }
  }
  size_t unwritten = 0;
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i]) continue;
    puzzle.clues[i] = "    ";  // the clue list's placeholder for a clue not yet written
    ++unwritten;
  }
  if (unwritten > 0)
    losses->push_back(std::to_string(unwritten) +
                      " entries have no clue in the file and are left unwritten");

  if (doc.contains("title") && !TextOf(doc["title"], "the title", &puzzle.heading1, error))
    return false;
  const bool titled = !puzzle.heading1.empty();
  if (!titled) puzzle.heading1 = BlankHeadingLine;
  puzzle.heading2 = BlankHeadingLine;
  // Defaults for a file without Tessary's own fields; ReadTessaryFields overwrites both
  // justifications, the box and heading2.
  puzzle.justify1 = puzzle.justify2 = ImportedJustify;
  puzzle.boxFlag = 'A';
  // Tessary's fields take the place of the notes, which are then not read: WriteIpuz puts heading2
  // in both, but only the field keeps it as stored.
  if (doc.contains(TessaryKey)) {
    const Json& fields = doc[TessaryKey];
    if (!ReadTessaryFields(fields, &puzzle, error)) return false;
    // Heading line 1 as it was stored, with the blanks its title went out
    // without, or emptied when it went out as no title; kept only while it
    // still gives the title, which another program may have changed.
    if (fields.contains("heading1")) {
      std::string stored;
      // With the title "Sunday", a stored "  Sunday " brings its blanks back. If the title has
      // since become "Monday", the stored line no longer matches and "Monday" stays.
      if (!TextOf(fields["heading1"], "heading line 1", &stored, error)) return false;
      if (ExportedHeadingLine(stored) == (titled ? puzzle.heading1 : std::string()))
        puzzle.heading1 = stored;
    }
  } else if (doc.contains("notes")) {
    // Notes that cannot be kept cost an entry in *losses, not the import, so the message of TextOf
    // goes to ignored. The length is that of the Windows-1252 text, where each character is one
    // byte.
    std::string notes, ignored;
    if (TextOf(doc["notes"], "the notes", &notes, &ignored) &&
        notes.size() <= static_cast<size_t>(MaxHeadingLength)) {
      if (!notes.empty()) puzzle.heading2 = notes;
    } else {
      losses->push_back(
          "the notes were dropped: heading line 2 holds one line of at most 70 characters");
    }
  }
  for (const char* field : {"author", "copyright", "publisher", "intro", "explanation"}) {
    // An empty text loses nothing and is not reported; a value of any other type is.
    if (doc.contains(field) && !(doc[field].is_string() && doc[field].get<std::string>().empty()))
      losses->push_back(std::string("the ") + field + " was dropped: Tessary has no field for it");
  }
  if (omitted > 0)
    losses->push_back(std::to_string(omitted) +
                      " squares outside the puzzle's shape became blackened squares");
  if (circled > 0)
    losses->push_back("the circles or shapes of " + std::to_string(circled) +
                      " squares were dropped: Tessary has no circled squares");
  if (styled > 0)
    losses->push_back("the shading or colours of " + std::to_string(styled) +
                      " squares were dropped: Tessary squares are plain");
  if (!FinishImport(&result, options, losses, error)) return false;
  *out = std::move(result);
  return true;
}

// A Tessary text as a JSON string; false with a message naming `what`.
bool JsonText(const std::string& text, const std::string& what, OrderedJson* out,
              std::string* error) {
  // Encodes into a local text first, so *out is unchanged on failure. badAt counts in text, the
  // Windows-1252 side.
  std::string utf8;
  size_t badAt = 0;
  if (!EncodeText(text, Coding::Utf8, &utf8, &badAt)) {
    *error = what + " holds " + DescribeByte(static_cast<unsigned char>(text[badAt])) +
             ", which an ipuz file cannot hold";
    return false;
  }
  *out = utf8;
  return true;
}

// The document with one key a line, a grid row or a clue a line: easy to
// read and to compare, and still plain JSON.
std::string Layout(const OrderedJson& doc) {
  // Relies on the shape WriteIpuz builds: the three grids are arrays of rows, and "clues" is an
  // object of arrays. The ordered JSON type keeps the keys in the order they were added, so the
  // same puzzle gives the same text.
  std::string text = "{\n";
  bool firstKey = true;
  for (const auto& [key, value] : doc.items()) {
    // The comma goes before every key but the first, since this loop does not know which key is
    // the last. Rows and clues have an index and put theirs behind.
    text += firstKey ? "  " : ",\n  ";
    firstKey = false;
    text += OrderedJson(key).dump() + ": ";
    const bool lines = key == "puzzle" || key == "solution" || key == "saved";
    if (lines) {
      text += "[\n";
      for (size_t r = 0; r < value.size(); ++r)
        text += "    " + value[r].dump() + (r + 1 < value.size() ? ",\n" : "\n");
      text += "  ]";
    } else if (key == "clues") {
      text += "{\n";
      bool firstDirection = true;
      for (const auto& [direction, list] : value.items()) {
        text += firstDirection ? "    " : ",\n    ";
        firstDirection = false;
        text += OrderedJson(direction).dump() + ": [\n";
        for (size_t k = 0; k < list.size(); ++k)
          text += "      " + list[k].dump() + (k + 1 < list.size() ? ",\n" : "\n");
        text += "    ]";
      }
      text += "\n  }";
    } else {
      text += value.dump();
    }
  }
  return text + "\n}\n";
}

// With --replace-unknown: the characters Tessary cannot store in the title,
// the notes and the clues become "?" before the document is read, each
// such text named in a note. Fields that are not texts are left for the
// reader to refuse.
void ReplaceUnstorableTexts(Json* doc, Losses* losses) {
  auto repair = [&](Json* value, const std::string& what) {
    if (!value->is_string()) return;
    size_t replaced = 0;
    std::string first;
    std::string repaired =
        ReplaceUnstorable(value->get_ref<const std::string&>(), Coding::Utf8, &replaced, &first);
    if (replaced == 0) return;
    *value = std::move(repaired);
    losses->push_back(ReplacedNote(what, replaced, first));
  };
  // This runs before ReadDocument has checked anything, so each step tests the type itself. The
  // squares and the fields under TessaryKey are not repaired here.
  if (!doc->is_object()) return;
  if (doc->contains("title")) repair(&(*doc)["title"], "the title");
  if (doc->contains("notes")) repair(&(*doc)["notes"], "the notes");
  if (!doc->contains("clues") || !(*doc)["clues"].is_object()) return;
  for (auto& [key, list] : (*doc)["clues"].items()) {
    if (!list.is_array()) continue;
    const std::string direction = key.substr(0, key.find(':'));
    for (Json& clue : list) {
      const Json* number = nullptr;
      const Json* text = nullptr;
      if (!ClueParts(clue, &number, &text)) continue;
      // Only for the note: a number given as text is shown without the quotes that dump() would
      // put around it.
      const std::string shownNumber =
          number->is_string() ? number->get<std::string>() : number->dump();
      Json& clueText = clue.is_array() ? clue[1] : clue["clue"];  // as ClueParts found it
      repair(&clueText, "the clue for " + shownNumber + " " + direction);
    }
  }
}

}  // namespace

// Unwraps, measures the nesting, parses, repairs if asked and then reads. The nesting has to be
// measured before Json::parse gets the text. Both try blocks turn nlohmann's exceptions into
// messages, so a malformed file comes back as false.
bool ReadIpuz(std::string_view file, Crossword* out, Losses* losses, std::string* error,
              const ImportOptions& options) {
  const std::string_view text = Unwrapped(file);
  if (NestingDepth(text) > MaxNesting) {
    *error = "the file is not an ipuz puzzle: its JSON is nested too deeply";
    return false;
  }
  Json doc;
  // parse_error derives from Json::exception, so its handler must stand first, or the byte
  // position would be lost to the general one.
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    *error = "the file is not valid JSON (error near byte " + std::to_string(e.byte) + ")";
    return false;
  } catch (const Json::exception& e) {
    // A number too large for any integer, and the like.
    *error = std::string("the file is not valid JSON (") + e.what() + ")";
    return false;
  }
  try {
    // Must come before the reading, where TextOf refuses the whole file for one character it
    // cannot store.
    if (options.replaceUnknown) ReplaceUnstorableTexts(&doc, losses);
    return ReadDocument(doc, options, out, losses, error);
  } catch (const Json::exception& e) {
    // A field of an unexpected type that no check above caught.
    *error = std::string("the ipuz file is malformed: ") + e.what();
    return false;
  }
}

// Lays the puzzle out for ReadIpuz to rebuild: what ipuz has a place for goes there, the rest
// under TessaryKey. *out is set only at the end, so a failure leaves it as it was.
bool WriteIpuz(const Crossword& crossword, std::string* out, Losses* losses, std::string* error) {
  const PuzzleContent& puzzle = crossword.puzzle;
  const int16_t size = puzzle.size;
  const size_t cells = puzzle.grid.size();
  // An empty solverGrid means there is no solution in progress. Otherwise it runs beside
  // puzzle.grid square by square, so both must have the same length before the loop below indexes
  // them together.
  const bool solving = !crossword.solverGrid.empty();
  if (size < 8 || size > 21 || cells != static_cast<size_t>(size) * size ||
      (solving && crossword.solverGrid.size() != cells)) {
    *error = "the puzzle's grid is damaged";
    return false;
  }
  // The clue loop below takes its numbers from these entries by the clue's index; one clue too
  // many would read past the end of entries.down.
  const Entries entries = NumberEntries(puzzle.grid, size);
  if (entries.Count() != puzzle.clues.size()) {
    *error = "the puzzle's clues do not match its grid";
    return false;
  }
  const std::vector<int16_t> numbers = CellNumbers(puzzle.grid, size);

  OrderedJson doc;
  doc["version"] = IpuzVersion;
  doc["kind"] = OrderedJson::array({CrosswordKind});
  const std::string title(ExportedHeadingLine(puzzle.heading1));
  // line1 and line2 are the heading lines as stored, for Tessary's own fields; text and notes are
  // the same lines as exported, for any other program.
  OrderedJson text, line1, line2, notes;
  if (!JsonText(title, "the heading", &text, error) ||
      !JsonText(puzzle.heading1, "the heading", &line1, error) ||
      !JsonText(puzzle.heading2, "heading line 2", &line2, error) ||
      !JsonText(std::string(ExportedHeadingLine(puzzle.heading2)), "heading line 2", &notes, error))
    return false;
  // A blank first line goes out as no title at all, and reading then puts BlankHeadingLine in its
  // place.
  if (!title.empty()) doc["title"] = text;
  if (!IsBlankHeadingLine(puzzle.heading2)) doc["notes"] = notes;
  doc["dimensions"] = {{"width", size}, {"height", size}};
  doc["block"] = BlockValue;
  doc["empty"] = 0;

  OrderedJson grid = OrderedJson::array(), solution = OrderedJson::array(),
              saved = OrderedJson::array();
  for (int16_t r = 0; r < size; ++r) {
    OrderedJson gridRow = OrderedJson::array(), solutionRow = OrderedJson::array(),
                savedRow = OrderedJson::array();
    for (int16_t c = 0; c < size; ++c) {
      const size_t i = static_cast<size_t>(r) * size + c;
      const char answer = puzzle.grid[i];
      // savedRow gets the blackened squares even when nothing is being solved. The row then lacks
      // its open squares, but saved goes into the document only when solving is true.
      if (answer == '$') {
        gridRow.push_back(BlockValue);
        solutionRow.push_back(BlockValue);
        savedRow.push_back(BlockValue);
        continue;
      }
      // Where no entry starts the number is 0, the value declared above as "empty".
      gridRow.push_back(numbers[i]);
      // Read back, this "#" would equal the block value, and ReadIpuz would refuse the file
      // because its grids disagree at this square.
      if (answer == BlockValue[0]) {
        *error = "the square at " + CellLabel(i, size) +
                 " holds \"#\", which ipuz takes for a blackened square";
        return false;
      }
      OrderedJson letter;
      if (answer == ' ') {
        // No answer yet is written as null, which CellLetter reads back as ' '.
        solutionRow.push_back(nullptr);
      } else if (JsonText(std::string(1, answer), "the square at " + CellLabel(i, size), &letter,
                          error)) {
        solutionRow.push_back(letter);
      } else {
        return false;
      }
      if (!solving) continue;
      const char typed = crossword.solverGrid[i];
      // The puzzle's square is open here, so a '$' shows that the two grids have different shapes.
      if (typed == '$') {
        *error = "the solution in progress does not match its puzzle at " + CellLabel(i, size);
        return false;
      }
      if (typed == BlockValue[0]) {
        *error = "the solver's square at " + CellLabel(i, size) +
                 " holds \"#\", which ipuz takes for a blackened square";
        return false;
      }
      // A square the solver left empty is "", where the solution has null; CellLetter takes both
      // for no letter.
      if (typed == ' ') {
        savedRow.push_back("");
      } else if (JsonText(std::string(1, typed), "the solver's square at " + CellLabel(i, size),
                          &letter, error)) {
        savedRow.push_back(letter);
      } else {
        return false;
      }
    }
    grid.push_back(gridRow);
    solution.push_back(solutionRow);
    saved.push_back(savedRow);
  }
  doc["puzzle"] = grid;
  doc["solution"] = solution;
  if (solving) doc["saved"] = saved;

  OrderedJson across = OrderedJson::array(), down = OrderedJson::array();
  // A clue not yet written goes out with its placeholder of blanks, so reading counts it as given
  // and reports no loss.
  for (size_t i = 0; i < puzzle.clues.size(); ++i) {
    OrderedJson clue;
    if (!JsonText(puzzle.clues[i], "the clue for " + EntryLabel(entries, i), &clue, error))
      return false;
    // With 3 across entries, clue 4 is entries.down[1], the second down entry.
    const bool isAcross = i < entries.across.size();
    const int16_t number = isAcross ? entries.across[i] : entries.down[i - entries.across.size()];
    (isAcross ? across : down).push_back(OrderedJson::array({number, clue}));
  }
  doc["clues"] = {{"Across", across}, {"Down", down}};

  // A first line "Sunday" comes back from its title and a BlankHeadingLine from the missing one,
  // so neither is stored here; "  Sunday" and "" would come back changed and are.
  OrderedJson fields;
  // Line 1 as stored, when its title (or no title) would not give it back:
  // its blanks, or an emptied line.
  if (puzzle.heading1 != (title.empty() ? std::string(BlankHeadingLine) : title))
    fields["heading1"] = line1;
  fields["heading2"] = line2;
  // The braces make a string of these two characters; parentheses would take the first as a count.
  fields["justify"] = std::string{JustifyLetter(puzzle.justify1), JustifyLetter(puzzle.justify2)};
  fields["box"] = std::string(1, puzzle.boxFlag);
  // Without a font block the key is left out, and ReadTessaryFields then skips its checks.
  if (!puzzle.fontBlock.empty()) fields["fontBlock"] = ToHex(puzzle.fontBlock);
  doc[TessaryKey] = fields;
  (void)losses;  // everything of a Tessary puzzle has its place in ipuz
  *out = Layout(doc);
  return true;
}

}  // namespace convert
