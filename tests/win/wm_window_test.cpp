// Creating and destroying windows, their relatives, longs and procedures.
#include <string>

#include "tests/win/wm_fixture.h"

namespace wm_test {
namespace {

using WmWindows = WmTest;

// The tests drive windows through the Windows calls, then compare the logged messages, in order,
// with an expected list, or read the state back. Rec() is the record that a test shares with the
// fixture's window procedure: the log gathers messages, the hook runs while a message is being
// handled, and createResult sets the answer to WM_CREATE. Creating windows fills the log too, so
// it is cleared first where only a later step counts. The subclassing test keeps its state in
// globals, because a plain callback cannot capture locals.
TEST_F(WmWindows, CreationSendsNcCreateCreateSizeMoveWithTheCreateStruct) {
  int param = 7;
  const CREATESTRUCT* seen = nullptr;
  CREATESTRUCT copy{};
  Rec().hook = [&](HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_CREATE) {
      seen = LParamTo<const CREATESTRUCT>(lParam);
      // Copied while WM_CREATE is still being handled. After CreateWindow returns, seen is only
      // compared with null and the fields are read from the copy.
      if (seen) copy = *seen;
    }
  };
  // The class name is found whatever its case.
  HWND hwnd = CreateWindow("wmtestWINDOW", "Title", WS_POPUP, 10, 20, 30, 40, 0, 0, 0, &param);
  ASSERT_NE(hwnd, 0);
  EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(copy.lpCreateParams, &param);
  EXPECT_EQ(copy.x, 10);
  EXPECT_EQ(copy.cy, 40);
  EXPECT_STREQ(copy.lpszName, "Title");
  // The low word is the client width and the high word its height. A plain popup has no border, so
  // the client is the full 30 by 40.
  EXPECT_EQ(Messages(WM_SIZE).back().lParam, MAKELPARAM(30, 40));
  char text[16];
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 5);
  EXPECT_STREQ(text, "Title");
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WmWindows, CreateAnswerMinusOneFailsAndLeavesNoWindow) {
  Rec().createResult = -1;
  HWND hwnd = CreateWindow(kTestClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(hwnd, 0);
  ASSERT_FALSE(Rec().log.empty());
  // CreateWindow gives back no handle on failure, so the one it tried is taken from the first
  // logged message.
  HWND tried = Rec().log.front().hwnd;
  // The refusal comes after WM_NCCREATE succeeded, so both destroy messages follow, but WM_SIZE
  // and WM_MOVE are never sent.
  EXPECT_EQ(MessagesOf(tried),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(tried));
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
  // A child needs a parent.
  Rec().createResult = 0;
  // createResult is 0 again by now, so the missing parent is what makes this fail and not the
  // answer to WM_CREATE.
  EXPECT_EQ(CreateWindow(kTestClass, "", WS_CHILD, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
}

TEST_F(WmWindows, RelativesIdsAndZOrder) {
  HWND main = CreateWindow(kTestClass, "main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, nullptr);
  HWND first = Child(main, 204, 0, 0, 10, 10, 0);
  HWND second = Child(main, 205, 0, 0, 10, 10, 0);
  HWND grandchild = Child(first, 9, 0, 0, 5, 5, 0);
  HWND popup = Popup(0, 0, 10, 10, 0, first);  // owned by first's top-level window

  EXPECT_EQ(GetDlgCtrlID(second), 205);
  EXPECT_EQ(GetWindowWord(first, GWW_ID), 204);
  EXPECT_EQ(GetParent(grandchild), first);
  EXPECT_EQ(GetWindowWord(grandchild, GWW_HWNDPARENT), first);
  // For a popup GetParent answers with the owner. IsChild follows only child links, which is why
  // it denies the same pair below.
  EXPECT_EQ(GetParent(popup), main);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
  EXPECT_TRUE(IsChild(main, grandchild));
  EXPECT_FALSE(IsChild(main, popup));
  EXPECT_FALSE(IsChild(first, second));
  // Children come in the order they were made.
  EXPECT_EQ(GetWindow(main, GW_CHILD), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), 0);
  EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
  EXPECT_EQ(FindWindow(kTestClass, "main"), main);
  EXPECT_EQ(FindWindow(nullptr, "nobody"), 0);
  // The style is several bits, so the masked value is compared with the whole set; a test for
  // nonzero would pass with just one of them.
  EXPECT_EQ(GetWindowLong(main, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
}

TEST_F(WmWindows, DestroyGoesParentFirstThenChildrenAndClearsFocus) {
  HWND parent = Popup(0, 0, 100, 100, RGB(1, 1, 1));
  HWND owned = Popup(0, 0, 10, 10, 0, parent);
  HWND a = Child(parent, 1, 0, 0, 10, 10, 0);
  HWND b = Child(parent, 2, 20, 0, 10, 10, 0);
  HWND aa = Child(a, 3, 0, 0, 5, 5, 0);
  // Focus, capture and caret sit on three different descendants, so destroying the parent has to
  // release each of them from further down the tree.
  SetFocus(aa);
  SetCapture(b);
  CreateCaret(a, 0, 2, 8);
  Drain();
  Rec().log.clear();

  EXPECT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : Rec().log)
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY || s.message == WM_KILLFOCUS)
      order.push_back({s.hwnd, s.message});
  // The owned popup is gone completely before the parent starts. Focus then leaves aa while it is
  // still a window. WM_DESTROY runs from parent to child and WM_NCDESTROY comes on the way back
  // up, so a is finished, with aa inside it, before b begins.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                       {owned, WM_DESTROY},
                       {owned, WM_NCDESTROY},
                       {aa, WM_KILLFOCUS},
                       {parent, WM_DESTROY},
                       {a, WM_DESTROY},
                       {aa, WM_DESTROY},
                       {aa, WM_NCDESTROY},
                       {a, WM_NCDESTROY},
                       {b, WM_DESTROY},
                       {b, WM_NCDESTROY},
                       {parent, WM_NCDESTROY},
                   }));
  for (HWND h : {parent, owned, a, b, aa}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(GetCapture(), 0);
  // The caret went with its owner: showing it now does nothing.
  ShowCaret(0);
  POINT pos;
  GetCaretPos(&pos);
  // Destroying what is already gone, or nothing, does nothing.
  Rec().log.clear();
  EXPECT_FALSE(DestroyWindow(parent));
  EXPECT_FALSE(DestroyWindow(0));
  EXPECT_TRUE(Rec().log.empty());
}

TEST_F(WmWindows, CloseAndAltF4DestroyThroughTheDefaultProcedure) {
  HWND hwnd = Popup(0, 0, 50, 50, 0);
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));

  hwnd = Popup(0, 0, 50, 50, 0);
  SetFocus(hwnd);
  // Alt+F4 reaches the default procedure as a system key, which becomes WM_SYSCOMMAND with
  // SC_CLOSE and then WM_CLOSE.
  Key(VK_F4, 0, win::host::kAlt);
  EXPECT_FALSE(IsWindow(hwnd));
  std::vector<Seen> commands = Messages(WM_SYSCOMMAND);
  // The log covers both halves of the test. The direct WM_CLOSE above involves no system command,
  // so the one entry comes from the key.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, SC_CLOSE);
}

// A subclass procedure in front of the window's own, as the program's
// keyboard groups install it.
FARPROC g_previous = NULLPROC;
std::vector<std::string> g_order;

// WM_GETDLGCODE is answered here and goes no further; everything else is passed on, so g_previous
// must be set before such a message arrives.
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) return DLGC_WANTTAB | DLGC_WANTCHARS;
  if (msg == WM_KEYDOWN) g_order.push_back("subclass");
  return CallWindowProc(g_previous, hwnd, msg, wParam, lParam);
}

TEST_F(WmWindows, SubclassingSeesKeysFirstAndRestores) {
  HWND hwnd = Popup(0, 0, 50, 50, 0);
  SetFocus(hwnd);
  Rec().hook = [](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_KEYDOWN) g_order.push_back("own");
  };
  g_order.clear();
  // The cast through uint32_t keeps a number with its top bit set from being sign-extended should
  // the target type be wider than a LONG.
  FARPROC own = static_cast<FARPROC>(static_cast<uint32_t>(GetWindowLong(hwnd, GWL_WNDPROC)));
  EXPECT_EQ(ProcInstanceWndProc(own), &TestWndProc);
  FARPROC sub = MakeProcInstance(Subclass, 0);
  EXPECT_EQ(MakeProcInstance(Subclass, 0), sub);  // same procedure, same number
  EXPECT_EQ(ProcInstanceDlgProc(sub), nullptr);   // a window procedure is no dialog procedure

  g_previous = static_cast<FARPROC>(static_cast<uint32_t>(
      SetWindowLong(hwnd, GWL_WNDPROC, static_cast<LONG>(static_cast<uint32_t>(sub)))));
  EXPECT_EQ(g_previous, own);
  EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_WANTTAB | DLGC_WANTCHARS);
  Key(VK_TAB);
  EXPECT_EQ(g_order, (std::vector<std::string>{"subclass", "own"}));

  // The window gets its own procedure back before the number is freed, so it never refers to a
  // freed one.
  SetWindowLong(hwnd, GWL_WNDPROC, static_cast<LONG>(static_cast<uint32_t>(g_previous)));
  FreeProcInstance(sub);
  EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), 0);  // the default answer
  // A number that names no window procedure changes nothing.
  EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, 12345), 0);
  // Still the default answer: the refused number left the window's own procedure in place.
  EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), 0);
}

TEST_F(WmWindows, ExtraBytesAndTextThroughMessages) {
  static const char* kExtraClass = "WmExtraBytes";
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.cbWndExtra = 8;
  wc.lpszClassName = kExtraClass;
  RegisterClass(&wc);
  WNDCLASS found{};
  ASSERT_TRUE(GetClassInfo(0, "WMEXTRABYTES", &found));
  EXPECT_EQ(found.cbWndExtra, 8);
  HWND hwnd = CreateWindow(kExtraClass, "x", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  EXPECT_EQ(GetWindowLong(hwnd, 4), 0);
  EXPECT_EQ(SetWindowLong(hwnd, 4, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(hwnd, 4), 0x12345678);
  // A LONG at offset 6 would need bytes 6 to 9, but the class has only 8 extra bytes, 0 to 7.
  EXPECT_EQ(GetWindowLong(hwnd, 6), 0);  // past the end reads as 0
  SetWindowText(hwnd, "longer text");
  EXPECT_EQ(GetWindowTextLength(hwnd), 11);
  char small[5];
  // Five bytes hold four characters and the terminating zero, and the count returned leaves out
  // the zero.
  EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 4);
  EXPECT_STREQ(small, "long");
  DestroyWindow(hwnd);
  EXPECT_EQ(GetWindowLong(hwnd, 4), 0);
}

TEST_F(WmWindows, MainWindowIsAlwaysMaximizedAndTitlesTheHost) {
  HWND main = CreateWindow(kTestClass, "Caf\xE9", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, nullptr);
  EXPECT_FALSE(host_->mapped());
  // Even a request to show it minimized must map the host and give the window the full area
  // checked below.
  ShowWindow(main, SW_SHOWMINIMIZED);
  EXPECT_TRUE(host_->mapped());
  // The byte E9 is an accented e in code page 1252; the host's title is UTF-8, where that letter
  // is the two bytes C3 A9.
  EXPECT_EQ(host_->title(), "Caf\xC3\xA9");
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 320);
  EXPECT_EQ(r.bottom, 240);
  EXPECT_EQ(GetActiveWindow(), main);
  SetWindowText(main, "NEW PUZZLE:  (untitled)");
  EXPECT_EQ(host_->title(), "NEW PUZZLE:  (untitled)");
}

}  // namespace
}  // namespace wm_test
