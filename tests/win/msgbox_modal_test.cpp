// Message boxes: what they show, how each key answers, and how they hold
// their owner while they are up.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/win/controls_fixture.h"
#include "win/msgbox/messagebox_internal.h"

namespace ui_test {
namespace {

// These tests drive real message boxes from outside: Open starts MessageBox on the program thread,
// and since that call blocks until an answer is given, the lambda stays inside it while the test
// thread sends keys and clicks. The lambda brackets the call with running_ and stores the answer
// in result_, so Running() tells whether the box is still waiting. Box, Buttons and TextControl
// find the windows afresh at each call. A test opens a box, looks at it, answers it, and then
// reads Result().
class MsgBoxTest : public UiTest {
 protected:
  // Opens a box on the program thread; returns once it waits for input.
  void Open(std::string text, const char* caption, UINT type, bool owned = true) {
    // The lambda may still sit in MessageBox after Open has returned, so it takes copies instead
    // of the caller's pointers. A std::string cannot hold a null pointer, hence the separate flag
    // that lets a null caption reach MessageBox as null.
    std::string captionCopy = caption ? caption : "";
    bool hasCaption = caption != nullptr;
    OnProgram([this, text, captionCopy, hasCaption, type, owned] {
      running_ = true;
      result_ = MessageBox(owned ? Main() : 0, text.c_str(),
                           hasCaption ? captionCopy.c_str() : nullptr, type);
      // Cleared after result_ is stored, so once Running() is false the answer is already there.
      running_ = false;
    });
  }
  // The flag is written by the lambda on the program thread, so it is fetched through Read instead
  // of directly.
  bool Running() {
    return Read<bool>([this] { return running_; });
  }
  // While a box is up this still gives the answer of the one before, or -1 for the first box;
  // check Running() first.
  int Result() {
    return Read<int>([this] { return result_; });
  }
  HWND Box() {
    // An empty list becomes handle 0, which lets tests use Box() to check that the box has gone.
    std::vector<HWND> boxes = WindowsOfClass(win::msgbox::kClassName);
    return boxes.empty() ? 0 : boxes.front();
  }
  std::vector<HWND> Buttons() { return WindowsOfClass("button"); }
  HWND TextControl() {
    HWND box = Box();
    return Read<HWND>([box] { return GetDlgItem(box, win::msgbox::kTextId); });
  }

 private:
  bool running_ = false;
  int result_ = -1;
};

TEST_F(MsgBoxTest, ShowsCaptionTextAndTheButtonsOfItsType) {
  struct Case {
    UINT type;
    std::vector<std::string> labels;
    std::vector<int> ids;
  };
  // Labels and ids are listed from left to right, and the first one is also the expected default
  // and focused button.
  const Case cases[] = {
      {MB_OK, {"OK"}, {IDOK}},
      {MB_OKCANCEL, {"OK", "Cancel"}, {IDOK, IDCANCEL}},
      {MB_YESNO, {"&Yes", "&No"}, {IDYES, IDNO}},
      {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, {IDYES, IDNO, IDCANCEL}},
      {MB_YESNO | 0x0030, {"&Yes", "&No"}, {IDYES, IDNO}},  // an icon asked for is not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Open("Save Puzzle before Closing?", "EXIT", c.type);
    ASSERT_TRUE(Running());
    HWND box = Box();
    ASSERT_NE(box, 0);
    EXPECT_EQ(TextOf(box), "EXIT");
    EXPECT_EQ(TextOf(TextControl()), "Save Puzzle before Closing?");
    std::vector<HWND> buttons = Buttons();
    // Has to be an ASSERT: the loop below indexes labels and ids by the number of buttons found.
    ASSERT_EQ(buttons.size(), c.labels.size());
    struct ButtonInfo {
      int left, id;
      LONG style;
      std::string text;
    };
    std::vector<ButtonInfo> info;
    for (HWND b : buttons) {
      info.push_back(Read<ButtonInfo>([b] {
        char text[32] = {};
        GetWindowText(b, text, sizeof text);
        return ButtonInfo{ScreenRect(b).left, GetDlgCtrlID(b), GetWindowLong(b, GWL_STYLE), text};
      }));
    }
    // Sorting by left edge makes index i the place on screen, so the checks do not depend on the
    // order in which the windows were listed.
    std::sort(info.begin(), info.end(),
              [](const ButtonInfo& a, const ButtonInfo& b) { return a.left < b.left; });
    for (size_t i = 0; i < info.size(); ++i) {
      EXPECT_EQ(info[i].text, c.labels[i]);
      EXPECT_EQ(info[i].id, c.ids[i]);
      // The low four bits of the style hold the kind of button; the mask drops the window style
      // bits stored in the same value. Only the leftmost button may be the default.
      EXPECT_EQ(info[i].style & 0x0F, i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    }
    int focusId = Read<int>([] { return GetDlgCtrlID(GetFocus()); });
    EXPECT_EQ(focusId, c.ids[0]);
    // Enter checks the default and also ends the case, so the next pass of the loop starts without
    // a box.
    Press(VK_RETURN);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Result(), c.ids[0]);
    EXPECT_EQ(Box(), 0);
  }
}

TEST_F(MsgBoxTest, NullCaptionReadsError) {
  Open("Something failed", nullptr, MB_OK);
  EXPECT_EQ(TextOf(Box()), "Error");
  // Answering the box lets the lambda on the program thread return before the test ends.
  Press(VK_RETURN);
}

TEST_F(MsgBoxTest, KeysAnswerAsEachBoxTypeAllows) {
  // A key of a sequence, with the modifiers held around it.
  struct Key {
    int vk;
    bool shift = false, alt = false;
  };
  struct Case {
    const char* what;
    UINT type;
    std::vector<Key> keys;
    int result;  // 0: the box is still up
  };
  // Focus starts on the first button. For Yes/No, two Tabs go Yes, No, Yes, so Enter gives IDYES,
  // while one Shift+Tab wraps from Yes back to No and gives IDNO.
  const Case cases[] = {
      {"OK: Enter", MB_OK, {{VK_RETURN}}, IDOK},
      {"OK: Escape acknowledges", MB_OK, {{VK_ESCAPE}}, IDOK},
      {"OK: Space presses the focused button", MB_OK, {{VK_SPACE}}, IDOK},
      {"OK: Alt+F4 closes", MB_OK, {{VK_F4, false, true}}, IDOK},
      {"OK/Cancel: Escape cancels", MB_OKCANCEL, {{VK_ESCAPE}}, IDCANCEL},
      {"OK/Cancel: Tab then Enter", MB_OKCANCEL, {{VK_TAB}, {VK_RETURN}}, IDCANCEL},
      {"Yes/No: Enter takes the default", MB_YESNO, {{VK_RETURN}}, IDYES},
      {"Yes/No: N", MB_YESNO, {{'N'}}, IDNO},
      {"Yes/No: Y", MB_YESNO, {{'Y'}}, IDYES},
      {"Yes/No: Alt+N", MB_YESNO, {{'N', false, true}}, IDNO},
      {"Yes/No: Alt+Y", MB_YESNO, {{'Y', false, true}}, IDYES},
      {"Yes/No: Right then Enter", MB_YESNO, {{VK_RIGHT}, {VK_RETURN}}, IDNO},
      {"Yes/No: Tab then Space", MB_YESNO, {{VK_TAB}, {VK_SPACE}}, IDNO},
      {"Yes/No: Shift+Tab wraps to the last", MB_YESNO, {{VK_TAB, true}, {VK_RETURN}}, IDNO},
      {"Yes/No: Tab twice wraps to the first", MB_YESNO, {{VK_TAB}, {VK_TAB}, {VK_RETURN}}, IDYES},
      {"Yes/No: Escape does nothing", MB_YESNO, {{VK_ESCAPE}}, 0},
      {"Yes/No: Alt+F4 does nothing", MB_YESNO, {{VK_F4, false, true}}, 0},
      {"Yes/No: other letters do nothing", MB_YESNO, {{'Q'}, {'C'}}, 0},
      {"Yes/No/Cancel: Escape cancels", MB_YESNOCANCEL, {{VK_ESCAPE}}, IDCANCEL},
      {"Yes/No/Cancel: N", MB_YESNOCANCEL, {{'N'}}, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("Question?", "Title", c.type);
    ASSERT_TRUE(Running());
    for (const Key& key : c.keys) Press(key.vk, key.shift, key.alt);
    // No button id is 0, which leaves it free as the mark for a box that stays up. Such cases need
    // a type with a No button, because N is what closes the box here.
    if (c.result == 0) {
      EXPECT_TRUE(Running());
      EXPECT_NE(Box(), 0);
      Press('N');  // let the box go
      EXPECT_FALSE(Running());
      EXPECT_EQ(Result(), IDNO);
    } else {
      EXPECT_FALSE(Running());
      EXPECT_EQ(Result(), c.result);
    }
    EXPECT_TRUE(Snapshot().commands.empty()) << "no key reached the owner as a command";
  }
}

TEST_F(MsgBoxTest, ClickingAButtonAnswersAndClicksOnTheOwnerAreIgnored) {
  Open("Question?", "Title", MB_YESNO);
  Click(5, 300);  // the owner's client area, beside the box
  EXPECT_TRUE(Running());
  HWND no = 0;
  for (HWND b : Buttons()) {
    // The window text keeps its ampersand, so the label is compared in its raw form.
    if (TextOf(b) == "&No") no = b;
  }
  ASSERT_NE(no, 0);
  ClickWindow(no);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Result(), IDNO);
}

TEST_F(MsgBoxTest, OwnerIsDisabledWhileUpThenEnabledWithItsFocusBack) {
  // A child of the owner gets the focus first, so there is a particular window for the focus to
  // return to. For a child window the menu argument carries its id, here 77.
  HWND field = Read<HWND>([this] {
    HWND w = CreateWindow("button", "Field", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 80, 24,
                          Main(), static_cast<HMENU>(77), 0, nullptr);
    SetFocus(w);
    return w;
  });
  Open("Question?", "Title", MB_YESNO);
  EXPECT_FALSE(Read<BOOL>([this] { return IsWindowEnabled(Main()); }));
  HWND box = Box();
  EXPECT_TRUE(Read<BOOL>([box] { return IsChild(box, GetFocus()); }));

  // The owner still paints while the box is up.
  int paintsBefore = Snapshot().paints;
  // Open's lambda is still inside MessageBox at this point, so the paint has to be delivered while
  // that call is running.
  OnProgram([this] { InvalidateRect(Main(), nullptr, TRUE); });
  EXPECT_GT(Snapshot().paints, paintsBefore);

  Press('Y');
  EXPECT_EQ(Result(), IDYES);
  EXPECT_TRUE(Read<BOOL>([this] { return IsWindowEnabled(Main()); }));
  EXPECT_EQ(Read<HWND>([] { return GetFocus(); }), field);
}

// Closing the box must put back the state it found, not simply enable the owner.
TEST_F(MsgBoxTest, OwnerDisabledBeforehandStaysDisabled) {
  OnProgram([this] { EnableWindow(Main(), FALSE); });
  Open("Note", "Title", MB_OK);
  Press(VK_RETURN);
  EXPECT_EQ(Result(), IDOK);
  EXPECT_FALSE(Read<BOOL>([this] { return IsWindowEnabled(Main()); }));
  OnProgram([this] { EnableWindow(Main(), TRUE); });
}

TEST_F(MsgBoxTest, BoxIsCentredOverItsOwnerOrTheScreenAndStaysOnIt) {
  for (bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "owned" : "no owner");
    Open("Centred", "Title", MB_OK, owned);
    RECT box = Read<RECT>([this] { return ScreenRect(Box()); });
    RECT over = owned ? Read<RECT>([this] { return ScreenRect(Main()); }) : RECT{0, 0, 800, 600};
    // Halving drops the odd pixel, hence the tolerance of 1: a box 101 wide on the 800 wide screen
    // spans 349 to 450, whose middle comes to 399 and not 400.
    EXPECT_NEAR((box.left + box.right) / 2, (over.left + over.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (over.top + over.bottom) / 2, 1);
    Press(VK_RETURN);
  }
}

TEST_F(MsgBoxTest, LongTextWrapsWithinThreeQuartersOfTheScreenAndKeepsLineBreaks) {
  std::string longText;
  // Gives 270 characters, from "word0 " to "word39 ", with blanks but no line breaks, so a second
  // line can only come from wrapping.
  for (int i = 0; i < 40; ++i) longText += "word" + std::to_string(i) + " ";
  struct Case {
    const char* what;
    std::string text;
    int minLines;
  };
  const Case cases[] = {
      {"long line wraps", longText, 2},
      {"\\n and \\r\\n break lines", "one\ntwo\r\nthree", 3},
  };
  const int lineHeight = Read<int>([this] {
    HDC hdc = GetDC(Main());
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ReleaseDC(Main(), hdc);
    return static_cast<int>(tm.tmHeight);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.text, "Title", MB_OK);
    RECT box = Read<RECT>([this] { return ScreenRect(Box()); });
    HWND text = TextControl();
    RECT textRect = Read<RECT>([text] { return ScreenRect(text); });
    // Three quarters of 800 is 600, and the box may exceed that by 40, so 640 is the widest that
    // passes.
    EXPECT_LE(box.right - box.left, 800 * 3 / 4 + 40);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, 800);
    EXPECT_GE(textRect.bottom - textRect.top, c.minLines * lineHeight);
    // Wrapping must not alter the stored text: both kinds of line break read back just as they
    // were passed.
    EXPECT_EQ(TextOf(text), c.text);
    Press(VK_RETURN);
  }
}

}  // namespace
}  // namespace ui_test
