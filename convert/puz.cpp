// Across Lite .puz files, read and written after the published description
// of the format.
#include "convert/puz.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/text.h"

namespace convert {

namespace {

// ---- the header ----
constexpr size_t FileChecksumAt = 0x00;
// The magic text follows the two bytes of the file checksum and fills 12 bytes, up to the CIB
// checksum at 0x0E.
constexpr size_t MagicAt = 0x02;
constexpr size_t CibChecksumAt = 0x0E;
// Four low bytes stand here and the four high bytes at MaskedHighAt, so byte i of both groups
// together makes one 16-bit checksum.
constexpr size_t MaskedLowAt = 0x10;
constexpr size_t MaskedHighAt = 0x14;
constexpr size_t VersionAt = 0x18;
constexpr size_t WidthAt = 0x2C;
constexpr size_t HeightAt = 0x2D;
constexpr size_t ClueCountAt = 0x2E;
constexpr size_t PuzzleTypeAt = 0x30;
constexpr size_t ScrambledTagAt = 0x32;
// 52 bytes. The solution grid starts right after them, then the player's grid, then the texts.
constexpr size_t HeaderSize = 0x34;
// The CIB is the header's last 8 bytes: width, height, clue count, type, tag.
constexpr size_t CibAt = WidthAt;
constexpr size_t CibSize = HeaderSize - CibAt;

// The length is given because the magic text includes its NUL; without it the view would end
// before that byte.
constexpr std::string_view Magic("ACROSS&DOWN\0", 12);
constexpr std::string_view MaskLow = "ICHE";
constexpr std::string_view MaskHigh = "ATED";
constexpr uint16_t NormalPuzzleType = 0x0001;
// A bit within the puzzle type, so it is tested with & and not by comparing the whole value.
constexpr uint16_t DiagramlessBit = 0x0400;

constexpr char PuzBlock = '.';
constexpr char PuzEmpty = '-';

// A .puz heading has no justification: imports are centred on the page.
constexpr int16_t ImportedJustify = 1;

// Low byte first: the bytes 34 12 give 0x1234. The casts keep bytes from 0x80 up from turning
// negative where char is signed. Nothing is checked here, so at + 1 must lie inside bytes.
uint16_t Get16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void Put16(std::string* bytes, size_t at, uint16_t value) {
  (*bytes)[at] = static_cast<char>(value & 0xFF);
  (*bytes)[at + 1] = static_cast<char>(value >> 8);
}

// The texts as they are stored, in their file coding.
struct PuzTexts {
  // The clues are in the file's order, by number with across before down, not in the order of
  // PuzzleContent.
  std::string title, author, copyright, notes;
  std::vector<std::string> clues;
};

struct Version {
  int major = 0, minor = 0;
};

// "1.3\0", "2.0\0", "1.2c": the digits before and after the dot. Compared
// as numbers, so that 1.10 comes after 1.9 and 2.0 after 1.4.
Version ParseVersion(std::string_view field) {
  // A field without leading digits stays at 0.0, which ReadPuz then treats as an old file:
  // ISO-8859-1 texts, notes left out of the checksums.
  Version v;
  size_t i = 0;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9')
    v.major = v.major * 10 + (field[i++] - '0');
  // Whatever follows the second run of digits is ignored, so "1.2c" gives 1 and 2.
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9')
      v.minor = v.minor * 10 + (field[i++] - '0');
  }
  return v;
}

// The notes count in the checksums from version 1.3 on.
bool NotesInChecksum(Version v) { return v.major > 1 || (v.major == 1 && v.minor >= 3); }

// Continues from sum, so the same steps serve the text checksum, which starts at 0, and the file
// checksum, which starts from the CIB and both grids. The order of the texts matters, since each
// byte rotates what came before.
uint16_t TextChecksum(const PuzTexts& texts, bool withNotes, uint16_t sum) {
  const std::string_view nul("\0", 1);
  for (const std::string* text : {&texts.title, &texts.author, &texts.copyright}) {
    if (text->empty()) continue;
    sum = PuzChecksum(*text, sum);
    sum = PuzChecksum(nul, sum);
  }
  // Clues go in without their NUL, unlike the other texts, although the file stores one after each
  // clue.
  for (const std::string& clue : texts.clues) sum = PuzChecksum(clue, sum);
  if (withNotes && !texts.notes.empty()) {
    sum = PuzChecksum(texts.notes, sum);
    sum = PuzChecksum(nul, sum);
  }
  return sum;
}

// The four checksums that are masked with "ICHEATED", in their order.
struct PartSums {
  uint16_t cib, solution, grid, text;
};

// Each sum starts from 0. Of the header only the CIB bytes are read, so WritePuz can call this
// while the checksum fields are still unset.
PartSums PartChecksums(std::string_view header, std::string_view solution, std::string_view grid,
                       const PuzTexts& texts, bool withNotes) {
  return {PuzChecksum(header.substr(CibAt, CibSize), 0), PuzChecksum(solution, 0),
          PuzChecksum(grid, 0), TextChecksum(texts, withNotes, 0)};
}

// One running sum over the CIB, the solution, the player's grid and the texts. The partial sums
// cannot simply be added up, so apart from the CIB everything is summed again.
uint16_t FileChecksum(const PartSums& parts, std::string_view solution, std::string_view grid,
                      const PuzTexts& texts, bool withNotes) {
  uint16_t sum = parts.cib;
  sum = PuzChecksum(solution, sum);
  sum = PuzChecksum(grid, sum);
  return TextChecksum(texts, withNotes, sum);
}

// A solution or player letter Tessary can keep: one printable byte that is
// neither its blackened-square code '$' nor its empty square ' '.
bool IsGridLetter(unsigned char byte) {
  // The .puz codes '.' and '-' pass this test, so callers have to treat them separately where they
  // have a special meaning. Bytes from 0xA0 up are accepted, accented letters among them.
  return byte > 0x20 && byte != 0x7F && !(byte >= 0x80 && byte < 0xA0) && byte != '$';
}

std::string Hex(size_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02zX", value);
  return text;
}

// Reads the NUL-ended text at *pos.
bool ReadText(std::string_view file, size_t* pos, std::string* text) {
  // Without a NUL up to the end of the file both *pos and *text stay as they were.
  const size_t end = file.find('\0', *pos);
  if (end == std::string_view::npos) return false;
  text->assign(file.substr(*pos, end - *pos));
  *pos = end + 1;
  return true;
}

// Title, author, copyright, `clueCount` clues and the notes from *pos on;
// false when the file ends first.
bool ReadTexts(std::string_view file, size_t* pos, size_t clueCount, PuzTexts* texts) {
  // The && stops at the first text that is missing, so no later text is read from a wrong
  // position.
  bool complete = ReadText(file, pos, &texts->title) && ReadText(file, pos, &texts->author) &&
                  ReadText(file, pos, &texts->copyright);
  // The clues are added one at a time as they are found, so a header that gives 65535 clues in a
  // short file does not reserve room for them all.
  for (size_t i = 0; complete && i < clueCount; ++i) {
    texts->clues.emplace_back();
    complete = ReadText(file, pos, &texts->clues.back());
  }
  return complete && ReadText(file, pos, &texts->notes);
}

// ---- the extra sections after the texts ----
constexpr size_t SectionHeaderSize = 8;  // name, length, checksum

bool IsSectionNameByte(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Some writers leave a NUL or a line end after the last section.
bool IsPadding(std::string_view tail) {
  // The length 5 is needed because the set begins with a NUL. An empty tail counts as padding too.
  return tail.find_first_not_of(std::string_view("\0 \t\r\n", 5)) == std::string_view::npos;
}

// True when whole extra sections run from `pos` to the end of the file.
bool SectionsFollow(std::string_view file, size_t pos) {
  // pos must not be past the end of the file, or this unsigned subtraction would wrap round.
  while (file.size() - pos >= SectionHeaderSize) {
    for (size_t k = 0; k < 4; ++k)
      if (!IsSectionNameByte(file[pos + k])) return false;
    const size_t length = Get16(file, pos + 4);
    // A section takes 8 bytes of header, its data and a NUL: with 225 bytes of data, 234 in all.
    // The length is tested before the closing NUL is read. Section checksums are left to
    // ReadSections.
    if (file.size() - pos - SectionHeaderSize < length + 1 ||
        file[pos + SectionHeaderSize + length] != '\0')
      return false;
    pos += SectionHeaderSize + length + 1;
  }
  return IsPadding(file.substr(pos));
}

// The number of clues the texts at `at` hold by their own checksum: the
// count whose title, author, copyright, clues and notes give the text
// checksum masked into the header (the one checksum the clue count does not
// go into) and end where the file or its extra sections do. False when no
// count does.
bool CluesHeld(std::string_view file, size_t at, bool withNotes, size_t* held) {
  // Index 3 is the text checksum, the last of the four in PartSums. XOR with the same mask letters
  // brings back the stored value.
  const auto stored = static_cast<uint16_t>(
      (static_cast<unsigned char>(file[MaskedLowAt + 3]) ^ MaskLow[3]) |
      (static_cast<unsigned char>(file[MaskedHighAt + 3]) ^ MaskHigh[3]) << 8);
  PuzTexts texts;
  size_t pos = at;
  if (!ReadText(file, &pos, &texts.title) || !ReadText(file, &pos, &texts.author) ||
      !ReadText(file, &pos, &texts.copyright))
    return false;
  uint16_t sum = TextChecksum(texts, false, 0);
  const std::string_view nul("\0", 1);
  for (size_t count = 0; count <= 0xFFFF; ++count) {
    // The next text is first tried as the notes that would follow `count` clues.
    const size_t end = file.find('\0', pos);
    if (end == std::string_view::npos) return false;
    const std::string_view notes = file.substr(pos, end - pos);
    const uint16_t total =
        withNotes && !notes.empty() ? PuzChecksum(nul, PuzChecksum(notes, sum)) : sum;
    // A 16-bit sum can match by chance, so the bytes after the supposed notes must also form whole
    // sections or padding.
    if (total == stored && SectionsFollow(file, end + 1)) {
      *held = count;
      return true;
    }
    sum = PuzChecksum(notes, sum);  // not the notes, then: a clue
    pos = end + 1;
  }
  return false;
}

// The number of entries of the grid the solution shows, when it is a grid
// Tessary numbers.
bool GridEntryCount(std::string_view solution, int width, int height, size_t* count) {
  // CheckGridSize wants a place for its message, but here an unusable size only means that the
  // number of entries is unknown.
  std::string ignored;
  if (!CheckGridSize(width, height, &ignored)) return false;
  std::string grid(solution);
  // The solution has not been checked yet at this point. Numbering depends on where the blackened
  // squares are, so any other byte stands in as a letter.
  for (char& c : grid) c = c == PuzBlock ? '$' : 'A';
  *count = NumberEntries(grid, static_cast<int16_t>(width)).Count();
  return true;
}

// What is wrong when the file holds `held` clues, its header gives `said`
// and its grid has `entries` entries (when `known`).
std::string ClueCountError(size_t held, size_t said, bool known, size_t entries) {
  // For example, 78 clues held, 76 said and 78 entries blame the header. With 77 held, 76 said and
  // 78 entries, the message compares 77 with 78 and adds the header's 76 in brackets.
  const std::string holds = "the file holds " + std::to_string(held) + " clues";
  if (!known) return holds + " where its header gives " + std::to_string(said);
  if (held != said && held == entries)
    return "its header gives " + std::to_string(said) + " clues, but the file holds " +
           std::to_string(held) + ", one for each entry of its grid";
  std::string message = holds + " where its grid has " + std::to_string(entries) + " entries";
  if (said != held && said != entries)
    message += " (its header gives " + std::to_string(said) + ")";
  return message;
}

// What the extra sections hold that Tessary keeps no trace of.
bool ReadSections(std::string_view file, size_t pos, size_t cells, Losses* losses,
                  std::string* error) {
  // Findings are gathered during the walk and reported after it, so a section that is refused adds
  // nothing to *losses.
  bool timer = false, userRebus = false;
  size_t circles = 0, marks = 0;
  std::vector<std::string> unknown;
  while (file.size() - pos >= SectionHeaderSize) {
    const std::string name(file.substr(pos, 4));
    for (char c : name) {
      if (!IsSectionNameByte(c)) {
        *error = "the file holds unreadable bytes after its texts, at offset " + Hex(pos);
        return false;
      }
    }
    const size_t length = Get16(file, pos + 4);
    const uint16_t checksum = Get16(file, pos + 6);
    // This comes before the data and its closing NUL are touched, because the length is whatever
    // the file says. The extra 1 is that NUL.
    if (file.size() - pos - 8 < length + 1) {
      *error = "the file is truncated: its extra section " + name + " runs past the end";
      return false;
    }
    const std::string_view data = file.substr(pos + 8, length);
    if (file[pos + 8 + length] != '\0') {
      *error = "the extra section " + name + " is not ended by a NUL byte";
      return false;
    }
    if (PuzChecksum(data, 0) != checksum) {
      *error = "checksum failed: the checksum of the extra section " + name + " is wrong";
      return false;
    }
    // These two sections hold one byte for each square of the grid, so another length cannot be
    // matched to squares.
    const bool perCell = name == "GRBS" || name == "GEXT";
    if (perCell && length != cells) {
      *error = "the extra section " + name + " has " + std::to_string(length) +
               " bytes where the grid has " + std::to_string(cells) + " squares";
      return false;
    }
    if (name == "GRBS") {
      size_t rebus = 0;
      // A zero byte means an ordinary square. A section of zeros is accepted, since nothing is
      // lost with it.
      for (char c : data) rebus += c != '\0';
      if (rebus > 0) {
        *error = "the puzzle has " + std::to_string(rebus) +
                 " rebus squares (several letters in one square); a Tessary square holds one "
                 "letter";
        return false;
      }
    } else if (name == "GEXT") {
      for (char c : data) {
        const auto flags = static_cast<unsigned char>(c);
        // A comparison adds 1 or 0. Bit 0x80 is the circle and the other bits are marks, so a
        // square with 0x90 counts in both.
        circles += (flags & 0x80) != 0;
        marks += (flags & 0x7F) != 0;
      }
    } else if (name == "LTIM") {
      timer = true;
    } else if (name == "RUSR") {
      for (char c : data) userRebus = userRebus || c != '\0';
    } else if (name != "RTBL") {
      // RTBL gets no note: it lists the answers for rebus squares, and a puzzle that has such
      // squares is refused through GRBS.
      unknown.push_back(name);
    }
    pos += 8 + length + 1;
  }
  // Fewer than 8 bytes are left here, too few for another section header.
  const std::string_view tail = file.substr(pos);
  if (!IsPadding(tail)) {
    const std::string_view name = tail.substr(0, 4);
    // Up to four bytes that could be a section name point to a header that was cut off; anything
    // else is reported as unreadable.
    if (std::all_of(name.begin(), name.end(), IsSectionNameByte)) {
      *error = "the file is truncated: it ends " + std::to_string(tail.size()) +
               " bytes into the header of an extra section";
    } else {
      *error = "the file holds unreadable bytes after its texts, at offset " + Hex(pos);
    }
    return false;
  }
  if (circles > 0)
    losses->push_back("the circles of " + std::to_string(circles) +
                      " squares were dropped: Tessary has no circled squares");
  if (marks > 0)
    losses->push_back("the solver's marks on " + std::to_string(marks) +
                      " squares (checked, wrong or revealed) were dropped");
  if (userRebus) losses->push_back("the solver's rebus entries were dropped");
  if (timer) losses->push_back("the solving timer was dropped");
  for (const std::string& name : unknown)
    losses->push_back("the extra section " + name + " was dropped: Tessary does not know it");
  return true;
}

// Decodes a stored text: UTF-8 from version 2.0 on, ISO-8859-1 before, with
// the bytes 0x80 to 0x9F taken as Windows-1252 (counted in *meant).
bool DecodePuzText(const std::string& bytes, Coding coding, std::string* out, std::string* problem,
                   size_t* meant) {
  // *meant is left alone for UTF-8, where these characters have codes of their own and nothing has
  // to be guessed.
  if (coding == Coding::Utf8) return DecodeText(bytes, coding, out, problem);
  return DecodePuzLatin1(bytes, out, problem, meant);
}

// The shown form of a stored text, for messages; empty when it is unreadable.
std::string Shown(const std::string& text, Coding coding) {
  std::string cp1252, problem, shown;
  // This count is thrown away: the texts shown in messages are not kept in the puzzle and must not
  // add to the number ReadPuz reports.
  size_t badAt, meant = 0;
  if (!DecodePuzText(text, coding, &cp1252, &problem, &meant) ||
      !EncodeText(cp1252, Coding::Utf8, &shown, &badAt))
    return "";
  return shown;
}

}  // namespace

std::string_view PlainEquivalent(unsigned char cp1252) {
  // Indexed by byte - 0x80; empty where Windows-1252 has no character.
  static constexpr std::string_view Plain[0x20] = {
      "EUR", "",  ",", "f",  "\"", "...", "+", "+",  "^", "%o", "S", "<", "OE", "", "Z", "",
      "",    "'", "'", "\"", "\"", "*",   "-", "--", "~", "TM", "s", ">", "oe", "", "z", "Y"};
  // Outside 0x80 to 0x9F the result is empty, as it is for the unassigned bytes in that range.
  // 0x85 gives index 5, "...".
  if (cp1252 < 0x80 || cp1252 >= 0xA0) return {};
  return Plain[cp1252 - 0x80];
}

uint16_t PuzChecksum(std::string_view data, uint16_t start) {
  uint16_t sum = start;
  for (char c : data) {
    // The sum is rotated right by one bit, the lowest bit moving to the top, and then the byte is
    // added modulo 65536. From 0, "AB" gives 0x0041, then 0x8020 + 0x42 = 0x8062.
    sum = (sum & 1) ? static_cast<uint16_t>((sum >> 1) | 0x8000) : static_cast<uint16_t>(sum >> 1);
    sum = static_cast<uint16_t>(sum + static_cast<unsigned char>(c));
  }
  return sum;
}

// The layout and checksums are checked first, then what kind of puzzle it is, then the squares,
// sections and texts. *out is written only at the very end, so a failed read leaves it unchanged,
// while *losses may already hold notes.
bool ReadPuz(std::string_view file, Crossword* out, Losses* losses, std::string* error,
             const ImportOptions& options) {
  if (file.size() < HeaderSize) {
    *error = "the file is truncated: it has " + std::to_string(file.size()) +
             " bytes, fewer than the 52 of a .puz header";
    return false;
  }
  if (file.substr(MagicAt, Magic.size()) != Magic) {
    *error = "this is not an Across Lite .puz file: it lacks \"ACROSS&DOWN\" at offset 2";
    return false;
  }
  const std::string_view header = file.substr(0, HeaderSize);
  const int width = static_cast<unsigned char>(file[WidthAt]);
  const int height = static_cast<unsigned char>(file[HeightAt]);
  const size_t clueCount = Get16(file, ClueCountAt);
  // At most 255 * 255 = 65025, since each side is a single byte.
  const size_t cells = static_cast<size_t>(width) * height;
  const Version version = ParseVersion(file.substr(VersionAt, 4));
  const bool withNotes = NotesInChecksum(version);
  const Coding coding = version.major >= 2 ? Coding::Utf8 : Coding::Latin1;

  // After this check both grids can be cut out of the file without going past its end.
  if (file.size() - HeaderSize < 2 * cells) {
    *error = "the file is truncated: it ends inside its grids";
    return false;
  }
  const std::string_view solution = file.substr(HeaderSize, cells);
  const std::string_view player = file.substr(HeaderSize + cells, cells);
  const size_t textsAt = HeaderSize + 2 * cells;
  // A clue count other than the clues the file holds makes the texts end
  // too early or their checksums fail: when the texts' own checksum shows
  // how many clues there are, that is what is said.
  size_t gridEntries = 0;
  // Worked out early because wrongCount needs it for its message. A size Tessary does not take is
  // refused only later, at CheckGridSize.
  const bool entriesKnown = GridEntryCount(solution, width, height, &gridEntries);
  auto wrongCount = [&]() {
    size_t held = 0;
    // False means that the clue count is not shown to be at fault, and the caller then reports its
    // own finding.
    if (!CluesHeld(file, textsAt, withNotes, &held) || held == clueCount) return false;
    *error = ClueCountError(held, clueCount, entriesKnown, gridEntries);
    return true;
  };
  // ReadTexts moves pos past the notes, to where ReadSections starts later.
  size_t pos = textsAt;
  PuzTexts texts;
  if (!ReadTexts(file, &pos, clueCount, &texts)) {
    if (!wrongCount())
      *error = "the file is truncated: it ends before its title, " + std::to_string(clueCount) +
               " clues and notes are all there";
    return false;
  }

  // Every checksum, before anything of the file is believed.
  const PartSums parts = PartChecksums(header, solution, player, texts, withNotes);
  std::string sumFailed;
  // The CIB is tested first because the file checksum is built on it: a wrong clue count in the
  // header upsets both, and the narrower message is more use.
  if (Get16(file, CibChecksumAt) != parts.cib) {
    sumFailed = "checksum failed: the header (CIB) checksum at offset 0x0E is wrong";
  } else if (Get16(file, FileChecksumAt) !=
             FileChecksum(parts, solution, player, texts, withNotes)) {
    sumFailed = "checksum failed: the file checksum at offset 0x00 is wrong";
  }
  const uint16_t sums[] = {parts.cib, parts.solution, parts.grid, parts.text};
  const char* const sumNames[] = {"header", "solution", "player grid", "text"};
  // Runs only while no failure has been found, and stops at the first, so the message names one
  // checksum.
  for (int i = 0; sumFailed.empty() && i < 4; ++i) {
    const auto low = static_cast<unsigned char>(MaskLow[i] ^ (sums[i] & 0xFF));
    const auto high = static_cast<unsigned char>(MaskHigh[i] ^ (sums[i] >> 8));
    if (static_cast<unsigned char>(file[MaskedLowAt + i]) != low ||
        static_cast<unsigned char>(file[MaskedHighAt + i]) != high) {
      sumFailed = std::string("checksum failed: the masked ") + sumNames[i] +
                  " checksum (\"ICHEATED\", offsets 0x10 to 0x17) is wrong";
    }
  }
  if (!sumFailed.empty()) {
    // A header with the wrong clue count makes clues and notes change places and so breaks
    // checksums; the count is then the better explanation.
    if (!wrongCount()) *error = sumFailed;
    return false;
  }

  // Tested once the checksums hold, so a damaged byte is not mistaken for a lock.
  if (Get16(file, ScrambledTagAt) != 0) {
    *error =
        "the solution is scrambled (locked with a key); Tessary needs the plain answers. Unlock "
        "it in a .puz program first";
    return false;
  }
  if (Get16(file, PuzzleTypeAt) & DiagramlessBit) {
    *error = "the puzzle is diagramless; Tessary puzzles show their blackened squares";
    return false;
  }
  if (!CheckGridSize(width, height, error)) return false;
  // The cast cannot lose anything, since CheckGridSize has limited the width to 21.
  const auto size = static_cast<int16_t>(width);

  Crossword result;
  PuzzleContent& puzzle = result.puzzle;
  puzzle.size = size;
  puzzle.grid.resize(cells);
  std::string solver(cells, ' ');
  // Tells a grid someone has begun to fill from one that is still blank.
  bool solverLetters = false;
  for (size_t i = 0; i < cells; ++i) {
    const auto answer = static_cast<unsigned char>(solution[i]);
    const auto typed = static_cast<unsigned char>(player[i]);
    // This has to come before the letter test, because '.' would pass IsGridLetter and be kept as
    // an answer.
    if (answer == PuzBlock) {
      if (typed != PuzBlock) {
        *error = "the player's grid and the solution disagree at " + CellLabel(i, size);
        return false;
      }
      puzzle.grid[i] = solver[i] = '$';
      continue;
    }
    if (!IsGridLetter(answer)) {
      *error = "the solution holds " + DescribeCodePoint(answer) + " at " + CellLabel(i, size) +
               ", which Tessary cannot keep as a letter";
      return false;
    }
    puzzle.grid[i] = static_cast<char>(answer);
    // The solver's square keeps the blank it was filled with, which is Tessary's code for not
    // filled yet.
    if (typed == PuzEmpty) continue;
    if (!IsGridLetter(typed)) {
      *error = "the player's grid holds " + DescribeCodePoint(typed) + " at " + CellLabel(i, size) +
               ", which Tessary cannot keep as a letter";
      return false;
    }
    solver[i] = static_cast<char>(typed);
    solverLetters = true;
  }

  const Entries entries = NumberEntries(puzzle.grid, size);
  // From here on clueCount equals the number of entries, so order has an index for each k below
  // clueCount.
  if (entries.Count() != clueCount) {
    *error = ClueCountError(clueCount, clueCount, true, entries.Count());
    return false;
  }
  if (!ReadSections(file, pos, cells, losses, error)) return false;

  const std::vector<size_t> order = NumberOrder(entries);
  if (options.replaceUnknown) {
    auto repair = [&](std::string* text, const std::string& what) {
      size_t replaced = 0;
      std::string first;
      std::string repaired = ReplaceUnstorable(*text, coding, &replaced, &first);
      // A text without replacements keeps its bytes and gets no note.
      if (replaced == 0) return;
      *text = std::move(repaired);
      losses->push_back(ReplacedNote(what, replaced, first));
    };
    repair(&texts.title, "the title");
    for (size_t k = 0; k < clueCount; ++k)
      repair(&texts.clues[k], "the clue for " + EntryLabel(entries, order[k]));
    repair(&texts.notes, "the notes");
  }
  // Sized beforehand because the clues arrive in the file's order and are put in at order[k]. With
  // across 1, 4, 5 and down 1, 2, 3 the file's second clue goes to index 3.
  puzzle.clues.resize(clueCount);
  size_t meant = 0;
  for (size_t k = 0; k < clueCount; ++k) {
    std::string problem;
    if (!DecodePuzText(texts.clues[k], coding, &puzzle.clues[order[k]], &problem, &meant)) {
      *error = "the clue for " + EntryLabel(entries, order[k]) + " holds " + problem;
      return false;
    }
  }
  std::string problem;
  if (!DecodePuzText(texts.title, coding, &puzzle.heading1, &problem, &meant)) {
    *error = "the title holds " + problem;
    return false;
  }
  // Only a title without any characters is replaced; one made of spaces is kept as it is.
  if (puzzle.heading1.empty()) puzzle.heading1 = BlankHeadingLine;
  puzzle.heading2 = BlankHeadingLine;
  if (!texts.notes.empty()) {
    std::string notes;
    // Counted apart, so that notes which are dropped do not add to the total reported below.
    size_t notesMeant = 0;
    // Unlike a clue or the title, unusable notes do not stop the import. The length is taken after
    // decoding, when each character is one byte, so 70 characters fit even if their UTF-8 form is
    // longer.
    if (!DecodePuzText(texts.notes, coding, &notes, &problem, &notesMeant) ||
        notes.size() > static_cast<size_t>(MaxHeadingLength)) {
      losses->push_back("the notes (" + std::to_string(texts.notes.size()) +
                        " bytes) were dropped: heading line 2 holds one line of at most 70 "
                        "characters");
    } else {
      puzzle.heading2 = notes;
      meant += notesMeant;
    }
  }
  if (meant > 0)
    losses->push_back(std::to_string(meant) +
                      " characters stored in the bytes 0x80 to 0x9F, control characters in "
                      "ISO-8859-1, were read as the Windows-1252 characters (curly quotes, "
                      "dashes, ...) their writer meant");
  if (!texts.author.empty())
    losses->push_back("the author \"" + Shown(texts.author, coding) +
                      "\" was dropped: Tessary has no field for it");
  if (!texts.copyright.empty())
    losses->push_back("the copyright \"" + Shown(texts.copyright, coding) +
                      "\" was dropped: Tessary has no field for it");
  puzzle.justify1 = puzzle.justify2 = ImportedJustify;
  puzzle.boxFlag = 'A';
  // Without a typed letter solverGrid stays empty, which means that no solution is in progress.
  if (solverLetters) result.solverGrid = solver;
  if (!FinishImport(&result, options, losses, error)) return false;
  *out = std::move(result);
  return true;
}

// Everything that can fail comes before the file is put together, and *out is assigned last. The
// crossword is not changed: replaced characters go into copies.
bool WritePuz(const Crossword& crossword, std::string* out, Losses* losses, std::string* error,
              const PuzWriteOptions& options) {
  const PuzzleContent& puzzle = crossword.puzzle;
  const int16_t size = puzzle.size;
  const size_t cells = puzzle.grid.size();
  if (size < 8 || size > 21 || cells != static_cast<size_t>(size) * size) {
    *error = "the puzzle's grid is damaged";
    return false;
  }
  // The .puz solution has no code for a square without an answer, so the first blank ends the
  // export.
  const size_t empty = puzzle.grid.find(' ');
  if (empty != std::string::npos) {
    *error = "the puzzle has empty squares (no answer yet), the first at " +
             CellLabel(empty, size) +
             "; a .puz file must hold the full solution. Export it to .ipuz, which allows "
             "empty squares";
    return false;
  }
  const bool solving = !crossword.solverGrid.empty();
  if (solving && crossword.solverGrid.size() != cells) {
    *error = "the solution in progress does not match its puzzle";
    return false;
  }
  const Entries entries = NumberEntries(puzzle.grid, size);
  if (entries.Count() != puzzle.clues.size()) {
    *error = "the puzzle's clues do not match its grid";
    return false;
  }

  // Both grids start out blackened, so the loop has only the other squares to fill in.
  std::string solution(cells, PuzBlock), player(cells, PuzBlock);
  for (size_t i = 0; i < cells; ++i) {
    const char answer = puzzle.grid[i];
    // Without a solution in progress each square counts as not filled, which gives a player's grid
    // of '-' and '.'.
    const char typed = solving ? crossword.solverGrid[i] : ' ';
    // Checked in both directions: a blackened square in one grid must be blackened in the other.
    if (solving && (typed == '$') != (answer == '$')) {
      *error = "the solution in progress does not match its puzzle at " + CellLabel(i, size);
      return false;
    }
    if (answer == '$') continue;
    // '.' is the .puz blackened square; '-' marks an empty square of the
    // player's grid, so it cannot be a typed letter.
    const auto a = static_cast<unsigned char>(answer);
    // '.' needs its own test because IsGridLetter accepts it, yet in the file it would turn the
    // square into a blackened one.
    if (!IsGridLetter(a) || answer == PuzBlock) {
      *error = "the square at " + CellLabel(i, size) + " holds " + DescribeByte(a) +
               ", which a .puz grid cannot hold";
      return false;
    }
    solution[i] = answer;
    const auto t = static_cast<unsigned char>(typed);
    if (typed == ' ') {
      player[i] = PuzEmpty;
    } else if (IsGridLetter(t) && typed != PuzBlock && typed != PuzEmpty) {
      player[i] = typed;
    } else {
      *error = "the solver's square at " + CellLabel(i, size) + " holds " + DescribeByte(t) +
               ", which a .puz grid cannot hold";
      return false;
    }
  }

  // The texts, in the order of the file, named for messages.
  const std::string title(ExportedHeadingLine(puzzle.heading1));
  const std::string notes(ExportedHeadingLine(puzzle.heading2));
  // Holds pointers to title, notes and the puzzle's clues, which outlive it. The title must stay
  // first and the notes last, because the encoded texts are split up by position later.
  std::vector<std::pair<std::string, const std::string*>> named;
  named.emplace_back("the heading", &title);
  const std::vector<size_t> order = NumberOrder(entries);
  for (size_t index : order)
    named.emplace_back("the clue for " + EntryLabel(entries, index), &puzzle.clues[index]);
  named.emplace_back("heading line 2", &notes);

  Coding coding = Coding::Latin1;
  // The texts with plain equivalents, when written as 1.3; reserved whole, so
  // that the pointers into it stay good.
  std::vector<std::string> plain;
  plain.reserve(named.size());
  for (const auto& [name, text] : named) {
    // Looks for the first text ISO-8859-1 cannot hold; that one decides for the whole file, and
    // the loop ends with it.
    if (FitsLatin1(*text)) continue;
    if (options.utf8) {
      // Finds the first character to blame, so the note can name it. One note is enough, since the
      // coding applies to all the texts.
      for (char c : *text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u < 0xA0) {
          losses->push_back("written as .puz version 2.0 with UTF-8 texts, because " + name +
                            " holds " + DescribeByte(u) +
                            ", which ISO-8859-1 lacks; programs that read only older .puz files "
                            "may show such characters wrongly");
          break;
        }
      }
      coding = Coding::Utf8;
    }
    break;
  }
  if (coding == Coding::Latin1) {
    // Each character replaced, the texts it was in and the first of them.
    struct Replaced {
      size_t texts = 0;
      std::string first;
    };
    // Indexed by byte - 0x80, like the table in PlainEquivalent.
    Replaced replaced[0x20];
    for (auto& [name, text] : named) {
      if (FitsLatin1(*text)) continue;
      std::string written;
      // Marks what this text has already counted, so a clue with two opening curly quotes (0x93)
      // adds one text, not two.
      bool counted[0x20] = {};
      for (char c : *text) {
        const auto u = static_cast<unsigned char>(c);
        const std::string_view equivalent = PlainEquivalent(u);
        // Empty for ordinary characters, and also for bytes that have no equivalent. Those go on
        // unchanged to EncodeText below.
        if (equivalent.empty()) {
          written.push_back(c);
          continue;
        }
        written += equivalent;
        Replaced& r = replaced[u - 0x80];
        // The && guards the increment: texts grows only at the first such character in this text,
        // and the name is taken only when texts was still 0.
        if (!counted[u - 0x80] && r.texts++ == 0) r.first = name;
        counted[u - 0x80] = true;
      }
      plain.push_back(std::move(written));
      // Later steps read the copy through the same list, without knowing whether a text was
      // replaced.
      text = &plain.back();
    }
    for (unsigned char u = 0x80; u < 0xA0; ++u) {
      const Replaced& r = replaced[u - 0x80];
      if (r.texts == 0) continue;
      losses->push_back(DescribeByte(u) + " was written as \"" + std::string(PlainEquivalent(u)) +
                        "\", which every .puz reader shows alike (" +
                        (r.texts == 1
                             ? "in " + r.first
                             : "in " + std::to_string(r.texts) + " texts, the first " + r.first) +
                        ")");
    }
  }
  PuzTexts texts;
  std::vector<std::string> encoded;
  for (const auto& [name, text] : named) {
    std::string bytes;
    size_t badAt = 0;
    // badAt is a position in the Windows-1252 text, so it can be used to look up the offending
    // byte there.
    if (!EncodeText(*text, coding, &bytes, &badAt)) {
      *error = name + " holds " + DescribeByte(static_cast<unsigned char>((*text)[badAt])) +
               ", which a .puz file cannot hold";
      return false;
    }
    encoded.push_back(std::move(bytes));
  }
  texts.title = encoded.front();
  texts.notes = encoded.back();
  texts.clues.assign(encoded.begin() + 1, encoded.end() - 1);

  // Zeros first, so the header fields that are not set below are 0.
  std::string file(HeaderSize, '\0');
  file.replace(MagicAt, Magic.size(), Magic);
  // The length 4 takes in the closing NUL, which fills the version field.
  file.replace(VersionAt, 4, std::string_view(coding == Coding::Utf8 ? "2.0\0" : "1.3\0", 4));
  file[WidthAt] = static_cast<char>(size);
  file[HeightAt] = static_cast<char>(size);
  Put16(&file, ClueCountAt, static_cast<uint16_t>(texts.clues.size()));
  Put16(&file, PuzzleTypeAt, NormalPuzzleType);
  Put16(&file, ScrambledTagAt, 0);

  // The size, clue count, type and tag must be in place by now, since the CIB sum covers them. The
  // notes are included because both 1.3 and 2.0 count them.
  const PartSums parts = PartChecksums(file, solution, player, texts, true);
  Put16(&file, CibChecksumAt, parts.cib);
  Put16(&file, FileChecksumAt, FileChecksum(parts, solution, player, texts, true));
  const uint16_t sums[] = {parts.cib, parts.solution, parts.grid, parts.text};
  for (int i = 0; i < 4; ++i) {
    // The reverse of the test in ReadPuz. For a header sum of 0x1234, 'I' (0x49) ^ 0x34 gives 0x7D
    // here and 'A' (0x41) ^ 0x12 gives 0x53 in the high group.
    file[MaskedLowAt + i] = static_cast<char>(MaskLow[i] ^ (sums[i] & 0xFF));
    file[MaskedHighAt + i] = static_cast<char>(MaskHigh[i] ^ (sums[i] >> 8));
  }
  file += solution;
  file += player;
  const std::string_view nul("\0", 1);
  // An empty text still gets its NUL, because readers find the texts by counting them. The
  // checksum leaves that NUL out.
  for (const std::string* text : {&texts.title, &texts.author, &texts.copyright}) {
    file += *text;
    file += nul;
  }
  for (const std::string& clue : texts.clues) {
    file += clue;
    file += nul;
  }
  // The notes are last and end with a NUL even when empty. No extra sections follow.
  file += texts.notes;
  file += nul;

  // The values ReadPuz gives to an imported puzzle cause no note here or for boxFlag below, so a
  // puzzle that came from .puz goes back without these remarks.
  if (puzzle.justify1 != ImportedJustify || puzzle.justify2 != ImportedJustify)
    losses->push_back("the heading's justification is not kept: a .puz file has no field for it");
  if (!puzzle.fontBlock.empty())
    losses->push_back("the print fonts are not kept: a .puz file has no field for them");
  if (puzzle.boxFlag != 'A')
    losses->push_back(
        "the grid's position on the printed page is not kept: a .puz file has no field for it");
  *out = std::move(file);
  return true;
}

}  // namespace convert
