// The queue's order, paint generation, clipping and the caret's pixels.
#include "tests/win/wm_fixture.h"

namespace wm_test {
namespace {

using WmPaint = WmTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr uint32_t kRedPixel = 0xFF0000;
constexpr uint32_t kBluePixel = 0x0000FF;
constexpr uint32_t kGreenPixel = 0x00FF00;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WmPaint, PostedMessagesComeInOrderThenOnePaintOfTheInvalidUnion) {
  HWND hwnd = Popup(10, 10, 100, 80, kRed);
  Drain();
  ASSERT_EQ(Rec().paints[hwnd].size(), 1u);  // the first showing
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));  // nothing invalid: no paint

  PostMessage(hwnd, WM_USER + 1, 1, 0);
  PostMessage(hwnd, WM_USER + 2, 2, 0);
  RECT a{5, 5, 20, 20}, b{30, 10, 40, 50};
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, TRUE);
  PostMessage(hwnd, WM_USER + 3, 3, 0);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);  // looking does not take it
  std::vector<UINT> order;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_PAINT}));
  ASSERT_EQ(Rec().paints[hwnd].size(), 2u);
  RECT both{5, 5, 40, 50};
  EXPECT_TRUE(SameRect(Rec().paints[hwnd][1], both));
  EXPECT_EQ(Messages(WM_ERASEBKGND).size(), 2u);  // b asked for erasing

  // Only what was invalid is painted again: a pixel outside stays as it was.
  Rec().paintColor[hwnd] = kBlue;
  RECT c{0, 0, 10, 10};
  InvalidateRect(hwnd, &c, FALSE);
  Drain();
  EXPECT_EQ(Pixel(10 + 5, 10 + 5), kBluePixel);
  EXPECT_EQ(Pixel(10 + 50, 10 + 50), kRedPixel);
  RECT left;
  EXPECT_FALSE(GetUpdateRect(hwnd, &left, FALSE));
}

TEST_F(WmPaint, ValidateRectAndUpdateWindow) {
  HWND hwnd = Popup(0, 0, 50, 50, kRed);
  Drain();
  InvalidateRect(hwnd, nullptr, FALSE);
  RECT part{0, 0, 50, 25};
  ValidateRect(hwnd, &part);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  EXPECT_TRUE(SameRect(update, RECT{0, 25, 50, 50}));
  UpdateWindow(hwnd);  // paints now, without the queue
  ASSERT_EQ(Rec().paints[hwnd].size(), 2u);
  EXPECT_TRUE(SameRect(Rec().paints[hwnd][1], RECT{0, 25, 50, 50}));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(WmPaint, ParentPaintIsClippedAroundItsChildAndAPopupAbove) {
  HWND parent = Popup(0, 0, 200, 150, kBlue);
  HWND child = Child(parent, 1, 20, 20, 40, 30, kGreen);
  HWND above = Popup(100, 50, 50, 50, kGreen);
  Drain();
  EXPECT_EQ(Pixel(25, 25), kGreenPixel);
  Rec().paintColor[parent] = kRed;
  Rec().paintColor[child] = kBlue;
  InvalidateRect(parent, nullptr, TRUE);
  Drain();
  EXPECT_EQ(Rec().paints[child].size(), 1u);  // the child was not asked to paint again
  EXPECT_EQ(Pixel(5, 5), kRedPixel);
  EXPECT_EQ(Pixel(25, 25), kGreenPixel);   // inside the child
  EXPECT_EQ(Pixel(120, 70), kGreenPixel);  // under the popup
  EXPECT_EQ(Pixel(199, 149), kRedPixel);

  // Hiding the popup uncovers exactly its share of the parent.
  size_t before = Rec().paints[parent].size();
  ShowWindow(above, SW_HIDE);
  Drain();
  ASSERT_EQ(Rec().paints[parent].size(), before + 1);
  EXPECT_TRUE(SameRect(Rec().paints[parent].back(), RECT{100, 50, 150, 100}));
  EXPECT_EQ(Pixel(120, 70), kRedPixel);
  // Moving the child repaints its old place in the parent and itself.
  MoveWindow(child, 60, 20, 40, 30, TRUE);
  Drain();
  EXPECT_EQ(Pixel(25, 25), kRedPixel);
  EXPECT_EQ(Pixel(65, 25), kBluePixel);
}

// A child reaching past its parent's client area shows only inside it: the
// parent's border stays whole beside it.
TEST_F(WmPaint, AChildPastTheClientAreaLeavesTheParentsBorderWhole) {
  HWND beneath = Popup(0, 0, 200, 100, kRed);
  Drain();
  HWND parent = CreateWindow(kTestClass, "bordered", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 100,
                             60, 0, 0, 0, nullptr);
  Rec().paintColor[parent] = kBlue;
  Child(parent, 1, 50, 10, 100, 20, kGreen);
  Drain();
  RECT client;
  GetClientRect(parent, &client);
  ASSERT_EQ(client.right, 98) << "a one-pixel border on each side";
  // Inside the client the child shows; on the border beside it, the border;
  // past the parent, the desktop.
  EXPECT_EQ(Pixel(10 + 1 + 60, 10 + 1 + 15), kGreenPixel);
  const uint32_t border = Pixel(10 + 99, 10 + 5);
  EXPECT_EQ(Pixel(10 + 99, 10 + 1 + 15), border) << "the border is drawn beside the child too";
  EXPECT_NE(border, kRedPixel);
  EXPECT_EQ(Pixel(10 + 120, 10 + 1 + 15), kRedPixel) << "nothing of the child past its parent";
  DestroyWindow(beneath);
}

TEST_F(WmPaint, SendMessageRunsNowAndNests) {
  HWND hwnd = Popup(0, 0, 10, 10, 0);
  std::vector<int> steps;
  Rec().hook = [&](HWND h, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_USER) {
      steps.push_back(1);
      EXPECT_EQ(SendMessage(h, WM_USER + 1, wParam + 1, 0), 0);
      steps.push_back(3);
    } else if (msg == WM_USER + 1) {
      EXPECT_EQ(wParam, 6);
      steps.push_back(2);
    }
  };
  SendMessage(hwnd, WM_USER, 5, 0);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SendMessage(0x7777, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0));
}

TEST_F(WmPaint, QuitEndsTheLoopAfterPostedMessages) {
  HWND hwnd = Popup(0, 0, 10, 10, 0);
  Drain();
  PostMessage(hwnd, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 0u);
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT + 0u);
  EXPECT_EQ(msg.wParam, 3);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));  // taken once only
}

TEST_F(WmPaint, CaretIsInvertedWhenShownAndOffWhilePainting) {
  HWND hwnd = Popup(0, 0, 100, 100, kRed);
  Drain();
  CreateCaret(hwnd, 0, 3, 10);
  SetCaretPos(20, 30);
  EXPECT_EQ(Pixel(21, 35), kRedPixel);  // created hidden
  ShowCaret(hwnd);
  EXPECT_EQ(Pixel(21, 35), 0x00FFFFu);  // red inverted
  EXPECT_EQ(Pixel(23, 35), kRedPixel);  // just right of its 3 pixels
  POINT pos;
  GetCaretPos(&pos);
  EXPECT_EQ(pos.x, 20);
  EXPECT_EQ(pos.y, 30);

  uint32_t duringPaint = 0;
  Rec().hook = [&](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_ERASEBKGND) duringPaint = Pixel(21, 35);
  };
  InvalidateRect(hwnd, nullptr, TRUE);
  Drain();
  EXPECT_EQ(duringPaint, kRedPixel);
  EXPECT_EQ(Pixel(21, 35), 0x00FFFFu);  // back after EndPaint

  HideCaret(hwnd);
  HideCaret(hwnd);
  ShowCaret(hwnd);
  EXPECT_EQ(Pixel(21, 35), kRedPixel);  // two hides need two shows
  ShowCaret(hwnd);
  EXPECT_EQ(Pixel(21, 35), 0x00FFFFu);
  SetCaretPos(50, 50);
  EXPECT_EQ(Pixel(21, 35), kRedPixel);
  EXPECT_EQ(Pixel(51, 55), 0x00FFFFu);
  DestroyCaret();
  EXPECT_EQ(Pixel(51, 55), kRedPixel);
}

TEST_F(WmPaint, CaretStaysOffWindowsAboveItsOwner) {
  HWND owner = Popup(0, 0, 100, 100, kRed);
  Drain();
  CreateCaret(owner, 0, 4, 20);
  SetCaretPos(10, 10);
  ShowCaret(owner);
  HWND cover = Popup(0, 15, 50, 50, kGreen);
  Drain();
  EXPECT_EQ(Pixel(11, 12), 0x00FFFFu);    // above the popup: still drawn
  EXPECT_EQ(Pixel(11, 20), kGreenPixel);  // the popup's pixels stay its own
  DestroyWindow(cover);
  Drain();
  EXPECT_EQ(Pixel(11, 20), 0x00FFFFu);
  DestroyCaret();
  EXPECT_EQ(Pixel(11, 20), kRedPixel);
  EXPECT_EQ(Pixel(11, 12), kRedPixel);
}

}  // namespace
}  // namespace wm_test
