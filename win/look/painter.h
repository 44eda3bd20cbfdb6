// The one place that knows how the Windows 3.1 look is drawn: bevels,
// buttons, check boxes, frames, captions, menus, scroll-bar parts and gray
// text. Everything goes through the public GDI calls on an HDC, so
// controls, the non-client painter and the menus all look alike.
#pragma once

#include <string>

#include "win/look/look.h"
#include "win/types.h"

namespace win::paint {

// ---- colours and plain fills ----
COLORREF SysColor(int index);
void Fill(HDC hdc, const RECT& rect, COLORREF color);
// A frame `thickness` pixels wide inside rect.
void Frame(HDC hdc, const RECT& rect, COLORREF color, int thickness = 1);
// One-pixel lines, end exclusive.
void HLine(HDC hdc, int x0, int x1, int y, COLORREF color);
void VLine(HDC hdc, int x, int y0, int y1, COLORREF color);

// A bevel `depth` pixels wide inside rect: highlight on the top and left
// and shadow on the bottom and right when raised, the other way round when
// sunken. The inside is not touched.
void Bevel(HDC hdc, const RECT& rect, bool raised, int depth = 1);

// ---- text ----
// Text without its mnemonic markers: "&&" becomes '&', a lone '&' goes.
std::string StripMnemonic(const std::string& text);
// The mnemonic letter in upper case, 0 if the text has none.
char MnemonicOf(const std::string& text);
// Width of text as drawn (mnemonic markers do not count).
int TextWidth(HDC hdc, const std::string& text);
// "\r\n" and a lone '\r' become '\n', the one line break DrawText is given.
std::string OneLineBreak(const std::string& text);
// Draws text in colour with a transparent background through DrawText;
// without DT_NOPREFIX the mnemonic is underlined. Returns the text height.
int Text(HDC hdc, const std::string& text, RECT rect, UINT format, COLORREF color);
// Gray (COLOR_GRAYTEXT) text, as disabled controls and grayed items show.
int GrayText(HDC hdc, const std::string& text, RECT rect, UINT format);

// ---- push buttons and check boxes ----
enum ButtonLook : unsigned {
  kButtonNormal = 0,
  kButtonPressed = 1,
  kButtonDefault = 2,  // the extra black frame of the default push button
  kButtonFocused = 4,  // dotted focus rectangle around the text
  kButtonDisabled = 8,
};
void PushButton(HDC hdc, const RECT& rect, const std::string& text, unsigned look);
// Side of the check-box square for a font of that height.
int CheckBoxSide(int textHeight);
// Where a check box's label starts, from the control's left edge.
int CheckBoxTextLeft(int textHeight);
void CheckBoxSquare(HDC hdc, const RECT& square, bool checked, bool pressed);
// The whole check-box control: square at the left, label, focus rectangle.
void CheckBox(HDC hdc, const RECT& rect, const std::string& text, bool checked, unsigned look,
              COLORREF background);

// ---- radio buttons, group boxes and the page icon ----
// Diameter of the radio button's circle for a font of that height.
int RadioButtonSide(int textHeight);
// The round button in the square: a black ring on the window colour, a
// black dot inside when checked, a thicker ring while pressed.
void RadioButtonCircle(HDC hdc, const RECT& square, bool checked, bool pressed);
// The whole radio-button control: circle at the left, label, focus rectangle.
void RadioButton(HDC hdc, const RECT& rect, const std::string& text, bool checked, unsigned look,
                 COLORREF background);
// A group box: a frame whose top line runs through the middle of the
// caption, the caption on the background near the left. Only the frame and
// the caption are drawn: the controls inside are left alone.
void GroupBox(HDC hdc, const RECT& rect, const std::string& text, bool disabled,
              COLORREF background);
// A sheet of paper with a folded corner and lines of text, upright or on
// its side, centred in rect.
void PageIcon(HDC hdc, const RECT& rect, bool landscape);

// ---- frames and captions ----
// The sizing frame: black outer and inner line, the border colour between
// and, when cornerLength > 0, black notches that far from each corner.
void ThickFrame(HDC hdc, const RECT& outer, int thickness, bool active, int cornerLength);
// The dialog frame: a black outer line and a band in the caption colour.
void DialogFrame(HDC hdc, const RECT& outer, int thickness, bool active);
void ThinBorder(HDC hdc, const RECT& outer);
// The caption bar (without its bottom line), text centred; a system-menu box
// at the left when sysMenuBox is not empty.
void CaptionBar(HDC hdc, const RECT& bar, const std::string& text, bool active,
                const RECT& sysMenuBox);

// ---- menus ----
void MenuBarBackground(HDC hdc, const RECT& strip);
void MenuBarItem(HDC hdc, const RECT& item, const std::string& text, bool hot, bool grayed);
void PopupBackground(HDC hdc, const RECT& rect);
// One item of a pop-up: text left at textLeft, the part after '\t'
// right-aligned so that it ends at rightEdge.
void PopupItem(HDC hdc, const RECT& item, const std::string& text, bool highlighted, bool grayed,
               bool checked, int textLeft, int rightEdge);
void PopupSeparator(HDC hdc, const RECT& item);

// ---- scroll-bar parts ----
enum class Arrow { Up, Down, Left, Right };
void ScrollArrow(HDC hdc, const RECT& rect, Arrow direction, bool pressed, bool disabled);
void ScrollThumb(HDC hdc, const RECT& rect);
void ScrollTrack(HDC hdc, const RECT& rect, bool pressed);

}  // namespace win::paint
