// ChooseFont: what the dialog shows for the LOGFONT it is given, what it
// writes back when confirmed, and that Cancel changes nothing.
#include <cstring>
#include <string>
#include <vector>

#include "tests/win/dialog_fixture.h"
#include "win/commdlg/choosefont.h"

namespace dialog_test {
namespace {

using win::commdlg::kColorComboId;
using win::commdlg::kFaceListId;
using win::commdlg::kSizeListId;
using win::commdlg::kStrikeOutId;
using win::commdlg::kStyleListId;
using win::commdlg::kUnderlineId;

// The tests open the modal font dialog, work it with keys and compare what it leaves in the
// caller's records. Request ties a CHOOSEFONT to the fixture's lf_, Open starts the dialog on the
// program thread, and running_ stays true until ChooseFont returns. Meanwhile the test sends keys
// and reads the controls through Read. lf_ must be filled before Open, and results count only once
// Running is false. The last test needs no dialog and checks the conversion between points and
// heights alone.
class FontDialogTest : public DialogTest {
 protected:
  // A resolution other than 96, so that the point conversion shows.
  FontDialogTest() { dpi_ = 120; }

  void TearDown() override {
    // A test that stopped early can leave the dialog open; Escape ends its modal loop before the
    // base fixture is taken down.
    if (Running()) Press(VK_ESCAPE);
    DialogTest::TearDown();
  }

  static LOGFONT SerifBoldItalic(int dpi) {
    LOGFONT lf{};
    // A negative height is the em height in pixels, here 14 points. At 120 dpi, 14 * 120 / 72 is
    // 23 in whole numbers, so the field gets -23.
    lf.lfHeight = static_cast<int16_t>(-(14 * dpi / 72));
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    std::strcpy(lf.lfFaceName, "DejaVu Serif");
    return lf;
  }

  CHOOSEFONT Request(DWORD flags, COLORREF color) {
    CHOOSEFONT cf{};
    cf.lStructSize = 46;
    cf.hwndOwner = Owner();
    // The dialog reads and writes lf_ itself through this pointer, so tests look for the confirmed
    // font there.
    cf.lpLogFont = &lf_;
    cf.Flags = flags;
    cf.rgbColors = color;
    return cf;
  }

  // Runs ChooseFont on the program thread; returns once the dialog waits.
  void Open(CHOOSEFONT* cf) {
    // Only the pointer is captured, so the caller's record must outlive the dialog. ChooseFont
    // returns when the dialog ends, and only then are result_ set and running_ cleared.
    OnProgram([this, cf] {
      running_ = true;
      result_ = ChooseFont(cf);
      running_ = false;
    });
  }
  bool Running() {
    return Read<bool>([this] { return running_; });
  }
  BOOL Result() {
    return Read<BOOL>([this] { return result_; });
  }

  HWND FontDialog() {
    return Read<HWND>([] { return FindWindow("#32770", win::commdlg::kFontDialogCaption); });
  }
  // The dialog is looked up again on each call, because a test may open several in turn and the
  // old handles die with their windows.
  HWND Item(int id) {
    HWND dlg = FontDialog();
    return Read<HWND>([dlg, id] { return GetDlgItem(dlg, id); });
  }
  std::string SelectedText(int id) {
    HWND list = Item(id);
    return Read<std::string>([list] {
      char text[64] = {};
      const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
      // The marker keeps a list with no selection apart from a selected row with empty text.
      if (index == LB_ERR) return std::string("<none>");
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(text));
      return std::string(text);
    });
  }
  std::vector<std::string> Rows(int id) {
    HWND list = Item(id);
    return Read<std::vector<std::string>>([list] {
      std::vector<std::string> rows;
      const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        char text[64] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), PointerToLParam(text));
        rows.push_back(text);
      }
      return rows;
    });
  }
  // The comparison respects case and gives -1 for a missing row. KeyToRow would treat that -1 like
  // row 0.
  int IndexOf(int id, const std::string& row) {
    const std::vector<std::string> rows = Rows(id);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == row) return static_cast<int>(i);
    return -1;
  }
  bool Checked(int id) {
    HWND box = Item(id);
    return Read<bool>([box] { return SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED; });
  }
  bool Shown(int id) {
    HWND hwnd = Item(id);
    return Read<bool>([hwnd] { return IsWindowVisible(hwnd) != FALSE; });
  }
  std::string ComboText(int id) {
    HWND combo = Item(id);
    return Read<std::string>([combo] {
      char text[64] = {};
      SendMessage(combo, WM_GETTEXT, sizeof text, PointerToLParam(text));
      return std::string(text);
    });
  }
  // Moves the focused list's selection to row `index` by keys.
  void KeyToRow(int index) {
    // Home first makes the walk independent of the row selected before: row 2 is always Home,
    // Down, Down.
    Press(VK_HOME);
    for (int i = 0; i < index; ++i) Press(VK_DOWN);
  }
  int OwnerDpi() {
    return Read<int>([this] {
      HDC dc = GetDC(Owner());
      const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
      ReleaseDC(Owner(), dc);
      return dpi;
    });
  }
  // Pixels of exactly this colour in the sample area of the dialog.
  int SamplePixels(COLORREF color) {
    HWND dlg = FontDialog();
    RECT box = Read<RECT>([dlg] {
      // The sample area is given in dialog units. MapDialogRect turns it into pixels for the
      // dialog's font, and the corners are then moved to screen coordinates, which the host's
      // pixels use.
      RECT r{106, 104, 244, 148};
      MapDialogRect(dlg, &r);
      POINT a{r.left, r.top}, b{r.right, r.bottom};
      ClientToScreen(dlg, &a);
      ClientToScreen(dlg, &b);
      return RECT{a.x, a.y, b.x, b.y};
    });
    // A COLORREF keeps red in its lowest byte while the host pixel has it in the third, so
    // RGB(255, 0, 0), 0x0000FF, becomes 0xFF0000. Only exact matches count; blended edge pixels do
    // not.
    const uint32_t wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) count += host_->pixel(x, y) == wanted;
    return count;
  }

  LOGFONT lf_{};
  bool running_ = false;
  // The starting value is neither TRUE nor FALSE, so a call that has not returned cannot pass for
  // an answer.
  BOOL result_ = -1;
};

constexpr DWORD kScreenEffects = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;

TEST_F(FontDialogTest, OpensOnTheFontTheLogFontDescribes) {
  const int dpi = OwnerDpi();
  // The expected sizes rest on this resolution, so the test stops here if the owner's DC reports
  // another.
  ASSERT_EQ(dpi, 120);
  lf_ = SerifBoldItalic(dpi);
  CHOOSEFONT cf = Request(kScreenEffects, RGB(255, 0, 0));
  Open(&cf);
  ASSERT_TRUE(Running());
  ASSERT_NE(FontDialog(), 0);
  EXPECT_EQ(SelectedText(kFaceListId), "DejaVu Serif");
  EXPECT_EQ(SelectedText(kStyleListId), "Bold Italic");
  // The height of -23 comes back as 23 * 72 / 120 = 13.8, which is rounded to 14.
  EXPECT_EQ(SelectedText(kSizeListId), "14");
  EXPECT_TRUE(Checked(kUnderlineId));
  EXPECT_FALSE(Checked(kStrikeOutId));
  EXPECT_EQ(ComboText(kColorComboId), "Red");
  // The face list has the installed scalable faces once each, in order
  // without regard to case; a face with all four styles offers them all.
  const std::vector<std::string> faces = Rows(kFaceListId);
  EXPECT_NE(IndexOf(kFaceListId, "Liberation Sans"), -1);
  for (size_t i = 1; i < faces.size(); ++i)
    EXPECT_LT(strcasecmp(faces[i - 1].c_str(), faces[i].c_str()), 0) << faces[i];
  EXPECT_EQ(Rows(kStyleListId),
            (std::vector<std::string>{"Regular", "Italic", "Bold", "Bold Italic"}));
  // The sample is drawn in the chosen colour.
  EXPECT_GT(SamplePixels(RGB(255, 0, 0)), 0);
}

TEST_F(FontDialogTest, FacesAndSizesOutsideTheListsAreMapped) {
  struct Case {
    const char* face;
    int16_t height;  // < 0 em height, > 0 cell height at 120 dpi
    const char* wantedFace;
    const char* wantedSize;
  } cases[] = {
      // Arial is drawn with its metric twin.
      {"Arial", -25, "Liberation Sans", "15"},  // 25 px at 120 dpi is 15 points
      {"liberation serif", -20, "Liberation Serif", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    // Clearing the whole record keeps style bits of the case before from reaching this one.
    lf_ = LOGFONT{};
    lf_.lfHeight = c.height;
    lf_.lfWeight = FW_NORMAL;
    std::strcpy(lf_.lfFaceName, c.face);
    CHOOSEFONT cf = Request(kScreenEffects, RGB(0, 0, 0));
    Open(&cf);
    ASSERT_TRUE(Running());
    EXPECT_EQ(SelectedText(kFaceListId), c.wantedFace);
    EXPECT_EQ(SelectedText(kStyleListId), "Regular");
    EXPECT_EQ(SelectedText(kSizeListId), c.wantedSize);
    Press(VK_ESCAPE);
    ASSERT_FALSE(Running());
  }
}

TEST_F(FontDialogTest, OkWritesTheChoiceBack) {
  const int dpi = OwnerDpi();
  lf_ = SerifBoldItalic(dpi);
  const LOGFONT before = lf_;
  CHOOSEFONT cf = Request(kScreenEffects, RGB(255, 0, 0));
  Open(&cf);
  ASSERT_TRUE(Running());
  // The face list has the focus first.
  KeyToRow(IndexOf(kFaceListId, "Liberation Sans"));
  EXPECT_EQ(SelectedText(kStyleListId), "Bold Italic");  // the style stays when it can
  // The mnemonic moves the focus to the style list, so that the arrow keys of KeyToRow act there.
  Press('Y', 'y', false, true);                          // Font St&yle
  KeyToRow(2);                                           // Bold
  Press('S', 's', false, true);                          // &Size
  KeyToRow(IndexOf(kSizeListId, "12"));
  Press('K', 'k', false, true);  // Stri&keout
  Press('C', 'c', false, true);  // &Color
  Press(VK_DOWN);                // Red -> Lime
  EXPECT_EQ(ComboText(kColorComboId), "Lime");
  EXPECT_GT(SamplePixels(RGB(0, 255, 0)), 0);
  // No red is left, so the sample was redrawn and not merely drawn over.
  EXPECT_EQ(SamplePixels(RGB(255, 0, 0)), 0);
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_STREQ(lf_.lfFaceName, "Liberation Sans");
  // 12 points at 120 dpi are exactly 20 pixels, hence -20.
  EXPECT_EQ(lf_.lfHeight, -(12 * dpi / 72));
  EXPECT_EQ(lf_.lfWeight, FW_BOLD);
  EXPECT_EQ(lf_.lfItalic, 0);
  EXPECT_EQ(lf_.lfStrikeOut, 1);
  // Underline was ticked from the LOGFONT and not touched, so it comes back as it went in.
  EXPECT_EQ(lf_.lfUnderline, 1);
  EXPECT_EQ(lf_.lfCharSet, before.lfCharSet);
  // iPointSize counts tenths of a point, so 12 points give 120.
  EXPECT_EQ(cf.iPointSize, 120);
  EXPECT_EQ(cf.rgbColors, RGB(0, 255, 0));
}

TEST_F(FontDialogTest, CancelChangesNothing) {
  lf_ = SerifBoldItalic(OwnerDpi());
  const LOGFONT before = lf_;
  CHOOSEFONT cf = Request(kScreenEffects, RGB(255, 0, 0));
  // A value set beforehand shows whether a cancelled dialog writes to this field.
  cf.iPointSize = 77;
  Open(&cf);
  ASSERT_TRUE(Running());
  KeyToRow(0);
  Press('K', 'k', false, true);
  Press('C', 'c', false, true);
  Press(VK_DOWN);
  Press(VK_ESCAPE);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), FALSE);
  // All bytes are compared, so a change to any field of the LOGFONT would show.
  EXPECT_EQ(std::memcmp(&lf_, &before, sizeof lf_), 0);
  EXPECT_EQ(cf.rgbColors, RGB(255, 0, 0));
  EXPECT_EQ(cf.iPointSize, 77);
}

TEST_F(FontDialogTest, WithoutEffectsThereAreNoEffectControlsAndTheColourStays) {
  lf_ = SerifBoldItalic(OwnerDpi());
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, RGB(0, 0, 255));
  Open(&cf);
  ASSERT_TRUE(Running());
  EXPECT_FALSE(Shown(kUnderlineId));
  EXPECT_FALSE(Shown(kStrikeOutId));
  EXPECT_FALSE(Shown(kColorComboId));
  EXPECT_TRUE(Shown(kSizeListId));
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_EQ(lf_.lfUnderline, 1);  // not the dialog's to change
  EXPECT_EQ(cf.rgbColors, RGB(0, 0, 255));
  EXPECT_EQ(cf.iPointSize, 140);
}

TEST(FontSizes, PointsAndHeightsConvertWithTheResolution) {
  // The conversion has to work both ways although pixels are whole. 10 points at 96 dpi are 13.33
  // pixels, kept as 13; going back, 13 * 72 / 96 is 9.75 and must round to 10, where cutting off
  // would give 9.
  struct Case {
    int points, dpi;
    int16_t height;
  } cases[] = {{10, 96, -13}, {12, 96, -16}, {12, 120, -20}, {14, 300, -58}, {72, 72, -72}};
  for (const Case& c : cases) {
    EXPECT_EQ(win::commdlg::HeightForPoints(c.points, c.dpi), c.height) << c.points << "@" << c.dpi;
    EXPECT_EQ(win::commdlg::PointsForHeight(c.height, c.dpi), c.points) << c.points << "@" << c.dpi;
  }
}

}  // namespace
}  // namespace dialog_test
