// The Word Lists dialog of the Fill menu and the settings it keeps: which
// lists are active and in what order (a later list decides the score of a
// word an earlier one gives too), each list's score for words given without
// one, the file of excluded words, the lowest score used and the time limit
// of a fill; and the reading of the active lists for a fill or suggestion.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/autofill.h"
#include "fill/fill.h"
#include "res/ids.h"
#include "state/crosswrd.h"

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
// The score of the words list k gives without one.
std::string ScoreKey(int k) { return "WordFileScore" + std::to_string(k); }

// ---- reading the lists ----

// "The word list X cannot be read: why", naming the path once although
// the reader's reason begins with it too.
std::string CannotRead(const char* what, const std::string& path, const fill::ListReport& report) {
  std::string why = report.error;
  if (why.rfind(path + ": ", 0) == 0) why.erase(0, path.size() + 2);
  return std::string(what) + " " + path + " cannot be read: " + why;
}

// ---- the word-list dialog ----

// The lists of the open dialog, row for row as its list box shows them.
struct ListRow {
  std::string path;
  int unscored = fill::DefaultUnscoredScore;  // the score of its words given without one
  bool read = false;                          // the counts below are known
  bool readable = false;
  fill::ListReport report;
};
struct ListsDialogState {
  std::vector<ListRow> rows;
  int shown = -1;             // the row whose score for bare words the field shows
  bool showing = false;       // the dialog itself is writing its fields
  std::string excludedFile;   // as chosen with "Excluded words..."
  std::string excludedField;  // the Excluded Words dialog's path, in and out
};
ListsDialogState* Lists = nullptr;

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

// The whole number 0 to 100 of a field, or -1.
int FieldScore(HWND hDlg, int id) {
  const std::string text = FieldText(hDlg, id);
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || number < 0 || number > 100) return -1;
  return static_cast<int>(number);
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

// The chosen list's counts under the list box: how many words it holds and
// how many of them score under the lowest score, with its own score for
// bare words and the lowest score as the fields hold them now.
void ShowListInfo(HWND hDlg) {
  std::string text;
  if (Lists != nullptr && Lists->shown >= 0 &&
      Lists->shown < static_cast<int>(Lists->rows.size())) {
    const ListRow& row = Lists->rows[static_cast<size_t>(Lists->shown)];
    if (!row.readable) {
      text = "This list cannot be read now.";
    } else {
      text = Counted(row.report.words, "word");
      const int lowest = FieldScore(hDlg, IdListsScore);
      int unscored = FieldScore(hDlg, IdListsUnscored);
      if (unscored < 0) unscored = row.unscored;
      if (lowest >= 0 && row.report.words > 0)
        text += ", " + std::to_string(row.report.Below(lowest, unscored)) +
                " of them under the lowest score";
      text += ".";
    }
  }
  SetDlgItemText(hDlg, IdListsInfo, text.c_str());
}

// The score for bare words the field holds, kept for the row it belongs to
// (a number out of range is left for OK to tell).
void KeepUnscoredField(HWND hDlg) {
  if (Lists == nullptr || Lists->shown < 0 || Lists->shown >= static_cast<int>(Lists->rows.size()))
    return;
  const int score = FieldScore(hDlg, IdListsUnscored);
  if (score >= 0) Lists->rows[static_cast<size_t>(Lists->shown)].unscored = score;
}

// Row k becomes the chosen list: its score for bare words in the field and
// its counts below the list box, read from the file the first time.
void ShowRow(HWND hDlg, int k) {
  if (Lists == nullptr) return;
  Lists->shown = k < static_cast<int>(Lists->rows.size()) ? k : -1;
  Lists->showing = true;
  HWND field = GetDlgItem(hDlg, IdListsUnscored);
  if (Lists->shown < 0) {
    SetWindowText(field, "");
    EnableWindow(field, FALSE);
  } else {
    ListRow& row = Lists->rows[static_cast<size_t>(Lists->shown)];
    if (!row.read) {
      HCURSOR kept = SetCursor(LoadCursor(0, IDC_WAIT));
      fill::WordList words;
      row.readable = fill::LoadWordFile(row.path, words, row.report);
      row.read = true;
      SetCursor(kept);
    }
    EnableWindow(field, TRUE);
    SetWindowText(field, std::to_string(row.unscored).c_str());
  }
  Lists->showing = false;
  ShowListInfo(hDlg);
}

void ShowExcludedFile(HWND hDlg) {
  const std::string shown =
      Lists == nullptr || Lists->excludedFile.empty() ? "(none)" : Lists->excludedFile;
  SetDlgItemText(hDlg, IdListsExcludedName, shown.c_str());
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
  ListRow row;
  row.path = path;
  row.read = true;
  row.readable = fill::LoadWordFile(path, words, row.report);
  const fill::ListReport& report = row.report;
  if (!row.readable) {
    const std::string text = CannotRead("The word list", path, report);
    MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
    SetFocus(GetDlgItem(hDlg, IdListsPath));
    return FALSE;
  }
  if (report.words == 0) {
    const std::string text = report.skipped_lines == 0
                                 ? "The file " + path + " holds no words; it is not added."
                                 : "The file " + path + " holds no word to use; it is not added (" +
                                       fill::SkippedLinesText(report) + ").";
    MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
    SetFocus(GetDlgItem(hDlg, IdListsPath));
    return FALSE;
  }
  if (report.skipped_lines > 0) {
    const std::string text = path + ": " + Counted(report.words, "word") + " taken; " +
                             fill::SkippedLinesText(report) + ".";
    MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
  }
  KeepUnscoredField(hDlg);
  const int added = static_cast<int16_t>(
      SendDlgItemMessage(hDlg, IdListsFiles, LB_ADDSTRING, 0, PointerToLParam(path.c_str())));
  if (Lists != nullptr) Lists->rows.push_back(row);
  SetDlgItemText(hDlg, IdListsPath, "");
  if (added >= 0) {
    SendDlgItemMessage(hDlg, IdListsFiles, LB_SETCURSEL, static_cast<WPARAM>(added), 0);
    ShowRow(hDlg, added);
  }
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
  if (Lists != nullptr && item < static_cast<int>(Lists->rows.size()))
    Lists->rows.erase(Lists->rows.begin() + item);
  const int left = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  const int next = left > 0 ? std::min(item, left - 1) : -1;
  if (next >= 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
  if (Lists != nullptr) Lists->shown = -1;  // the field's score went with the row
  ShowRow(hDlg, next);
}

// "Excluded words...": the file of words never used, asked for in a small
// dialog; it must be readable to be taken.
void ChooseExcludedFile(HWND hDlg) {
  if (Lists == nullptr) return;
  Lists->excludedField = Lists->excludedFile;
  FARPROC proc = MakeDlgProcInstance(EXCLUDEDPROC, hInstance);
  const int chosen = DialogBox(hInstance, "ExcludedWords", hDlg, proc);
  FreeProcInstance(proc);
  if (chosen != 1) return;
  const std::string path = Lists->excludedField;
  if (!path.empty()) {
    fill::WordList words;
    fill::ListReport report;
    fill::ListFileOptions options;
    options.excluded_words = true;
    if (!fill::LoadWordFile(path, words, report, options)) {
      const std::string text = CannotRead("The excluded-words file", path, report);
      MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
      return;
    }
    if (report.skipped_lines > 0) {
      const std::string text = path + ": " + Counted(report.words, "word") + " excluded; " +
                               fill::SkippedLinesText(report) + ".";
      MessageBox(hDlg, text.c_str(), ListsTitle, MB_OK);
    }
  }
  Lists->excludedFile = path;
  ShowExcludedFile(hDlg);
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
  int unscored = 0;
  if (Lists != nullptr && Lists->shown >= 0 &&
      !ReadNumber(hDlg, IdListsUnscored, 0, 100,
                  "The score for unscored words must be a whole number from 0 to 100.", &unscored))
    return FALSE;
  KeepUnscoredField(hDlg);
  for (size_t k = 0; k < chosen.files.size(); k++)
    chosen.unscored.push_back(Lists != nullptr && k < Lists->rows.size()
                                  ? Lists->rows[k].unscored
                                  : fill::DefaultUnscoredScore);
  if (Lists != nullptr) chosen.excludedFile = Lists->excludedFile;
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
      chosen.unscored != before.unscored || chosen.excludedFile != before.excludedFile ||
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
    if (path[0] == '\0') continue;
    settings.files.push_back(path);
    settings.unscored.push_back(
        ProfileNumber(ScoreKey(k).c_str(), fill::DefaultUnscoredScore, 0, 100));
  }
  char excluded[PathSize] = "";
  GetProfileString(ProfileSection, "ExcludedWords", "", excluded, sizeof excluded);
  settings.excludedFile = excluded;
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
  for (int k = 1; written && k <= count; k++) {
    const size_t at = static_cast<size_t>(k - 1);
    const int unscored =
        at < settings.unscored.size() ? settings.unscored[at] : fill::DefaultUnscoredScore;
    written =
        WriteProfileString(ProfileSection, FileKey(k).c_str(), settings.files[at].c_str()) &&
        WriteProfileString(ProfileSection, ScoreKey(k).c_str(), std::to_string(unscored).c_str());
  }
  for (int k = count + 1; written && k <= before; k++)
    written = WriteProfileString(ProfileSection, FileKey(k).c_str(), nullptr) &&
              WriteProfileString(ProfileSection, ScoreKey(k).c_str(), nullptr);
  written = written && WriteProfileString(
                           ProfileSection, "ExcludedWords",
                           settings.excludedFile.empty() ? nullptr : settings.excludedFile.c_str());
  return written;
}

std::string LoadActiveLists(const FillSettings& settings, fill::WordList& words,
                            bool* shortOfMemory) {
  std::string problems;
  bool memory = false;
  if (settings.useDefaultList) {
    fill::ListReport report;
    if (!fill::LoadDefaultList(words, report))
      problems += "The default word list cannot be read: " + report.error + "\n";
    memory = memory || report.short_of_memory;
  }
  fill::ListFileOptions options;
  for (size_t k = 0; k < settings.files.size(); k++) {
    const std::string& path = settings.files[k];
    options.source = static_cast<int>(k) + 1;
    options.unscored_score =
        k < settings.unscored.size() ? settings.unscored[k] : fill::DefaultUnscoredScore;
    fill::ListReport report;
    if (!fill::LoadWordFile(path, words, report, options))
      problems += CannotRead("The word list", path, report) + "\n";
    else if (report.words == 0)
      problems += "The word list " + path + " holds no words.\n";
    memory = memory || report.short_of_memory;
  }
  if (!settings.excludedFile.empty()) {
    options.source = static_cast<int>(settings.files.size()) + 1;
    options.excluded_words = true;
    fill::ListReport report;
    if (!fill::LoadWordFile(settings.excludedFile, words, report, options))
      problems += CannotRead("The excluded-words file", settings.excludedFile, report) + "\n";
    memory = memory || report.short_of_memory;
  }
  if (shortOfMemory != nullptr) *shortOfMemory = memory;
  return problems;
}

void ChooseWordLists(HWND hwnd) {
  // The lists are the maker's business, not the solver's.
  if (TASK == TaskSolve) return;
  const KeptFocus kept = KeepFocus();
  ListsDialogState state;
  Lists = &state;
  lpfnLayout = MakeDlgProcInstance(WORDLISTSPROC, hInstance);
  DialogBox(hInstance, "WordLists", hwnd, lpfnLayout);
  FreeProcInstance(lpfnLayout);
  lpfnLayout = NULLPROC;
  Lists = nullptr;
  RestoreFocus(kept);
}

BOOL WORDLISTSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const FillSettings settings = ReadFillSettings();
      CheckDlgButton(hDlg, IdListsDefault, settings.useDefaultList ? BST_CHECKED : BST_UNCHECKED);
      WholeRows(GetDlgItem(hDlg, IdListsFiles));
      for (size_t k = 0; k < settings.files.size(); k++) {
        SendDlgItemMessage(hDlg, IdListsFiles, LB_ADDSTRING, 0,
                           PointerToLParam(settings.files[k].c_str()));
        if (Lists == nullptr) continue;
        ListRow row;
        row.path = settings.files[k];
        row.unscored = settings.unscored[k];
        Lists->rows.push_back(row);
      }
      SendDlgItemMessage(hDlg, IdListsPath, EM_LIMITTEXT, PathSize - 1, 0);
      SendDlgItemMessage(hDlg, IdListsUnscored, EM_LIMITTEXT, 3, 0);
      SetDlgItemInt(hDlg, IdListsScore, static_cast<UINT>(settings.lowestScore), FALSE);
      SetDlgItemInt(hDlg, IdListsSeconds, static_cast<UINT>(settings.seconds), FALSE);
      if (Lists != nullptr) Lists->excludedFile = settings.excludedFile;
      ShowExcludedFile(hDlg);
      if (!settings.files.empty()) SendDlgItemMessage(hDlg, IdListsFiles, LB_SETCURSEL, 0, 0);
      ShowRow(hDlg, settings.files.empty() ? -1 : 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (static_cast<int16_t>(wParam)) {
        case IdListsFiles:
          if (HIWORD(lParam) == LBN_SELCHANGE) {
            KeepUnscoredField(hDlg);
            ShowRow(hDlg, static_cast<int16_t>(
                              SendDlgItemMessage(hDlg, IdListsFiles, LB_GETCURSEL, 0, 0)));
          }
          return TRUE;
        case IdListsUnscored:
        case IdListsScore:
          if (HIWORD(lParam) == EN_CHANGE && Lists != nullptr && !Lists->showing)
            ShowListInfo(hDlg);
          return TRUE;
        case IdListsAdd:
          AddListFile(hDlg);
          return TRUE;
        case IdListsRemove:
          RemoveListFile(hDlg);
          return TRUE;
        case IdListsExclude:
          ChooseExcludedFile(hDlg);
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

BOOL EXCLUDEDPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessage(hDlg, IdExcludedPath, EM_LIMITTEXT, PathSize - 1, 0);
      if (Lists != nullptr) SetDlgItemText(hDlg, IdExcludedPath, Lists->excludedField.c_str());
      return TRUE;
    case WM_COMMAND:
      switch (static_cast<int16_t>(wParam)) {
        case IDOK:
          if (Lists != nullptr) Lists->excludedField = FieldText(hDlg, IdExcludedPath);
          EndDialog(hDlg, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(hDlg, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}
