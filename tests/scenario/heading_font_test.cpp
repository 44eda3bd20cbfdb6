// The answer-font command (focus and caret come back where they were) and
// the heading dialog (its controls, justification, DONE and CANCEL).
#include <cstring>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"
#include "win/commdlg/choosefont.h"

namespace {

using namespace construction_scenario;

const std::vector<Square> Blackened = {{0, 1}, {0, 3}, {2, 7}, {7, 6}};

// Current Options, then the item by its mnemonic.
void AnswerFontCommand(Scenario& s) {
  s.Key('C', false, false, true);
  s.Key('F');
}
// "C&heck/Recheck My Answers" shares the mnemonic, so the command is
// chosen as the menu item would send it.
void HeadingCommand(Scenario& s) {
  s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdHeading, 0); });
}

// In the open font dialog, moves the face list (which has the focus) to face.
void ChooseFace(Scenario& s, HWND dlg, const char* face) {
  HWND list = Item(s, dlg, win::commdlg::kFaceListId);
  int index = -1;
  s.OnProgramThread([&] {
    index = static_cast<int16_t>(
        SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToLParam(face)));
  });
  ASSERT_GE(index, 0) << face;
  ASSERT_EQ(Focus(s), list);
  s.Key(VK_HOME);
  for (int k = 0; k < index; k++) s.Key(VK_DOWN);
}

std::string FaceOfPuzzleFont(Scenario& s) {
  std::string face;
  s.OnProgramThread([&] { face = Puzzlelf.lfFaceName; });
  return face;
}

TEST(AnswerFontScenario, ConfirmedFontIsKeptAndTheGridGetsFocusAndCaretBack) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    ClickSquare(s, g, {5, 5});
    ASSERT_EQ(Focus(s), s.MainWindow());
    ASSERT_EQ(CaretSquare(s, g), (Square{5, 5}));
    const std::string faceBefore = FaceOfPuzzleFont(s);

    // Cancel: nothing changes, and focus and caret come back all the same.
    AnswerFontCommand(s);
    HWND dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(s.Text(dlg), "Font");
    ChooseFace(s, dlg, "Liberation Serif");
    s.Key(VK_ESCAPE);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_EQ(FaceOfPuzzleFont(s), faceBefore);
    EXPECT_EQ(Focus(s), s.MainWindow());
    EXPECT_EQ(CaretSquare(s, g), (Square{5, 5}));

    AnswerFontCommand(s);
    dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    ChooseFace(s, dlg, "Liberation Serif");
    s.Key(VK_RETURN);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_EQ(FaceOfPuzzleFont(s), "Liberation Serif");
    s.OnProgramThread([] { EXPECT_GT(cf.iPointSize, 0); });
    EXPECT_EQ(Focus(s), s.MainWindow());
    EXPECT_EQ(CaretSquare(s, g), (Square{5, 5}));
    // The keys are the grid's again.
    s.Key(VK_RIGHT);
    EXPECT_EQ(CaretSquare(s, g), (Square{5, 6}));
  });
}

TEST(AnswerFontScenario, FromTheClueListTheFocusGoesBackToTheListAndNoCaretIsMade) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    HWND list = Control(s, IdClueList);
    // On the across heading no clue is chosen, so no caret shows; the
    // command makes none either when the focus goes back to the list.
    ClickRow(s, 0);
    ASSERT_EQ(Focus(s), list);
    ASSERT_FALSE(ReadCaret(s, g).shown);
    AnswerFontCommand(s);
    ASSERT_NE(TopDialog(s), 0);
    s.Key(VK_RETURN);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_EQ(Focus(s), list);
    EXPECT_EQ(SelectedRow(s, list), 0);
    EXPECT_FALSE(ReadCaret(s, g).shown);

    // On a clue, the list itself puts the caret back on the clue's square
    // when it gets the focus again.
    ClickRow(s, 1);
    ASSERT_EQ(CaretSquare(s, g), (Square{0, 4}));
    AnswerFontCommand(s);
    ASSERT_NE(TopDialog(s), 0);
    s.Key(VK_ESCAPE);
    EXPECT_EQ(Focus(s), list);
    EXPECT_EQ(SelectedRow(s, list), 1);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 4}));
  });
}

// ---- the heading dialog ----

const char HeadingCaption[] = "Add/Modify Puzzle Heading (2 lines maximum)";

struct HeadingState {
  std::string hdr1, hdr2;
  int32_t just1 = 0, just2 = 0;
  int16_t changes = 0;
};

HeadingState ReadHeading(Scenario& s) {
  HeadingState h;
  s.OnProgramThread([&] {
    h.hdr1 = hdr1;
    h.hdr2 = hdr2;
    h.just1 = justHD1;
    h.just2 = justHD2;
    h.changes = changes;
  });
  return h;
}

// A control's place in the dialog's client area.
RECT DialogPlace(Scenario& s, HWND dlg, HWND hwnd) {
  RECT r = {0, 0, 0, 0};
  s.OnProgramThread([&] {
    GetWindowRect(hwnd, &r);
    POINT a = {r.left, r.top}, b = {r.right, r.bottom};
    ScreenToClient(dlg, &a);
    ScreenToClient(dlg, &b);
    r = {a.x, a.y, b.x, b.y};
  });
  return r;
}

// The place and the size are converted each on its own, as a template's are.
RECT UnitsToPixels(Scenario& s, HWND dlg, int x, int y, int cx, int cy) {
  RECT r = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(cx),
            static_cast<int16_t>(cy)};
  s.OnProgramThread([&] { MapDialogRect(dlg, &r); });
  return {r.left, r.top, static_cast<int16_t>(r.left + r.right),
          static_cast<int16_t>(r.top + r.bottom)};
}

void ExpectRect(const RECT& got, const RECT& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

// Replaces the text of a line field by keys.
void RetypeField(Scenario& s, HWND field, const std::string& text) {
  s.ClickWindow(field);
  s.Key(VK_END);
  for (int k = 0; k < 80; k++) s.Key(VK_BACK);
  s.Type(text);
}

TEST(HeadingScenario, TheDialogShowsItsControlsAndTheLinesOfTheHeading) {
  RunScenario([] {
    Scenario s;
    s.Start();
    BuildPuzzle(s, 8, Blackened);
    ASSERT_TRUE(s.MenuEnabled(CmdHeading));
    HeadingCommand(s);
    HWND dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(s.Text(dlg), HeadingCaption);
    const LONG dlgStyle = Style(s, dlg);
    EXPECT_TRUE(dlgStyle & WS_CAPTION);
    EXPECT_FALSE(dlgStyle & WS_SYSMENU);
    // The dialog stands 30 dialog units right of the main window's client origin.
    // 316 units wide rather than 284, so that the line fields (76 average
    // widths) end inside it; the buttons are 38 units, not 30, so that
    // CENTER and CANCEL fit inside their bevels.
    RECT origin = UnitsToPixels(s, dlg, 30, 0, 316, 90);
    RECT client = {0, 0, 0, 0};
    s.OnProgramThread([&] { GetClientRect(dlg, &client); });
    EXPECT_EQ(client.right, origin.right - origin.left);
    EXPECT_EQ(client.bottom, origin.bottom - origin.top);

    struct Wanted {
      int id;
      const char* text;
      int x, y;
    } buttons[] = {
        {277, "LEFT", 100, 34}, {278, "CENTER", 142, 34}, {279, "RIGHT", 184, 34},
        {281, "LEFT", 100, 50}, {282, "CENTER", 142, 50}, {283, "RIGHT", 184, 50},
        {211, "DONE", 10, 66},  {212, "CANCEL", 58, 66},
    };
    for (const Wanted& w : buttons) {
      SCOPED_TRACE(w.id);
      HWND button = Item(s, dlg, w.id);
      ASSERT_NE(button, 0);
      EXPECT_EQ(s.Text(button), w.text);
      EXPECT_EQ(Style(s, button) & 0x0F, BS_PUSHBUTTON);
      EXPECT_TRUE(Style(s, button) & WS_TABSTOP);
      ExpectRect(DialogPlace(s, dlg, button), UnitsToPixels(s, dlg, w.x, w.y, 38, 12));
    }
    std::vector<std::string> labels;
    for (HWND label : s.WindowsOfClass("static"))
      if (GetParent(label) == dlg) labels.push_back(s.Text(label));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Line 1 Justification --->"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Line 2 Justification --->"), labels.end());

    // The line fields, made once the dialog is up, in the system font's measures.
    const TEXTMETRIC tm = SystemMetrics(s);
    const int h = tm.tmHeight + tm.tmExternalLeading + tm.tmHeight / 2;
    const int width = 76 * tm.tmAveCharWidth;
    const int tops[] = {4, h + 4};
    for (int line = 0; line < 2; line++) {
      SCOPED_TRACE(line);
      HWND field = Item(s, dlg, 202 + line);
      ASSERT_NE(field, 0);
      ExpectRect(DialogPlace(s, dlg, field), Place(10, tops[line], width, h));
      const LONG style = Style(s, field);
      EXPECT_EQ(style & (WS_BORDER | WS_TABSTOP | ES_MULTILINE),
                WS_BORDER | WS_TABSTOP | ES_MULTILINE);
      EXPECT_EQ(style & 3, ES_LEFT);
      EXPECT_EQ(s.Text(field), " ");  // a new puzzle's lines
    }
    s.ClickWindow(Item(s, dlg, 212));
    EXPECT_EQ(TopDialog(s), 0);
  });
}

TEST(HeadingScenario, DoneKeepsTheLinesAndTheirJustification) {
  RunScenario([] {
    Scenario s;
    s.Start();
    BuildPuzzle(s, 8, Blackened);
    const HeadingState before = ReadHeading(s);
    HWND focusBefore = Focus(s);
    HeadingCommand(s);
    HWND dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    HWND line1 = Item(s, dlg, 202);
    RetypeField(s, line1, "SUNDAY PUZZLE");
    s.ClickWindow(Item(s, dlg, 279));  // line 1 RIGHT
    HWND remade = Item(s, dlg, 202);
    EXPECT_EQ(Style(s, remade) & 3, ES_RIGHT);
    EXPECT_EQ(s.Text(remade), "SUNDAY PUZZLE");  // survives the new alignment
    s.ClickWindow(Item(s, dlg, 282));            // line 2 CENTER
    HWND centred = Item(s, dlg, 203);
    EXPECT_EQ(Style(s, centred) & 3, ES_CENTER);
    // Pressing CENTER again for a centred line leaves its field alone.
    s.ClickWindow(Item(s, dlg, 282));
    EXPECT_EQ(Item(s, dlg, 203), centred);
    // The field refuses the 71st character.
    RetypeField(s, centred, std::string(75, 'i'));
    EXPECT_EQ(s.Text(centred), std::string(70, 'i'));

    s.ClickWindow(Item(s, dlg, 211));  // DONE
    EXPECT_EQ(TopDialog(s), 0);
    const HeadingState after = ReadHeading(s);
    EXPECT_EQ(after.hdr1, "SUNDAY PUZZLE");
    EXPECT_EQ(after.hdr2, std::string(70, 'i'));
    EXPECT_EQ(after.just1, 2);
    EXPECT_EQ(after.just2, 1);
    EXPECT_EQ(after.changes, before.changes + 1);
    EXPECT_EQ(Focus(s), focusBefore);

    // DONE with nothing changed still counts as a change; an emptied line
    // is stored empty.
    HeadingCommand(s);
    dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(s.Text(Item(s, dlg, 202)), "SUNDAY PUZZLE");
    EXPECT_EQ(Style(s, Item(s, dlg, 202)) & 3, ES_RIGHT);
    RetypeField(s, Item(s, dlg, 203), "");
    s.ClickWindow(Item(s, dlg, 211));
    const HeadingState again = ReadHeading(s);
    EXPECT_EQ(again.hdr1, "SUNDAY PUZZLE");
    EXPECT_EQ(again.hdr2, "");
    EXPECT_EQ(again.changes, before.changes + 2);
  });
}

TEST(HeadingScenario, CancelDropsTheTextsButKeepsAJustificationChosen) {
  RunScenario([] {
    Scenario s;
    s.Start();
    BuildPuzzle(s, 8, Blackened);
    const HeadingState before = ReadHeading(s);
    HeadingCommand(s);
    HWND dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    RetypeField(s, Item(s, dlg, 202), "DROPPED");
    s.ClickWindow(Item(s, dlg, 283));  // line 2 RIGHT
    s.ClickWindow(Item(s, dlg, 212));  // CANCEL
    EXPECT_EQ(TopDialog(s), 0);
    const HeadingState after = ReadHeading(s);
    EXPECT_EQ(after.hdr1, before.hdr1);
    EXPECT_EQ(after.hdr2, before.hdr2);
    EXPECT_EQ(after.just1, before.just1);
    EXPECT_EQ(after.just2, 2);
    EXPECT_EQ(after.changes, before.changes);
  });
}

}  // namespace
