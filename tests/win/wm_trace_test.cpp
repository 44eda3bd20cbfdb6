// The message trace: its lines on stderr, their nesting, the names of the
// messages and the setting that switches it on.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/win/wm_fixture.h"
#include "win/start/start.h"
#include "win/wm/trace.h"

namespace wm_test {
namespace {

using win::wm::TraceLevel;

// What the program writes to stderr (file descriptor 2) while it lives.
class StderrCapture {
 public:
  // Flushing first sends text already buffered to the real stderr, not into the capture. The swap
  // is made on the descriptor, so output that bypasses the stderr stream is caught as well.
  StderrCapture() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = dup(2);
    dup2(fileno(file_), 2);
  }
  // Puts stderr back for a test that leaves before calling Lines(); after Lines() the Restore()
  // here does nothing.
  ~StderrCapture() {
    Restore();
    std::fclose(file_);
  }
  // A copy would hold the same file and saved descriptor, and both would be closed twice.
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Ends the capture: Restore() flushes what is pending into the file and puts stderr back, so
  // later output is not collected. The rewind is needed because descriptor 2 shared its file
  // offset with file_, which therefore stands at the end of what was written.
  std::vector<std::string> Lines() {
    Restore();
    std::rewind(file_);
    std::vector<std::string> lines;
    std::string line;
    // c is an int so that EOF stays distinct from a byte of 0xFF.
    for (int c; (c = std::fgetc(file_)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
      } else {
        lines.push_back(line);
        line.clear();
      }
    }
    // A last line without its newline is marked, so a comparison with the expected lines fails
    // instead of passing unnoticed: "send x" comes back as "send x<no newline>".
    if (!line.empty()) lines.push_back(line + "<no newline>");
    return lines;
  }

 private:
  // Runs its body once: saved_ turns to -1 afterwards. The flush must come before dup2, while
  // descriptor 2 still leads to the file, or buffered lines would land on the real stderr.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }

  std::FILE* file_;
  // The duplicate of the original descriptor 2 while capturing, -1 once it has been put back.
  int saved_ = -1;
};

// Pads to four digits, as the trace prints handles, message numbers and wParam: 230 gives
// "0x00e6". The buffer has room for five digits; snprintf cuts off anything longer.
std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", value);
  return text;
}

// The cast keeps the low 32 bits, so a negative LPARAM prints in eight digits whatever the type's
// width: -1 gives "0xffffffff".
std::string Hex8(LPARAM value) {
  char text[12];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
  return text;
}

class WmTrace : public WmTest {
 protected:
  // Whatever TESSARY_TRACE the test runs under, each case starts with the
  // trace off.
  void SetUp() override {
    // The base goes first, so a level set during its set-up does not last into the case.
    WmTest::SetUp();
    win::wm::SetMessageTrace(TraceLevel::Off);
  }
  void TearDown() override {
    // Off before the base tears down, so messages sent from there on add no trace lines to the
    // test's output.
    win::wm::SetMessageTrace(TraceLevel::Off);
    WmTest::TearDown();
  }
};

// A posted message is logged twice, once when queued and once when dispatched, both at the depth
// of the caller. What its handler sends is indented by two spaces.
TEST_F(WmTrace, NestedSendsAreIndentedUnderThePostedMessageDispatched) {
  HWND main = Popup(0, 0, 200, 100, RGB(255, 255, 255));
  HWND list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 60, main,
                           static_cast<HMENU>(7), 0, nullptr);
  ASSERT_NE(list, 0);
  Drain();
  // Filled in by the hook, since the pointer's value is known only there; the expected
  // LB_ADDSTRING line is built from it afterwards.
  LPARAM word = 0;
  Rec().hook = [&](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_COMMAND) return;
    word = PointerToLParam("word");
    SendMessage(list, LB_ADDSTRING, 0, word);
    // A number no table names, to the test's own class.
    SendMessage(main, WM_USER + 3, 0x1234, -1);
  };

  // Switched on only after the windows exist and the queue is drained, so that their creation and
  // first paint are not among the lines compared.
  win::wm::SetMessageTrace(TraceLevel::Messages);
  StderrCapture capture;
  // 230 is 0x00e6 in the expected line. MAKELPARAM puts the list's handle in the low word and 1 in
  // the high word, so a handle of 0x0012 would print as 0x00010012.
  PostMessage(main, WM_COMMAND, 230, MAKELPARAM(list, 1));
  MSG msg;
  // The filter takes just the posted command. Fetching it writes no line; the "dispatch" line
  // comes from DispatchMessage.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  DispatchMessage(&msg);
  const std::vector<std::string> lines = capture.Lines();

  const std::string mainName = std::string(kTestClass) + " " + Hex4(main);
  const std::string command = " WM_COMMAND wParam=0x00e6 lParam=" + Hex8(MAKELPARAM(list, 1));
  // WM_USER is 0x0400, so the unnamed WM_USER + 3 is expected as 0x0403, while the listbox's own
  // message gets its name.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "post " + mainName + command,
                "dispatch " + mainName + command,
                "  send listbox " + Hex4(list) + " LB_ADDSTRING wParam=0x0000 lParam=" + Hex8(word),
                "  send " + mainName + " 0x0403 wParam=0x1234 lParam=0xffffffff",
            }));
}

// Depth follows the call stack, not the queue. The post and the dispatch happen inside the handler
// of command 1 and are indented once; the send made while handling command 2 is indented twice.
TEST_F(WmTrace, SendsInsideAModalLoopNestUnderTheSendThatOpenedIt) {
  HWND main = Popup(0, 0, 200, 100, RGB(255, 255, 255));
  HWND list =
      CreateWindow("listbox", "", WS_CHILD, 0, 0, 80, 60, main, static_cast<HMENU>(7), 0, nullptr);
  Drain();
  Rec().hook = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
    // The handler of 1 runs a loop of its own that dispatches a post;
    // the handler of the post asks the list.
    if (msg != WM_COMMAND) return;
    if (wParam == 1) {
      // Posted before the inner loop starts, so that loop finds it and dispatches it while the
      // outer SendMessage has not yet returned. Command 2 posts nothing more, which lets the loop
      // end.
      PostMessage(main, WM_COMMAND, 2, 0);
      MSG inner;
      while (PeekMessage(&inner, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessage(&inner);
    } else {
      SendMessage(list, LB_GETCOUNT, 0, 0);
    }
  };
  win::wm::SetMessageTrace(TraceLevel::Messages);
  StderrCapture capture;
  SendMessage(main, WM_COMMAND, 1, 0);
  const std::vector<std::string> lines = capture.Lines();

  const std::string mainName = std::string(kTestClass) + " " + Hex4(main);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "send " + mainName + " WM_COMMAND wParam=0x0001 lParam=0x00000000",
                "  post " + mainName + " WM_COMMAND wParam=0x0002 lParam=0x00000000",
                "  dispatch " + mainName + " WM_COMMAND wParam=0x0002 lParam=0x00000000",
                "    send listbox " + Hex4(list) + " LB_GETCOUNT wParam=0x0000 lParam=0x00000000",
            }));
}

// Only traced calls count towards the depth. Send 1 begins untraced, so send 2 starts at the
// margin and send 3 is one step in. If the return of send 1 took off a step it never added, sends
// 4 and 5 would come out at the wrong depth.
TEST_F(WmTrace, SwitchedOnInsideAHandlerKeepsTheNestingRight) {
  HWND main = Popup(0, 0, 200, 100, RGB(255, 255, 255));
  Drain();
  Rec().hook = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND) return;
    // The level is set before the nested send on the next line, which makes send 2 the first one
    // logged.
    if (wParam == 1) win::wm::SetMessageTrace(TraceLevel::Messages);
    if (wParam == 1) SendMessage(main, WM_COMMAND, 2, 0);
    if (wParam == 2) SendMessage(main, WM_COMMAND, 3, 0);
    // Raises the level two traced sends deep; the steps already counted must still be taken off as
    // those sends return.
    if (wParam == 3) win::wm::SetMessageTrace(TraceLevel::All);
    if (wParam == 4) SendMessage(main, WM_COMMAND, 5, 0);
  };
  StderrCapture capture;
  SendMessage(main, WM_COMMAND, 1, 0);  // the trace is off as it starts
  SendMessage(main, WM_COMMAND, 4, 0);
  const std::string command = std::string(kTestClass) + " " + Hex4(main) + " WM_COMMAND wParam=";
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                 "send " + command + "0x0002 lParam=0x00000000",
                                 "  send " + command + "0x0003 lParam=0x00000000",
                                 "send " + command + "0x0004 lParam=0x00000000",
                                 "  send " + command + "0x0005 lParam=0x00000000",
                             }));
}

TEST_F(WmTrace, MouseMovesOnlyWithAllAndNothingAtAllWhenOff) {
  HWND main = Popup(0, 0, 200, 100, RGB(255, 255, 255));
  Drain();
  // Plays the same fixed sequence at a given level and returns its lines. The loop empties the
  // queue, so one run leaves nothing for the next.
  auto traceOf = [&](TraceLevel level) {
    win::wm::SetMessageTrace(level);
    StderrCapture capture;
    // Sent first, so that at level All its line is the first one and the rest can be compared as a
    // block with the run at Messages.
    SendMessage(main, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    SendMessage(main, WM_GETTEXTLENGTH, 0, 0);
    PostMessage(main, WM_COMMAND, 5, 0);
    // Without a window the message goes to the thread's queue, and the trace prints "(queue)
    // 0x0000" in place of class and handle.
    PostMessage(0, WM_USER, 0, 0);
    // Logged at once as a post of WM_QUIT with the exit code in wParam. PeekMessage hands it over
    // after the posted messages, and the loop does not dispatch it, so no "dispatch" line is
    // expected.
    PostQuitMessage(3);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
      if (msg.message != WM_QUIT) DispatchMessage(&msg);
    return capture.Lines();
  };

  EXPECT_EQ(traceOf(TraceLevel::Off), std::vector<std::string>{});
  const std::string mainName = std::string(kTestClass) + " " + Hex4(main);
  const std::vector<std::string> messages = traceOf(TraceLevel::Messages);
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "send " + mainName + " WM_GETTEXTLENGTH wParam=0x0000 lParam=0x00000000",
                          "post " + mainName + " WM_COMMAND wParam=0x0005 lParam=0x00000000",
                          "post (queue) 0x0000 0x0400 wParam=0x0000 lParam=0x00000000",
                          "post (queue) 0x0000 WM_QUIT wParam=0x0003 lParam=0x00000000",
                          "dispatch " + mainName + " WM_COMMAND wParam=0x0005 lParam=0x00000000",
                          "dispatch (queue) 0x0000 0x0400 wParam=0x0000 lParam=0x00000000",
                      }));
  const std::vector<std::string> all = traceOf(TraceLevel::All);
  // Guards all[0] and all.begin() + 1 below, which need at least one line.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all[0],
            "send " + mainName + " WM_MOUSEMOVE wParam=0x0000 lParam=" + Hex8(MAKELPARAM(5, 6)));
  EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.end()), messages);
}

// The quotes keep a class name with a space readable as one field. A handle whose window is
// destroyed is still logged, with "(no window)" where the class would be.
TEST_F(WmTrace, QuotesAClassNameWithASpaceAndSaysWhenTheWindowIsGone) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Spaced, V1";
  RegisterClass(&wc);
  HWND spaced = CreateWindow("Spaced, V1", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(spaced, 0);
  HWND gone = Popup(0, 0, 10, 10, 0);
  // The handle's value is kept for use after its window is gone. This happens before the trace is
  // on, so the destruction leaves no lines.
  DestroyWindow(gone);
  Drain();
  win::wm::SetMessageTrace(TraceLevel::Messages);
  StderrCapture capture;
  SendMessage(spaced, WM_USER + 1, 0, 0);
  SendMessage(gone, WM_USER + 1, 0, 0);
  PostMessage(gone, WM_COMMAND, 0, 0);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{
                "send \"Spaced, V1\" " + Hex4(spaced) + " 0x0401 wParam=0x0000 lParam=0x00000000",
                "send (no window) " + Hex4(gone) + " 0x0401 wParam=0x0000 lParam=0x00000000",
                "post (no window) " + Hex4(gone) + " WM_COMMAND wParam=0x0000 lParam=0x00000000",
            }));
  DestroyWindow(spaced);
}

// Asks MessageName directly, without windows. General window messages are named for a class of any
// name; a control's messages are named just for that control's class, because the same number
// means something else to other classes.
TEST(WmTraceNames, EveryMessageOfTheLayerByItsClass) {
  struct Case {
    const char* className;
    UINT message;
    const char* name;  // null: printed as a number
  };
// The # operator takes the argument as spelled, before macro expansion, so the expected text is
// the constant's own name: NAMED("edit", EM_GETSEL) becomes {"edit", EM_GETSEL, "EM_GETSEL"}.
#define NAMED(cls, message) \
  { cls, message, #message }
  const Case cases[] = {
      NAMED("AnyClass", WM_NULL),
      NAMED("AnyClass", WM_CREATE),
      NAMED("AnyClass", WM_DESTROY),
      NAMED("AnyClass", WM_MOVE),
      NAMED("AnyClass", WM_SIZE),
      NAMED("AnyClass", WM_ACTIVATE),
      NAMED("AnyClass", WM_SETFOCUS),
      NAMED("AnyClass", WM_KILLFOCUS),
      NAMED("AnyClass", WM_ENABLE),
      NAMED("AnyClass", WM_SETREDRAW),
      NAMED("AnyClass", WM_SETTEXT),
      NAMED("AnyClass", WM_GETTEXT),
      NAMED("AnyClass", WM_GETTEXTLENGTH),
      NAMED("AnyClass", WM_PAINT),
      NAMED("AnyClass", WM_CLOSE),
      NAMED("AnyClass", WM_QUIT),
      NAMED("AnyClass", WM_ERASEBKGND),
      NAMED("AnyClass", WM_SYSCOLORCHANGE),
      NAMED("AnyClass", WM_SHOWWINDOW),
      NAMED("AnyClass", WM_CTLCOLOR),
      NAMED("AnyClass", WM_ACTIVATEAPP),
      NAMED("AnyClass", WM_SETCURSOR),
      NAMED("AnyClass", WM_MOUSEACTIVATE),
      NAMED("AnyClass", WM_SETFONT),
      NAMED("AnyClass", WM_GETFONT),
      NAMED("AnyClass", WM_NCCREATE),
      NAMED("AnyClass", WM_NCDESTROY),
      NAMED("AnyClass", WM_NCPAINT),
      NAMED("AnyClass", WM_NCHITTEST),
      NAMED("AnyClass", WM_NCMOUSEMOVE),
      NAMED("AnyClass", WM_NCLBUTTONDOWN),
      NAMED("AnyClass", WM_NCLBUTTONUP),
      NAMED("AnyClass", WM_NCRBUTTONDOWN),
      NAMED("AnyClass", WM_GETDLGCODE),
      NAMED("AnyClass", WM_KEYDOWN),
      NAMED("AnyClass", WM_KEYUP),
      NAMED("AnyClass", WM_CHAR),
      NAMED("AnyClass", WM_SYSKEYDOWN),
      NAMED("AnyClass", WM_SYSKEYUP),
      NAMED("AnyClass", WM_SYSCHAR),
      NAMED("AnyClass", WM_INITDIALOG),
      NAMED("AnyClass", WM_COMMAND),
      NAMED("AnyClass", WM_SYSCOMMAND),
      NAMED("AnyClass", WM_TIMER),
      NAMED("AnyClass", WM_HSCROLL),
      NAMED("AnyClass", WM_VSCROLL),
      NAMED("AnyClass", WM_INITMENU),
      NAMED("AnyClass", WM_INITMENUPOPUP),
      NAMED("AnyClass", WM_MENUSELECT),
      NAMED("AnyClass", WM_MOUSEMOVE),
      NAMED("AnyClass", WM_LBUTTONDOWN),
      NAMED("AnyClass", WM_LBUTTONUP),
      NAMED("AnyClass", WM_LBUTTONDBLCLK),
      NAMED("AnyClass", WM_RBUTTONDOWN),
      NAMED("AnyClass", WM_RBUTTONUP),
      NAMED("AnyClass", WM_RBUTTONDBLCLK),
      // The controls' own, whatever the case of the class name.
      NAMED("button", BM_GETCHECK),
      NAMED("Button", BM_SETCHECK),
      NAMED("button", BM_GETSTATE),
      NAMED("button", BM_SETSTATE),
      NAMED("button", BM_SETSTYLE),
      NAMED("edit", EM_GETSEL),
      NAMED("EDIT", EM_SETSEL),
      NAMED("edit", EM_GETLINECOUNT),
      NAMED("edit", EM_LIMITTEXT),
      NAMED("listbox", LB_ADDSTRING),
      NAMED("ListBox", LB_INSERTSTRING),
      NAMED("listbox", LB_DELETESTRING),
      NAMED("listbox", LB_RESETCONTENT),
      NAMED("listbox", LB_SETSEL),
      NAMED("listbox", LB_SETCURSEL),
      NAMED("listbox", LB_GETSEL),
      NAMED("listbox", LB_GETCURSEL),
      NAMED("listbox", LB_GETTEXT),
      NAMED("listbox", LB_GETTEXTLEN),
      NAMED("listbox", LB_GETCOUNT),
      NAMED("listbox", LB_SELECTSTRING),
      NAMED("listbox", LB_GETTOPINDEX),
      NAMED("listbox", LB_FINDSTRING),
      NAMED("listbox", LB_SETTOPINDEX),
      NAMED("listbox", LB_SETCOLUMNWIDTH),
      NAMED("listbox", LB_GETITEMRECT),
      NAMED("combobox", CB_GETEDITSEL),
      NAMED("combobox", CB_LIMITTEXT),
      NAMED("combobox", CB_SETEDITSEL),
      NAMED("combobox", CB_ADDSTRING),
      NAMED("combobox", CB_DELETESTRING),
      NAMED("combobox", CB_GETCOUNT),
      NAMED("combobox", CB_GETCURSEL),
      NAMED("combobox", CB_GETLBTEXT),
      NAMED("combobox", CB_GETLBTEXTLEN),
      NAMED("combobox", CB_INSERTSTRING),
      NAMED("combobox", CB_RESETCONTENT),
      NAMED("combobox", CB_FINDSTRING),
      NAMED("combobox", CB_SELECTSTRING),
      NAMED("combobox", CB_SETCURSEL),
      NAMED("ComboBox", CB_SHOWDROPDOWN),
      NAMED("#32770", DM_GETDEFID),
      NAMED("#32770", DM_SETDEFID),
      // The same numbers elsewhere, and numbers nobody names.
      {"CrossWrd", LB_ADDSTRING, nullptr},
      {"static", EM_SETSEL, nullptr},
      {"listbox", WM_USER + 4, nullptr},
      {"button", WM_USER + 5, nullptr},
      {"AnyClass", 0x0004, nullptr},
      {"AnyClass", 0x0207, nullptr},
  };
#undef NAMED
  for (const Case& c : cases) {
    const char* name = win::wm::MessageName(c.message, c.className);
    if (c.name) {
      EXPECT_STREQ(name, c.name) << c.className;
    } else {
      // The message after << is built only when the check fails, and then name is not null, so it
      // can be printed.
      EXPECT_EQ(name, nullptr) << c.className << " " << c.message << " is " << name;
    }
  }
}

// Words are separated by commas and matched with their case. Empty words are skipped, the highest
// level named wins in either order, and an unknown word does not stop the rest:
// "paint,messages,fonts" gives Messages and reports "paint", the first one not known.
TEST(WmTraceSetting, WordsOfTheVariable) {
  struct Case {
    const char* setting;
    TraceLevel level;
    const char* unknown;
  };
  const Case cases[] = {
      {nullptr, TraceLevel::Off, ""},
      {"", TraceLevel::Off, ""},
      {"messages", TraceLevel::Messages, ""},
      {"messages,all", TraceLevel::All, ""},
      {"all,messages", TraceLevel::All, ""},
      {"all", TraceLevel::All, ""},
      {"messages,,", TraceLevel::Messages, ""},
      {"Messages", TraceLevel::Off, "Messages"},
      {"mesages,all", TraceLevel::All, "mesages"},
      {"paint,messages,fonts", TraceLevel::Messages, "paint"},
  };
  for (const Case& c : cases) {
    // Starts with text no case expects, so the check fails if the function leaves unknown
    // untouched when there is nothing to report.
    std::string_view unknown = "left over";
    EXPECT_EQ(win::wm::TraceLevelFrom(c.setting, &unknown), c.level)
        << (c.setting ? c.setting : "null");
    EXPECT_EQ(unknown, c.unknown) << (c.setting ? c.setting : "null");
  }
}

// The second start has no variable and must set the level to Off itself, since the first one left
// it at All.
TEST_F(WmTrace, StartUpReadsTheVariable) {
  setenv("TESSARY_TRACE", "messages,all", 1);
  host_ = win::start::StartHeadless(320, 240);
  EXPECT_EQ(win::wm::MessageTrace(), TraceLevel::All);
  unsetenv("TESSARY_TRACE");
  host_ = win::start::StartHeadless(320, 240);
  EXPECT_EQ(win::wm::MessageTrace(), TraceLevel::Off);
}

}  // namespace
}  // namespace wm_test
