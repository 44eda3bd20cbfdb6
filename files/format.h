// The bytes of Tessary's files: puzzle files, solution files, the list files
// puzzlist.txt and solvlist.txt, and the font block of a printed puzzle.
//
// Everything here is pure: encoders turn values into the exact bytes of a
// file, decoders take the bytes of a file (or of its tail) and give values
// back. Nothing opens a file. Decoders check every length against the bytes
// they were given and against the buffers the program reads into, and say
// what is wrong with a FormatError instead of reading past either.
//
// Bytes are held in std::string (raw single-byte characters, NULs allowed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- what can be wrong with stored bytes ----
enum class FormatError : int16_t {
  None = 0,
  ShortFile,         // the bytes end before a field the layout needs
  BadGridSize,       // grid size not a number from 8 to 21
  BadNumber,         // a decimal field holds no digits where a value is needed
  ClueTooLong,       // a clue record's length exceeds the 61-byte clue buffer
  ClueNotEnded,      // a clue record whose last byte is not its NUL
  HeadingTooLong,    // a heading length above 70
  BadJustification,  // a justification given to a writer other than 0, 1, 2
  BadTail,           // a box byte given to a writer outside 'A'..'I'
  BadName,           // a name field that is empty, unended, or names a path
  BadFontBlock,      // font block lengths out of range or not matching its bytes
  TooLong,           // a value given to an encoder does not fit its field
};
// A short English description of the error, for messages and tests.
const char* FormatErrorText(FormatError error);

// ---- sizes of the fields ----
constexpr int NameFieldSize = 14;  // a name of at most 13 characters, NUL padded
constexpr int MaxNameLength = 13;
constexpr int MaxClueLength = 60;   // the clue editor's limit
constexpr int ClueBufferSize = 61;  // L + 1: the text and its NUL
constexpr int MaxHeadingLength = 70;
constexpr int HeadingBufferSize = 71;  // L + 1: a heading line and its NUL
constexpr int MaxFaceLength = 31;
// The tails once searched for the font block (saving, printing); the block
// is now found by its place in the file (LocateFontBlock), whose old
// overload still takes, and ignores, a window.
constexpr int FontWindowSave = 80;
constexpr int FontWindowPrint = 100;
constexpr int MinFontBlock = 28;
constexpr int MaxFontBlock = 94;

constexpr const char PuzzleListName[] = "puzzlist.txt";
constexpr const char SolutionListName[] = "solvlist.txt";
constexpr const char PuzzleListTemp[] = "puzzlist.tmp";
constexpr const char SolutionListTemp[] = "solvlist.tmp";
// The files whose kernel lock lets one writer at a time change a list.
constexpr const char PuzzleListLock[] = ".puzzlist.lck";
constexpr const char SolutionListLock[] = ".solvlist.lck";
// The names claimed for a list's new records while the list is being
// changed, until the list that names them is in place (ClaimNewDataFile).
constexpr const char PuzzleListClaims[] = ".puzzlist.clm";
constexpr const char SolutionListClaims[] = ".solvlist.clm";

// ---- the shared encodings ----
// Appends a decimal field of `width` bytes: the digits of value, then a NUL
// and NUL padding when there are fewer digits than the width. TooLong when
// the value is negative or has more digits than the width.
FormatError PutDecimalField(std::string* out, int32_t value, int width);
// Reads the decimal field of `width` bytes at `pos` the way the program
// always has: the bytes copied into a NUL-cleared buffer, leading blanks
// skipped, digits converted up to the first non-digit (0 when there are
// none). ShortFile when the field is not wholly inside `bytes`.
FormatError GetDecimalField(std::string_view bytes, size_t pos, int width, int32_t* value);
// The first character of value's decimal text ('2' for 2 and for 255).
char OneCharField(int32_t value);
// The value of a one-character field: its digit, 0 for a non-digit.
int16_t ReadOneCharField(char field);
// Appends the 14-byte name field of `name` (at most 13 characters).
FormatError PutNameField(std::string* out, const char* name);
// Copies the name field at `pos` into name[NameFieldSize] (always NUL
// ended). ShortFile when fewer than 14 bytes remain; BadName when the field
// has no NUL or holds an empty name. The name is not checked for paths: see
// IsSafeFileName.
FormatError GetNameField(std::string_view bytes, size_t pos, char name[NameFieldSize]);

// ---- names ----
// True for a name the program may open in its data directory: 1 to 13
// characters, no '/' or '\\', no "..", no control characters.
bool IsSafeFileName(const char* name);
// True for a title the save dialog may give a puzzle: 1 to 8 characters
// other than '.', '/', '\\' and control characters, then optionally a '.'
// and 0 to 3 of the same (the dialog drops the dot of a name typed as
// "abc."); and not the name of a list file or of a list's temporary file.
bool IsValidPuzzleTitle(const char* title);
// True for the name of a list file or of a list's temporary file, in any
// case.
bool IsListFileName(const char* name);
// The base of a name: its part before the first '.' (the whole name when
// it has none).
std::string_view NameBase(std::string_view name);
// True when the bases of the two names are equal without regard to case.
bool SameBase(std::string_view a, std::string_view b);
// The number a solution record carries for the puzzle base `base`: the
// decimal value of up to three characters after the record's first '.',
// when the record's base equals `base` without regard to case; else 0.
int16_t SolutionNumberFor(std::string_view record, std::string_view base);
// The name of a new solution of puzzle `puzzleName` given the records of
// solvlist.txt: the puzzle name up to and including its first '.', then the
// lowest number from 1 that no record of the same base has. TooLong when the
// name would not fit 13 characters or no number up to 999 is free.
FormatError NewSolutionName(const char* puzzleName, const std::vector<std::string>& records,
                            char name[NameFieldSize]);

// ---- list files ----
// The 14-byte records of a list file in order; a trailing part shorter than
// a record is left out.
std::vector<std::string> ListRecords(std::string_view file);
// The name held by one 14-byte record. BadName for a record without a NUL,
// an empty name or a name that is not IsSafeFileName (a path such as
// "../x" or "a/b").
FormatError DecodeListRecord(std::string_view record, char name[NameFieldSize]);
// The safe names of a list file in order; records that fail
// DecodeListRecord are skipped.
std::vector<std::string> ListNames(std::string_view file);
// The bytes of a list file with one more record for `name` at the end.
FormatError AppendListRecord(std::string_view file, const char* name, std::string* out);
// The bytes of a list file without the records whose name equals `name`
// (compared up to the NUL). *removedCount, when given, gets how many went.
std::string ListWithout(std::string_view file, const char* name, int16_t* removedCount);
// The bytes of solvlist.txt without the records whose base equals the base
// of `puzzleName` without regard to case; *removedCount gets how many went.
std::string ListWithoutBase(std::string_view file, const char* puzzleName, int16_t* removedCount);

// ---- the font block ----
struct StoredFont {
  int16_t italic = 0;
  int16_t charSet = 0;
  int16_t outPrecision = 0;
  int16_t clipPrecision = 0;
  int16_t pitchAndFamily = 0;  // 0..999: one to three digits
  char faceName[MaxFaceLength + 1] = {};
};
struct FontBlock {
  StoredFont clue;
  StoredFont heading;
  bool hasWeights = false;    // an old block may end without the two weights
  int16_t clueWeight = 0;     // savewt
  int16_t headingWeight = 0;  // saveHdrwt
};
// Where the font block of a whole puzzle file lies. Its place is known from
// the file's own structure: it starts right after the two justification
// letters that end the heading (found by walking the grid, the clue records
// the stored grid's numbering asks for and the two heading lines) and ends
// in front of the last two bytes; the bytes there are the block when they
// start with "LF" and end with "EF". Face names that hold "LF" or "EF" and
// blocks of any length up to 94 bytes are thus found. False when the file
// has no block or its structure cannot be walked.
bool LocateFontBlock(std::string_view file, size_t* start, size_t* length);
// The same; `window` is no longer used (every reader takes the block from
// the structure) and `bytes` must be the whole file.
bool LocateFontBlock(std::string_view bytes, int window, size_t* start, size_t* length);
// Where the block belongs in a whole puzzle file: the offset right after
// the justification letters. ShortFile and friends when the grid, clue
// records or headings cannot be walked.
FormatError FontBlockPlace(std::string_view file, size_t* place);
// Parses a block from its "LF" through its "EF". BadFontBlock when a
// length field is out of range (p outside 1..3, f above 31) or the parts do
// not fit the block.
FormatError ParseFontBlock(std::string_view block, FontBlock* out);
// The bytes of a block, always with both weights. TooLong when a face name
// is longer than 31 or a value does not fit its field.
FormatError EncodeFontBlock(const FontBlock& fonts, std::string* out);
// The bytes of a whole puzzle file after writing `fonts` into it: whatever
// stands between the justification letters and the last two bytes (the old
// block, if any) is replaced by the new block, and the completion and box
// bytes stay the file's last two bytes. An error, and *out untouched, when
// the file's structure cannot be walked (FontBlockPlace).
FormatError ReplaceFontBlock(std::string_view file, const FontBlock& fonts, std::string* out);
// The bytes of a puzzle file with its last byte (the box position) set,
// whatever the old last byte was. An error, and *out untouched, when the
// file's structure cannot be walked (FontBlockPlace): its last byte may
// then belong to a clue or a heading.
FormatError ReplaceBoxByte(std::string_view file, char boxFlag, std::string* out);

// ---- puzzle files ----
struct PuzzleContent {
  int16_t size = 0;                    // 8..21
  std::string grid;                    // size * size cell codes, row by row
  std::vector<std::string> clues;      // across entries, then down entries
  int16_t entryCount = 0;              // as written; readers take the count from the grid
  std::string heading1, heading2;      // up to 70 characters each
  int16_t justify1 = 0, justify2 = 0;  // 0 left, 1 centre, 2 right
  bool headingRead = false;            // false: the heading part could not be read
  std::string fontBlock;               // raw block bytes, empty when none
  char completion = 'N';               // as stored; 'Y' when no square is ' '
  char boxFlag = 'A';                  // as stored; 'A'..'I' when written by the program
};
// The number of entries (across plus down) that the numbering of the
// stored grid finds: the number of clue records a puzzle file holds.
int16_t CountEntries(std::string_view grid, int16_t size);
// 'Y' when no cell of the grid is ' ', else 'N'.
char CompletionByte(std::string_view grid);
// 'L', 'C' or 'R' for 0, 1, 2; 0 for anything else.
char JustifyLetter(int32_t justify);
// 0, 1, 2 for 'L', 'C', 'R'; -1 for anything else.
int16_t JustifyValue(char letter);
// How a reader takes a stored justification byte: 'R' right (2), 'C'
// centred (1), anything else left (0).
int16_t ReadJustification(char letter);
// The bytes of a whole puzzle file. The entry count written is the number
// of clues; the completion byte is computed from the grid (content's own
// completion is ignored); fontBlock is put in unchanged. TooLong for a clue
// over 60 or a heading over 70 characters, BadGridSize for a size outside
// 8..21 or a grid that is not size * size bytes, BadJustification and
// BadTail for values outside their codes.
FormatError EncodePuzzleFile(const PuzzleContent& content, std::string* out);
// The grid size and grid from the start of a puzzle or solution file.
FormatError DecodeGrid(std::string_view file, int16_t* size, std::string* grid);
// Offset of the first clue record: N * N + 5.
size_t FirstClueOffset(int16_t size);
// Reads one clue record at *pos into text (the characters before the NUL)
// and moves *pos past it. ClueTooLong when its length field is above 61 (or
// 0), ClueNotEnded when its last byte is not NUL, ShortFile when it runs
// past the end.
FormatError ReadClueRecord(std::string_view file, size_t* pos, std::string* text);
// Reads the two heading lines and justification letters at *pos and moves
// *pos past them. A justification byte other than 'R' or 'C' reads as left.
FormatError ReadHeadings(std::string_view file, size_t* pos, std::string* heading1,
                         std::string* heading2, int16_t* justify1, int16_t* justify2);
// The completion byte and box byte: the file's last two bytes, as stored
// (ShortFile only when there are fewer than two bytes).
FormatError ReadTail(std::string_view file, char* completion, char* boxFlag);
// The whole puzzle file, reading `clueCount` clue records (the count the
// numbering of the stored grid gives, CountEntries). A file is refused only
// when its grid or its clue records cannot be read (ShortFile, BadGridSize,
// ClueTooLong, ClueNotEnded). A heading part that cannot be read leaves
// headingRead false with empty headings; the font block is taken raw when
// LocateFontBlock finds one; the last two bytes are taken as they are.
FormatError DecodePuzzleFile(std::string_view file, int16_t clueCount, PuzzleContent* out);
// The same, reading as many clue records as the numbering of the file's own
// grid asks for (CountEntries): the one decoding of a puzzle file that is
// opened for editing or solving.
FormatError DecodePuzzleFile(std::string_view file, PuzzleContent* out);

// Whether a puzzle file can be opened for editing or solving: its grid and
// the clue records the stored grid's numbering asks for can be read (what
// DecodePuzzleFile refuses a file for). The chooser's solve list and the
// opening both go by it, so that a puzzle offered there opens.
FormatError CheckPuzzleReadable(std::string_view file);

// ---- solution files ----
// The bytes of a solution file: size, grid, the puzzle's name field.
FormatError EncodeSolutionFile(int16_t size, std::string_view grid, const char* puzzleName,
                               std::string* out);
// Size, grid and puzzle name of a solution file. BadName when the name
// field is unended, empty or not IsSafeFileName.
FormatError DecodeSolutionFile(std::string_view file, int16_t* size, std::string* grid,
                               char puzzleName[NameFieldSize]);

// ---- clue rows of the clue list ----
// The clue text of a clue list row: what follows its first '.' and the one
// character after it; the whole row when it has no '.'.
std::string_view ClueTextOfRow(std::string_view row);
