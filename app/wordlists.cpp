// The Word Lists dialog of the Fill menu and the settings it keeps: which
// lists are active, the lowest score used and the time limit of a fill.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/autofill.h"
#include "app/crosswrd.h"
#include "fill/fill.h"
#include "res/ids.h"

namespace {

const char ProfileSection[] = "Tessary";
// Words scored lower than this are not used unless the maker says so.
constexpr int DefaultLowestScore = fill::DefaultMinScore;
const char ListsTitle[] = "Word Lists";
// A path of the maker's own list files, as the profile holds it.
constexpr int PathSize = 1024;

// ---- the settings in the profile ----

int ProfileNumber(const char* key, int fallback, int low, int high) {
  char text[32] = "";
  GetProfileString(ProfileSection, key, "", text, sizeof text);
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return fallback;
  return static_cast<int>(value);
}

std::string FileKey(int k) { return "WordFile" + std::to_string(k); }

// ---- the word-list dialog ----

std::string FieldText(HWND hDlg, int id) {
  char text[PathSize] = "";
  GetDlgItemText(hDlg, id, text, sizeof text);
  std::string value = text;
  const size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// "1 line", "3 lines".
std::string Counted(size_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::vector<std::string> ListedFiles(HWND hDlg) {
  std::vector<std::string> files;
  HWND list = GetDlgItem(hDlg, IdListsFiles);
  const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int k = 0; k < count; k++) {
    const int length = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, k, 0));
    std::string path(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, k, PointerToLParam(path.data()));
    path.resize(std::strlen(path.c_str()));
    files.push_back(path);
  }
  return files;
}

// Adds the file named in the path field to the list once it has been read
// as a word list; FALSE, with a message, when it cannot be.
BOOL AddListFile(HWND hDlg) {
  const std::string path = FieldText(hDlg, IdListsPath);
  if (path.empty()) {
    MessageBox(hDlg, "Type the path of a word list file in the field first.", ListsTitle, MB_OK);
    SetFocus(GetDlgItem(hDlg, IdListsPath));
    return FALSE;
  }
  for (const std::string& listed : ListedFiles(hDlg)) {
    if (listed == path) {
      SetDlgItemText(hDlg, IdListsPath, "");
      return TRUE;
    }
  }
  fill::WordList words;
  fill::ListReport report;
  if (!fill::LoadWordFile(path, words, report)) {
    const std::string text = "The word list " + path + " cannot be read: " + report.error;
    MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
    SetFocus(GetDlgItem(hDlg, IdListsPath));
    return FALSE;
  }
  if (report.words == 0) {
    const std::string text = "The file " + path +
                             " holds no word of 3 to 21 letters; it is not added (" +
                             Counted(report.skipped_lines, "line") + " skipped).";
    MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
    SetFocus(GetDlgItem(hDlg, IdListsPath));
    return FALSE;
  }
  if (report.skipped_lines > 0) {
    const std::string text = path + ": " + Counted(report.words, "word") + " taken, " +
                             Counted(report.skipped_lines, "line") +
                             " skipped (not a word of 3 to 21 letters).";
    MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
  }
  SendDlgItemMessage(hDlg, IdListsFiles, LB_ADDSTRING, 0, PointerToLParam(path.c_str()));
  SetDlgItemText(hDlg, IdListsPath, "");
  return TRUE;
}

void RemoveListFile(HWND hDlg) {
  HWND list = GetDlgItem(hDlg, IdListsFiles);
  const int item = static_cast<int16_t>(SendMessage(list, LB_GETCURSEL, 0, 0));
  if (item < 0) {
    MessageBox(hDlg, "Select the file to remove in the list first.", ListsTitle, MB_OK);
    return;
  }
  SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(item), 0);
  const int left = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  if (left > 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(std::min(item, left - 1)), 0);
}

// A whole number of the field from low to high; FALSE, with the message
// and the field focused, otherwise.
BOOL ReadNumber(HWND hDlg, int id, int low, int high, const char* complaint, int* value) {
  const std::string text = FieldText(hDlg, id);
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || number < low || number > high) {
    MessageBox(hDlg, complaint, ListsTitle, MB_OK);
    HWND field = GetDlgItem(hDlg, id);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELONG(0, -1));
    return FALSE;
  }
  *value = static_cast<int>(number);
  return TRUE;
}

// OK: the choice is checked, kept in the profile and takes effect at the
// next fill or suggestion. FALSE keeps the dialog open.
BOOL TakeListChoice(HWND hDlg) {
  // A path typed but not added yet is what the maker means to add.
  if (!FieldText(hDlg, IdListsPath).empty() && !AddListFile(hDlg)) return FALSE;
  FillSettings chosen;
  chosen.useDefaultList = IsDlgButtonChecked(hDlg, IdListsDefault) == BST_CHECKED;
  chosen.files = ListedFiles(hDlg);
  if (!ReadNumber(hDlg, IdListsScore, 0, LowestScoreLimit,
                  "The lowest score used must be a whole number from 0 to 100.",
                  &chosen.lowestScore))
    return FALSE;
  if (!ReadNumber(hDlg, IdListsSeconds, MinFillSeconds, MaxFillSeconds,
                  "The time limit must be a whole number of seconds from 1 to 3600.",
                  &chosen.seconds))
    return FALSE;
  if (!chosen.useDefaultList && chosen.files.empty()) {
    MessageBox(hDlg,
               "No word list would be active: turn on the default list or add a list file "
               "of your own.",
               ListsTitle, MB_OK);
    return FALSE;
  }
  const FillSettings before = ReadFillSettings();
  if (!WriteFillSettings(chosen)) {
    MessageBox(hDlg, "The choice cannot be kept: the settings file cannot be written.", ListsTitle,
               MB_OK);
    return FALSE;
  }
  if (chosen.useDefaultList != before.useDefaultList || chosen.files != before.files ||
      chosen.lowestScore != before.lowestScore)
    DropWordIndex();
  return TRUE;
}

}  // namespace

FillSettings ReadFillSettings() {
  FillSettings settings;
  settings.useDefaultList = ProfileNumber("DefaultList", 1, 0, 1) == 1;
  settings.lowestScore = ProfileNumber("LowestScore", DefaultLowestScore, 0, LowestScoreLimit);
  settings.seconds =
      ProfileNumber("FillSeconds", DefaultFillSeconds, MinFillSeconds, MaxFillSeconds);
  const int count = ProfileNumber("WordFiles", 0, 0, 1000);
  for (int k = 1; k <= count; k++) {
    char path[PathSize] = "";
    GetProfileString(ProfileSection, FileKey(k).c_str(), "", path, sizeof path);
    if (path[0] != '\0') settings.files.push_back(path);
  }
  return settings;
}

BOOL WriteFillSettings(const FillSettings& settings) {
  const int before = ProfileNumber("WordFiles", 0, 0, 1000);
  BOOL written =
      WriteProfileString(ProfileSection, "DefaultList", settings.useDefaultList ? "1" : "0");
  written = written && WriteProfileString(ProfileSection, "LowestScore",
                                          std::to_string(settings.lowestScore).c_str());
  written = written && WriteProfileString(ProfileSection, "FillSeconds",
                                          std::to_string(settings.seconds).c_str());
  const int count = static_cast<int>(settings.files.size());
  written =
      written && WriteProfileString(ProfileSection, "WordFiles", std::to_string(count).c_str());
  for (int k = 1; written && k <= count; k++)
    written = WriteProfileString(ProfileSection, FileKey(k).c_str(),
                                 settings.files[static_cast<size_t>(k - 1)].c_str());
  for (int k = count + 1; written && k <= before; k++)
    written = WriteProfileString(ProfileSection, FileKey(k).c_str(), nullptr);
  return written;
}

void ChooseWordLists(HWND hwnd) {
  const KeptFocus kept = KeepFocus();
  lpfnLayout = MakeDlgProcInstance(WORDLISTSPROC, hInstance);
  DialogBox(hInstance, "WordLists", hwnd, lpfnLayout);
  FreeProcInstance(lpfnLayout);
  lpfnLayout = NULLPROC;
  RestoreFocus(kept);
}

BOOL WORDLISTSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: {
      const FillSettings settings = ReadFillSettings();
      CheckDlgButton(hDlg, IdListsDefault, settings.useDefaultList ? BST_CHECKED : BST_UNCHECKED);
      WholeRows(GetDlgItem(hDlg, IdListsFiles));
      for (const std::string& path : settings.files)
        SendDlgItemMessage(hDlg, IdListsFiles, LB_ADDSTRING, 0, PointerToLParam(path.c_str()));
      SendDlgItemMessage(hDlg, IdListsPath, EM_LIMITTEXT, PathSize - 1, 0);
      SetDlgItemInt(hDlg, IdListsScore, static_cast<UINT>(settings.lowestScore), FALSE);
      SetDlgItemInt(hDlg, IdListsSeconds, static_cast<UINT>(settings.seconds), FALSE);
      return TRUE;
    }
    case WM_COMMAND:
      switch (static_cast<int16_t>(wParam)) {
        case IdListsAdd:
          AddListFile(hDlg);
          return TRUE;
        case IdListsRemove:
          RemoveListFile(hDlg);
          return TRUE;
        case IDOK:
          if (TakeListChoice(hDlg)) EndDialog(hDlg, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(hDlg, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}
