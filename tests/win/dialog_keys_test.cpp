// The dialog keyboard interface, driven by key presses through the host.
#include "tests/win/dialog_fixture.h"

namespace dialog_test {
namespace {

TEST_F(DialogTest, TabAndShiftTabCycleThroughEnabledTabStops) {
  OpenModal("DLGTEST");
  ASSERT_EQ(FocusId(), kEditId);
  // The disabled button between OK and Cancel is passed over.
  for (int expected : {int{IDOK}, int{IDCANCEL}, int{kSecondEditId}, int{kEditId}}) {
    Press(VK_TAB, '\t');
    EXPECT_EQ(FocusId(), expected);
  }
  for (int expected : {int{kSecondEditId}, int{IDCANCEL}, int{IDOK}, int{kEditId}}) {
    Press(VK_TAB, '\t', /*shift=*/true);
    EXPECT_EQ(FocusId(), expected);
  }
  OnProgram([] {
    HWND hDlg = Seen().dialog;
    // Tab took the focus into the second field: its text is all selected.
    const std::vector<LPARAM>& selected = Seen().selections[GetDlgItem(hDlg, kSecondEditId)];
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(LOWORD(selected[0]), 0);
    EXPECT_GT(HIWORD(selected[0]), 0);
    // The dialog used the Tab keys; no control saw them.
    for (const auto& [hwnd, keys] : Seen().keys) {
      for (WPARAM key : keys) EXPECT_NE(key, VK_TAB);
    }
    for (const auto& [hwnd, chars] : Seen().chars) EXPECT_EQ(chars.find('\t'), std::string::npos);
  });
}

TEST_F(DialogTest, ArrowsMoveWithinAGroupUnlessTheControlWantsThem) {
  OpenModal("DLGTEST");
  Press(VK_TAB, '\t');
  ASSERT_EQ(FocusId(), IDOK);
  // OK, the disabled button and Cancel form one group.
  const struct {
    int vk;
    int expected;
  } steps[] = {{VK_RIGHT, IDCANCEL},
               {VK_RIGHT, IDOK},
               {VK_LEFT, IDCANCEL},
               {VK_DOWN, IDOK},
               {VK_UP, IDCANCEL}};
  for (const auto& step : steps) {
    Press(step.vk);
    EXPECT_EQ(FocusId(), step.expected);
  }
  Press(VK_TAB, '\t');
  ASSERT_EQ(FocusId(), kSecondEditId);
  Press(VK_DOWN);
  EXPECT_EQ(FocusId(), kSecondEditId);
  const std::vector<WPARAM> keys = Read<std::vector<WPARAM>>(
      [] { return Seen().keys[GetDlgItem(Seen().dialog, kSecondEditId)]; });
  EXPECT_EQ(keys, std::vector<WPARAM>{VK_DOWN});
}

TEST_F(DialogTest, EnterPressesTheDefaultOrFocusedButtonAndEscapeCancels) {
  struct Case {
    const char* what;
    int tabs;  // Tab presses before the key
    int vk;
    char ch;
    WORD command;
    int result;
  };
  const Case cases[] = {
      {"Enter in the field", 0, VK_RETURN, '\r', IDOK, 11},
      {"Escape in the field", 0, VK_ESCAPE, 0x1B, IDCANCEL, 22},
      {"Enter on the focused Cancel", 2, VK_RETURN, '\r', IDCANCEL, 22},
      {"Escape on OK", 1, VK_ESCAPE, 0x1B, IDCANCEL, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnProgram([] {
      Seen().endOn = {{IDOK, 11}, {IDCANCEL, 22}};
      Seen().commands.clear();
      Seen().commandParams.clear();
    });
    OpenModal("DLGTEST");
    for (int i = 0; i < c.tabs; ++i) Press(VK_TAB, '\t');
    const HWND button = Read<HWND>([&] { return GetDlgItem(Seen().dialog, c.command); });
    Press(c.vk, c.ch);
    EXPECT_FALSE(ModalRunning());
    EXPECT_EQ(ModalResult(), c.result);
    OnProgram([&] {
      ASSERT_EQ(Seen().commands, std::vector<WORD>{c.command});
      EXPECT_EQ(LOWORD(Seen().commandParams[0]), button);
      EXPECT_EQ(HIWORD(Seen().commandParams[0]), BN_CLICKED);
    });
  }
}

TEST_F(DialogTest, WithoutDefaultButtonEnterAndEscapeDoNothing) {
  // Like the clue editor: the procedure ends only on its own two buttons and
  // handles no IDCANCEL.
  OnProgram([] { Seen().endOn = {{275, 5}, {276, 6}}; });
  OpenModal("NoDefault");
  ASSERT_EQ(FocusId(), 244);
  Press(VK_RETURN, '\r');
  Press(VK_ESCAPE, 0x1B);
  Type('a');
  EXPECT_TRUE(ModalRunning());
  EXPECT_EQ(FocusId(), 244);
  OnProgram([] {
    HWND field = GetDlgItem(Seen().dialog, 244);
    EXPECT_EQ(SendMessage(Seen().dialog, DM_GETDEFID, 0, 0), 0);
    EXPECT_EQ(Seen().commands, std::vector<WORD>{IDCANCEL}) << "Escape asks, nobody answers";
    EXPECT_EQ(Seen().chars[field], "a") << "neither Enter nor Escape reached the field";
  });
  // A push button with the focus takes Enter for itself.
  Press(VK_TAB, '\t');
  ASSERT_EQ(FocusId(), 275);
  Press(VK_RETURN, '\r');
  EXPECT_FALSE(ModalRunning());
  EXPECT_EQ(ModalResult(), 5);
}

TEST_F(DialogTest, ControlsMadeAtRunTimeJoinTheTabOrder) {
  OnProgram([] { Seen().makeFieldLater = true; });
  OpenModal("NoDefault");
  // The posted command has run inside the dialog's own loop.
  ASSERT_NE(Read<HWND>([] { return GetDlgItem(Seen().dialog, kRunTimeFieldId); }), 0);
  ASSERT_EQ(FocusId(), 244);
  Press(VK_TAB, '\t', /*shift=*/true);
  EXPECT_EQ(FocusId(), kRunTimeFieldId) << "made last, it is last in the tab order";
  Press(VK_TAB, '\t');
  EXPECT_EQ(FocusId(), 244);
}

TEST_F(DialogTest, ControlAskingForTabKeepsIt) {
  OnProgram([] { Seen().endOn = {{IDOK, 1}}; });
  OpenModal("TabKeeper");
  ASSERT_EQ(FocusId(), 301);
  Press(VK_TAB, '\t');
  Press(VK_TAB, '\t', /*shift=*/true);
  EXPECT_EQ(FocusId(), 301);
  OnProgram([] {
    HWND keeper = GetDlgItem(Seen().dialog, 301);
    EXPECT_EQ(Seen().keys[keeper], (std::vector<WPARAM>{VK_TAB, VK_TAB}));
    EXPECT_EQ(Seen().chars[keeper], "\t\t");
  });
  // It does not ask for Enter, so Enter still reaches the default button.
  Press(VK_RETURN, '\r');
  EXPECT_FALSE(ModalRunning());
  EXPECT_EQ(ModalResult(), 1);
}

TEST_F(DialogTest, MnemonicsPressButtons) {
  OpenModal("DLGTEST");
  // In the field a plain letter is typing; with Alt it is a mnemonic.
  Type('c');
  Press('C', 'c', /*shift=*/false, /*alt=*/true);
  // The disabled button's mnemonic does nothing.
  Press('D', 'd', /*shift=*/false, /*alt=*/true);
  // On a button, which takes no characters, the plain letter is enough.
  Press(VK_TAB, '\t');
  ASSERT_EQ(FocusId(), IDOK);
  Type('c');
  EXPECT_TRUE(ModalRunning());
  OnProgram([] {
    EXPECT_EQ(Seen().chars[GetDlgItem(Seen().dialog, kEditId)], "c");
    EXPECT_EQ(Seen().commands, (std::vector<WORD>{IDCANCEL, IDCANCEL}));
  });
  EXPECT_EQ(FocusId(), IDOK) << "pressing a push button leaves the focus alone";
}

TEST_F(DialogTest, SetDefIdMovesTheDefaultButton) {
  OnProgram([] { Seen().endOn = {{IDOK, 11}, {IDCANCEL, 22}, {kDisabledId, 33}}; });
  OpenModal("DLGTEST");
  OnProgram([] {
    HWND hDlg = Seen().dialog;
    EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessage(hDlg, DM_SETDEFID, kDisabledId, 0);
  });
  // A disabled default button is not pressed.
  Press(VK_RETURN, '\r');
  EXPECT_TRUE(ModalRunning());
  OnProgram([] {
    HWND hDlg = Seen().dialog;
    EXPECT_TRUE(Seen().commands.empty());
    EXPECT_TRUE(SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0));
    EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDOK), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDCANCEL), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  });
  Press(VK_RETURN, '\r');
  EXPECT_FALSE(ModalRunning());
  EXPECT_EQ(ModalResult(), 22);
}

}  // namespace
}  // namespace dialog_test
