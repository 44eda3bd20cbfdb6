// The keyboard interface over the layer's own static, edit and button
// controls, as the program's dialogs use them.
#include "tests/win/dialog_fixture.h"

namespace dialog_test {
namespace {

LONG SelectionOf(int id) {
  return static_cast<LONG>(SendDlgItemMessage(Seen().dialog, id, EM_GETSEL, 0, 0));
}

TEST_F(DialogTest, RealControlsFollowTheKeyboardInterface) {
  OnProgram([] { Seen().endOn = {{IDOK, 7}}; });
  OpenModal("RealControls");
  ASSERT_TRUE(ModalRunning());
  ASSERT_EQ(FocusId(), kRealFieldId);
  EXPECT_EQ(Read<LONG>([] { return SelectionOf(kRealFieldId); }), MAKELONG(0, 6));

  // A label's mnemonic leads to the field after it, all of it selected.
  Press(VK_TAB, '\t');
  ASSERT_EQ(FocusId(), kRealCheckId);
  OnProgram([] { SendDlgItemMessage(Seen().dialog, kRealFieldId, EM_SETSEL, 0, MAKELONG(2, 2)); });
  Press('N', 'n', /*shift=*/false, /*alt=*/true);
  EXPECT_EQ(FocusId(), kRealFieldId);
  EXPECT_EQ(Read<LONG>([] { return SelectionOf(kRealFieldId); }), MAKELONG(0, 6));

  // A check box's mnemonic focuses and ticks it.
  Press('M', 'm', /*shift=*/false, /*alt=*/true);
  EXPECT_EQ(FocusId(), kRealCheckId);
  EXPECT_EQ(Read<LRESULT>(
                [] { return SendDlgItemMessage(Seen().dialog, kRealCheckId, BM_GETCHECK, 0, 0); }),
            BST_CHECKED);

  // The multi-line field keeps Enter and Escape.
  Press(VK_TAB, '\t');
  ASSERT_EQ(FocusId(), kRealLinesId);
  Press(VK_RETURN, '\r');
  Press(VK_ESCAPE, 0x1B);
  EXPECT_TRUE(ModalRunning());
  EXPECT_GT(Read<int>([] { return GetWindowTextLength(GetDlgItem(Seen().dialog, kRealLinesId)); }),
            0);

  Press(VK_TAB, '\t');
  EXPECT_EQ(FocusId(), IDOK);
  Press(VK_TAB, '\t');
  EXPECT_EQ(FocusId(), IDCANCEL);
  Press(VK_TAB, '\t');
  EXPECT_EQ(FocusId(), kRealFieldId) << "the label is no tab stop";
  Press(VK_RETURN, '\r');
  EXPECT_FALSE(ModalRunning());
  EXPECT_EQ(ModalResult(), 7);
  OnProgram([] {
    // The fields' own notifications aside, two clicks reached the dialog.
    std::vector<WORD> clicks;
    for (size_t i = 0; i < Seen().commands.size(); ++i) {
      if (HIWORD(Seen().commandParams[i]) == BN_CLICKED) clicks.push_back(Seen().commands[i]);
    }
    EXPECT_EQ(clicks, (std::vector<WORD>{kRealCheckId, IDOK}));
  });
}

TEST_F(DialogTest, ClickOnARealButtonReachesTheDialogProcedure) {
  OnProgram([] { Seen().endOn = {{IDCANCEL, 9}}; });
  OpenModal("RealControls");
  RECT button{};
  OnProgram([&] { GetWindowRect(GetDlgItem(Seen().dialog, IDCANCEL), &button); });
  win::host::Event click;
  click.kind = win::host::EventKind::ButtonDown;
  click.x = (button.left + button.right) / 2;
  click.y = (button.top + button.bottom) / 2;
  host_->send(click);
  click.kind = win::host::EventKind::ButtonUp;
  host_->send(click);
  EXPECT_FALSE(ModalRunning());
  EXPECT_EQ(ModalResult(), 9);
}

}  // namespace
}  // namespace dialog_test
