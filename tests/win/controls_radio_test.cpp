// Radio buttons and group boxes in a dialog: clicks, the check moving inside
// a group, arrows and Tab, mnemonics, and how they are drawn.
#include <string>
#include <utility>
#include <vector>

#include "tests/win/controls_fixture.h"
#include "win/look/painter.h"

namespace ui_test {
namespace {

// CheckRadioButton takes a first and a last id and clears everything between them, so the ids of a
// group must be neighbours: 1056 to 1057 covers Portrait and Landscape and leaves Other, 1060,
// alone.
enum : int {
  kOrientationBox = 1072,
  kPortrait = 1056,
  kLandscape = 1057,
  kAll = 1058,
  kPages = 1059,
  kRangeBox = 1073,
  kCollate = 1041,
  kOther = 1060,
};

// The group box comes first and covers its radio buttons, as in templates
// written by hand; the range box comes last inside its own group.
const DialogItemTemplate kItems[] = {
    {"button", "Orientation", kOrientationBox, 6, 4, 90, 40, BS_GROUPBOX | WS_GROUP},
    {"button", "&Portrait", kPortrait, 12, 16, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "&Landscape", kLandscape, 12, 28, 70, 10, BS_AUTORADIOBUTTON},
    {"button", "&All", kAll, 110, 16, 60, 10, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "Pa&ges", kPages, 110, 28, 60, 10, BS_RADIOBUTTON},
    {"button", "Range", kRangeBox, 104, 4, 80, 40, BS_GROUPBOX},
    {"button", "&Collate", kCollate, 6, 50, 60, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"button", "Other", kOther, 70, 50, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {"button", "OK", IDOK, 140, 50, 40, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
};
const DialogTemplate kDialog = {
    "RadioTest", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, 10, 10, 190, 70, "Radio",
    kItems,      static_cast<int>(sizeof kItems / sizeof kItems[0])};

// One list serves all the tests of the process, so SetUp clears it. The tests touch it only inside
// OnProgram or Read calls, the way the dialog procedure's own thread is reached.
std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

// TRUE for WM_INITDIALOG leaves the choice of the first focus to the dialog manager. Nothing here
// checks All or Pages, so those plain radio buttons stay as they are when clicked.
BOOL CALLBACK RadioDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    CheckRadioButton(hDlg, kPortrait, kLandscape, kPortrait);
    return TRUE;
  }
  if (msg != WM_COMMAND) return FALSE;
  // The value is kept as it came, and the tests compare it with bare ids such as 1057.
  Commands().push_back(wParam);
  if (wParam == IDOK || wParam == IDCANCEL) EndDialog(hDlg, static_cast<int>(wParam));
  return TRUE;
}

// Each test gets its own modal dialog. The helpers fetch windows, checks and focus through Read,
// so a test body holds only plain values and handles.
class RadioTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // DialogBoxIndirectParam returns only when the dialog ends, so this lambda is still running
    // inside it while the test goes on. The list is cleared first so that commands sent while the
    // dialog is being made are kept.
    OnProgram([this] {
      Commands().clear();
      DialogBoxIndirectParam(0, &kDialog, Main(), MakeDlgProcInstance(RadioDlgProc, 0), 0);
    });
    // "#32770" is the system's class for dialogs. Exactly one must exist, which makes front()
    // valid and would also show a dialog left open by an earlier test.
    std::vector<HWND> dialogs = WindowsOfClass("#32770");
    ASSERT_EQ(dialogs.size(), 1u);
    dialog_ = dialogs.front();
  }
  void TearDown() override {
    // The modal call begun in SetUp has to return before the base class takes the program down.
    // IsWindow covers a dialog that is already gone and a SetUp that failed with dialog_ still 0.
    OnProgram([this] {
      if (IsWindow(dialog_)) EndDialog(dialog_, 0);
    });
    UiTest::TearDown();
  }
  HWND Item(int id) {
    return Read<HWND>([this, id] { return GetDlgItem(dialog_, id); });
  }
  UINT Checked(int id) {
    return Read<UINT>([this, id] { return IsDlgButtonChecked(dialog_, id); });
  }
  // The ids of the checked buttons among these.
  std::vector<int> CheckedOf(std::initializer_list<int> ids) {
    // The result keeps the order of the ids passed in, so an expected list must name them in that
    // same order.
    std::vector<int> checked;
    for (int id : ids) {
      if (Checked(id) == BST_CHECKED) checked.push_back(id);
    }
    return checked;
  }
  int FocusId() {
    // 0 means that no window has the focus; no item of the template uses that id.
    return Read<int>([] { return GetFocus() != 0 ? GetDlgCtrlID(GetFocus()) : 0; });
  }
  void Focus(int id) {
    OnProgram([this, id] { SetFocus(GetDlgItem(dialog_, id)); });
  }
  std::vector<WPARAM> TakeCommands() {
    // Copying and clearing happen in one Read call, so a command lands either in this result or in
    // the next one, never in both.
    return Read<std::vector<WPARAM>>([] {
      std::vector<WPARAM> taken = Commands();
      Commands().clear();
      return taken;
    });
  }

  HWND dialog_ = 0;
};

TEST_F(RadioTest, ClickingAnAutoRadioButtonChecksItAndUnchecksTheRestOfItsGroup) {
  // The orientation box covers both buttons: the click goes through it.
  ClickWindow(Item(kLandscape));
  EXPECT_EQ(CheckedOf({kPortrait, kLandscape}), std::vector<int>{kLandscape});
  EXPECT_EQ(FocusId(), kLandscape);
  // Taking the commands also empties the list, so the second click below is judged by its own
  // command alone.
  EXPECT_EQ(TakeCommands(), std::vector<WPARAM>{kLandscape});
  ClickWindow(Item(kLandscape));
  EXPECT_EQ(CheckedOf({kPortrait, kLandscape}), std::vector<int>{kLandscape}) << "stays checked";
  EXPECT_EQ(TakeCommands(), std::vector<WPARAM>{kLandscape}) << "and still tells the dialog";

  // An auto radio button of another group is not touched.
  ClickWindow(Item(kOther));
  // Collate and Other each start a group with WS_GROUP, so Portrait and Other can be checked at
  // the same time.
  ClickWindow(Item(kPortrait));
  EXPECT_EQ(CheckedOf({kPortrait, kLandscape, kOther}), (std::vector<int>{kPortrait, kOther}));

  // A plain radio button only tells the dialog, which decides.
  TakeCommands();
  // Pages is a BS_RADIOBUTTON without the AUTO behaviour: the control does not check itself, and
  // RadioDlgProc does not do it either.
  ClickWindow(Item(kPages));
  EXPECT_EQ(Checked(kPages), BST_UNCHECKED);
  EXPECT_EQ(TakeCommands(), std::vector<WPARAM>{kPages});
}

TEST_F(RadioTest, ArrowsMoveTheFocusAndTheCheckInsideAGroupAndPassOverItsGroupBox) {
  Focus(kPortrait);
  Press(VK_DOWN);
  EXPECT_EQ(FocusId(), kLandscape);
  EXPECT_EQ(CheckedOf({kPortrait, kLandscape}), std::vector<int>{kLandscape});
  // All carries WS_GROUP and so ends the group before it. Down from Landscape therefore wraps to
  // Portrait.
  Press(VK_DOWN);
  EXPECT_EQ(FocusId(), kPortrait) << "round the group";
  EXPECT_EQ(CheckedOf({kPortrait, kLandscape}), std::vector<int>{kPortrait});
  Press(VK_UP);
  EXPECT_EQ(FocusId(), kLandscape);
  Press(VK_RIGHT);
  EXPECT_EQ(FocusId(), kPortrait);

  // Plain radio buttons: the focus moves and the dialog hears a click; the
  // group box at the end of the group never takes the focus.
  Focus(kAll);
  TakeCommands();
  Press(VK_DOWN);
  EXPECT_EQ(FocusId(), kPages);
  // Range has no WS_GROUP and comes after Pages, so it belongs to this group. Down from Pages has
  // to pass over it to get back to All.
  Press(VK_DOWN);
  EXPECT_EQ(FocusId(), kAll);
  EXPECT_EQ(TakeCommands(), (std::vector<WPARAM>{kPages, kAll}));
}

TEST_F(RadioTest, TabEntersAGroupOfRadioButtonsAtItsCheckedButton) {
  // Landscape has no WS_TABSTOP in the template, while Portrait has. Reaching Landscape by Tab
  // thus shows that the check decides, not the style.
  ClickWindow(Item(kLandscape));
  Focus(kAll);
  Press(VK_TAB, true);
  EXPECT_EQ(FocusId(), kLandscape) << "Shift+Tab back into the group";
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), kAll);
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), kCollate);
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), IDOK) << "Other is no tab stop";
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), kLandscape) << "round to the checked one, not the group's tab stop";
  // The step back must not stop at Portrait, which is before Landscape in the same group and is a
  // tab stop; it wraps round to OK.
  Press(VK_TAB, true);
  EXPECT_EQ(FocusId(), IDOK) << "Shift+Tab from inside the group leaves it";
  // With nothing checked, the group's tab stop.
  OnProgram([this] { CheckRadioButton(dialog_, kPortrait, kLandscape, 0); });
  // The range call above was given 0 as the button to check, which matches no id in the range, so
  // both buttons are now clear.
  Focus(IDOK);
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), kPortrait);
}

TEST_F(RadioTest, MnemonicsChooseRadioButtonsAndAGroupBoxNeverTakesTheFocus) {
  // The third argument holds Alt, so this is Alt+L, the letter marked in "&Landscape".
  Press('L', false, true);
  EXPECT_EQ(FocusId(), kLandscape);
  EXPECT_EQ(CheckedOf({kPortrait, kLandscape}), std::vector<int>{kLandscape});

  Focus(kCollate);
  RECT box = Read<RECT>([this] { return ScreenRect(Item(kOrientationBox)); });
  // In dialog units the box starts at x 6 and ends at y 44, while its buttons start at x 12 and
  // end at y 38, so a point this near the corner hits the box alone.
  Click(box.left + 2, box.bottom - 3);  // on the frame, beside no button
  EXPECT_EQ(FocusId(), kCollate);
  EXPECT_EQ(
      Read<LRESULT>([this] { return SendMessage(Item(kOrientationBox), WM_GETDLGCODE, 0, 0); }),
      DLGC_STATIC);
  EXPECT_EQ(Read<LRESULT>([this] { return SendMessage(Item(kPortrait), WM_GETDLGCODE, 0, 0); }),
            DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(RadioTest, TheCheckedButtonShowsADotAndTheGroupBoxItsCaptionOnTheFrame) {
  const uint32_t black = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_WINDOWFRAME); }));
  const uint32_t white = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_WINDOW); }));
  // Measured with the button's own font, because the sizes below all follow from the text height.
  // The old font goes back into the DC before it is released.
  const int textHeight = Read<int>([this] {
    HWND button = GetDlgItem(dialog_, kPortrait);
    HDC dc = GetDC(button);
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(button, WM_GETFONT, 0, 0)));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    return static_cast<int>(tm.tmHeight);
  });
  const int side = win::paint::RadioButtonSide(textHeight);
  // The circle sits at the button's left edge and is centred vertically. For a button from y 100
  // to 120 and a side of 12, top is 104 and the centre is at y 110, 6 pixels in from the left.
  auto centre = [&](int id) {
    RECT r = Read<RECT>([this, id] { return ScreenRect(Item(id)); });
    const int top = r.top + (r.bottom - r.top - side) / 2;
    return std::pair<int, int>{r.left + side / 2, top + side / 2};
  };
  const auto [px, py] = centre(kPortrait);
  const auto [lx, ly] = centre(kLandscape);
  EXPECT_EQ(Pixel(px, py), black) << "checked";
  EXPECT_EQ(Pixel(lx, ly), white) << "unchecked";
  // Going up by half a side from the centre gives the circle's top row, 104 in the example above.
  EXPECT_EQ(Pixel(lx, ly - side / 2), black) << "the ring";
  ClickWindow(Item(kLandscape));
  EXPECT_EQ(Pixel(px, py), white);
  EXPECT_EQ(Pixel(lx, ly), black);

  // The frame's top line is broken by the caption, whose text is black.
  RECT box = Read<RECT>([this] { return ScreenRect(Item(kOrientationBox)); });
  // The frame's top line runs through the middle of the caption's height, not along the box's top
  // edge: with a text height of 16 it is 8 rows down.
  const int lineY = box.top + textHeight / 2;
  EXPECT_EQ(Pixel(box.left + 1, lineY), black);
  EXPECT_EQ(Pixel(box.right - 2, lineY), black);
  // The row works out to box.top + 1, and the column is one text height in from the left.
  EXPECT_EQ(Pixel(box.left + textHeight, lineY - textHeight / 2 + 1), white)
      << "the caption's background covers the line above the text";
  bool inked = false;
  for (int y = box.top; y < box.top + textHeight; ++y) {
    for (int x = box.left + textHeight; x < box.left + 6 * textHeight; ++x) {
      // The line's own row is left out, since a frame drawn straight through the caption would
      // otherwise count as ink.
      if (y != lineY && Pixel(x, y) == black) inked = true;
    }
  }
  EXPECT_TRUE(inked) << "the caption is drawn";
  EXPECT_EQ(Pixel(box.left + 1, box.bottom - 1), black) << "the bottom line";

  // A shorter caption leaves nothing of the longer one: the line runs
  // whole again and no ink is left above or below it.
  auto onlyTheLine = [&] {
    for (int y = box.top; y < box.top + textHeight; ++y) {
      for (int x = box.left + 4 * textHeight; x < box.left + 5 * textHeight; ++x) {
        // Within these columns black must appear on the line's row and nowhere else: a gap in the
        // line fails just as a stray black pixel does.
        if ((Pixel(x, y) == black) != (y == lineY)) return false;
      }
    }
    return true;
  };
  // This must be false first; otherwise the same check passing after the change would prove
  // nothing.
  EXPECT_FALSE(onlyTheLine()) << "\"Orientation\" is written there";
  OnProgram([this] { SetWindowText(GetDlgItem(dialog_, kOrientationBox), "Or"); });
  EXPECT_TRUE(onlyTheLine());
}

TEST_F(RadioTest, GetDlgItemIntReadsADecimalNumberAndSaysWhenThereIsNone) {
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    int value;
  };
  // The limits are those of 16 bits: 65535 is the largest unsigned value and 65536 fails, while
  // 40000 fails as signed because it is above 32767.
  const Case cases[] = {
      {"7", FALSE, TRUE, 7},      {" 999 ", FALSE, TRUE, 999}, {"65535", FALSE, TRUE, 65535},
      {"65536", FALSE, FALSE, 0}, {"", FALSE, FALSE, 0},       {"abc", FALSE, FALSE, 0},
      {"12a", FALSE, FALSE, 0},   {"-3", FALSE, FALSE, 0},     {"-3", TRUE, TRUE, -3},
      {"40000", TRUE, FALSE, 0},  {"1 2", FALSE, FALSE, 0},
  };
  HWND edit = Read<HWND>([this] {
    return CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 80, 20, dialog_,
                        static_cast<HMENU>(900), 0, nullptr);
  });
  ASSERT_NE(edit, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected flag, so a call that never writes it fails the test.
    BOOL translated = !c.translated;
    const int value = Read<int>([&] {
      SetDlgItemText(dialog_, 900, c.text);
      const UINT got = GetDlgItemInt(dialog_, 900, &translated, c.isSigned);
      // A signed result is read from its low 16 bits: 0xFFFD becomes -3.
      return c.isSigned ? static_cast<int>(static_cast<int16_t>(got)) : static_cast<int>(got);
    });
    EXPECT_EQ(translated, c.translated);
    EXPECT_EQ(value, c.value);
  }
  OnProgram([this] { SetDlgItemInt(dialog_, 900, static_cast<UINT>(-12), TRUE); });
  EXPECT_EQ(TextOf(edit), "-12");
}

}  // namespace
}  // namespace ui_test
