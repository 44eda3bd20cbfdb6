// GetSaveFileName: a modal dialog of our own controls that lets the user
// pick a folder, a file type and a name the program can store.
#include "win/commdlg/savefile_dialog.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "win/commdlg/commdlg.h"
#include "win/commdlg/savefile_names.h"
#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"
#include "win/gdi/gdi.h"
#include "win/kernel/kernel.h"
#include "win/msgbox/msgbox.h"
#include "win/wm/wm.h"

namespace win::commdlg {

namespace {

// Counts the terminating zero, so at most 259 characters of a typed name are read.
constexpr int kMaxTypedName = 260;

// What one call of GetSaveFileName works on while its dialog runs.
struct Session {
  // The caller's structure, borrowed for the call. The code here writes to it only in Answer, so a
  // cancelled dialog leaves the caller's buffers as they were.
  OPENFILENAME* ofn = nullptr;
  std::string caption;
  std::string folder;  // absolute, without a trailing '/' except at the root
  std::string initialName;
  std::vector<FilterPair> filters;
  // Counts from 0, while the caller's nFilterIndex counts from 1; StartFrom and Answer convert.
  int filter = 0;
  // What the file list is matched against. It starts as the filter's pattern, but a wildcard typed
  // as the name replaces it until a file type is picked again.
  std::string pattern;
  // Set by OK.
  bool chosen = false;
  // Both were checked against the caller's buffer sizes before being stored, which Answer relies
  // on.
  std::string path;
  std::string title;
};

constexpr LONG kFrameStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// No sort style, so the lists keep the order they are filled in and \"..\" stays on top of the
// folders.
constexpr LONG kListStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;

// The order is the tab order: the name field is the first tab stop and so gets the focus at the
// start. Each label with a mnemonic stands directly before the control its key leads to.
const DialogItemTemplate kItems[] = {
    {"static", "File &name:", -1, 6, 6, 90, 9, SS_LEFT},
    {"edit", "", kFileNameId, 6, 16, 90, 12, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL},
    {"listbox", "", kFilesId, 6, 32, 90, 68, kListStyle},
    {"static", "&Folders:", -1, 104, 6, 70, 9, SS_LEFT},
    {"listbox", "", kFoldersId, 104, 32, 70, 68, kListStyle},
    {"static", "", kFolderId, 104, 18, 116, 9, SS_LEFT | SS_NOPREFIX},
    {"static", "Save file as &type:", -1, 6, 104, 90, 9, SS_LEFT},
    FilterChoiceItem(6, 114, 90, 28),
    {"button", "OK", IDOK, 182, 32, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"button", "Cancel", IDCANCEL, 182, 50, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr int kItemCount = static_cast<int>(sizeof kItems / sizeof kItems[0]);

// ---- the running call's state, by dialog ----
win::controls::ControlStates<Session*>& Sessions() {
  // Holds borrowed pointers to the Session in GetSaveFileName; entries go in at WM_INITDIALOG and
  // out at WM_DESTROY.
  static win::controls::ControlStates<Session*> sessions;
  return sessions;
}

void AttachSession(HWND hDlg, Session* session) { Sessions().Get(hDlg) = session; }

Session* SessionOf(HWND hDlg) {
  Session** session = Sessions().Find(hDlg);
  return session != nullptr ? *session : nullptr;
}

// ---- the dialog's work ----
std::string TextOfItem(HWND hDlg, int id) {
  char text[kMaxTypedName] = {};
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

std::string SelectedText(HWND hDlg, int id) {
  const LRESULT index = SendDlgItemMessage(hDlg, id, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return "";
  const LRESULT length = SendDlgItemMessage(hDlg, id, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return "";
  // LB_GETTEXT also writes a terminating zero that LB_GETTEXTLEN does not count. For \"a.txt\" the
  // length is 5 and the buffer 6; the resize below brings the string back to 5.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendDlgItemMessage(hDlg, id, LB_GETTEXT, static_cast<WPARAM>(index),
                     PointerToLParam(text.data()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

void FillList(HWND hDlg, int id, const std::vector<std::string>& lines) {
  HWND list = GetDlgItem(hDlg, id);
  // Also clears the selection, so SelectedText gives an empty string until the user picks a line
  // again.
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& line : lines) {
    SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(line.c_str()));
  }
}

// A long folder is shown by its end, where the user moves about:
// "..." and as many of its last characters as fit the static.
std::string FittedFolder(HWND label, const std::string& folder) {
  RECT area{};
  GetClientRect(label, &area);
  HDC dc = GetDC(label);
  if (dc == 0) return folder;
  const auto font = static_cast<HGDIOBJ>(SendMessage(label, WM_GETFONT, 0, 0));
  // Widths are measured in the label's own font; the font a fresh DC comes with could give a
  // different fit.
  const HGDIOBJ oldFont = font != 0 ? SelectObject(dc, font) : 0;
  auto width = [dc](const std::string& text) {
    // GetTextExtent packs the width into the low word and the height into the high word.
    return static_cast<int>(LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size()))));
  };
  std::string shown = folder;
  // Drops one more leading character at each step. \"/home/user/docs\" first becomes
  // \"...home/user/docs\" and, at cut 6, \"...user/docs\". At least one character stays, even when
  // that is still too wide.
  for (size_t cut = 1; cut < folder.size() && width(shown) > area.right; ++cut) {
    shown = "..." + folder.substr(cut);
  }
  // The label's font must not remain selected in a DC that is given back.
  if (oldFont != 0) SelectObject(dc, oldFont);
  ReleaseDC(label, dc);
  return shown;
}

// Asks the caller's hook about a file (see OFN_ENABLEHOOK): its answer, or
// FALSE without a hook.
BOOL AskHook(HWND hDlg, const Session& session, DWORD code, const std::string& file) {
  const OPENFILENAME& ofn = *session.ofn;
  if (!(ofn.Flags & OFN_ENABLEHOOK) || ofn.lpfnHook == NULLPROC) return FALSE;
  const DLGPROCFN hook = ProcInstanceDlgProc(ofn.lpfnHook);
  if (hook == nullptr) return FALSE;
  // Both the structure and the name it points to are good only while the hook runs; a hook that
  // wants to keep the name has to copy it.
  OFNOTIFY notify{{hDlg, 0, code}, session.ofn, file.c_str()};
  return hook(hDlg, WM_NOTIFY, 0, PointerToLParam(&notify));
}

bool Listed(HWND hDlg, const Session& session, const std::string& file) {
  // The pattern comes first, so the hook is asked only about files that would otherwise be listed.
  // Its answer can hide a file but not add one.
  if (!MatchesPattern(file, session.pattern)) return false;
  return !(session.ofn->Flags & OFN_ENABLEHOOK) ||
         !(session.ofn->Flags & OFN_ENABLEINCLUDENOTIFY) ||
         AskHook(hDlg, session, CDN_INCLUDEITEM, file);
}

void ShowFolder(HWND hDlg, const Session& session) {
  HWND label = GetDlgItem(hDlg, kFolderId);
  SetWindowText(label, FittedFolder(label, session.folder).c_str());
  const FolderListing listing = ListFolder(session.folder);
  std::vector<std::string> files;
  for (const std::string& file : listing.files) {
    if (Listed(hDlg, session, file)) files.push_back(file);
  }
  FillList(hDlg, kFilesId, files);
  std::vector<std::string> folders;
  // The root has no parent to go to.
  if (session.folder != "/") folders.push_back("..");
  folders.insert(folders.end(), listing.folders.begin(), listing.folders.end());
  FillList(hDlg, kFoldersId, folders);
}

void OpenFolder(HWND hDlg, Session& session, const std::string& name) {
  if (name.empty()) return;
  const std::string target =
      name == ".." ? ParentFolder(session.folder) : JoinPath(session.folder, name);
  // The folder may have gone since the list was filled. The session changes only after this test,
  // so on failure the old folder stays shown.
  if (!IsFolder(target)) {
    MessageBeep(0);
    return;
  }
  session.folder = target;
  ShowFolder(hDlg, session);
}

void ChooseFilter(HWND hDlg, Session& session) {
  const int chosen = ChosenFilter(hDlg);
  // Covers a choice list without a selection as well as an empty filter table.
  if (chosen < 0 || chosen >= static_cast<int>(session.filters.size())) return;
  session.filter = chosen;
  session.pattern = session.filters[static_cast<size_t>(chosen)].pattern;
  ShowFolder(hDlg, session);
}

void BackToName(HWND hDlg) {
  HWND edit = GetDlgItem(hDlg, kFileNameId);
  SetFocus(edit);
  // Selects the whole text, from 0 to the end (-1), so that the next key typed replaces the name.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The extra one is the terminating zero: a path of 12 characters needs a buffer of 13.
bool Fits(size_t length, DWORD capacity) { return length + 1 <= capacity; }

// OK, Enter, or a double click on a file.
void Accept(HWND hDlg, Session& session) {
  // Enter in the folder list opens the folder rather than saving.
  if (GetFocus() == GetDlgItem(hDlg, kFoldersId)) {
    // Enter sends IDOK wherever the focus is, because OK is the default button. With no folder
    // selected the name is empty, and OpenFolder does nothing.
    OpenFolder(hDlg, session, SelectedText(hDlg, kFoldersId));
    return;
  }
  const std::string typed = Trimmed(TextOfItem(hDlg, kFileNameId));
  if (typed.empty()) {
    MessageBeep(0);
    BackToName(hDlg);
    return;
  }
  // A pattern typed as the name lists the files it matches.
  if (HasWildcard(typed) && typed.find('/') == std::string::npos) {
    // Remains in force while the user moves between folders, because ShowFolder reads the
    // session's pattern each time.
    session.pattern = typed;
    ShowFolder(hDlg, session);
    BackToName(hDlg);
    return;
  }
  // The name of a folder here opens it.
  if (typed.find('/') == std::string::npos &&
      (typed == ".." || IsFolder(JoinPath(session.folder, typed)))) {
    OpenFolder(hDlg, session, typed);
    // Otherwise the folder's name would stay in the field as if it were the name to save under.
    SetDlgItemText(hDlg, kFileNameId, "");
    BackToName(hDlg);
    return;
  }
  OPENFILENAME& ofn = *session.ofn;
  // The extension is added before the checks, so the name rule, the buffer sizes, the hook and the
  // overwrite question all deal with the name that would be stored.
  const std::string title = ApplyDefaultExtension(typed, ofn.lpstrDefExt);
  const bool longNames = (ofn.Flags & OFN_LONGNAMES) != 0;
  if (!(longNames ? IsLongFileName(title) : IsStorableTitle(title))) {
    const std::string rule = longNames ? LongNameRuleMessage(typed) : TitleRuleMessage(typed);
    MessageBox(hDlg, rule.c_str(), session.caption.c_str(), MB_OK);
    BackToName(hDlg);
    return;
  }
  const std::string path = JoinPath(session.folder, title);
  // Buffers too small for the answer end the dialog without one.
  if (!Fits(path.size(), ofn.nMaxFile) ||
      (ofn.lpstrFileTitle != nullptr && !Fits(title.size(), ofn.nMaxFileTitle))) {
    // `chosen` is still false, so GetSaveFileName reports FALSE and leaves the caller's buffers
    // alone.
    EndDialog(hDlg, FALSE);
    return;
  }
  // The caller refuses a name before anything is asked about it.
  if (AskHook(hDlg, session, CDN_FILEOK, title)) {
    // A nonzero answer from the hook means no: the dialog stays open with the name selected for
    // another try.
    BackToName(hDlg);
    return;
  }
  // The last question, put only for a name that passed everything else. Without the flag an
  // existing file is accepted with no question.
  if ((ofn.Flags & OFN_OVERWRITEPROMPT) && IsExistingFile(path)) {
    const std::string question = title + " already exists.\nDo you want to replace it?";
    if (MessageBox(hDlg, question.c_str(), session.caption.c_str(), MB_YESNO) != IDYES) {
      BackToName(hDlg);
      return;
    }
  }
  // The answer goes into the session, not yet to the caller; GetSaveFileName hands it over once
  // the dialog is gone.
  session.chosen = true;
  session.path = path;
  session.title = title;
  EndDialog(hDlg, TRUE);
}

void OnCommand(HWND hDlg, Session& session, WPARAM id, LPARAM lParam) {
  const WORD notification = HIWORD(lParam);
  if (IsFilterChoiceChange(id, lParam)) {
    ChooseFilter(hDlg, session);
    return;
  }
  switch (id) {
    case IDOK:
      Accept(hDlg, session);
      return;
    case IDCANCEL:
      EndDialog(hDlg, FALSE);
      return;
    case kFilesId:
      if (notification == LBN_SELCHANGE || notification == LBN_DBLCLK) {
        const std::string file = SelectedText(hDlg, kFilesId);
        // The name field is set before Accept runs because Accept reads the name from there, not
        // from the list.
        if (!file.empty()) SetDlgItemText(hDlg, kFileNameId, file.c_str());
        if (notification == LBN_DBLCLK) Accept(hDlg, session);
      }
      return;
    case kFoldersId:
      if (notification == LBN_DBLCLK) OpenFolder(hDlg, session, SelectedText(hDlg, kFoldersId));
      return;
    default:
      return;
  }
}

BOOL OnInitDialog(HWND hDlg, LPARAM sessionNumber) {
  Session* session = LParamTo<Session>(sessionNumber);
  if (session == nullptr) {
    EndDialog(hDlg, FALSE);
    return TRUE;
  }
  // Must come before the controls are filled, since commands arriving without a session are
  // dropped.
  AttachSession(hDlg, session);
  SetWindowText(hDlg, session->caption.c_str());
  SetDlgItemText(hDlg, kFileNameId, session->initialName.c_str());
  FillFilterChoice(hDlg, session->filters, session->filter);
  ShowFolder(hDlg, *session);
  return TRUE;  // the name field, first in the tab order, takes the focus
}

BOOL CALLBACK SaveFileDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog(hDlg, lParam);
  if (msg == WM_DESTROY) {
    // The session is a local of GetSaveFileName; a left-over entry would point at a dead frame.
    Sessions().Forget(hDlg);
    return FALSE;
  }
  if (msg != WM_COMMAND) return FALSE;
  Session* session = SessionOf(hDlg);
  if (session == nullptr) return FALSE;
  OnCommand(hDlg, *session, wParam, lParam);
  return TRUE;
}

// ---- setting up and answering ----
std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path cwd = std::filesystem::current_path(error);
  // When the current folder cannot be read, the root stands in, so the dialog still has a folder
  // to show.
  return error ? std::string("/") : cwd.string();
}

std::string Canonical(const std::string& folder) {
  std::error_code error;
  // Makes a relative initial folder absolute and resolves links, \".\" and \"..\". The weak form
  // accepts a path whose last parts do not exist, and on an error the text is used as given.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, error);
  std::string text = error ? folder : canonical.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The dialog opens in the folder of the path it was given, else in the
// initial folder, else in the current one; the name field shows the name.
void StartFrom(Session& session) {
  const OPENFILENAME& ofn = *session.ofn;
  // The length is bounded by nMaxFile, so a buffer without a terminating zero is not read past its
  // end.
  const std::string given(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
  SplitName split = SplitAtLastSlash(given);
  std::string folder;
  if (!split.folder.empty()) {
    const std::string absolute =
        split.folder.front() == '/' ? split.folder : JoinPath(CurrentFolder(), split.folder);
    // A folder that does not exist is passed over for the next candidate, but the name part is
    // still offered in the name field.
    if (IsFolder(absolute)) folder = absolute;
  }
  if (folder.empty() && ofn.lpstrInitialDir != nullptr && IsFolder(ofn.lpstrInitialDir)) {
    folder = ofn.lpstrInitialDir;
  }
  if (folder.empty()) folder = CurrentFolder();
  session.folder = Canonical(folder);
  session.initialName = split.name;

  session.filters = ParseFilterTable(ofn.lpstrFilter);
  const DWORD index = ofn.nFilterIndex;
  // An index of 2 in a table of three gives 1; 0 or 4 falls outside the table and gives the first
  // filter.
  session.filter =
      (index >= 1 && index <= session.filters.size()) ? static_cast<int>(index - 1) : 0;
  session.pattern = session.filters.empty()
                        ? std::string("*.*")
                        : session.filters[static_cast<size_t>(session.filter)].pattern;
  session.caption =
      (ofn.lpstrTitle != nullptr && *ofn.lpstrTitle != '\0') ? ofn.lpstrTitle : kDefaultSaveCaption;
}

int RunDialog(Session& session) {
  const DialogTemplate dialog = {kSaveDialogTemplate, kFrameStyle, 20,        20, 228, 148,
                                 kDefaultSaveCaption, kItems,      kItemCount};
  // The template and the session are locals, which works because the call does not return until
  // the modal dialog has ended.
  return DialogBoxIndirectParam(session.ofn->hInstance, &dialog, session.ofn->hwndOwner,
                                MakeDlgProcInstance(SaveFileDlgProc, 0), PointerToLParam(&session));
}

void Answer(const Session& session) {
  OPENFILENAME& ofn = *session.ofn;
  // The added one copies the terminating zero. There is no size test here: Accept has already
  // checked both texts with Fits.
  std::memcpy(ofn.lpstrFile, session.path.c_str(), session.path.size() + 1);
  if (ofn.lpstrFileTitle != nullptr) {
    std::memcpy(ofn.lpstrFileTitle, session.title.c_str(), session.title.size() + 1);
  }
  const PathOffsets offsets = OffsetsOf(session.path);
  ofn.nFileOffset = static_cast<UINT>(offsets.title);
  ofn.nFileExtension = static_cast<UINT>(offsets.extension);
  // Back to counting from 1, so the caller can pass the same structure again and get the same file
  // type.
  if (!session.filters.empty()) ofn.nFilterIndex = static_cast<DWORD>(session.filter + 1);
  // The chosen folder becomes the current one unless the caller said no.
  if (!(ofn.Flags & OFN_NOCHANGEDIR)) {
    std::error_code ignored;
    // A failure is ignored: the path handed back is absolute and does not depend on the current
    // folder.
    std::filesystem::current_path(session.folder, ignored);
  }
}

}  // namespace

}  // namespace win::commdlg

BOOL GetSaveFileName(OPENFILENAME* lpofn) {
  using namespace win::commdlg;
  // StartFrom reads lpstrFile and Answer writes it, so a call without that buffer ends before any
  // dialog is shown.
  if (lpofn == nullptr || lpofn->lpstrFile == nullptr || lpofn->nMaxFile == 0) return FALSE;
  Session session;
  session.ofn = lpofn;
  StartFrom(session);
  const int result = RunDialog(session);
  // Covers Cancel, a dialog that could not be created, and buffers too small for the answer.
  if (result != TRUE || !session.chosen) return FALSE;
  Answer(session);
  return TRUE;
}
