/*
 * Runs a small program on a second thread over a headless host, so that tests can open dialogs,
 * inject input and read back what happened. SetUp starts the layer and the thread, and ProgramMain
 * registers the classes and templates, creates the owner window and pumps messages until a quit
 * arrives. The window procedures note what they receive in the record returned by Seen(), and the
 * dialog procedure also takes its instructions from there. A test therefore fills in settings such
 * as endOn before it calls OpenModal. TearDown closes what is still open and joins the thread.
 */
#include "tests/win/dialog_fixture.h"

#include "win/start/start.h"

namespace dialog_test {

namespace {

constexpr LONG kFrameStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

const DialogItemTemplate kTestItems[] = {
    {kEditClass, "text", kEditId, 5, 3, 99, 13, WS_BORDER | WS_TABSTOP | WS_GROUP},
    {kButtonClass, "&OK", IDOK, 4, 20, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {kButtonClass, "&Disabled", kDisabledId, 50, 20, 40, 14,
     BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED},
    {kButtonClass, "&Cancel", IDCANCEL, 96, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {kEditClass, "", kSecondEditId, 4, 40, 100, 12, WS_BORDER | WS_TABSTOP | WS_GROUP},
};
// Odd numbers of units, so that the conversion to pixels must truncate.
const DialogTemplate kTestDialog = {"DLGTEST", kFrameStyle,   21,         11, 161,
                                    81,        "Test Dialog", kTestItems, 5};

// Shaped like the clue editor: a field and two buttons, none the default.
const DialogItemTemplate kNoDefaultItems[] = {
    {kEditClass, "", 244, 2, 2, 200, 12, WS_BORDER | WS_GROUP | WS_TABSTOP},
    {kButtonClass, "SAVE", 275, 41, 16, 30, 12, WS_TABSTOP},
    {kButtonClass, "CANCEL", 276, 97, 16, 30, 12, WS_TABSTOP},
};
// The last number is the length of the item array. It is written by hand in each template of this
// file and must change along with the array.
const DialogTemplate kNoDefaultDialog = {"NoDefault",
                                         WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                         115,
                                         12,
                                         208,
                                         38,
                                         "No Default",
                                         kNoDefaultItems,
                                         3};

// The first control claims Tab for itself through TestTabKeeperProc, with an ordinary button after
// it.
const DialogItemTemplate kTabKeeperItems[] = {
    {kTabKeeperClass, "", 301, 4, 4, 60, 12, WS_TABSTOP | WS_GROUP},
    {kButtonClass, "OK", IDOK, 4, 20, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kTabKeeperDialog = {"TabKeeper", kFrameStyle,     10, 10, 100, 40,
                                         "Keeper",    kTabKeeperItems, 2};

// Shaped like the print job's cancel box.
const DialogItemTemplate kCancelBoxItems[] = {
    {kButtonClass, "Cancel", IDCANCEL, 44, 22, 32, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kCancelBox = {"CancelBox",
                                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                   40,
                                   40,
                                   120,
                                   40,
                                   "",
                                   kCancelBoxItems,
                                   1};

// The same box and items as kCancelBox, but without WS_VISIBLE.
const DialogTemplate kHiddenBox = {
    "HiddenBox", WS_POPUP | WS_CAPTION | WS_SYSMENU, 40, 40, 120, 40, "", kCancelBoxItems, 1};

// Placed past the screen's right and bottom edges.
const DialogTemplate kFarAwayBox = {
    "FarAway", WS_POPUP | WS_VISIBLE | WS_CAPTION, 2000, 2000, 120, 40, "", kCancelBoxItems, 1};

// The second item names a class that ProgramMain does not register, so that control cannot be
// created.
const DialogItemTemplate kBadItems[] = {
    {kButtonClass, "OK", IDOK, 4, 4, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"NoSuchClass", "", 2, 4, 20, 40, 14, WS_TABSTOP},
};
const DialogTemplate kBadDialog = {"BadItem", kFrameStyle, 0, 0, 100, 40, "Bad", kBadItems, 2};

// The layer's own controls.
const DialogItemTemplate kRealItems[] = {
    {"static", "&Name:", -1, 4, 6, 30, 8, SS_LEFT},
    {"edit", "Across", kRealFieldId, 36, 4, 100, 12, WS_BORDER | WS_TABSTOP | WS_GROUP},
    {"button", "&Mirror", kRealCheckId, 4, 20, 60, 12, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"edit", "", kRealLinesId, 4, 36, 100, 24, WS_BORDER | WS_TABSTOP | ES_MULTILINE},
    {"button", "OK", IDOK, 4, 66, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"button", "Cancel", IDCANCEL, 50, 66, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kRealDialog = {"RealControls", kFrameStyle, 10, 10, 180, 90,
                                    "Real",         kRealItems,  6};

// On true the callers return 0 at once, so these messages reach neither their own switch nor
// DefWindowProc. The records are kept per window.
bool RecordInput(HWND hwnd, UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_KEYDOWN:
      // Shift held for Shift+Tab is no key the tests look for.
      if (wParam != VK_SHIFT) Seen().keys[hwnd].push_back(wParam);
      return true;
    case WM_CHAR:
      Seen().chars[hwnd] += static_cast<char>(wParam);
      return true;
    case WM_SETFONT:
      Seen().fonts[hwnd] = wParam;
      return true;
    default:
      return false;
  }
}

void Register(LPCSTR name, WNDPROCFN proc) {
  WNDCLASS existing{};
  // SetUp runs for every test in the same process, so a class that is already known is left as it
  // is instead of being registered twice.
  if (GetClassInfo(0, name, &existing)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  RegisterClass(&wc);
}

}  // namespace

LRESULT CALLBACK TestEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (RecordInput(hwnd, msg, wParam)) return 0;
  switch (msg) {
    case WM_GETDLGCODE:
      // DLGC_HASSETSEL tells the dialog manager that the control understands EM_SETSEL, and the
      // selections it asks for are recorded below.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_SETSEL:
      Seen().selections[hwnd].push_back(lParam);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK TestButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (RecordInput(hwnd, msg, wParam)) return 0;
  // Read afresh for each message, because BM_SETSTYLE changes it.
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_BUTTON |
             ((style & 0x0F) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
      // The low four bits hold the kind of button; the rest, such as WS_TABSTOP, must survive. A
      // push button sent BS_DEFPUSHBUTTON goes from 0 to 1 there and from then on answers
      // WM_GETDLGCODE as the default button.
      SetWindowLong(hwnd, GWL_STYLE, (style & ~0x0FL) | (wParam & 0x0F));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Answers as the program's subclassed controls do: Tab and characters wanted.
LRESULT CALLBACK TestTabKeeperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (RecordInput(hwnd, msg, wParam)) return 0;
  if (msg == WM_GETDLGCODE) return DLGC_WANTTAB | DLGC_WANTCHARS;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TestOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    ++Seen().ownerPaints;
    PAINTSTRUCT ps;
    // BeginPaint validates the window. Without it WM_PAINT would keep coming back and the program
    // would not become idle.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

BOOL CALLBACK TestDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  Record& seen = Seen();
  switch (msg) {
    case WM_INITDIALOG:
      seen.dialog = hDlg;
      seen.initParam = wParam;
      if (seen.initFocusId != 0) SetFocus(GetDlgItem(hDlg, seen.initFocusId));
      // Posted rather than sent, so the field is made once messages are being dispatched again,
      // not during WM_INITDIALOG.
      if (seen.makeFieldLater) PostMessage(hDlg, WM_COMMAND, kMakeFieldCommand, 0);
      // TRUE lets the dialog manager set the focus; FALSE keeps the focus chosen above.
      return seen.initAnswer;
    case WM_COMMAND: {
      seen.commands.push_back(wParam);
      // Both lists grow together, so the same index in each belongs to the same command.
      seen.commandParams.push_back(lParam);
      if (wParam == kMakeFieldCommand) {
        CreateWindow(kEditClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 40, 200,
                     20, hDlg, kRunTimeFieldId, 0, nullptr);
        return TRUE;
      }
      // Only commands listed in endOn close the dialog, with the mapped value as its result.
      // Others are recorded and answered with FALSE.
      auto end = seen.endOn.find(wParam);
      if (end == seen.endOn.end()) return FALSE;
      if (seen.destroyOnEnd) {
        DestroyWindow(hDlg);
      } else {
        EndDialog(hDlg, end->second);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

namespace {

class HostAtDpi : public win::host::HeadlessHost {
 public:
  HostAtDpi(int width, int height, int dpi) : HeadlessHost(width, height), dpi_(dpi) {}
  int dpi() const override { return dpi_; }

 private:
  int dpi_;
};

}  // namespace

void DialogTest::SetUp() {
  // Reset before the program thread exists, so that it starts with an empty record.
  Seen() = Record{};
  auto host = std::make_unique<HostAtDpi>(800, 600, dpi_);
  // The plain pointer is taken before the move, because the layer owns the host from the next line
  // on.
  host_ = host.get();
  win::start::StartLayer(std::move(host));
  program_ = std::thread([this] { ProgramMain(); });
  // owner_ is written by the program thread, so it may be looked at only after that thread has
  // gone idle.
  host_->waitIdle();
  ASSERT_NE(owner_, 0);
}

void DialogTest::TearDown() {
  // A modal dialog runs its own message loop inside DialogBox. It has to end first, so that the
  // loop in ProgramMain can take the quit and join can return.
  if (ModalRunning()) OnProgram([] { EndDialog(Seen().dialog, 0); });
  const bool running = !host_->finished();
  OnProgram([this, running] {
    if (IsWindow(owner_)) DestroyWindow(owner_);
    // A quit nobody takes would end the next test's loop at once.
    if (running) PostQuitMessage(0);
  });
  program_.join();
}

void DialogTest::ProgramMain() {
  Register(kEditClass, TestEditProc);
  Register(kButtonClass, TestButtonProc);
  Register(kTabKeeperClass, TestTabKeeperProc);
  Register(kOwnerClass, TestOwnerProc);
  for (const DialogTemplate* dialog :
       {&kTestDialog, &kNoDefaultDialog, &kTabKeeperDialog, &kCancelBox, &kHiddenBox, &kFarAwayBox,
        &kBadDialog, &kRealDialog}) {
    RegisterDialogResource(dialog);
  }
  // A pop-up with a caption away from the screen's corner (an overlapped
  // window would be maximized as the main window), so that the owner's
  // client area and the screen disagree about where (0, 0) is.
  owner_ = CreateWindow(kOwnerClass, "Owner", WS_POPUP | WS_CAPTION | WS_SYSMENU, 30, 20, 700, 540,
                        0, 0, 0, nullptr);
  ShowWindow(owner_, SW_SHOWNORMAL);
  UpdateWindow(owner_);
  SetFocus(owner_);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // Tells TearDown, through finished(), that the message loop is over and no quit should be
  // posted.
  host_->markFinished();
}

void DialogTest::Press(int vk, char ch, bool shift, bool alt) {
  using win::host::Event;
  using win::host::EventKind;
  const uint8_t modifiers =
      static_cast<uint8_t>((shift ? win::host::kShift : 0) | (alt ? win::host::kAlt : 0));
  // Each event carries the modifiers, even the presses and releases of Shift and Alt themselves.
  // Only the main key's press carries a character.
  auto inject = [&](EventKind kind, int key, char c) {
    Event event;
    event.kind = kind;
    event.vk = static_cast<uint16_t>(key);
    event.ch = static_cast<uint8_t>(c);
    event.modifiers = modifiers;
    host_->inject(event);
  };
  if (shift) inject(EventKind::KeyDown, VK_SHIFT, 0);
  if (alt) inject(EventKind::KeyDown, VK_MENU, 0);
  inject(EventKind::KeyDown, vk, ch);
  inject(EventKind::KeyUp, vk, 0);
  if (alt) inject(EventKind::KeyUp, VK_MENU, 0);
  if (shift) inject(EventKind::KeyUp, VK_SHIFT, 0);
  host_->waitIdle();
}

void DialogTest::Type(char ch) {
  // Virtual-key codes of letters are the capitals' codes: 'n' gives 'N', 78. Other characters are
  // passed on as their own code, which is right for digits and the space.
  const int vk = (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch;
  Press(vk, ch);
}

void DialogTest::OpenModal(const char* name) {
  // The lambda stays inside DialogBox for as long as the dialog is open, so modalRunning_ is true
  // exactly then, and the result is stored before the flag drops.
  OnProgram([this, name] {
    modalRunning_ = true;
    modalResult_ = DialogBox(0, name, owner_, MakeDlgProcInstance(TestDialogProc, 0));
    modalRunning_ = false;
  });
}

bool DialogTest::ModalRunning() {
  return Read<bool>([this] { return modalRunning_; });
}

int DialogTest::ModalResult() {
  return Read<int>([this] { return modalResult_; });
}

int DialogTest::FocusId() {
  // -1 means that no window has the focus.
  return Read<int>([] {
    HWND focus = GetFocus();
    return focus != 0 ? GetDlgCtrlID(focus) : -1;
  });
}

}  // namespace dialog_test
