// The shared painter: mnemonic handling, line breaks, and the orientation
// and colours of what it draws, read back from a window's DC.
#include <functional>
#include <string>

#include "tests/win/controls_fixture.h"
#include "win/look/painter.h"

namespace ui_test {
namespace {

TEST(PainterTextTest, MnemonicMarkersAreStrippedAndTheLetterFound) {
  struct Case {
    const char* text;
    const char* plain;
    char mnemonic;
  };
  const Case cases[] = {
      {"E&xit\t        ALT + F4", "Exit\t        ALT + F4", 'X'},
      {"&Program Files", "Program Files", 'P'},
      {"Save && Quit", "Save & Quit", 0},
      {"Fish && &Chips", "Fish & Chips", 'C'},
      {"OK", "OK", 0},
      {"Trailing&", "Trailing", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(win::paint::StripMnemonic(c.text), c.plain);
    EXPECT_EQ(win::paint::MnemonicOf(c.text), c.mnemonic);
  }
}

TEST(PainterTextTest, LineEndingsBecomeOneNewline) {
  EXPECT_EQ(win::paint::OneLineBreak("a\r\nb\nc\rd"), "a\nb\nc\nd");
  EXPECT_EQ(win::paint::OneLineBreak("\r\n\r\n"), "\n\n");
}

class PainterTest : public UiTest {
 protected:
  // Draws with fn into the main window's client area and reads pixels back
  // through the same DC.
  void Draw(const std::function<void(HDC)>& fn, const std::function<void(HDC)>& check) {
    OnProgram([this, &fn, &check] {
      HDC hdc = GetDC(Main());
      fn(hdc);
      check(hdc);
      ReleaseDC(Main(), hdc);
    });
  }
  static RECT Rect(int l, int t, int r, int b) {
    RECT rect;
    SetRect(&rect, l, t, r, b);
    return rect;
  }
};

TEST_F(PainterTest, RaisedBevelIsLightTopLeftAndSunkenTheOtherWay) {
  Draw(
      [](HDC hdc) {
        win::paint::Bevel(hdc, Rect(10, 10, 50, 30), true, 2);
        win::paint::Bevel(hdc, Rect(60, 10, 100, 30), false, 1);
      },
      [](HDC hdc) {
        COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        EXPECT_EQ(GetPixel(hdc, 10, 20), light);
        EXPECT_EQ(GetPixel(hdc, 11, 20), light);  // two pixels deep
        EXPECT_EQ(GetPixel(hdc, 30, 10), light);
        EXPECT_EQ(GetPixel(hdc, 49, 20), dark);
        EXPECT_EQ(GetPixel(hdc, 30, 28), dark);
        EXPECT_EQ(GetPixel(hdc, 60, 20), dark);
        EXPECT_EQ(GetPixel(hdc, 99, 20), light);
      });
}

TEST_F(PainterTest, ScrollArrowsPointTheirWay) {
  using win::paint::Arrow;
  // Counts the arrow's pixels in the first and last rows (or columns) of
  // the middle of the button: the tip is the short end.
  struct Case {
    Arrow direction;
    bool vertical;    // the triangle's rows are horizontal lines
    bool tipAtStart;  // the tip is at the top (left)
  };
  const Case cases[] = {{Arrow::Up, true, true},
                        {Arrow::Down, true, false},
                        {Arrow::Left, false, true},
                        {Arrow::Right, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    Draw(
        [&c](HDC hdc) {
          win::paint::ScrollArrow(hdc, Rect(100, 100, 124, 124), c.direction, false, false);
        },
        [&c](HDC hdc) {
          COLORREF ink = GetSysColor(COLOR_BTNTEXT);
          int first = -1, last = -1, firstCount = 0, lastCount = 0;
          for (int a = 103; a < 121; ++a) {
            int count = 0;
            for (int b = 103; b < 121; ++b) {
              int x = c.vertical ? b : a, y = c.vertical ? a : b;
              if (GetPixel(hdc, x, y) == ink) ++count;
            }
            if (count == 0) continue;
            if (first < 0) {
              first = a;
              firstCount = count;
            }
            last = a;
            lastCount = count;
          }
          ASSERT_GE(first, 0) << "no arrow drawn";
          EXPECT_GT(last, first);
          if (c.tipAtStart) {
            EXPECT_LT(firstCount, lastCount);
          } else {
            EXPECT_GT(firstCount, lastCount);
          }
        });
  }
}

TEST_F(PainterTest, CheckBoxSquareShowsItsCheck) {
  Draw(
      [](HDC hdc) {
        win::paint::CheckBoxSquare(hdc, Rect(10, 10, 23, 23), false, false);
        win::paint::CheckBoxSquare(hdc, Rect(30, 10, 43, 23), true, false);
      },
      [](HDC hdc) {
        COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        EXPECT_EQ(GetPixel(hdc, 10, 16), frame);
        EXPECT_EQ(GetPixel(hdc, 16, 16), GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(GetPixel(hdc, 36, 16), frame);  // the middle of the cross
      });
}

}  // namespace
}  // namespace ui_test
