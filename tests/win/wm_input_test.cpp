// Keys, the mouse, focus, capture, accelerators and the application's activation.
#include "tests/win/wm_fixture.h"

namespace wm_test {
namespace {

using WmInput = WmTest;
using win::host::kAlt;
using win::host::kShift;

TEST_F(WmInput, FocusChangesTellBothWindows) {
  HWND top = Popup(0, 0, 100, 100, 0);
  HWND a = Child(top, 1, 0, 0, 10, 10, 0);
  HWND b = Child(top, 2, 20, 0, 10, 10, 0);
  SetFocus(a);
  // The first SetFocus sends messages of its own, which would spoil the counts below.
  Rec().log.clear();
  EXPECT_EQ(SetFocus(b), a);
  std::vector<Seen> kills = Messages(WM_KILLFOCUS), sets = Messages(WM_SETFOCUS);
  ASSERT_EQ(kills.size(), 1u);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(kills[0].hwnd, a);
  // Each message names the other window in wParam: WM_KILLFOCUS the one that gains the focus,
  // WM_SETFOCUS the one that loses it.
  EXPECT_EQ(kills[0].wParam, b);
  EXPECT_EQ(sets[0].hwnd, b);
  EXPECT_EQ(sets[0].wParam, a);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SetFocus(0x7777), 0);  // no such window: nothing changes
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(WmInput, KeysGoToTheFocusAndTranslateIntoCharacters) {
  HWND top = Popup(0, 0, 100, 100, 0);
  HWND field = Child(top, 1, 0, 0, 10, 10, 0);
  SetFocus(field);
  Rec().log.clear();
  // The character is taken from the event and not worked out from the key and Shift: key 'A' with
  // Shift still gives 'a', because that is what the event carries.
  Key('A', 'a', kShift);
  std::vector<Seen> downs = Messages(WM_KEYDOWN), chars = Messages(WM_CHAR);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, field);
  EXPECT_EQ(downs[0].wParam, 'A');
  EXPECT_EQ(LOWORD(downs[0].lParam), 1);           // repeat count
  EXPECT_EQ((downs[0].lParam >> 16) & 0xFF, 'a');  // the character rides in the scan-code byte
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].hwnd, field);
  EXPECT_EQ(chars[0].wParam, 'a');
  EXPECT_EQ(Messages(WM_KEYUP).size(), 1u);

  Rec().log.clear();
  Key('X', 'x', kAlt);
  std::vector<Seen> sys = Messages(WM_SYSKEYDOWN), sysChars = Messages(WM_SYSCHAR);
  ASSERT_EQ(sys.size(), 1u);
  // KF_ALTDOWN is defined for the high word of lParam, so it has to be shifted up by 16 to test
  // the whole value.
  EXPECT_TRUE(sys[0].lParam & (static_cast<LPARAM>(KF_ALTDOWN) << 16));
  ASSERT_EQ(sysChars.size(), 1u);
  EXPECT_EQ(sysChars[0].wParam, 'x');
  EXPECT_TRUE(Messages(WM_CHAR).empty());

  // Without a focus window the keys go to the active window.
  SetFocus(0);
  Rec().log.clear();
  Key(VK_LEFT);
  ASSERT_EQ(Messages(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Messages(WM_KEYDOWN)[0].hwnd, top);
}

TEST_F(WmInput, KeyStateFollowsTheHost) {
  HWND top = Popup(0, 0, 10, 10, 0);
  SetFocus(top);
  int shiftSeen = 0;
  // The state is read while the key-down is being handled. Once Key returns, the release has been
  // drained too and the moment is past.
  Rec().hook = [&](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_KEYDOWN) shiftSeen = GetKeyState(VK_SHIFT);
  };
  Key(VK_TAB, 0, kShift);
  // GetKeyState sets the top bit while a key is down, which makes the result negative; a key that
  // is up gives 0 or more.
  EXPECT_LT(shiftSeen, 0);
  // No release of Shift is ever injected. The state must follow the modifiers of each event, which
  // are 0 this time.
  Key(VK_TAB);
  EXPECT_GE(shiftSeen, 0);
  // The lowest bit is the toggle, which flips with each press and stays after the release, apart
  // from the top bit that says whether the key is down.
  int toggle = GetKeyState(VK_CAPITAL) & 1;
  Key(VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, !toggle);
  EXPECT_GE(GetKeyState(VK_CAPITAL), 0);  // up again
}

TEST_F(WmInput, MouseGoesToTheWindowUnderItOrTheCaptureWindow) {
  HWND top = Popup(10, 10, 200, 100, 0);
  HWND left = Child(top, 1, 0, 0, 50, 50, 0);
  HWND right = Child(top, 2, 100, 0, 50, 50, 0);
  Drain();
  Rec().log.clear();
  // Screen point (120, 30). The popup starts at (10, 10) and the right child 100 further along, at
  // (110, 10), so the child sees the click at (10, 20).
  Click(10 + 110, 10 + 20);
  std::vector<Seen> downs = Messages(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, right);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(Messages(WM_LBUTTONUP).size(), 1u);

  SetCapture(left);
  Rec().log.clear();
  // Button 3 is the right one. The point still lies over the right child, but the capture sends
  // the click to the left one, whose corner is at (10, 10).
  Click(10 + 110, 10 + 20, 3);
  downs = Messages(WM_RBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, left);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(110, 20));  // left's client coordinates
  EXPECT_EQ(GetCapture(), left);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(WmInput, DisabledWindowsTakeNoInputButKeepTheirFocus) {
  HWND owner = Popup(0, 0, 200, 200, 0);
  HWND field = Child(owner, 1, 0, 0, 50, 50, 0);
  SetFocus(field);
  Drain();
  Rec().log.clear();
  // EnableWindow returns whether the window was disabled before the call: FALSE here, and TRUE
  // further down when the owner is enabled again.
  EXPECT_FALSE(EnableWindow(owner, FALSE));
  ASSERT_EQ(Messages(WM_ENABLE).size(), 1u);
  EXPECT_EQ(Messages(WM_ENABLE)[0].wParam, FALSE);
  EXPECT_EQ(GetFocus(), field);             // disabling an ancestor moves nothing
  HWND other = Popup(100, 100, 20, 20, 0);  // shown, so active with the focus
  EXPECT_EQ(GetFocus(), other);
  EXPECT_EQ(SetFocus(field), 0);  // a window behind a disabled one cannot take it back
  EXPECT_EQ(GetFocus(), other);
  DestroyWindow(other);
  SetFocus(0);
  Key('A', 'a');
  // (10, 10) lies inside the field, which is itself enabled; it gets nothing because its parent is
  // disabled.
  Click(10, 10);
  EXPECT_TRUE(Messages(WM_KEYDOWN).empty());
  EXPECT_TRUE(Messages(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(EnableWindow(owner, TRUE));
  SetFocus(field);
  Key('A', 'a');
  EXPECT_EQ(Messages(WM_KEYDOWN).size(), 1u);

  // Disabling the focus window itself takes the focus away.
  EnableWindow(field, FALSE);
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_FALSE(IsWindowEnabled(field));
}

TEST_F(WmInput, AcceleratorTurnsAltF4IntoACommand) {
  // The tables are static because the registration is given pointers to them, so they have to
  // outlive this test.
  static const AccelTemplate kEntries[] = {{FVIRTKEY | FALT, VK_F4, 3000}};
  static const AccelTableTemplate kTable = {"WmTestKeys", kEntries, 1};
  RegisterAcceleratorResource(&kTable);
  EXPECT_EQ(LoadAccelerators(0, "NoSuchTable"), 0);
  // Written in lower case to show that table names are matched without regard to case.
  HACCEL accel = LoadAccelerators(0, "wmtestkeys");
  ASSERT_NE(accel, 0);
  HWND main = Popup(0, 0, 50, 50, 0);
  SetFocus(main);
  Rec().log.clear();

  // Like Key, but drains with the accelerator table. Key drains without one, so its presses could
  // never become commands.
  auto press = [&](uint8_t modifiers) {
    win::host::Event down{win::host::EventKind::KeyDown};
    down.vk = VK_F4;
    down.modifiers = modifiers;
    host_->inject(down);
    win::host::Event up = down;
    up.kind = win::host::EventKind::KeyUp;
    host_->inject(up);
    Drain(accel, main);
  };
  press(0);
  EXPECT_TRUE(Messages(WM_COMMAND).empty());
  press(kAlt);
  std::vector<Seen> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 3000);
  // A high word of 1 marks a command from an accelerator; one chosen from a menu has 0 there.
  EXPECT_EQ(HIWORD(commands[0].lParam), 1);
  // Left untranslated, Alt+F4 would reach DefWindowProc as a system key and close the window.
  EXPECT_TRUE(IsWindow(main));  // the key went no further
  EXPECT_TRUE(Messages(WM_SYSCOMMAND).empty());
}

TEST_F(WmInput, LosingAndRegainingTheApplicationActivation) {
  HWND main = Popup(0, 0, 100, 100, RGB(255, 0, 0));
  HWND field = Child(main, 1, 0, 0, 20, 20, 0);
  SetFocus(field);
  CreateCaret(main, 0, 2, 10);
  SetCaretPos(50, 50);
  ShowCaret(main);
  Drain();
  // The caret covers 2 by 10 pixels from (50, 50), so this point is inside it. It inverts what
  // lies beneath, and red FF0000 becomes 00FFFF.
  ASSERT_EQ(Pixel(50, 55), 0x00FFFFu);
  Rec().log.clear();

  host_->inject({win::host::EventKind::FocusOut});
  Drain();
  EXPECT_EQ(GetActiveWindow(), 0);
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(Pixel(50, 55), 0xFF0000u);  // no caret while another program is active
  ASSERT_FALSE(Messages(WM_ACTIVATEAPP).empty());
  EXPECT_EQ(Messages(WM_ACTIVATEAPP)[0].wParam, FALSE);
  ASSERT_FALSE(Messages(WM_ACTIVATE).empty());
  EXPECT_EQ(Messages(WM_ACTIVATE)[0].wParam, WA_INACTIVE);

  Rec().log.clear();
  // Noted before the activation returns, so that the check below can demand exactly one more
  // paint.
  size_t paints = Rec().paints[main].size();
  host_->inject({win::host::EventKind::FocusIn});
  Drain();
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), field);
  EXPECT_EQ(Rec().paints[main].size(), paints + 1);  // what was left undrawn is drawn now
  EXPECT_EQ(Pixel(50, 55), 0x00FFFFu);
}

TEST_F(WmInput, AltAloneOrF10AsksForTheMenuAndAltWithAKeyDoesNot) {
  HWND top = Popup(0, 0, 50, 50, 0);
  SetFocus(top);
  // Counts only requests for the menu bar as such. The low four bits of wParam are masked off
  // because the system uses them itself, and a request with a mnemonic has its character in lParam
  // and is left out.
  auto keyMenus = [this] {
    int count = 0;
    for (const Seen& s : Messages(WM_SYSCOMMAND))
      if ((s.wParam & 0xFFF0) == SC_KEYMENU && s.lParam == 0) ++count;
    return count;
  };
  Key(VK_MENU, 0, kAlt);
  EXPECT_EQ(keyMenus(), 1);
  Key(VK_F10);
  EXPECT_EQ(keyMenus(), 2);

  // Alt held around another key: that key's character may pick a menu, Alt's
  // release does not open one.
  win::host::Event altDown{win::host::EventKind::KeyDown};
  altDown.vk = VK_MENU;
  altDown.modifiers = kAlt;
  // Alt's press and release are injected by hand, since Key would let go of Alt again before the F
  // could be pressed.
  host_->inject(altDown);
  Drain();
  Key('F', 'f', kAlt);
  win::host::Event altUp = altDown;
  altUp.kind = win::host::EventKind::KeyUp;
  altUp.modifiers = 0;
  host_->inject(altUp);
  Drain();
  // Still 2: F went out with its character, which is not counted, and Alt's release added nothing
  // because another key had come in between.
  EXPECT_EQ(keyMenus(), 2);
  std::vector<Seen> commands = Messages(WM_SYSCOMMAND);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back().wParam & 0xFFF0, SC_KEYMENU);
  EXPECT_EQ(commands.back().lParam, 'f');  // the mnemonic
}

TEST_F(WmInput, APopupIsDraggedByItsCaption) {
  HWND box = CreateWindow(kTestClass, "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 80, 0,
                          0, 0, nullptr);
  Drain();
  POINT client{0, 0};
  ClientToScreen(box, &client);
  ASSERT_GT(client.y, 60);  // a caption above the client area
  // The whole drag is queued first: the move loop reads it by itself.
  win::host::Event down{win::host::EventKind::ButtonDown};
  // (60, 55) is inside the window, whose corner is at (50, 50), but above the client area, which
  // the check before has shown to start below y 60.
  down.x = 60;
  down.y = 55;
  host_->inject(down);
  win::host::Event move = down;
  move.kind = win::host::EventKind::Motion;
  move.x = 90;
  move.y = 75;
  host_->inject(move);
  win::host::Event up = move;
  up.kind = win::host::EventKind::ButtonUp;
  host_->inject(up);
  Drain();
  RECT r;
  GetWindowRect(box, &r);
  // The pointer went from (60, 55) to (90, 75), so the window moves by 30 and 20: left from 50 to
  // 80, top from 50 to 70, and right from 150 to 180, with the width unchanged.
  EXPECT_EQ(r.left, 80);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right, 180);
  EXPECT_TRUE(Messages(WM_LBUTTONDOWN).empty());  // the caption is no client area
  // The move loop takes the release out of the queue itself, and the key state has to follow all
  // the same.
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);          // the button is up again
}

TEST_F(WmInput, HostCloseAsksTheMainWindowToClose) {
  HWND main = CreateWindow(kTestClass, "main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, nullptr);
  ShowWindow(main, SW_SHOW);
  HWND dialog = Popup(50, 50, 50, 50, 0, main);
  EnableWindow(main, FALSE);  // as a modal dialog does
  // The main window is disabled at this point, so the request must be dropped and not kept for
  // later.
  host_->inject({win::host::EventKind::Close});
  Drain();
  EXPECT_TRUE(IsWindow(main));  // not under a modal dialog
  DestroyWindow(dialog);
  EnableWindow(main, TRUE);
  host_->inject({win::host::EventKind::Close});
  Drain();
  std::vector<Seen> commands = Messages(WM_SYSCOMMAND);
  // Just one for both Close events: the first sent no WM_SYSCOMMAND to either window.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, SC_CLOSE);
  // Nobody in the test destroys it; DefWindowProc turns SC_CLOSE into WM_CLOSE, and its default
  // handling of that destroys the window.
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace wm_test
