// Saving a puzzle and the save-file dialog it uses.
#include <cstdio>
#include <cstring>
#include <string>

#include "clues/clues.h"
#include "files/data_files.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"
#include "store/store.h"

namespace {

// The save-file dialog record, filled once by PopFileInitialize, and its
// filter table: seven strings, the last one empty.
OPENFILENAME ofn = {};
const char szFilter[] =
    "Text Files (*.TXT)\0*.txt\0"
    "ASCII Files (*.TXT)\0*.txt\0"
    "All Files (*.*)\0*.*\0";
// The save dialog's answer.
char szPathName[PathNameSize] = "";

const char SaveCaption[] = "SAVE/SAVEAS";
// Messages name ThePath, a whole Linux path of up to ThePathSize bytes, and
// two file names: bfr (100 bytes) could cut them, so they get a buffer of
// their own that always fits.
constexpr size_t MessageSize = 2 * ThePathSize + 400;

void Say(HWND hwnd, const char* text) { MessageBox(hwnd, text, SaveCaption, MB_OK); }

// The open puzzle as its file holds it: the grid, the clue texts the clue
// list keeps beside its rows (every edit of a clue included), the heading
// and box position, and the font block carried over from the file's
// previous version.
FormatError EncodeOpenPuzzle(const std::string& fontBlock, std::string* bytes) {
  PuzzleContent content;
  content.size = NumSqs;
  if (AnswerPtr != nullptr && NumSqs > 0)
    content.grid.assign(AnswerPtr, static_cast<size_t>(NumSqs) * static_cast<size_t>(NumSqs));
  for (int16_t k = 0; k < NumAcross + NumDown; k++) content.clues.push_back(ShownClueText(k));
  content.heading1 = hdr1;
  content.heading2 = hdr2;
  content.justify1 = static_cast<int16_t>(justHD1);
  content.justify2 = static_cast<int16_t>(justHD2);
  content.fontBlock = fontBlock;
  content.boxFlag = BoxFlg[0];
  return EncodePuzzleFile(content, bytes);
}

// The font block of the file's previous version, from its place in that
// file's structure, whatever its length; empty when the file or the block
// is missing. It is read from the file being replaced at the time of the
// save rather than taken from the puzzle as it was opened: a save-as
// replaces another file, and printing (in another instance of the
// program, too) may have changed the block since the opening.
std::string PreviousFontBlock(LPCSTR name) {
  std::string old;
  if (!ReadDataFile(name, &old, MaxDataFileSize)) return std::string();
  size_t start = 0, length = 0;
  if (!LocateFontBlock(old, &start, &length)) return std::string();
  return old.substr(start, length);
}

// The message of a file that cannot be written: the current directory
// without its leading '/', and the file's name.
void SayNotWritten(HWND hwnd) {
  char directory[PathNameSize] = {};
  if (_getcwd(directory, sizeof directory) == nullptr) directory[0] = '\0';
  char text[PathNameSize];
  PathToText(directory[0] == '/' ? directory + 1 : directory, text, sizeof text);
  char message[MessageSize];
  std::snprintf(message, sizeof message, "SavePuzzle %s ... %s NOT open", text, szFileName);
  // The fixed text stays as it is; the reason is a line of its own.
  AppendFailureReason(message, sizeof message);
  MessageBox(hwnd, message, "DEBUG", MB_OK);
}

// The message of a name the save dialog refuses; `closing` when the dialog
// has ended and the puzzle is not saved.
void SayNotAPuzzleName(HWND owner, const char* name, bool closing) {
  char message[MessageSize];
  if (IsListFileName(name))
    std::snprintf(message, sizeof message,
                  "%s is one of the program's list files and cannot be the name of a puzzle. %s",
                  name, closing ? "The puzzle was not saved." : "Please choose another name.");
  else
    std::snprintf(message, sizeof message,
                  "\"%s\" cannot be the name of a puzzle: a name has 1 to 8 characters, "
                  "then maybe a dot and up to 3 more, no '/' or '\\', and is not the name "
                  "of a list file. %s",
                  name, closing ? "The puzzle was not saved." : "Please choose another name.");
  Say(owner, message);
}

// Gives the focus back after the dialog, with the grid's caret when the
// main window had it.
void RestoreFocus(HWND focus, POINT caret) {
  if (focus == 0) return;
  SetFocus(focus);
  if (focus == Mainwnd) {
    CreateCaret(Mainwnd, 0, SqW / 6, SqW);
    SetCaretPos(caret.x, caret.y);
    ShowCaret(Mainwnd);
  }
}

}  // namespace

void PopFileInitialize(HWND hwnd) {
  ofn.lStructSize = sizeof(OPENFILENAME);
  ofn.hwndOwner = hwnd;
  ofn.hInstance = 0;
  ofn.lpstrFilter = szFilter;
  ofn.lpstrCustomFilter = nullptr;
  ofn.nMaxCustFilter = 0;
  ofn.nFilterIndex = 0;
  ofn.lpstrFile = nullptr;
  ofn.nMaxFile = sizeof szPathName;
  ofn.lpstrFileTitle = nullptr;
  ofn.nMaxFileTitle = sizeof szFileName;
  ofn.lpstrInitialDir = nullptr;
  ofn.lpstrTitle = nullptr;
  ofn.Flags = 0;
  ofn.nFileOffset = 0;
  ofn.nFileExtension = 0;
  ofn.lpstrDefExt = "txt";
  ofn.lCustData = 0;
  ofn.lpfnHook = NULLPROC;
  ofn.lpTemplateName = nullptr;
}

// The list files lie among the puzzles in the data folder: the save dialog
// does not offer them, and refuses any name that cannot be a puzzle's
// before it would ask to replace a file of that name.
BOOL CALLBACK SAVEHOOKPROC(HWND hDlg, UINT Msg, WPARAM, LPARAM lParam) {
  if (Msg != WM_NOTIFY) return FALSE;
  const OFNOTIFY* notify = LParamTo<OFNOTIFY>(lParam);
  if (notify == nullptr || notify->pszFile == nullptr) return FALSE;
  if (notify->hdr.code == CDN_INCLUDEITEM) return !IsListFileName(notify->pszFile);
  if (notify->hdr.code == CDN_FILEOK && !IsValidPuzzleTitle(notify->pszFile)) {
    SayNotAPuzzleName(hDlg, notify->pszFile, false);
    return TRUE;
  }
  return FALSE;
}

BOOL PopFileSaveDlg(HWND hwnd, LPSTR lpstrFileName, LPSTR lpstrTitleName) {
  ofn.hwndOwner = hwnd;
  ofn.lpstrFile = lpstrFileName;
  ofn.lpstrFileTitle = lpstrTitleName;
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK | OFN_ENABLEINCLUDENOTIFY;
  ofn.lpfnHook = MakeDlgProcInstance(SAVEHOOKPROC, hInstance);
  const BOOL chosen = GetSaveFileName(&ofn);
  FreeProcInstance(ofn.lpfnHook);
  ofn.lpfnHook = NULLPROC;
  return chosen;
}

int16_t SavePuzzle(HWND hwnd, int16_t flag) {
  SaveFailed = FALSE;
  if (changes == 0 && flag == 0) return 1;
  char message[MessageSize];

  const bool naming = TASK == TaskNewPuzzle || flag == 1;
  if (naming) {
    POINT caret = {0, 0};
    GetCaretPos(&caret);
    const HWND focus = GetFocus();
    std::memcpy(szSolName, szFileName, sizeof szSolName);
    std::memset(szFileName, 0, sizeof szFileName);
    BOOL chosen = PopFileSaveDlg(hwnd, szPathName, szFileName);
    // The dialog may have moved to the folder the user looked at; the files
    // belong in the data directory whatever folder was chosen.
    _chdir(ThePath);
    szFileName[sizeof szFileName - 1] = '\0';
    // The dialog's hook refuses such a name already; this holds whatever
    // the dialog gave back.
    if (chosen && !IsValidPuzzleTitle(szFileName)) {
      SayNotAPuzzleName(hwnd, szFileName, true);
      chosen = FALSE;
    }
    if (!chosen) {
      // A save-as keeps the old name; a new puzzle stays without one.
      if (flag == 1)
        std::memcpy(szFileName, szSolName, sizeof szFileName);
      else
        std::memset(szFileName, 0, sizeof szFileName);
    }
    RestoreFocus(focus, caret);
    if (!chosen) return 0;
  }

  SetCapture(Mainwnd);
  const HCURSOR previousCursor = SetCursor(LoadCursor(0, IDC_WAIT));
  auto endWait = [&] {
    SetCursor(previousCursor);
    ReleaseCapture();
  };

  std::string bytes;
  const FormatError encoded = EncodeOpenPuzzle(PreviousFontBlock(szFileName), &bytes);
  const BOOL written = encoded == FormatError::None && WriteDataFile(szFileName, bytes);
  endWait();
  if (!written) {
    SaveFailed = TRUE;
    if (encoded != FormatError::None) {
      std::snprintf(message, sizeof message, "Puzzle %s was not saved: %s.", szFileName,
                    FormatErrorText(encoded));
      Say(hwnd, message);
    } else {
      // The file's previous version is left as it was.
      SayNotWritten(hwnd);
    }
    // The puzzle keeps the name it had before this save.
    if (naming) std::memcpy(szFileName, szSolName, sizeof szFileName);
    return 0;
  }
  changes = 0;

  if (!naming) return 1;

  // The name goes into the list only once its file is whole on disk, so
  // the list never names a puzzle that was not written.
  if (!ChangeListFile(PuzzleListName, [](const std::string& old, std::string* changed) -> BOOL {
        return AppendListRecord(old, szFileName, changed) == FormatError::None;
      })) {
    std::snprintf(message, sizeof message,
                  "Puzzle %s has been saved in file %s/%s, but it could not be added to %s/%s, "
                  "so it is not offered for editing or solving. Please save it again.",
                  szFileName, ThePathText(), szFileName, ThePathText(), PuzzleListName);
    AppendFailureReason(message, sizeof message);
    Say(hwnd, message);
    // Saved but unlisted. A new puzzle stays new, so its next save asks for
    // a name again; a save-as of an edited puzzle goes back to the listed
    // name it had.
    if (TASK == TaskEditPuzzle) std::memcpy(szFileName, szSolName, sizeof szFileName);
    changes = 1;
    SaveFailed = TRUE;
    return 0;
  }

  std::snprintf(message, sizeof message, "Puzzle %s has been saved in file %s/%s", szFileName,
                ThePathText(), szFileName);
  Say(hwnd, message);
  TASK = TaskEditPuzzle;
  DestroyChild(0);
  PutUpTaskSign(hwnd);
  Hmenu = GetMenu(hwnd);
  EnableMenuItem(Hmenu, CmdSaveAs, MF_BYCOMMAND | MF_ENABLED);
  return 1;
}

FormatError EncodeShownPuzzle(std::string* bytes) {
  return EncodeOpenPuzzle(PreviousFontBlock(szFileName), bytes);
}
