// Modal and modeless dialogs: the owner while a dialog runs, EndDialog, the
// close request, and a modeless box fed by the caller's own loop.
#include "tests/win/dialog_fixture.h"

namespace dialog_test {
namespace {

TEST_F(DialogTest, ModalDialogDisablesItsOwnerUntilEndDialog) {
  OpenModal("DLGTEST");
  ASSERT_TRUE(ModalRunning());
  const HWND hDlg = Dialog();
  OnProgram([&] {
    EXPECT_FALSE(IsWindowEnabled(Owner()));
    EXPECT_EQ(GetActiveWindow(), hDlg);
    EXPECT_TRUE(IsWindowVisible(hDlg));
  });

  // The owner keeps being painted while the dialog runs.
  const int paintsBefore = Read<int>([] { return Seen().ownerPaints; });
  OnProgram([this] { InvalidateRect(Owner(), nullptr, TRUE); });
  EXPECT_GT(Read<int>([] { return Seen().ownerPaints; }), paintsBefore);

  OnProgram([&] {
    EndDialog(hDlg, 42);
    EXPECT_TRUE(IsWindow(hDlg)) << "the dialog goes only after the current message";
  });
  EXPECT_FALSE(ModalRunning());
  EXPECT_EQ(ModalResult(), 42);
  OnProgram([&] {
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    EXPECT_EQ(GetActiveWindow(), Owner());
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == Owner() || IsChild(Owner(), focus));
  });
}

TEST_F(DialogTest, FocusComesBackAfterANestedDialogOrMessageBox) {
  OpenModal("DLGTEST");
  const HWND outer = Dialog();
  // Put there behind the dialog manager's back, as a mouse click would.
  OnProgram([&] { SetFocus(GetDlgItem(outer, IDCANCEL)); });
  ASSERT_EQ(FocusId(), IDCANCEL);

  int nestedResult = 0;
  OnProgram([&] {
    Seen().endOn = {{276, 6}};
    nestedResult = DialogBox(0, "NoDefault", outer, MakeDlgProcInstance(TestDialogProc, 0));
  });
  OnProgram([&] {
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(GetParent(GetFocus()), Seen().dialog);
  });
  Press(VK_TAB, '\t');
  Press(VK_TAB, '\t');
  Press(VK_RETURN, '\r');
  EXPECT_EQ(nestedResult, 6);
  OnProgram([&] {
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_EQ(GetActiveWindow(), outer);
  });
  EXPECT_EQ(FocusId(), IDCANCEL);

  int answer = 0;
  OnProgram([&] { answer = MessageBox(outer, "Print Failed/Cancelled", "Print", MB_OK); });
  Press(VK_RETURN, '\r');
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(FocusId(), IDCANCEL);
  EXPECT_TRUE(ModalRunning());
}

TEST_F(DialogTest, ClientAreaIsPaintedInTheWindowColour) {
  OpenModal("DLGTEST");
  POINT corner{};
  COLORREF window = 0;
  OnProgram([&] {
    window = GetSysColor(COLOR_WINDOW);
    RECT client{};
    GetClientRect(Seen().dialog, &client);
    // Below and right of every control.
    corner = POINT{static_cast<int16_t>(client.right - 3), static_cast<int16_t>(client.bottom - 3)};
    ClientToScreen(Seen().dialog, &corner);
  });
  const uint32_t expected = (static_cast<uint32_t>(GetRValue(window)) << 16) |
                            (static_cast<uint32_t>(GetGValue(window)) << 8) | GetBValue(window);
  EXPECT_EQ(host_->pixel(corner.x, corner.y), expected);
}

TEST_F(DialogTest, OwnerDisabledBeforehandStaysDisabled) {
  OnProgram([this] { EnableWindow(Owner(), FALSE); });
  OpenModal("DLGTEST");
  OnProgram([] { EndDialog(Seen().dialog, 3); });
  EXPECT_EQ(ModalResult(), 3);
  OnProgram([this] { EXPECT_FALSE(IsWindowEnabled(Owner())); });
}

TEST_F(DialogTest, CloseRequestBecomesCancelAndNeverDestroysByItself) {
  OpenModal("DLGTEST");
  const HWND hDlg = Dialog();
  OnProgram([&] {
    SendMessage(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Seen().commands, std::vector<WORD>{IDCANCEL});
    SendMessage(hDlg, WM_CLOSE, 0, 0);
    EXPECT_EQ(Seen().commands, (std::vector<WORD>{IDCANCEL, IDCANCEL}));
    EXPECT_TRUE(IsWindow(hDlg)) << "unhandled, the close request leaves the dialog up";

    // A dialog that grays Close in its system menu cannot be closed from it.
    EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    SendMessage(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Seen().commands.size(), 2u);
  });
  EXPECT_TRUE(ModalRunning());
}

TEST_F(DialogTest, QuitMessageEndsTheModalLoopAndReachesTheOuterLoop) {
  OpenModal("DLGTEST");
  OnProgram([] { PostQuitMessage(0); });
  // The outer loop got WM_QUIT too and the program thread has finished.
  EXPECT_TRUE(host_->finished());
  EXPECT_EQ(ModalResult(), 0);
}

TEST_F(DialogTest, HiddenModelessDialogTakesTheFocusOnlyWhenShown) {
  OnProgram([this] {
    HWND box = CreateDialog(0, "HiddenBox", Owner(), MakeDlgProcInstance(TestDialogProc, 0));
    ASSERT_NE(box, 0);
    EXPECT_FALSE(IsWindowVisible(box));
    EXPECT_EQ(GetActiveWindow(), Owner());
    EXPECT_EQ(GetFocus(), Owner());
    ShowWindow(box, SW_SHOWNORMAL);
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
    DestroyWindow(box);
  });
}

TEST_F(DialogTest, ModelessBoxIsDrivenThroughIsDialogMessageInAnAbortLoop) {
  struct Case {
    const char* what;
    int vk;
    char ch;
  };
  // The cancel box's single button is the default: Enter and Escape both
  // reach it, as its id is IDCANCEL.
  const Case cases[] = {{"Enter", VK_RETURN, '\r'}, {"Escape", VK_ESCAPE, 0x1B}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnProgram([&] {
      Seen().endOn = {{IDCANCEL, 0}};
      Seen().destroyOnEnd = true;
      Seen().commands.clear();
      HWND box = CreateDialog(0, "CancelBox", Owner(), MakeDlgProcInstance(TestDialogProc, 0));
      ASSERT_NE(box, 0);
      EXPECT_TRUE(IsWindowVisible(box));
      EXPECT_TRUE(IsWindowEnabled(Owner())) << "a modeless dialog leaves its owner alone";
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
      MSG forOwner{Owner(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
      EXPECT_FALSE(IsDialogMessage(box, &forOwner));
      EXPECT_TRUE(Seen().commands.empty());

      // As a print job runs: the owner disabled, and a loop that takes the
      // waiting messages and hands the box its own.
      EnableWindow(Owner(), FALSE);
      for (win::host::EventKind kind :
           {win::host::EventKind::KeyDown, win::host::EventKind::KeyUp}) {
        win::host::Event key;
        key.kind = kind;
        key.vk = static_cast<uint16_t>(c.vk);
        key.ch = kind == win::host::EventKind::KeyDown ? static_cast<uint8_t>(c.ch) : 0;
        host_->inject(key);
      }
      MSG msg;
      for (int round = 0; round < 100 && IsWindow(box); ++round) {
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
          if (!IsWindow(box) || !IsDialogMessage(box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
          }
        }
      }
      EXPECT_EQ(Seen().commands, std::vector<WORD>{IDCANCEL});
      EXPECT_FALSE(IsWindow(box));
      EnableWindow(Owner(), TRUE);
    });
  }
}

}  // namespace
}  // namespace dialog_test
