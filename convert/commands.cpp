// The commands of tessary-convert. Files of the data folder are read and
// written with the program's own file code, files/ (bare names in the data
// folder made current, every write whole through a temporary file); the
// files the user names elsewhere are read whole and written the same
// careful way.
#include "convert/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "convert/html.h"
#include "convert/ipuz.h"
#include "convert/mapping.h"
#include "convert/puz.h"
#include "convert/submission.h"
#include "convert/text.h"
#include "files/clue_index.h"
#include "files/data_files.h"
#include "files/data_folder.h"
#include "files/format.h"

namespace convert {

namespace {

namespace fs = std::filesystem;

// No .puz or ipuz crossword of 21 x 21 comes near this.
constexpr size_t MaxInputSize = 4 << 20;

const char Usage[] =
    "Usage: tessary-convert export PUZZLE OUT.puz|OUT.ipuz|OUT.html [--replace]\n"
    "                              [--utf8]\n"
    "       tessary-convert export PUZZLE OUT.pdf [--by TEXT]... [--replace]\n"
    "       tessary-convert import IN.puz|IN.ipuz [NAME] [--replace]\n"
    "                              [--shorten-clues] [--replace-unknown]\n"
    "       tessary-convert list\n"
    "       tessary-convert clues WORD\n"
    "       tessary-convert --help\n"
    "\n"
    "Moves puzzles between Tessary's data folder and the Across Lite .puz and\n"
    "ipuz formats.\n"
    "\n"
    "  export   writes PUZZLE, a name listed by 'list' or the path of a puzzle\n"
    "           file, as OUT; a solution in progress (e.g. SQUARE.1) is written\n"
    "           as its puzzle with the solver's letters. The format follows\n"
    "           OUT's extension; OUT.html is a web page that plays the puzzle\n"
    "           in a browser; OUT.pdf is the submission document editors ask\n"
    "           for (name and address, filled grid, empty numbered grid, every\n"
    "           entry with its answer and clue), on the printer's paper.\n"
    "  import   makes IN a Tessary puzzle in the data folder, listed as a save\n"
    "           lists it, under NAME (up to 8 characters, a '.' and up to 3;\n"
    "           \".txt\" is added to a name without one) or a name made from its\n"
    "           title. A .puz whose player grid holds letters also becomes a\n"
    "           solution in progress.\n"
    "  list     prints the listed puzzles and solutions in progress.\n"
    "  clues    prints the clues the listed puzzles give WORD as an answer, one\n"
    "           \"PUZZLE: clue\" line each, the newest puzzle first.\n"
    "\n"
    "  --replace  lets export and import overwrite an existing file.\n"
    "  --shorten-clues\n"
    "           lets import shorten a clue of more than 60 characters, which\n"
    "           Tessary cannot hold, to at most 60: cut after its last word that\n"
    "           fits, with \"...\" added (cut after 57 characters when the words\n"
    "           that fit make fewer than 30). Each cut clue is named in a note;\n"
    "           without the option such a puzzle is refused.\n"
    "  --replace-unknown\n"
    "           lets import keep a text that holds a character Tessary cannot\n"
    "           store (an emoji, a Greek letter): it becomes \"?\", and each\n"
    "           such text is named in a note.\n"
    "  --utf8   keeps curly quotes, dashes and the like in an exported .puz\n"
    "           by writing version 2.0 with UTF-8 texts, which many readers\n"
    "           show garbled; without it they become \" ' - -- ... in version\n"
    "           1.3, named in a note.\n"
    "  --by TEXT\n"
    "           a line of the submission's name and address block; commas\n"
    "           part lines too, and --by may be given again.\n"
    "\n"
    "The data folder is $XDG_DATA_HOME/tessary (~/.local/share/tessary).\n"
    "Exit status: 0 on success, 1 when the command failed (nothing was written),\n"
    "2 for a wrong command line.\n";

enum class Format { None, Puz, Ipuz, Html, Pdf };

Format FormatOf(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".puz") return Format::Puz;
  if (ext == ".ipuz") return Format::Ipuz;
  if (ext == ".html" || ext == ".htm") return Format::Html;
  if (ext == ".pdf") return Format::Pdf;
  return Format::None;
}

// A Tessary text shown on the terminal (UTF-8).
std::string Shown(const std::string& cp1252) {
  std::string out;
  size_t badAt;
  return EncodeText(cp1252, Coding::Utf8, &out, &badAt) ? out : std::string("?");
}

// The system's reason for the last failed write of the data folder, as a
// clause to append: " (No space left on device)"; empty when none is known.
std::string Reason() {
  std::string sentence = DataFailureReason();
  const std::string lead = "The system's reason: ";
  if (sentence.rfind(lead, 0) == 0) sentence = sentence.substr(lead.size());
  if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
  return sentence.empty() ? std::string() : " (" + sentence + ")";
}

// Solution files carry a number as extension: the chooser's rule.
bool IsSolutionName(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot + 1 == name.size() || name.size() - dot - 1 > 3)
    return false;
  return std::all_of(name.begin() + dot + 1, name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// A named pipe or a device is refused without waiting for it or reading it,
// and a file that grows past the limit while it is read is not taken.
bool ReadWholeFile(const fs::path& path, std::string* bytes, std::string* error) {
  return ReadNamedFile(path.string(), MaxInputSize, "a crossword file", bytes, error);
}

// Writes a file outside the data folder whole: a temporary file beside it,
// made durable (fsync) before one rename, so that a failure or a power loss
// leaves the old file (or none) in place, never an empty one.
bool WriteFileWhole(const fs::path& path, const std::string& bytes, std::string* error) {
  std::string temp = path.string() + ".tmp~XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    *error = std::string("its folder cannot be written to (") + std::strerror(errno) + ")";
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    ok = wrote > 0;
    if (ok) done += static_cast<size_t>(wrote);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    *error = std::string("it cannot be written (") + std::strerror(errno) + ")";
    unlink(temp.c_str());
    return false;
  }
  return true;
}

// Makes the data folder the current directory. With `create` it is made
// when missing; without, *missing tells that there is none yet.
bool EnterDataFolder(bool create, bool* missing, std::string* error) {
  *missing = false;
  char path[ThePathSize];
  if (!MakeDataPath(path, sizeof path)) {
    char problem[DataProblemSize];
    *error = !SetDataDirectory(problem, sizeof problem) && NoDataDirectory
                 ? Shown(problem)
                 : "there is no data folder: neither XDG_DATA_HOME nor HOME names one";
    return false;
  }
  std::error_code ec;
  if (!create && !fs::is_directory(path, ec)) {
    *missing = true;
    return true;
  }
  char problem[DataProblemSize];
  if (!SetDataDirectory(problem, sizeof problem) ||
      !fs::equivalent(fs::current_path(ec), path, ec)) {
    *error = std::string("the data folder ") + path + " cannot be made or entered";
    return false;
  }
  return true;
}

bool IsListed(const char* listName, const std::string& name) {
  std::string bytes;
  if (!ReadDataFile(listName, &bytes)) return false;
  const std::vector<std::string> names = ListNames(bytes);
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool DecodeTessaryPuzzle(std::string_view bytes, PuzzleContent* puzzle, std::string* error) {
  int16_t size = 0;
  std::string grid;
  FormatError failure = DecodeGrid(bytes, &size, &grid);
  if (failure == FormatError::None) {
    const Entries entries = NumberEntries(grid, size);
    failure = DecodePuzzleFile(bytes, static_cast<int16_t>(entries.Count()), puzzle);
  }
  if (failure != FormatError::None) {
    *error =
        std::string("it is not a readable Tessary puzzle file (") + FormatErrorText(failure) + ")";
    return false;
  }
  return true;
}

// Loads PUZZLE: a listed name from the data folder, else a path. A solution
// in progress brings its puzzle along, from the same folder.
bool LoadForExport(const std::string& arg, const fs::path& argPath, Crossword* crossword,
                   std::string* error) {
  bool missing = false;
  const bool bare = arg.find('/') == std::string::npos;
  bool listed = false;
  if (bare && IsSafeFileName(arg.c_str())) {
    if (!EnterDataFolder(false, &missing, error)) return false;
    listed = !missing && (IsListed(PuzzleListName, arg) || IsListed(SolutionListName, arg));
  }
  auto read = [&](const std::string& name, const fs::path& path, std::string* bytes) {
    if (listed) {
      if (ReadDataFile(name.c_str(), bytes, MaxDataFileSize)) return true;
      *error = "the listed file " + name + " cannot be read in " + ThePath;
      return false;
    }
    std::string why;
    if (ReadWholeFile(path, bytes, &why)) return true;
    *error = path.string() + ": " + why +
             (bare ? " (and it is not listed in the data folder either)" : "");
    return false;
  };

  std::string bytes;
  if (!read(arg, argPath, &bytes)) return false;
  const std::string fileName = argPath.filename().string();
  if (!IsSolutionName(fileName)) return DecodeTessaryPuzzle(bytes, &crossword->puzzle, error);

  int16_t size = 0;
  char puzzleName[NameFieldSize];
  const FormatError failure = DecodeSolutionFile(bytes, &size, &crossword->solverGrid, puzzleName);
  if (failure != FormatError::None) {
    *error = fileName + " is not a readable solution file (" + FormatErrorText(failure) + ")";
    return false;
  }
  std::string puzzleBytes;
  if (!read(puzzleName, argPath.parent_path() / puzzleName, &puzzleBytes)) return false;
  if (!DecodeTessaryPuzzle(puzzleBytes, &crossword->puzzle, error)) {
    *error = std::string("its puzzle ") + puzzleName + ": " + *error;
    return false;
  }
  bool matches = crossword->puzzle.size == size;
  for (size_t i = 0; matches && i < crossword->solverGrid.size(); ++i)
    matches = (crossword->solverGrid[i] == '$') == (crossword->puzzle.grid[i] == '$');
  if (!matches) {
    *error = std::string("the solution's grid does not match its puzzle ") + puzzleName;
    return false;
  }
  return true;
}

void PrintLosses(const Losses& losses, std::ostream& out) {
  for (const std::string& loss : losses) out << "  note: " << loss << "\n";
}

// What the user asked of an export.
struct ExportOptions {
  bool utf8 = false;            // .puz: keep Windows-1252 texts as UTF-8 in version 2.0
  std::vector<std::string> by;  // .pdf: the name and address lines, as given
};

int Export(const std::string& puzzleArg, const std::string& outArg, bool replace,
           const ExportOptions& options, std::ostream& out, std::ostream& err) {
  const Format format = FormatOf(outArg);
  if (format == Format::None) {
    err << "tessary-convert: the output file must end in .puz, .ipuz, .html or .pdf: " << outArg
        << "\n";
    return ExitUsage;
  }
  if (options.utf8 && format != Format::Puz) {
    err << "tessary-convert: --utf8 is for a .puz export only\n";
    return ExitUsage;
  }
  if (!options.by.empty() && format != Format::Pdf) {
    err << "tessary-convert: --by is for a .pdf export only\n";
    return ExitUsage;
  }
  std::error_code ec;
  const fs::path outPath = fs::absolute(outArg, ec);
  const fs::path puzzlePath = fs::absolute(puzzleArg, ec);
  const std::string failed = "tessary-convert: cannot export " + puzzleArg + ": ";
  if (fs::exists(outPath, ec) && !replace) {
    err << failed << outArg << " exists already; give --replace to overwrite it\n";
    return ExitFailed;
  }
  Crossword crossword;
  std::string error, bytes;
  Losses losses;
  if (!LoadForExport(puzzleArg, puzzlePath, &crossword, &error)) {
    err << failed << error << "\n";
    return ExitFailed;
  }
  bool written = false;
  if (format == Format::Puz) {
    PuzWriteOptions puzOptions;
    puzOptions.utf8 = options.utf8;
    written = WritePuz(crossword, &bytes, &losses, &error, puzOptions);
  } else if (format == Format::Pdf) {
    SubmissionOptions submission;
    submission.byLines = SplitByLines(options.by);
    submission.paper = PrinterPaper();
    written = WriteSubmissionPdf(crossword, submission, &bytes, &losses, &error);
  } else if (format == Format::Html) {
    written = WriteHtml(crossword, &bytes, &losses, &error);
  } else {
    written = WriteIpuz(crossword, &bytes, &losses, &error);
  }
  if (!written) {
    err << failed << error << "; nothing was written\n";
    return ExitFailed;
  }
  if (!WriteFileWhole(outPath, bytes, &error)) {
    err << failed << outArg << ": " << error << "\n";
    return ExitFailed;
  }
  out << "Exported " << puzzleArg << " to " << outArg << "\n";
  PrintLosses(losses, out);
  return ExitOk;
}

// The name NAME stands for: ".txt" added when it has no extension, as the
// save dialog adds it.
std::string PuzzleNameFrom(std::string name) {
  if (!name.empty() && name.back() == '.') name.pop_back();
  if (name.find('.') == std::string::npos) name += ".txt";
  return name;
}

// The names a title gives, in the order they are tried: its first letters
// and digits (at most 8), "PUZZLE" when it has none, and ".txt"; then
// (number 1 to 999) the same with the number in its last places.
std::string TitleName(const std::string& title, int number) {
  std::string base;
  for (char c : title) {
    if (base.size() == 8) break;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) base += c;
  }
  if (base.empty()) base = "PUZZLE";
  if (number == 0) return base + ".txt";
  const std::string digits = std::to_string(number);
  return base.substr(0, 8 - digits.size()) + digits + ".txt";
}

// Writes a new puzzle under a name no file has yet and lists it, while
// puzzlist.txt is locked: the name is claimed by creating its file with
// O_EXCL, so two imports (or an import and a save) never both take it, and
// noted as claimed, so that the file goes again, under the lock, when the
// list is not written (a failure, or this process killed). With
// `fromTitle`, the title's names are tried in turn, skipping listed ones.
// *taken tells that no name was free.
bool ClaimAndList(const std::string& title, bool fromTitle, const std::string& bytes,
                  std::string* name, bool* taken) {
  *taken = false;
  return ChangeListFile(PuzzleListName, [&](const std::string& list, std::string* changed) -> BOOL {
    const std::vector<std::string> names = ListNames(list);
    const auto listed = [&names](const std::string& n) {
      return std::find(names.begin(), names.end(), n) != names.end();
    };
    for (int number = 0; number < (fromTitle ? 1000 : 1); ++number) {
      const std::string candidate = fromTitle ? TitleName(title, number) : *name;
      if (fromTitle && listed(candidate)) continue;
      if (!ClaimNewDataFile(PuzzleListName, candidate.c_str(), bytes)) {
        if (errno == EEXIST) continue;
        return FALSE;
      }
      *name = candidate;
      // A listed name whose file was missing is not listed twice.
      if (listed(candidate)) {
        *changed = list;
        return TRUE;
      }
      return AppendListRecord(list, candidate.c_str(), changed) == FormatError::None;
    }
    *taken = true;
    return FALSE;
  });
}

int Import(const std::string& inArg, const std::string& nameArg, bool replace,
           const ImportOptions& options, std::ostream& out, std::ostream& err) {
  const Format format = FormatOf(inArg);
  if (format != Format::Puz && format != Format::Ipuz) {
    err << "tessary-convert: the file to import must end in .puz or .ipuz: " << inArg << "\n";
    return ExitUsage;
  }
  const std::string failed = "tessary-convert: cannot import " + inArg + ": ";
  const std::string nothing = "; nothing was imported\n";
  std::string name;
  if (!nameArg.empty()) {
    name = PuzzleNameFrom(nameArg);
    if (!IsValidPuzzleTitle(name.c_str()) || IsSolutionName(name)) {
      err << failed << "\"" << nameArg
          << "\" is not a puzzle name: up to 8 characters other than '.', '/', '\\', then "
             "optionally '.' and up to 3 more, not all digits"
          << nothing;
      return ExitFailed;
    }
  }
  std::string bytes, error;
  if (!ReadWholeFile(inArg, &bytes, &error)) {
    err << failed << error << nothing;
    return ExitFailed;
  }
  Crossword crossword;
  Losses losses;
  const bool read = format == Format::Puz ? ReadPuz(bytes, &crossword, &losses, &error, options)
                                          : ReadIpuz(bytes, &crossword, &losses, &error, options);
  if (!read) {
    err << failed << error << nothing;
    return ExitFailed;
  }

  bool missing = false;
  if (!EnterDataFolder(true, &missing, &error)) {
    err << failed << error << nothing;
    return ExitFailed;
  }
  const bool fromTitle = name.empty();
  if (replace) {
    if (fromTitle) name = TitleName(crossword.puzzle.heading1, 0);
    // Written and listed under the list's lock: a name no file has yet is
    // claimed as below, so that a file whose listing fails goes again; a
    // file that is there is replaced.
    const std::string bytes = PuzzleFileBytes(crossword.puzzle);
    bool fileWritten = false;
    const bool listed =
        ChangeListFile(PuzzleListName, [&](const std::string& list, std::string* changed) -> BOOL {
          fileWritten = ClaimNewDataFile(PuzzleListName, name.c_str(), bytes) ||
                        (errno == EEXIST && WriteDataFile(name.c_str(), bytes));
          if (!fileWritten) return FALSE;
          const std::vector<std::string> names = ListNames(list);
          if (std::find(names.begin(), names.end(), name) != names.end()) {
            *changed = list;
            return TRUE;
          }
          return AppendListRecord(list, name.c_str(), changed) == FormatError::None;
        });
    if (!listed && !fileWritten) {
      err << failed << name << " cannot be written in " << ThePath << Reason() << nothing;
      return ExitFailed;
    }
    if (!listed) {
      err << failed << name << " cannot be added to " << ThePath << "/" << PuzzleListName
          << Reason() << nothing;
      return ExitFailed;
    }
  } else {
    bool taken = false;
    if (!ClaimAndList(crossword.puzzle.heading1, fromTitle, PuzzleFileBytes(crossword.puzzle),
                      &name, &taken)) {
      const std::string reason = Reason();
      if (taken && fromTitle)
        err << failed << "no free name is left for its title; give a NAME" << nothing;
      else if (taken)
        err << failed << "a file " << name << " exists already in " << ThePath
            << "; give --replace to overwrite it, or another NAME" << nothing;
      else
        err << failed << (fromTitle ? "its puzzle" : name) << " cannot be written and listed in "
            << ThePath << reason << nothing;
      return ExitFailed;
    }
  }
  out << "Imported " << inArg << " as puzzle " << name << " in " << ThePath << "\n";

  if (!crossword.solverGrid.empty()) {
    // Named, written and listed while solvlist.txt is locked, as a save of
    // a solution does, so that two at once never take the same number.
    // The new number is claimed as the puzzle's name was, so that a file
    // whose record does not get into the list goes again; an unlisted file
    // under it (a deleted puzzle's solution keeps its file) is replaced.
    char solutionName[NameFieldSize] = {};
    bool replaced = false;
    const bool saved = ChangeListFile(
        SolutionListName, [&](const std::string& list, std::string* changed) -> BOOL {
          std::string solution;
          if (NewSolutionName(name.c_str(), ListRecords(list), solutionName) != FormatError::None ||
              EncodeSolutionFile(crossword.puzzle.size, crossword.solverGrid, name.c_str(),
                                 &solution) != FormatError::None)
            return FALSE;
          if (!ClaimNewDataFile(SolutionListName, solutionName, solution)) {
            if (errno != EEXIST || !WriteDataFile(solutionName, solution)) return FALSE;
            replaced = true;
          }
          return AppendListRecord(list, solutionName, changed) == FormatError::None;
        });
    if (!saved) {
      const std::string reason = Reason();
      if (replaced) DeleteDataFile(solutionName);
      PrintLosses(losses, out);
      err << "tessary-convert: the player's letters of " << inArg
          << " could not be saved as a solution in progress in " << ThePath << reason << "\n";
      return ExitFailed;
    }
    out << "The player's letters were saved as the solution in progress " << solutionName << "\n";
  }
  PrintLosses(losses, out);
  return ExitOk;
}

int List(std::ostream& out, std::ostream& err) {
  bool missing = false;
  std::string error;
  if (!EnterDataFolder(false, &missing, &error)) {
    err << "tessary-convert: " << error << "\n";
    return ExitFailed;
  }
  std::string bytes;
  const std::vector<std::string> puzzles = !missing && ReadDataFile(PuzzleListName, &bytes)
                                               ? ListNames(bytes)
                                               : std::vector<std::string>();
  const std::vector<std::string> solutions = !missing && ReadDataFile(SolutionListName, &bytes)
                                                 ? ListNames(bytes)
                                                 : std::vector<std::string>();
  if (puzzles.empty()) out << "No puzzles are listed.\n";
  if (!puzzles.empty()) out << "Puzzles:\n";
  for (const std::string& name : puzzles) {
    PuzzleContent puzzle;
    out << "  " << name;
    if (ReadDataFile(name.c_str(), &bytes, MaxDataFileSize) &&
        DecodeTessaryPuzzle(bytes, &puzzle, &error)) {
      out << "  " << puzzle.size << "x" << puzzle.size << "  "
          << (puzzle.completion == 'Y' ? "complete" : "not complete") << "  \""
          << Shown(std::string(ExportedHeadingLine(puzzle.heading1))) << "\"";
    } else {
      out << "  (unreadable)";
    }
    out << "\n";
  }
  if (!solutions.empty()) out << "Solutions in progress:\n";
  for (const std::string& name : solutions) {
    int16_t size = 0;
    std::string grid;
    char puzzleName[NameFieldSize];
    out << "  " << name;
    if (ReadDataFile(name.c_str(), &bytes, MaxDataFileSize) &&
        DecodeSolutionFile(bytes, &size, &grid, puzzleName) == FormatError::None) {
      out << "  of " << puzzleName;
    } else {
      out << "  (unreadable)";
    }
    out << "\n";
  }
  return ExitOk;
}

// The clues a word has had in the library, newest puzzle first.
int Clues(const std::string& word, std::ostream& out, std::ostream& err) {
  bool missing = false;
  std::string error;
  if (!EnterDataFolder(false, &missing, &error)) {
    err << "tessary-convert: " << error << "\n";
    return ExitFailed;
  }
  const std::vector<EarlierClue> clues =
      missing ? std::vector<EarlierClue>() : FindEarlierClues(word, std::string(), ThePath);
  for (const EarlierClue& clue : clues) out << clue.puzzle << ": " << Shown(clue.clue) << "\n";
  if (clues.empty()) err << "tessary-convert: no listed puzzle clues " << word << "\n";
  return ExitOk;
}

// An answer is at most as long as the largest grid is wide.
constexpr size_t MaxAnswerLength = 21;

bool IsWord(const std::string& text) {
  return !text.empty() && text.size() <= MaxAnswerLength &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

int UsageError(const std::string& what, std::ostream& err) {
  err << "tessary-convert: " << what << "\n" << Usage;
  return ExitUsage;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool replace = false;
  ImportOptions options;
  ExportOptions exportOptions;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << Usage;
      return ExitOk;
    }
    if (arg == "--replace") {
      replace = true;
    } else if (arg == "--shorten-clues") {
      options.shortenClues = true;
    } else if (arg == "--replace-unknown") {
      options.replaceUnknown = true;
    } else if (arg == "--utf8") {
      exportOptions.utf8 = true;
    } else if (arg == "--by") {
      if (i + 1 == args.size()) return UsageError("--by needs a TEXT", err);
      exportOptions.by.push_back(args[++i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option " + arg, err);
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return UsageError("no command given", err);
  const std::string& command = words[0];
  if (options.shortenClues && command != "import")
    return UsageError("--shorten-clues is for import only", err);
  if (options.replaceUnknown && command != "import")
    return UsageError("--replace-unknown is for import only", err);
  if ((exportOptions.utf8 || !exportOptions.by.empty()) && command != "export")
    return UsageError(std::string(exportOptions.utf8 ? "--utf8" : "--by") + " is for export only",
                      err);
  if (command == "export") {
    if (words.size() != 3) return UsageError("export takes PUZZLE and OUT", err);
    return Export(words[1], words[2], replace, exportOptions, out, err);
  }
  if (command == "import") {
    if (words.size() != 2 && words.size() != 3)
      return UsageError("import takes IN and an optional NAME", err);
    return Import(words[1], words.size() == 3 ? words[2] : std::string(), replace, options, out,
                  err);
  }
  if (command == "list") {
    if (words.size() != 1 || replace) return UsageError("list takes nothing more", err);
    return List(out, err);
  }
  if (command == "clues") {
    if (words.size() != 2 || replace) return UsageError("clues takes one WORD", err);
    if (!IsWord(words[1]))
      return UsageError("clues takes a WORD of 1 to 21 letters, not '" + words[1] + "'", err);
    return Clues(words[1], out, err);
  }
  return UsageError("unknown command " + command, err);
}

bool WriteExportFile(const std::string& path, const std::string& bytes, std::string* error) {
  return WriteFileWhole(path, bytes, error);
}

}  // namespace convert
