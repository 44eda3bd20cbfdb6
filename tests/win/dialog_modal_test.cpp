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

TEST_F(DialogTest, ModelessDialogIsDrivenThroughIsDialogMessage) {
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
    HWND box = 0;
    OnProgram([&] {
      Seen().endOn = {{IDCANCEL, 0}};
      Seen().destroyOnEnd = true;
      Seen().commands.clear();
      box = CreateDialog(0, "CancelBox", Owner(), MakeDlgProcInstance(TestDialogProc, 0));
      ASSERT_NE(box, 0);
      EXPECT_TRUE(IsWindowVisible(box));
      EXPECT_TRUE(IsWindowEnabled(Owner())) << "a modeless dialog leaves its owner alone";
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);

      MSG forOwner{Owner(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
      EXPECT_FALSE(IsDialogMessage(box, &forOwner));
      EXPECT_TRUE(Seen().commands.empty());
    });
    SetModeless(box);
    Press(c.vk, c.ch);
    OnProgram([&] {
      EXPECT_EQ(Seen().commands, std::vector<WORD>{IDCANCEL});
      EXPECT_FALSE(IsWindow(box));
    });
  }
}

}  // namespace
}  // namespace dialog_test
