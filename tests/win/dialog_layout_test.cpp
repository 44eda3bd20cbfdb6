// Dialogs made from templates: where they and their controls land, the first
// focus, failures, and the caption bar that moves them.
#include <cstring>

#include "tests/win/dialog_fixture.h"
#include "win/wm/frame/nonclient.h"

namespace dialog_test {
namespace {

// Units to pixels rounded to the nearest, as Windows (MulDiv) converts them.
int Px(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

struct ItemPlace {
  int id;
  int x, y, cx, cy;  // dialog units, as in the template
};

class DialogAtDpi : public DialogTest, public ::testing::WithParamInterface<int> {
 protected:
  // Sets the resolution before the base SetUp runs, so that the value is already in place there.
  void SetUp() override {
    dpi_ = GetParam();
    DialogTest::SetUp();
  }
};

// Creates the dialog modelessly, gathers the measurements on the program thread and compares most
// of them afterwards on the test thread. Expected pixels come from the system font's metrics read
// here, so one set of unit values serves both resolutions. A base width of 7 turns 5 units into
// (35 + 2) / 4 = 9 pixels.
TEST_P(DialogAtDpi, PlacesDialogAndControlsInDialogUnitsOfTheSystemFont) {
  const ItemPlace items[] = {
      {kEditId, 5, 3, 99, 13},
      {IDOK, 4, 20, 40, 14},
      {IDCANCEL, 96, 20, 40, 14},
      {kSecondEditId, 4, 40, 100, 12},
  };
  TEXTMETRIC tm{};
  RECT window{}, client{}, mapped{5, 3, 103, 15};
  POINT clientOrigin{}, ownerOrigin{};
  LONG baseUnits = 0;
  RECT placed[4]{};
  bool allGotSystemFont = true;
  OnProgram([&] {
    HWND hDlg = CreateDialog(0, "DLGTEST", Owner(), MakeDlgProcInstance(TestDialogProc, 0));
    ASSERT_NE(hDlg, 0);
    // The dialog's own default DC holds the system font.
    HDC hdc = GetDC(hDlg);
    GetTextMetrics(hdc, &tm);
    ReleaseDC(hDlg, hdc);
    GetWindowRect(hDlg, &window);
    GetClientRect(hDlg, &client);
    ClientToScreen(hDlg, &clientOrigin);
    ClientToScreen(Owner(), &ownerOrigin);
    baseUnits = GetDialogBaseUnits();
    MapDialogRect(hDlg, &mapped);
    for (int i = 0; i < 4; ++i) {
      HWND hCtl = GetDlgItem(hDlg, items[i].id);
      GetWindowRect(hCtl, &placed[i]);
      // GetWindowRect answers in screen coordinates; taking off the client origin gives the
      // position inside the dialog, which is what the template states.
      OffsetRect(&placed[i], -clientOrigin.x, -clientOrigin.y);
    }
    for (const auto& [hwnd, font] : Seen().fonts) {
      if (font != GetStockObject(SYSTEM_FONT)) allGotSystemFont = false;
    }
    // The map is keyed by window, so this counts controls and not messages: the four in items and
    // the disabled button.
    EXPECT_EQ(Seen().fonts.size(), 5u) << "every control gets WM_SETFONT";
    DestroyWindow(hDlg);
  });
  const int bx = tm.tmAveCharWidth;
  const int by = tm.tmHeight;
  // A failed ASSERT_NE above leaves only the lambda. tm then still holds zeros, and the test stops
  // here instead of comparing empty rectangles.
  ASSERT_GT(bx, 0);
  ASSERT_GT(by, 0);
  // With the owner's client area at the screen's corner, a position wrongly taken from the screen
  // would give the same numbers.
  ASSERT_GT(ownerOrigin.x, 0);
  ASSERT_GT(ownerOrigin.y, 0);
  EXPECT_EQ(baseUnits, MAKELONG(bx, by));
  EXPECT_TRUE(allGotSystemFont);

  // The template's size is the client area; the position is the window's,
  // taken from the owner's client area.
  EXPECT_EQ(client.right - client.left, Px(161, bx, 4));
  EXPECT_EQ(client.bottom - client.top, Px(81, by, 8));
  EXPECT_EQ(window.left, ownerOrigin.x + Px(21, bx, 4));
  EXPECT_EQ(window.top, ownerOrigin.y + Px(11, by, 8));
  EXPECT_GE(clientOrigin.y - window.top, GetSystemMetrics(SM_CYCAPTION)) << "a caption bar";

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(items[i].id);
    EXPECT_EQ(placed[i].left, Px(items[i].x, bx, 4));
    EXPECT_EQ(placed[i].top, Px(items[i].y, by, 8));
    EXPECT_EQ(placed[i].right - placed[i].left, Px(items[i].cx, bx, 4));
    EXPECT_EQ(placed[i].bottom - placed[i].top, Px(items[i].cy, by, 8));
  }
  // Each edge is converted on its own, not the width. With a base width of 7, 5 becomes 9 and 103
  // becomes 180, which is 171 apart, while 98 units converted as a width would give 172.
  EXPECT_EQ(mapped.left, Px(5, bx, 4));
  EXPECT_EQ(mapped.top, Px(3, by, 8));
  EXPECT_EQ(mapped.right, Px(103, bx, 4));
  EXPECT_EQ(mapped.bottom, Px(15, by, 8));
}

// Larger screens give a system font whose width and height do not divide
// evenly into dialog units, so the rounding shows.
INSTANTIATE_TEST_SUITE_P(ScreenResolutions, DialogAtDpi, ::testing::Values(96, 120));

TEST_F(DialogTest, CaptionBarDragsTheDialog) {
  OpenModal("DLGTEST");
  HWND hDlg = Dialog();
  RECT before{};
  POINT grab{};
  int hit = 0;
  OnProgram([&] {
    GetWindowRect(hDlg, &before);
    POINT clientOrigin{};
    ClientToScreen(hDlg, &clientOrigin);
    grab.x = static_cast<int16_t>((before.left + before.right) / 2);
    // Half a caption height above the client area lies inside the bar: a client top of 60 and a
    // caption of 20 give 50.
    grab.y = static_cast<int16_t>(clientOrigin.y - GetSystemMetrics(SM_CYCAPTION) / 2);
    hit = SendMessage(hDlg, WM_NCHITTEST, 0, MAKELPARAM(grab.x, grab.y));
  });
  EXPECT_EQ(hit, HTCAPTION);

  using win::host::Event;
  using win::host::EventKind;
  Event event;
  event.kind = EventKind::ButtonDown;
  event.x = grab.x;
  event.y = grab.y;
  host_->send(event);
  event.kind = EventKind::Motion;
  event.x = grab.x + 30;
  event.y = grab.y + 20;
  host_->send(event);
  // The same event object is reused, so the button is released where the motion ended and not at
  // the grab point.
  event.kind = EventKind::ButtonUp;
  host_->send(event);

  RECT after{};
  OnProgram([&] { GetWindowRect(hDlg, &after); });
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_EQ(after.top, before.top + 20);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_TRUE(ModalRunning());
}

TEST_F(DialogTest, DialogIsKeptOnTheScreen) {
  OnProgram([this] {
    HWND hDlg = CreateDialog(0, "FarAway", Owner(), MakeDlgProcInstance(TestDialogProc, 0));
    ASSERT_NE(hDlg, 0);
    RECT window{};
    RECT client{};
    GetWindowRect(hDlg, &window);
    GetClientRect(hDlg, &client);
    // The edges meet the screen size exactly, so the window is pulled back just as far as needed.
    EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(window.bottom, GetSystemMetrics(SM_CYSCREEN));
    const LONG base = GetDialogBaseUnits();
    // 120 divides evenly by 4, so no rounding is needed here: a base width of 7 gives 210.
    EXPECT_EQ(client.right, 120 * LOWORD(base) / 4) << "the size is kept";
    DestroyWindow(hDlg);
  });
}

TEST_F(DialogTest, InitDialogAnswerDecidesTheFirstFocus) {
  struct Case {
    BOOL answer;
    int procFocus;  // the control the procedure focuses itself, 0 for none
    int expected;
  };
  const Case cases[] = {
      {TRUE, 0, kEditId},         // the first tab stop
      {TRUE, IDCANCEL, kEditId},  // nonzero: the first tab stop wins
      {FALSE, IDCANCEL, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    OnProgram([&] {
      Seen().initAnswer = c.answer;
      Seen().initFocusId = c.procFocus;
      // Emptied for each round, so that the last entry read below comes from this round's dialog.
      Seen().selections.clear();
    });
    OpenModal("DLGTEST");
    EXPECT_EQ(FocusId(), c.expected);
    // WM_INITDIALOG names the first tab stop in all three cases, whatever the procedure answers or
    // focuses.
    const bool paramIsFirstTabStop =
        Read<bool>([] { return Seen().initParam == GetDlgItem(Seen().dialog, kEditId); });
    EXPECT_TRUE(paramIsFirstTabStop);
    if (c.expected == kEditId) {
      // Focused by the dialog manager: all of the text selected.
      const std::vector<LPARAM> selections = Read<std::vector<LPARAM>>(
          [] { return Seen().selections[GetDlgItem(Seen().dialog, kEditId)]; });
      ASSERT_FALSE(selections.empty());
      EXPECT_EQ(LOWORD(selections.back()), 0);
      // The end may lie past the text, as a large value also selects up to the end, so the check
      // asks for at least the four characters.
      EXPECT_GE(HIWORD(selections.back()), std::strlen("text"));
    }
    OnProgram([] { EndDialog(Seen().dialog, 0); });
    EXPECT_FALSE(ModalRunning());
  }
}

// The two ways of opening fail differently: the modal call reports -1, CreateDialog a zero handle.
TEST_F(DialogTest, MissingTemplateOrControlClassFails) {
  OpenModal("NoSuchDialog");
  EXPECT_FALSE(ModalRunning());
  EXPECT_EQ(ModalResult(), -1);
  OpenModal("BadItem");
  EXPECT_EQ(ModalResult(), -1);
  OnProgram([this] {
    EXPECT_EQ(CreateDialog(0, "BadItem", Owner(), MakeDlgProcInstance(TestDialogProc, 0)), 0);
    EXPECT_EQ(CreateDialog(0, "NoSuchDialog", Owner(), NULLPROC), 0);
    // #32770 is the window class of dialogs. A dialog window is made before its controls, so a
    // control that fails must take it along.
    EXPECT_EQ(FindWindow("#32770", nullptr), 0) << "no half-made dialog is left";
    // The modal attempts above must not leave the owner disabled either.
    EXPECT_TRUE(IsWindowEnabled(Owner()));
  });
}

TEST_F(DialogTest, TemplateNamesIgnoreCase) {
  OpenModal("dlgtest");
  EXPECT_TRUE(ModalRunning());
}

TEST_F(DialogTest, ItemTextAndMessagesGoThroughIds) {
  OnProgram([this] {
    HWND hDlg = CreateDialog(0, "DLGTEST", Owner(), MakeDlgProcInstance(TestDialogProc, 0));
    ASSERT_NE(hDlg, 0);
    SetDlgItemText(hDlg, kSecondEditId, "Down 4");
    char text[32] = "unchanged";
    EXPECT_EQ(GetDlgItemText(hDlg, kSecondEditId, text, sizeof text), 6);
    EXPECT_STREQ(text, "Down 4");
    // text still holds "Down 4" here, so the empty string shows that the call clears the buffer
    // for an unknown id.
    EXPECT_EQ(GetDlgItemText(hDlg, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(SendDlgItemMessage(hDlg, IDOK, WM_GETDLGCODE, 0, 0),
              DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendDlgItemMessage(hDlg, 999, WM_GETDLGCODE, 0, 0), 0);
    EXPECT_EQ(GetDlgItem(hDlg, 999), 0);
    DestroyWindow(hDlg);
  });
}

}  // namespace
}  // namespace dialog_test
