// The "edit" class through its messages, keys, clicks and pixels.
#include <string>
#include <vector>

#include "tests/win/listbox_edit_fixture.h"

namespace listbox_edit_test {
namespace {

constexpr int kEditId = 244;
constexpr int kMargin = 1;  // the field keeps one pixel free left and right of the text

// Helpers for reading and setting the selection and for measuring a field. Positions count
// characters from 0, and a selection with equal start and end is just the caret.
class EditTest : public ControlTest {
 protected:
  static DWORD Selection(HWND edit) {
    return static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0));
  }
  // Both positions travel in one lParam, 16 bits each, so -1 arrives as 0xFFFF.
  static void Select(HWND edit, int start, int end) {
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(start, end));
  }
  // The pair comes back in ascending order even after a backward selection: Select(edit, 4, 2)
  // reads back as {2, 4}.
  static std::pair<int, int> Sel(HWND edit) {
    const DWORD sel = Selection(edit);
    return {LOWORD(sel), HIWORD(sel)};
  }
  int ClientWidth(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.right - rc.left;
  }
};

TEST_F(EditTest, TextAndSelectionMessages) {
  HWND edit = Create("edit", "hello", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, kEditId);
  EXPECT_EQ(WindowText(edit), "hello");
  EXPECT_EQ(SendText(edit, WM_SETTEXT, 0, "crossword"), TRUE);
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 9);
  char small[6] = {};
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, sizeof small, PointerToLParam(small)), 5);
  EXPECT_STREQ(small, "cross");
  EXPECT_EQ(Sel(edit), (std::pair<int, int>{0, 0}));  // new text: caret at the start

  struct Case {
    int start, end;
    std::pair<int, int> expected;
  };
  // The text is nine characters long, so positions past 9 are cut to 9: {50, 60} leaves the caret
  // at the end.
  const Case cases[] = {
      {0, -1, {0, 9}},  {2, 4, {2, 4}},   {4, 2, {2, 4}},  {3, 0xFFFF, {3, 9}},
      {1, 100, {1, 9}}, {50, 60, {9, 9}}, {-1, 0, {2, 2}},  // -1 drops the selection, caret stays
  };
  for (const Case& c : cases) {
    // Selecting from 4 back to 2 puts the caret at 2. The {2, 2} expected afterwards therefore
    // shows that the caret's end is kept, not the anchor at 4.
    if (c.start == -1) Select(edit, 4, 2);
    Select(edit, c.start, c.end);
    EXPECT_EQ(Sel(edit), c.expected) << c.start << ", " << c.end;
  }
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  // Only the multi-line field asks for all keys. The single-line one leaves Enter and Tab to the
  // dialog.
  HWND multi = Create("edit", "", ES_MULTILINE, 10, 50, 200, 40, kEditId + 1);
  EXPECT_EQ(SendMessage(multi, WM_GETDLGCODE, 0, 0),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
}

// The clue field: 200 dialog units wide, limited to 60 characters and
// without sideways scrolling, so wide letters stop at the visible width.
TEST_F(EditTest, FieldWithoutAutoScrollRefusesWhatWouldNotFit) {
  const int width = 200 * LOWORD(GetDialogBaseUnits()) / 4;
  HWND edit = Create("edit", "", WS_BORDER, 10, 10, width, 24, kEditId);
  SendMessage(edit, EM_LIMITTEXT, 60, 0);
  SetFocus(edit);
  const int room = ClientWidth(edit) - 2 * kMargin;
  int fitting = 0;
  while (TextWidth(std::string(static_cast<size_t>(fitting + 1), 'W')) <= room) ++fitting;
  ASSERT_LT(fitting, 60) << "the field should fill up before the limit";
  Type(std::string(60, 'W'));
  EXPECT_EQ(WindowText(edit), std::string(static_cast<size_t>(fitting), 'W'));
  // Each refused letter sends EN_MAXTEXT and each accepted one EN_CHANGE. If 25 letters fit, 60
  // typed ones give 35 and 25.
  EXPECT_EQ(CountOf(kEditId, EN_MAXTEXT), 60 - fitting);
  EXPECT_EQ(CountOf(kEditId, EN_CHANGE), fitting);

  // Narrow letters reach the character limit first.
  SendText(edit, WM_SETTEXT, 0, "");
  Notifications().clear();
  Type(std::string(61, 'i'));
  EXPECT_EQ(WindowText(edit), std::string(60, 'i'));
  EXPECT_EQ(CountOf(kEditId, EN_MAXTEXT), 1);
}

TEST_F(EditTest, AutoScrollTakesTextWiderThanTheFieldAndKeepsTheCaretInView) {
  HWND edit = Create("edit", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 24, kEditId);
  SendMessage(edit, EM_LIMITTEXT, 60, 0);
  SetFocus(edit);
  Type(std::string(60, 'W'));
  EXPECT_EQ(WindowText(edit), std::string(60, 'W'));
  POINT caret;
  GetCaretPos(&caret);
  EXPECT_GE(caret.x, 0);
  EXPECT_LE(caret.x, ClientWidth(edit));
  Key(VK_HOME);
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, kMargin);
}

TEST_F(EditTest, DefaultLimitIsThirtyThousandCharacters) {
  HWND edit = Create("edit", "", ES_AUTOHSCROLL, 10, 10, 120, 24, kEditId);
  const std::string almost(29999, 'a');
  SendText(edit, WM_SETTEXT, 0, almost.c_str());
  // New text leaves the caret at the start, so it is moved to the end. There b becomes character
  // 30000 and c is refused, which gives the single EN_MAXTEXT.
  Select(edit, 29999, 29999);
  SetFocus(edit);
  Type("bc");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 30000);
  EXPECT_EQ(CountOf(kEditId, EN_MAXTEXT), 1);
}

// The clue editor selects the old clue so that typing replaces it.
TEST_F(EditTest, SelectAllThenTypeReplacesTheText) {
  HWND edit = Create("edit", "    ", WS_BORDER, 10, 10, 300, 24, kEditId);
  SendMessage(edit, EM_LIMITTEXT, 60, 0);
  SetFocus(edit);
  Select(edit, 0, -1);
  // The selected spaces show as a highlighted band, only while focused.
  RECT client;
  GetClientRect(edit, &client);
  // A single-line field centres its line vertically: a client height of 22 and a font height of 16
  // put its top at 3.
  const int lineTop = (client.bottom - SystemFontMetrics().tmHeight) / 2;
  // Spaces leave no ink, so a pixel just inside the line's corner shows the plain background of
  // the selection.
  EXPECT_EQ(PixelAt(edit, kMargin + 1, lineTop + 1), GetSysColor(COLOR_HIGHLIGHT));
  SetFocus(parent_);
  EXPECT_EQ(PixelAt(edit, kMargin + 1, lineTop + 1), GetSysColor(COLOR_WINDOW));
  SetFocus(edit);
  Notifications().clear();
  Type("Sea bird");
  EXPECT_EQ(WindowText(edit), "Sea bird");
  EXPECT_EQ(Sel(edit), (std::pair<int, int>{8, 8}));
  // The first letter replaces the four selected spaces in one change, so eight letters give eight
  // notifications and not nine.
  EXPECT_EQ(CountOf(kEditId, EN_CHANGE), 8);
}

TEST_F(EditTest, EditingKeysMoveSelectAndDelete) {
  HWND edit = Create("edit", "", WS_BORDER, 10, 10, 300, 24, kEditId);
  SetFocus(edit);
  struct Step {
    int vk;
    bool shift;
    char ch;
    const char* text;
    std::pair<int, int> sel;
  };
  SendText(edit, WM_SETTEXT, 0, "abcdef");
  Select(edit, 3, 3);
  // Each step goes on from the state the previous one left. Shift+Left twice from 3 selects 1 to
  // 3, and X replaces "bc", giving "aXdef" with the caret at 2. Right without Shift only collapses
  // the selection to its right end. The last Backspace finds the caret at 0 and changes nothing.
  const Step steps[] = {
      {VK_LEFT, true, 0, "abcdef", {2, 3}},   {VK_LEFT, true, 0, "abcdef", {1, 3}},
      {'X', true, 'X', "aXdef", {2, 2}},      {VK_END, false, 0, "aXdef", {5, 5}},
      {VK_BACK, false, '\b', "aXde", {4, 4}}, {VK_HOME, true, 0, "aXde", {0, 4}},
      {VK_RIGHT, false, 0, "aXde", {4, 4}},   {VK_HOME, false, 0, "aXde", {0, 0}},
      {VK_DELETE, false, 0, "Xde", {0, 0}},   {VK_RIGHT, false, 0, "Xde", {1, 1}},
      {VK_BACK, false, '\b', "de", {0, 0}},   {VK_BACK, false, '\b', "de", {0, 0}},
      {VK_END, true, 0, "de", {0, 2}},        {VK_DELETE, false, 0, "", {0, 0}},
  };
  for (const Step& s : steps) {
    Key(s.vk, s.shift, s.ch);
    EXPECT_EQ(WindowText(edit), s.text) << "key " << s.vk;
    EXPECT_EQ(Sel(edit), s.sel) << "key " << s.vk;
  }
  // Control characters, Enter and Tab put nothing into a single-line field.
  SendText(edit, WM_SETTEXT, 0, "ok");
  Notifications().clear();
  // Sent straight as WM_CHAR, without a key press. Backspace, 0x08, is not among them because it
  // does edit.
  for (WPARAM ch : {0x01, 0x09, 0x0D, 0x1B, 0x7F}) SendMessage(edit, WM_CHAR, ch, 0);
  EXPECT_EQ(WindowText(edit), "ok");
  EXPECT_EQ(CountOf(kEditId, EN_CHANGE), 0);
}

TEST_F(EditTest, FocusBringsTheCaretAndAClickPlacesIt) {
  HWND edit = Create("edit", "abcdef", WS_BORDER, 10, 10, 300, 24, kEditId);
  SetFocus(edit);
  EXPECT_EQ(CodesFrom(kEditId), std::vector<int>{EN_SETFOCUS});
  // x is the boundary between c and d. The click lands one pixel to its right, and the caret must
  // snap back to x exactly.
  const int x = kMargin + TextWidth("abc");
  Click(edit, x + 1, 10);
  EXPECT_EQ(Sel(edit), (std::pair<int, int>{3, 3}));
  POINT caret;
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, x);
  Notifications().clear();
  SetFocus(parent_);
  EXPECT_EQ(CodesFrom(kEditId), std::vector<int>{EN_KILLFOCUS});
}

// The heading fields: multi-line, one and a half lines high, each line
// aligned by its style.
TEST_F(EditTest, MultiLineFieldsAlignTheirLineInPixels) {
  const TEXTMETRIC tm = SystemFontMetrics();
  const int height = tm.tmHeight + tm.tmExternalLeading + tm.tmHeight / 2;
  const int width = 40 * tm.tmAveCharWidth;
  const std::string text = "Tessary";
  const int textWidth = TextWidth(text);
  const int room = width - 2 * kMargin;
  struct Case {
    LONG style;
    int left;
  };
  // For a width of 280 and a text width of 50 the room is 278, and the line starts at 1, at 1 +
  // 114 = 115 or at 1 + 228 = 229.
  const Case cases[] = {
      {ES_LEFT, kMargin},
      {ES_CENTER, kMargin + (room - textWidth) / 2},
      {ES_RIGHT, kMargin + room - textWidth},
  };
  int id = kEditId;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    HWND edit = Create("edit", text.c_str(), ES_MULTILINE | c.style, 10,
                       10 + 2 * height * (id - kEditId), width, height, id);
    ++id;
    SetFocus(edit);
    Key(VK_END);
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, c.left + textWidth);
    EXPECT_EQ(caret.y, 0);
    Key(VK_HOME);
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, c.left);
    // The first inked column lies where the line starts (the caret gone).
    SetFocus(parent_);
    int firstInk = -1;
    for (int px = 0; px < width && firstInk < 0; ++px)
      for (int py = 0; py < tm.tmHeight; ++py)
        if (PixelAt(edit, px, py) != GetSysColor(COLOR_WINDOW)) {
          firstInk = px;
          break;
        }
    EXPECT_GE(firstInk, c.left - 1);
    EXPECT_LE(firstInk, c.left + 3);
  }
}

TEST_F(EditTest, FieldOneLineHighRefusesASecondLine) {
  const TEXTMETRIC tm = SystemFontMetrics();
  const int height = tm.tmHeight + tm.tmExternalLeading + tm.tmHeight / 2;
  HWND edit = Create("edit", "", WS_BORDER | ES_MULTILINE | ES_CENTER, 10, 10,
                     12 * tm.tmAveCharWidth, height + 2, kEditId);
  SendMessage(edit, EM_LIMITTEXT, 70, 0);
  SetFocus(edit);
  Type("ab\r");
  EXPECT_EQ(WindowText(edit), "ab");  // Enter would start a line the field cannot show
  Type(" cd ef gh ij kl mn op qr st");
  const std::string typed = WindowText(edit);
  // "ab" and the 27 characters typed after it make 29, far below the limit of 70, so fewer than 29
  // means the width stopped some of them.
  EXPECT_LT(typed.size(), 29u);
  // Trailing spaces are left out of the measurement, so a space at the end does not count against
  // the width.
  EXPECT_LE(TextWidth(typed.substr(0, typed.find_last_not_of(' ') + 1)),
            12 * tm.tmAveCharWidth - 2 * kMargin);
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_GT(CountOf(kEditId, EN_MAXTEXT), 0);
}

TEST_F(EditTest, MultiLineEnterStartsALineAndUpDownMoveBetweenLines) {
  HWND edit = Create("edit", "", ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 300, 200, kEditId);
  SetFocus(edit);
  Type("abc\rd");
  // Enter is stored as the two characters CR and LF, so d sits at position 5.
  EXPECT_EQ(WindowText(edit), "abc\r\nd");
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 2);
  // The caret stood after d, in column 1, and Up keeps the column.
  Key(VK_UP);
  EXPECT_EQ(Sel(edit), (std::pair<int, int>{1, 1}));
  Key(VK_END);
  EXPECT_EQ(Sel(edit), (std::pair<int, int>{3, 3}));
  Key(VK_RIGHT);  // over the line break in one step
  EXPECT_EQ(Sel(edit), (std::pair<int, int>{5, 5}));
  // At 5 Backspace takes out CR and LF together and joins the lines, leaving the caret at 3.
  Key(VK_BACK, false, '\b');
  EXPECT_EQ(WindowText(edit), "abcd");
  Key(VK_DOWN);
  EXPECT_EQ(Sel(edit), (std::pair<int, int>{3, 3}));  // no line below
}

TEST_F(EditTest, DisabledFieldShowsGrayText) {
  HWND edit = Create("edit", "MMMM", WS_DISABLED, 10, 10, 200, 30, kEditId);
  // Starts from the background and looks for the darkest pixel of the field, by the sum of its
  // channels. Text drawn in a colour darker than the gray one would be found and fail the test.
  COLORREF darkest = GetSysColor(COLOR_WINDOW);
  auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  for (int x = 0; x < TextWidth("MMMM") + 2; ++x)
    for (int y = 0; y < 30; ++y) {
      const COLORREF c = PixelAt(edit, x, y);
      if (brightness(c) < brightness(darkest)) darkest = c;
    }
  EXPECT_EQ(darkest, GetSysColor(COLOR_GRAYTEXT));
}

}  // namespace
}  // namespace listbox_edit_test
