// Encoders and decoders of Tessary's file bytes; see format.h.
#include "files/format.h"

#include <cstring>

#include "files/numbering.h"

namespace {

// Turns the bytes of puzzle, solution and list files into values and back. Small routines handle
// the fixed-width fields, and larger ones walk a file with a position that each record moves on. A
// puzzle file must be read in order: DecodeGrid gives the size and cells, CountEntries derives
// from them how many clue records follow, and only after those can the headings and the font block
// be found. No state is kept between calls. Larger results are built in local values and handed
// over on success, so a failed call leaves the caller's result alone.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters only, so bytes above 127 must match exactly, whatever the locale.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A name up to its NUL (or the whole field when it has none).
std::string_view UpToNul(std::string_view field) {
  size_t nul = field.find('\0');
  return nul == std::string_view::npos ? field : field.substr(0, nul);
}

// Counts decimal digits: 140 gives 3 and 0 gives 1. A negative value would also give 1, so callers
// refuse those first.
int DigitCount(int32_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// The test is on the unsigned value, so bytes from 0x80 up pass instead of comparing as negative
// and falling below 0x20.
bool IsTitleChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u != 0x7F && c != '.' && c != '/' && c != '\\';
}

}  // namespace

// Some texts spell out limits, such as the 8 to 21 that DecodeGrid tests, and must change with
// them.
const char* FormatErrorText(FormatError error) {
  switch (error) {
    case FormatError::None:
      return "no error";
    case FormatError::ShortFile:
      return "the file is shorter than its contents need";
    case FormatError::BadGridSize:
      return "the grid size is not 8 to 21";
    case FormatError::BadNumber:
      return "a number field holds no number";
    case FormatError::ClueTooLong:
      return "a clue is longer than 60 characters";
    case FormatError::ClueNotEnded:
      return "a clue does not end where its length says";
    case FormatError::HeadingTooLong:
      return "a heading is longer than 70 characters";
    case FormatError::BadJustification:
      return "a heading justification is not L, C or R";
    case FormatError::BadTail:
      return "the completion or box-position byte is not valid";
    case FormatError::BadName:
      return "a file name is empty, too long or names a path";
    case FormatError::BadFontBlock:
      return "the font block is damaged";
    case FormatError::TooLong:
      return "a value does not fit its field";
  }
  return "unknown error";
}

// ---- the shared encodings ----

FormatError PutDecimalField(std::string* out, int32_t value, int width) {
  // Digits come first and NULs fill the rest: 15 in a width of 3 is "15" and one NUL, while 225
  // fills the field with no NUL at all. A value that does not fit appends nothing.
  if (value < 0 || width < 1 || DigitCount(value) > width) return FormatError::TooLong;
  std::string digits = std::to_string(value);
  out->append(digits);
  out->append(static_cast<size_t>(width) - digits.size(), '\0');
  return FormatError::None;
}

FormatError GetDecimalField(std::string_view bytes, size_t pos, int width, int32_t* value) {
  // The position is tested before the subtraction, which is unsigned and would wrap for a position
  // past the end.
  if (width < 1 || pos > bytes.size() || bytes.size() - pos < static_cast<size_t>(width))
    return FormatError::ShortFile;
  std::string_view field = UpToNul(bytes.substr(pos, static_cast<size_t>(width)));
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  int32_t result = 0;
  // Stops at the first byte that is no digit, so "12" and a NUL reads as 12, and a field with no
  // digits reads as 0 without an error. The callers here use widths of at most 3, far from
  // overflowing.
  for (; i < field.size() && IsDigit(field[i]); ++i) result = result * 10 + (field[i] - '0');
  *value = result;
  return FormatError::None;
}

// Keeps one character whatever the value: 204 becomes '2' and a negative value '-', which
// ReadOneCharField reads as 0. Only 0 to 9 come back as they were.
char OneCharField(int32_t value) {
  if (value < 0) return '-';
  return std::to_string(value)[0];
}

int16_t ReadOneCharField(char field) { return IsDigit(field) ? field - '0' : 0; }

FormatError PutNameField(std::string* out, const char* name) {
  size_t length = std::strlen(name);
  // Must come before the padding is worked out, since NameFieldSize - length is unsigned and would
  // wrap for a longer name.
  if (length > MaxNameLength) return FormatError::TooLong;
  out->append(name, length);
  out->append(NameFieldSize - length, '\0');
  return FormatError::None;
}

FormatError GetNameField(std::string_view bytes, size_t pos, char name[NameFieldSize]) {
  // Emptied first, so that the caller has a terminated string even after an error.
  name[0] = '\0';
  if (pos > bytes.size() || bytes.size() - pos < NameFieldSize) return FormatError::ShortFile;
  std::string_view field = bytes.substr(pos, NameFieldSize);
  size_t nul = field.find('\0');
  // A stored name must end inside its field and not be empty. Bytes after the NUL are ignored.
  if (nul == std::string_view::npos || nul == 0) return FormatError::BadName;
  std::memcpy(name, field.data(), nul);
  name[nul] = '\0';
  return FormatError::None;
}

// ---- names ----

bool IsSafeFileName(const char* name) {
  std::string_view n(name);
  if (n.empty() || n.size() > MaxNameLength) return false;
  // Refuses two dots in a row anywhere, so "a..b" fails as well as "..".
  if (n.find("..") != std::string_view::npos) return false;
  for (char c : n) {
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// Accepts a base of 1 to 8 characters and an extension of at most 3. "ABC.TEXT" fails, with 8 - 3
// - 1 = 4 characters after its dot, while "ABC." passes.
bool IsValidPuzzleTitle(const char* title) {
  std::string_view t(title);
  size_t dotAt = t.find('.');
  if (dotAt == std::string_view::npos) dotAt = t.size();
  if (dotAt < 1 || dotAt > 8) return false;
  if (dotAt < t.size() && t.size() - dotAt - 1 > 3) return false;
  // Only the first dot is let through; a second one fails IsTitleChar.
  for (size_t i = 0; i < t.size(); ++i)
    if (i != dotAt && !IsTitleChar(t[i])) return false;
  // A puzzle under a list file's name would overwrite the list.
  return !IsListFileName(title);
}

// Letter case is ignored, and the lists' temporary names are reserved along with the lists
// themselves.
bool IsListFileName(const char* name) {
  for (const char* reserved : {PuzzleListName, SolutionListName, PuzzleListTemp, SolutionListTemp})
    if (EqualNoCase(name, reserved)) return true;
  return false;
}

// What stands before the first dot, so "CROSS.12" gives "CROSS". SameBase uses it to match a
// puzzle with its solutions, whose names differ only after the dot.
std::string_view NameBase(std::string_view name) {
  name = UpToNul(name);
  size_t dotAt = name.find('.');
  return dotAt == std::string_view::npos ? name : name.substr(0, dotAt);
}

bool SameBase(std::string_view a, std::string_view b) {
  return EqualNoCase(NameBase(a), NameBase(b));
}

// Reads the number after the dot of a solution's name: record "CROSS.12" with base "CROSS" gives
// 12. A record of another puzzle, without a dot or without a digit right after it gives 0.
int16_t SolutionNumberFor(std::string_view record, std::string_view base) {
  record = UpToNul(record);
  size_t dotAt = record.find('.');
  if (dotAt == std::string_view::npos) return 0;
  if (!EqualNoCase(record.substr(0, dotAt), NameBase(base))) return 0;
  // Three digits at most keep the number within 0 to 999, which NewSolutionName relies on when it
  // uses it as an index into its table.
  std::string_view digits = record.substr(dotAt + 1, 3);
  int16_t number = 0;
  for (char c : digits) {
    if (!IsDigit(c)) break;
    number = static_cast<int16_t>(number * 10 + (c - '0'));
  }
  return number;
}

FormatError NewSolutionName(const char* puzzleName, const std::vector<std::string>& records,
                            char name[NameFieldSize]) {
  name[0] = '\0';
  std::string_view puzzle(puzzleName);
  size_t dotAt = puzzle.find('.');
  const std::string base(puzzle.substr(0, dotAt == std::string_view::npos ? puzzle.size() : dotAt));
  const std::string prefix = base + '.';
  // Slot 0 collects the records that are not numbered solutions of this puzzle, and the search
  // starts at 1. With CROSS.1 and CROSS.3 listed, the new name is CROSS.2.
  bool taken[1000] = {};
  for (const std::string& record : records) taken[SolutionNumberFor(record, base)] = true;
  int number = 1;
  while (number < 1000 && taken[number]) ++number;
  // All of 1 to 999 are in use, and a fourth digit would not be read back by SolutionNumberFor.
  if (number == 1000) return FormatError::TooLong;
  std::string result = prefix + std::to_string(number);
  if (result.size() > MaxNameLength) return FormatError::TooLong;
  std::memcpy(name, result.c_str(), result.size() + 1);
  return FormatError::None;
}

// ---- list files ----

std::vector<std::string> ListRecords(std::string_view file) {
  std::vector<std::string> records;
  // The position moves on only past a whole record, so the subtraction cannot wrap, and a shorter
  // remainder at the end is left out.
  for (size_t pos = 0; file.size() - pos >= NameFieldSize; pos += NameFieldSize)
    records.emplace_back(file.substr(pos, NameFieldSize));
  return records;
}

FormatError DecodeListRecord(std::string_view record, char name[NameFieldSize]) {
  FormatError error = GetNameField(record, 0, name);
  if (error != FormatError::None) return error;
  // The name may come from a damaged list, so it is checked before a caller opens a file by it.
  if (!IsSafeFileName(name)) {
    name[0] = '\0';
    return FormatError::BadName;
  }
  return FormatError::None;
}

// A record that does not decode is passed over, and the good ones around it are still returned.
std::vector<std::string> ListNames(std::string_view file) {
  std::vector<std::string> names;
  char name[NameFieldSize];
  for (const std::string& record : ListRecords(file))
    if (DecodeListRecord(record, name) == FormatError::None) names.emplace_back(name);
  return names;
}

FormatError AppendListRecord(std::string_view file, const char* name, std::string* out) {
  // A trailing part shorter than a record is no record; the new one starts
  // on a record boundary so that it is read back.
  std::string result(file.substr(0, file.size() - file.size() % NameFieldSize));
  FormatError error = PutNameField(&result, name);
  // The caller's list is replaced only after the name has fitted, so a name too long leaves it as
  // it was.
  if (error != FormatError::None) return error;
  *out = std::move(result);
  return FormatError::None;
}

std::string ListWithout(std::string_view file, const char* name, int16_t* removedCount) {
  std::string result;
  int16_t removed = 0;
  for (const std::string& record : ListRecords(file)) {
    // The match is exact, letter case included. Records that stay are copied with their padding,
    // even ones that would not decode, so a removal does not disturb them.
    if (UpToNul(record) == std::string_view(name))
      ++removed;
    else
      result += record;
  }
  if (removedCount != nullptr) *removedCount = removed;
  return result;
}

std::string ListWithoutBase(std::string_view file, const char* puzzleName, int16_t* removedCount) {
  std::string result;
  int16_t removed = 0;
  for (const std::string& record : ListRecords(file)) {
    // Matches on the base without regard to case, so one puzzle's name removes all its numbered
    // solutions: "CROSS.1" and "cross.2" both go for "CROSS".
    if (SameBase(record, puzzleName))
      ++removed;
    else
      result += record;
  }
  if (removedCount != nullptr) *removedCount = removed;
  return result;
}

// ---- the font block ----

FormatError FontBlockPlace(std::string_view file, size_t* place) {
  int16_t size = 0;
  std::string grid;
  FormatError error = DecodeGrid(file, &size, &grid);
  if (error != FormatError::None) return error;
  size_t pos = FirstClueOffset(size);
  // The number of clue records comes from the grid, not from the count stored after it, as in
  // DecodePuzzleFile.
  const int16_t entries = CountEntries(grid, size);
  std::string text;
  // Clue records vary in length, so each must be read to find the next. The texts themselves are
  // not used.
  for (int16_t i = 0; i < entries && error == FormatError::None; ++i)
    error = ReadClueRecord(file, &pos, &text);
  std::string line1, line2;
  int16_t justify1 = 0, justify2 = 0;
  if (error == FormatError::None)
    error = ReadHeadings(file, &pos, &line1, &line2, &justify1, &justify2);
  if (error != FormatError::None) return error;
  // The completion and box bytes must still follow. LocateFontBlock and ReplaceFontBlock count
  // back from the end of the file and depend on this.
  if (file.size() - pos < 2) return FormatError::ShortFile;
  *place = pos;
  return FormatError::None;
}

bool LocateFontBlock(std::string_view file, size_t* start, size_t* length) {
  size_t place = 0;
  if (FontBlockPlace(file, &place) != FormatError::None) return false;
  // All that lies between the headings and the last two bytes. At least 4 bytes are needed so that
  // "LF" and "EF" do not overlap.
  const size_t span = file.size() - 2 - place;
  if (span < 4 || file.substr(place, 2) != "LF" || file.substr(file.size() - 4, 2) != "EF")
    return false;
  *start = place;
  *length = span;
  return true;
}

// The window argument has no effect; the call goes to the form without it.
bool LocateFontBlock(std::string_view bytes, int /*window*/, size_t* start, size_t* length) {
  return LocateFontBlock(bytes, start, length);
}

namespace {

// Reads one font's four one-character fields, its pitch digits and face.
FormatError ParseStoredFont(std::string_view block, size_t* pos, int pitchDigits, int faceLength,
                            StoredFont* font) {
  size_t need = 4 + static_cast<size_t>(pitchDigits) + static_cast<size_t>(faceLength);
  // Checks the whole font at once, so the reads below need no checks of their own, and the
  // position stays put when the block is too short.
  if (block.size() - *pos < need) return FormatError::BadFontBlock;
  font->italic = ReadOneCharField(block[*pos]);
  font->charSet = ReadOneCharField(block[*pos + 1]);
  font->outPrecision = ReadOneCharField(block[*pos + 2]);
  font->clipPrecision = ReadOneCharField(block[*pos + 3]);
  *pos += 4;
  int32_t pitch = 0;
  GetDecimalField(block, *pos, pitchDigits, &pitch);
  font->pitchAndFamily = static_cast<int16_t>(pitch);
  *pos += static_cast<size_t>(pitchDigits);
  // Clearing the field first ends the shorter name with NULs. ParseFontBlock has already held the
  // face length to MaxFaceLength.
  std::memset(font->faceName, 0, sizeof font->faceName);
  std::memcpy(font->faceName, block.data() + *pos, static_cast<size_t>(faceLength));
  *pos += static_cast<size_t>(faceLength);
  return FormatError::None;
}

FormatError EncodeStoredFont(const StoredFont& font, std::string* out) {
  // ParseFontBlock accepts at most three pitch digits, so 999 is the largest value that can be
  // read back.
  if (font.pitchAndFamily < 0 || font.pitchAndFamily > 999) return FormatError::TooLong;
  out->push_back(OneCharField(font.italic));
  out->push_back(OneCharField(font.charSet));
  out->push_back(OneCharField(font.outPrecision));
  out->push_back(OneCharField(font.clipPrecision));
  // Written without padding: the block's head tells how many digits there are, and how long the
  // face name is.
  out->append(std::to_string(font.pitchAndFamily));
  out->append(font.faceName, strnlen(font.faceName, sizeof font.faceName));
  return FormatError::None;
}

}  // namespace

FormatError ParseFontBlock(std::string_view block, FontBlock* out) {
  // The six weight digits may be missing, so a block may be that much shorter than a full one.
  if (block.size() < MinFontBlock - 6 || block.substr(0, 2) != "LF" ||
      block.substr(block.size() - 2) != "EF")
    return FormatError::BadFontBlock;
  int32_t p1, f1, p2, f2;
  // Four two-byte fields follow "LF": pitch digits and face length of the clue font, then of the
  // heading font. They fill bytes 2 to 9, so the fonts start at 10.
  GetDecimalField(block, 2, 2, &p1);
  GetDecimalField(block, 4, 2, &f1);
  GetDecimalField(block, 6, 2, &p2);
  GetDecimalField(block, 8, 2, &f2);
  if (p1 < 1 || p1 > 3 || p2 < 1 || p2 > 3 || f1 > MaxFaceLength || f2 > MaxFaceLength)
    return FormatError::BadFontBlock;
  // Everything up to the "EF" belongs to the fonts and the weights.
  std::string_view body = block.substr(0, block.size() - 2);
  // Starts from the caller's values, so the weights already there remain when the block holds
  // none.
  FontBlock result = *out;
  size_t pos = 10;
  if (ParseStoredFont(body, &pos, p1, f1, &result.clue) != FormatError::None ||
      ParseStoredFont(body, &pos, p2, f2, &result.heading) != FormatError::None)
    return FormatError::BadFontBlock;
  // The fonts must end exactly at the "EF" or six bytes before it, three digits for each weight.
  // Any other remainder means that the lengths do not fit the block.
  if (pos == body.size()) {
    result.hasWeights = false;
  } else if (body.size() - pos == 6) {
    int32_t clueWeight, headingWeight;
    GetDecimalField(body, pos, 3, &clueWeight);
    GetDecimalField(body, pos + 3, 3, &headingWeight);
    result.hasWeights = true;
    result.clueWeight = static_cast<int16_t>(clueWeight);
    result.headingWeight = static_cast<int16_t>(headingWeight);
  } else {
    return FormatError::BadFontBlock;
  }
  *out = result;
  return FormatError::None;
}

FormatError EncodeFontBlock(const FontBlock& fonts, std::string* out) {
  size_t f1 = strnlen(fonts.clue.faceName, sizeof fonts.clue.faceName);
  size_t f2 = strnlen(fonts.heading.faceName, sizeof fonts.heading.faceName);
  if (f1 > MaxFaceLength || f2 > MaxFaceLength) return FormatError::TooLong;
  if (fonts.clue.pitchAndFamily < 0 || fonts.heading.pitchAndFamily < 0)
    return FormatError::TooLong;
  std::string block = "LF";
  FormatError error = FormatError::None;
  // Keeps the first error and skips later fields, so one test before the end is enough.
  auto put = [&](int32_t value, int width) {
    if (error == FormatError::None) error = PutDecimalField(&block, value, width);
  };
  // The same order as ParseFontBlock reads: a clue font with pitch 34 and a face name of five
  // letters starts with "2", NUL, "5", NUL.
  put(DigitCount(fonts.clue.pitchAndFamily), 2);
  put(static_cast<int32_t>(f1), 2);
  put(DigitCount(fonts.heading.pitchAndFamily), 2);
  put(static_cast<int32_t>(f2), 2);
  if (error == FormatError::None) error = EncodeStoredFont(fonts.clue, &block);
  if (error == FormatError::None) error = EncodeStoredFont(fonts.heading, &block);
  // The weights are written whatever hasWeights says, and one outside 0 to 999 fails the whole
  // block.
  put(fonts.clueWeight, 3);
  put(fonts.headingWeight, 3);
  if (error != FormatError::None) return error;
  block += "EF";
  *out = std::move(block);
  return FormatError::None;
}

FormatError ReplaceFontBlock(std::string_view file, const FontBlock& fonts, std::string* out) {
  std::string block;
  FormatError error = EncodeFontBlock(fonts, &block);
  if (error != FormatError::None) return error;
  size_t place = 0;
  error = FontBlockPlace(file, &place);
  if (error != FormatError::None) return error;
  // Whatever stood between the headings and the last two bytes is replaced, whether or not it was
  // a well-formed block.
  std::string result(file.substr(0, place));
  result += block;
  result += file.substr(file.size() - 2);
  *out = std::move(result);
  return FormatError::None;
}

FormatError ReplaceBoxByte(std::string_view file, char boxFlag, std::string* out) {
  if (boxFlag < 'A' || boxFlag > 'I') return FormatError::BadTail;
  // The last byte is the box byte only where it comes after the heading:
  // in a file cut short it is a clue's or a heading's.
  size_t place = 0;
  // Called for its checks alone; the place itself is not used.
  FormatError error = FontBlockPlace(file, &place);
  if (error != FormatError::None) return error;
  std::string result(file);
  result.back() = boxFlag;
  *out = std::move(result);
  return FormatError::None;
}

// ---- puzzle files ----

char CompletionByte(std::string_view grid) {
  // A space is a cell still to be filled, so a single one makes the puzzle incomplete.
  return grid.find(' ') == std::string_view::npos ? 'Y' : 'N';
}

// Returns a zero character for a value out of range, which EncodePuzzleFile takes as a reason to
// refuse the puzzle.
char JustifyLetter(int32_t justify) {
  switch (justify) {
    case 0:
      return 'L';
    case 1:
      return 'C';
    case 2:
      return 'R';
    default:
      return 0;
  }
}

// Reading is lenient: any letter but R and C counts as left, so an odd byte does not spoil the
// headings. JustifyValue returns -1 for such a letter instead.
int16_t ReadJustification(char letter) { return letter == 'R' ? 2 : letter == 'C' ? 1 : 0; }

int16_t CountEntries(std::string_view grid, int16_t size) {
  // NumberGrid gets a bare pointer, so the grid must be known to hold size by size cells. The
  // callers here pass a size that DecodeGrid has held to 8 to 21.
  if (size < 1 || grid.size() < static_cast<size_t>(size) * size) return 0;
  int16_t across[MaxAcross], down[MaxDown], locations[NumberedSlots];
  int16_t numAcross = 0, numDown = 0, locSize = 0;
  NumberGrid(grid.data(), size, across, &numAcross, down, &numDown, locations, &locSize);
  return static_cast<int16_t>(numAcross + numDown);
}

int16_t JustifyValue(char letter) {
  switch (letter) {
    case 'L':
      return 0;
    case 'C':
      return 1;
    case 'R':
      return 2;
    default:
      return -1;
  }
}

FormatError EncodePuzzleFile(const PuzzleContent& content, std::string* out) {
  int16_t n = content.size;
  // The fields with limits are checked before any byte is written. The clues must be one for each
  // entry of the grid, in its order, since the reader takes their number from CountEntries.
  if (n < 8 || n > 21 || content.grid.size() != static_cast<size_t>(n) * n)
    return FormatError::BadGridSize;
  char just1 = JustifyLetter(content.justify1), just2 = JustifyLetter(content.justify2);
  if (just1 == 0 || just2 == 0) return FormatError::BadJustification;
  if (content.boxFlag < 'A' || content.boxFlag > 'I') return FormatError::BadTail;
  if (content.heading1.size() > MaxHeadingLength || content.heading2.size() > MaxHeadingLength)
    return FormatError::TooLong;
  std::string file;
  // A 15 by 15 puzzle has its size in bytes 0 and 1, its cells in 2 to 226, the clue count in 227
  // to 229 and its first clue record at 230.
  PutDecimalField(&file, n, 2);
  file += content.grid;
  if (PutDecimalField(&file, static_cast<int32_t>(content.clues.size()), 3) != FormatError::None)
    return FormatError::TooLong;
  for (const std::string& clue : content.clues) {
    if (clue.size() > MaxClueLength) return FormatError::TooLong;
    // The stored length counts the closing NUL: "Pet" is "4", two NULs, "Pet" and a NUL. An empty
    // clue therefore has length 1, the least that ReadClueRecord accepts.
    PutDecimalField(&file, static_cast<int32_t>(clue.size() + 1), 3);
    file += clue;
    file += '\0';
  }
  PutDecimalField(&file, static_cast<int32_t>(content.heading1.size()), 3);
  file += content.heading1;
  PutDecimalField(&file, static_cast<int32_t>(content.heading2.size()), 3);
  file += content.heading2;
  file += just1;
  file += just2;
  // Goes in as it is, so it must be empty or a whole block from "LF" to "EF".
  file += content.fontBlock;
  // Worked out from the grid; the completion value in the content is not consulted.
  file += CompletionByte(content.grid);
  file += content.boxFlag;
  *out = std::move(file);
  return FormatError::None;
}

FormatError DecodeGrid(std::string_view file, int16_t* size, std::string* grid) {
  int32_t n = 0;
  if (GetDecimalField(file, 0, 2, &n) != FormatError::None) return FormatError::ShortFile;
  if (n < 8 || n > 21) return FormatError::BadGridSize;
  size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
  // The size field has been read, so the file has at least 2 bytes and the subtraction cannot
  // wrap.
  if (file.size() - 2 < cells) return FormatError::ShortFile;
  *size = static_cast<int16_t>(n);
  grid->assign(file.substr(2, cells));
  return FormatError::None;
}

// Two bytes of size, the cells and three bytes of clue count come first: 225 + 5 = 230 for size
// 15.
size_t FirstClueOffset(int16_t size) { return static_cast<size_t>(size) * size + 5; }

FormatError ReadClueRecord(std::string_view file, size_t* pos, std::string* text) {
  int32_t length = 0;
  if (GetDecimalField(file, *pos, 3, &length) != FormatError::None) return FormatError::ShortFile;
  if (length < 1 || length > ClueBufferSize) return FormatError::ClueTooLong;
  size_t start = *pos + 3;
  // The length field was read whole, so start is at most the file's size and the subtraction
  // cannot wrap.
  if (file.size() - start < static_cast<size_t>(length)) return FormatError::ShortFile;
  // A NUL where the length says the clue ends shows that the walk is still in step. A wrong length
  // would shift every record after it.
  if (file[start + static_cast<size_t>(length) - 1] != '\0') return FormatError::ClueNotEnded;
  text->assign(file.substr(start, static_cast<size_t>(length) - 1));
  *pos = start + static_cast<size_t>(length);
  return FormatError::None;
}

namespace {

// Unlike a clue, a heading has no closing NUL and its length counts only its text, so 0 is valid
// and gives an empty line.
FormatError ReadHeadingLine(std::string_view file, size_t* pos, std::string* line) {
  int32_t length = 0;
  if (GetDecimalField(file, *pos, 3, &length) != FormatError::None) return FormatError::ShortFile;
  if (length > MaxHeadingLength) return FormatError::HeadingTooLong;
  size_t start = *pos + 3;
  if (file.size() - start < static_cast<size_t>(length)) return FormatError::ShortFile;
  line->assign(file.substr(start, static_cast<size_t>(length)));
  *pos = start + static_cast<size_t>(length);
  return FormatError::None;
}

}  // namespace

FormatError ReadHeadings(std::string_view file, size_t* pos, std::string* heading1,
                         std::string* heading2, int16_t* justify1, int16_t* justify2) {
  // Works on a copy of the position, so after a failure the caller's position and texts are
  // unchanged. On success the position is just past the two justification letters, where a font
  // block may start.
  size_t at = *pos;
  std::string line1, line2;
  FormatError error = ReadHeadingLine(file, &at, &line1);
  if (error == FormatError::None) error = ReadHeadingLine(file, &at, &line2);
  if (error != FormatError::None) return error;
  if (file.size() - at < 2) return FormatError::ShortFile;
  const int16_t j1 = ReadJustification(file[at]), j2 = ReadJustification(file[at + 1]);
  *heading1 = std::move(line1);
  *heading2 = std::move(line2);
  *justify1 = j1;
  *justify2 = j2;
  *pos = at + 2;
  return FormatError::None;
}

FormatError ReadTail(std::string_view file, char* completion, char* boxFlag) {
  // Counts from the end of the file, so it works even when the headings cannot be read. The two
  // bytes are handed over without a check of their values.
  if (file.size() < 2) return FormatError::ShortFile;
  *completion = file[file.size() - 2];
  *boxFlag = file[file.size() - 1];
  return FormatError::None;
}

FormatError DecodePuzzleFile(std::string_view file, int16_t clueCount, PuzzleContent* out) {
  PuzzleContent result;
  FormatError error = DecodeGrid(file, &result.size, &result.grid);
  if (error != FormatError::None) return error;
  int32_t entries = 0;
  if (GetDecimalField(file, 2 + result.grid.size(), 3, &entries) != FormatError::None)
    return FormatError::ShortFile;
  // Kept for the caller only; the loop below runs by clueCount, which comes from the grid.
  result.entryCount = static_cast<int16_t>(entries);
  size_t pos = FirstClueOffset(result.size);
  for (int16_t i = 0; i < clueCount; ++i) {
    std::string text;
    error = ReadClueRecord(file, &pos, &text);
    // A clue that cannot be read fails the whole puzzle, since the place of the next one is then
    // unknown.
    if (error != FormatError::None) return error;
    result.clues.push_back(std::move(text));
  }
  // What follows the clues is not needed to edit or solve the puzzle:
  // whatever of it cannot be read is left out, not held against the file.
  ReadTail(file, &result.completion, &result.boxFlag);
  std::string line1, line2;
  int16_t justify1 = 0, justify2 = 0;
  if (ReadHeadings(file, &pos, &line1, &line2, &justify1, &justify2) == FormatError::None) {
    // Set only after both lines and letters were read, and the font block is looked for only then,
    // because the position is not past the headings otherwise.
    result.headingRead = true;
    result.heading1 = std::move(line1);
    result.heading2 = std::move(line2);
    result.justify1 = justify1;
    result.justify2 = justify2;
  }
  // The block stands between the justification letters and the last two
  // bytes, from its "LF" to its "EF".
  if (result.headingRead && file.size() - pos >= 6 && file.substr(pos, 2) == "LF" &&
      file.substr(file.size() - 4, 2) == "EF")
    result.fontBlock.assign(file.substr(pos, file.size() - 2 - pos));
  *out = std::move(result);
  return FormatError::None;
}

FormatError DecodePuzzleFile(std::string_view file, PuzzleContent* out) {
  int16_t size = 0;
  std::string grid;
  const FormatError error = DecodeGrid(file, &size, &grid);
  if (error != FormatError::None) return error;
  // The grid is decoded here just to count its entries; the call decodes it once more for the
  // content.
  return DecodePuzzleFile(file, CountEntries(grid, size), out);
}

FormatError CheckPuzzleReadable(std::string_view file) {
  int16_t size = 0;
  std::string grid;
  FormatError error = DecodeGrid(file, &size, &grid);
  if (error != FormatError::None) return error;
  // Decoded in full and thrown away, so the answer agrees with what a real read would give:
  // damaged headings or fonts do not make a puzzle unreadable.
  PuzzleContent content;
  return DecodePuzzleFile(file, CountEntries(grid, size), &content);
}

// ---- solution files ----

FormatError EncodeSolutionFile(int16_t size, std::string_view grid, const char* puzzleName,
                               std::string* out) {
  // The grid must match the size exactly, because the name field is found by counting cells: at 2
  // + 225 = 227 for size 15.
  if (size < 8 || size > 21 || grid.size() != static_cast<size_t>(size) * size)
    return FormatError::BadGridSize;
  std::string file;
  PutDecimalField(&file, size, 2);
  file += grid;
  FormatError error = PutNameField(&file, puzzleName);
  if (error != FormatError::None) return error;
  *out = std::move(file);
  return FormatError::None;
}

FormatError DecodeSolutionFile(std::string_view file, int16_t* size, std::string* grid,
                               char puzzleName[NameFieldSize]) {
  int16_t n = 0;
  std::string cells;
  FormatError error = DecodeGrid(file, &n, &cells);
  if (error != FormatError::None) return error;
  char name[NameFieldSize];
  error = GetNameField(file, 2 + cells.size(), name);
  if (error != FormatError::None) return error;
  // The name comes from the file's bytes, so one with a path in it is refused before a caller can
  // open a file by it.
  if (!IsSafeFileName(name)) return FormatError::BadName;
  *size = n;
  *grid = std::move(cells);
  // The outputs are filled only after every check has passed, so a bad file leaves the caller's
  // grid and name alone.
  std::memcpy(puzzleName, name, NameFieldSize);
  return FormatError::None;
}

// ---- clue rows ----

std::string_view ClueTextOfRow(std::string_view row) {
  // Takes the first dot as the end of the number, so later dots stay in the clue. In "12. Pet" the
  // dot is at 2 and the text starts at 4, past the space. A row without a dot is returned whole,
  // and one with nothing after the number gives an empty view.
  size_t dotAt = row.find('.');
  if (dotAt == std::string_view::npos) return row;
  size_t start = dotAt + 2;
  return start >= row.size() ? std::string_view() : row.substr(start);
}
