// The Publish menu. The open puzzle is encoded as Save would write it, so
// that unsaved edits go out too, and handed to tessary-convert's writers;
// nothing is written into the data folder.
#include "app/publish.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/autofill.h"
#include "convert/commands.h"
#include "convert/html.h"
#include "convert/ipuz.h"
#include "convert/mapping.h"
#include "convert/puz.h"
#include "convert/submission.h"
#include "convert/text.h"
#include "files/data_folder.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "store/store.h"

namespace {

const char PublishCaption[] = "Publish";
// The by-line and the folder of the last export are kept with the other
// settings of the program.
const char ProfileSection[] = "Tessary";
const char ByLineKey[] = "ByLine";
const char FolderKey[] = "PublishFolder";
constexpr int ByLineSize = 256;
constexpr int PathSize = 1024;

struct ExportKind {
  int16_t command;
  const char* what;       // for messages
  const char* extension;  // the default one, without its dot
  const char* filter;     // the save dialog's filter table
  const char* caption;    // the save dialog's
};

const ExportKind Kinds[] = {
    {CmdPublishWebPage, "The web page", "html", "Web Page (*.html)\0*.html\0All Files (*.*)\0*.*\0",
     "Save the Web Page"},
    {CmdPublishPdf, "The submission PDF", "pdf", "PDF (*.pdf)\0*.pdf\0All Files (*.*)\0*.*\0",
     "Save the Submission PDF"},
    {CmdPublishPuz, "The Across Lite .puz file", "puz",
     "Across Lite (*.puz)\0*.puz\0All Files (*.*)\0*.*\0", "Save as Across Lite .puz"},
    {CmdPublishIpuz, "The ipuz file", "ipuz", "ipuz (*.ipuz)\0*.ipuz\0All Files (*.*)\0*.*\0",
     "Save as ipuz"},
};

// A UTF-8 text of the converter (a note, a path) as the program shows text.
std::string Shown(const std::string& utf8) {
  std::string cp1252, problem;
  if (convert::DecodeText(utf8, convert::Coding::Utf8, &cp1252, &problem)) return cp1252;
  std::string ascii;
  for (char c : utf8) ascii += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return ascii;
}

void Say(HWND hwnd, const std::string& text) {
  MessageBox(hwnd, text.c_str(), PublishCaption, MB_OK);
}

std::string PuzzleName() { return szFileName[0] != '\0' ? szFileName : "the new puzzle"; }

// The open puzzle as tessary-convert would read it from its saved file.
bool ShownCrossword(convert::Crossword* crossword, std::string* error) {
  std::string bytes;
  FormatError failure = EncodeShownPuzzle(&bytes);
  if (failure == FormatError::None) {
    int16_t size = 0;
    std::string grid;
    failure = DecodeGrid(bytes, &size, &grid);
    if (failure == FormatError::None) {
      const convert::Entries entries = convert::NumberEntries(grid, size);
      failure = DecodePuzzleFile(bytes, static_cast<int16_t>(entries.Count()), &crossword->puzzle);
    }
  }
  if (failure != FormatError::None) *error = FormatErrorText(failure);
  return failure == FormatError::None;
}

// Where the save dialog opens: the folder of the last export, else home.
std::string StartFolder() {
  char folder[PathSize] = "";
  GetProfileString(ProfileSection, FolderKey, "", folder, sizeof folder);
  if (folder[0] != '\0') return folder;
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

// The file to write, chosen with the save dialog; the puzzle's name (or
// "puzzle") with the format's extension is offered.
bool ChooseFile(HWND hwnd, const ExportKind& kind, std::string* path) {
  std::string name = szFileName[0] != '\0' ? szFileName : "puzzle";
  name = name.substr(0, name.find('.')) + "." + kind.extension;
  char file[PathSize] = {};
  std::strncpy(file, name.c_str(), sizeof file - 1);
  char title[256] = {};
  const std::string folder = StartFolder();
  OPENFILENAME dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = hwnd;
  dialog.lpstrFilter = kind.filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrFileTitle = title;
  dialog.nMaxFileTitle = sizeof title;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = kind.caption;
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_LONGNAMES;
  dialog.lpstrDefExt = kind.extension;
  const BOOL chosen = GetSaveFileName(&dialog);
  // The puzzle files stay in the data folder, whatever folder was looked at.
  _chdir(ThePath);
  if (!chosen) return false;
  *path = file;
  const std::string chosenFolder =
      path->substr(0, dialog.nFileOffset > 0 ? dialog.nFileOffset - 1 : 0);
  if (!chosenFolder.empty()) WriteProfileString(ProfileSection, FolderKey, chosenFolder.c_str());
  return true;
}

// The by-line as the dialog left it in the profile, lines parted at commas.
std::vector<std::string> ByLines() {
  char text[ByLineSize] = "";
  GetProfileString(ProfileSection, ByLineKey, "", text, sizeof text);
  std::string utf8;
  size_t badAt = 0;
  std::string cp1252 = text;
  while (!convert::EncodeText(cp1252, convert::Coding::Utf8, &utf8, &badAt)) cp1252[badAt] = '?';
  return convert::SplitByLines({utf8});
}

void Export(HWND hwnd, const ExportKind& kind) {
  std::string path;
  if (!ChooseFile(hwnd, kind, &path)) return;
  const HCURSOR previousCursor = SetCursor(LoadCursor(0, IDC_WAIT));
  convert::Crossword crossword;
  std::string error, bytes;
  convert::Losses losses;
  bool made = ShownCrossword(&crossword, &error);
  if (made) {
    if (kind.command == CmdPublishPdf) {
      convert::SubmissionOptions options;
      options.byLines = ByLines();
      options.paper = convert::PrinterPaper();
      made = convert::WriteSubmissionPdf(crossword, options, &bytes, &losses, &error);
    } else if (kind.command == CmdPublishWebPage) {
      made = convert::WriteHtml(crossword, &bytes, &losses, &error);
    } else if (kind.command == CmdPublishPuz) {
      made = convert::WritePuz(crossword, &bytes, &losses, &error);
    } else {
      made = convert::WriteIpuz(crossword, &bytes, &losses, &error);
    }
  }
  const bool written = made && convert::WriteExportFile(path, bytes, &error);
  SetCursor(previousCursor);
  if (!written) {
    Say(hwnd,
        std::string(kind.what) + " of " + PuzzleName() + " was not written: " + Shown(error) + ".");
    return;
  }
  std::string message =
      std::string(kind.what) + " of " + PuzzleName() + " was written to\n" + Shown(path);
  if (!losses.empty()) message += "\n";
  for (const std::string& loss : losses) message += "\n- " + Shown(loss);
  Say(hwnd, message);
}

}  // namespace

BOOL BYLINEPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: {
      char text[ByLineSize] = "";
      GetProfileString(ProfileSection, ByLineKey, "", text, sizeof text);
      SendDlgItemMessage(hDlg, IdByLine, EM_LIMITTEXT, ByLineSize - 1, 0);
      SetDlgItemText(hDlg, IdByLine, text);
      return TRUE;
    }
    case WM_COMMAND:
      switch (static_cast<int16_t>(wParam)) {
        case IDOK: {
          char text[ByLineSize] = "";
          GetDlgItemText(hDlg, IdByLine, text, sizeof text);
          if (!WriteProfileString(ProfileSection, ByLineKey, text))
            MessageBox(hDlg,
                       "The name and address cannot be kept: the settings file cannot be "
                       "written. They are used for this PDF.",
                       PublishCaption, MB_OK);
          EndDialog(hDlg, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(hDlg, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

void PublishPuzzle(HWND hwnd, int16_t command) {
  const ExportKind* kind = nullptr;
  for (const ExportKind& k : Kinds)
    if (k.command == command) kind = &k;
  if (kind == nullptr || puzzledisplayed == 0) return;
  const KeptFocus kept = KeepFocus();
  bool go = true;
  if (command == CmdPublishPdf) {
    lpfnLayout = MakeDlgProcInstance(BYLINEPROC, hInstance);
    go = DialogBox(hInstance, "ByLine", hwnd, lpfnLayout) == 1;
    FreeProcInstance(lpfnLayout);
    lpfnLayout = NULLPROC;
  }
  if (go) Export(hwnd, *kind);
  RestoreFocus(kept);
}

void SetExportItems(HWND hwnd, UINT state) {
  Hmenu = GetMenu(hwnd);
  for (const ExportKind& kind : Kinds) EnableMenuItem(Hmenu, kind.command, MF_BYCOMMAND | state);
}
