// ChooseFont: a modal dialog of our own controls offering the scalable
// faces, their styles, common point sizes and, with CF_EFFECTS, strike-out,
// underline and a colour, with a sample drawn in the font being chosen.
//
// Screen and printer fonts are the same faces here, so CF_SCREENFONTS and
// CF_PRINTERFONTS list the same; the printer's DC (hDC) only gives the
// resolution the point size is converted with.
#include "win/commdlg/choosefont.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win/commdlg/commdlg.h"
#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"
#include "win/gdi/font_mapper.h"
#include "win/gdi/gdi.h"
#include "win/kernel/kernel.h"
#include "win/look/painter.h"
#include "win/wm/wm.h"

namespace win::commdlg {
namespace {

constexpr const char* kTemplateName = "#TessaryFontDialog";
// The window the sample is drawn in.
constexpr const char* kSampleClass = "#TessaryFontSample";
constexpr int kSampleId = 1092;
// Without CF_INITTOLOGFONTSTRUCT the dialog opens on the first face at this size.
constexpr int kDefaultPoints = 10;

constexpr LONG kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
const DialogItemTemplate kItems[] = {
    {"static", "&Font:", -1, 6, 4, 94, 9, SS_LEFT},
    {"listbox", "", kFaceListId, 6, 14, 94, 76, kList | WS_GROUP},
    {"static", "Font St&yle:", -1, 106, 4, 60, 9, SS_LEFT},
    {"listbox", "", kStyleListId, 106, 14, 60, 76, kList | WS_GROUP},
    {"static", "&Size:", -1, 172, 4, 30, 9, SS_LEFT},
    {"listbox", "", kSizeListId, 172, 14, 30, 76, kList | WS_GROUP},
    {"button", "OK", IDOK, 208, 14, 36, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"button", "Cancel", IDCANCEL, 208, 32, 36, 14, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON},
    {"static", "Effects", kEffectsGroupId, 6, 94, 94, 9, SS_LEFT},
    {"button", "Stri&keout", kStrikeOutId, 12, 105, 80, 10,
     WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX},
    {"button", "&Underline", kUnderlineId, 12, 117, 80, 10, WS_TABSTOP | BS_AUTOCHECKBOX},
    {"static", "&Color:", kColorLabelId, 12, 130, 26, 9, SS_LEFT},
    {"combobox", "", kColorComboId, 40, 128, 56, 70,
     WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {"static", "Sample", -1, 106, 94, 60, 9, SS_LEFT},
    {kSampleClass, "", kSampleId, 106, 104, 138, 44, WS_BORDER},
};
const DialogTemplate kTemplate = {kTemplateName,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  20,
                                  20,
                                  250,
                                  154,
                                  kFontDialogCaption,
                                  kItems,
                                  static_cast<int>(sizeof kItems / sizeof kItems[0])};

// What one open dialog knows; kept by dialog window until it goes.
struct Session {
  CHOOSEFONT* request = nullptr;
  int dpi = 96;        // of the device the size is meant for
  int screenDpi = 96;  // of the screen the sample is drawn on
  std::vector<FaceEntry> faces;
  std::vector<int> styles;  // the style list's items
  // The style last asked for; a face without it shows Regular meanwhile,
  // and the next face that has it shows it again.
  int wantedStyle = kRegular;
  std::vector<int> sizes;  // the size list's items, in points
  std::vector<NamedColor> colors;
};

win::controls::ControlStates<Session>& Sessions() {
  static win::controls::ControlStates<Session> sessions;
  return sessions;
}

int Current(HWND hDlg, int id) {
  return static_cast<int16_t>(SendDlgItemMessage(hDlg, id, LB_GETCURSEL, 0, 0));
}

bool Checked(HWND hDlg, int id) {
  return SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool HasEffects(const Session& s) { return (s.request->Flags & CF_EFFECTS) != 0; }

void FillStyles(HWND hDlg, Session& s) {
  const int wanted = s.wantedStyle;
  SendDlgItemMessage(hDlg, kStyleListId, LB_RESETCONTENT, 0, 0);
  s.styles.clear();
  const int face = Current(hDlg, kFaceListId);
  if (face < 0) return;
  for (int style = kRegular; style <= kBoldItalic; ++style) {
    if (!s.faces[static_cast<size_t>(face)].styles[style]) continue;
    s.styles.push_back(style);
    SendDlgItemMessage(hDlg, kStyleListId, LB_ADDSTRING, 0, PointerToLParam(StyleName(style)));
  }
  auto found = std::find(s.styles.begin(), s.styles.end(), wanted);
  const int index = found == s.styles.end() ? 0 : static_cast<int>(found - s.styles.begin());
  SendDlgItemMessage(hDlg, kStyleListId, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FillSizes(HWND hDlg, Session& s, int points) {
  s.sizes = CommonPointSizes();
  if (points > 0 && std::find(s.sizes.begin(), s.sizes.end(), points) == s.sizes.end()) {
    s.sizes.insert(std::lower_bound(s.sizes.begin(), s.sizes.end(), points), points);
  }
  for (int size : s.sizes) {
    const std::string text = std::to_string(size);
    SendDlgItemMessage(hDlg, kSizeListId, LB_ADDSTRING, 0, PointerToLParam(text.c_str()));
  }
  auto found = std::find(s.sizes.begin(), s.sizes.end(), points);
  const int index = found == s.sizes.end() ? 0 : static_cast<int>(found - s.sizes.begin());
  SendDlgItemMessage(hDlg, kSizeListId, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The colour list holds the named colours; a colour that has no name is
// added as "Custom" so that confirming the dialog keeps it.
void FillColors(HWND hDlg, Session& s, COLORREF color) {
  s.colors = NamedColors();
  auto found = std::find_if(s.colors.begin(), s.colors.end(),
                            [color](const NamedColor& c) { return c.color == color; });
  if (found == s.colors.end()) {
    s.colors.push_back({"Custom", color});
    found = s.colors.end() - 1;
  }
  const int index = static_cast<int>(found - s.colors.begin());
  for (const NamedColor& c : s.colors)
    SendDlgItemMessage(hDlg, kColorComboId, CB_ADDSTRING, 0, PointerToLParam(c.name));
  SendDlgItemMessage(hDlg, kColorComboId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int FindFace(const Session& s, const char* name) {
  for (size_t i = 0; i < s.faces.size(); ++i)
    if (strcasecmp(s.faces[i].name.c_str(), name) == 0) return static_cast<int>(i);
  return -1;
}

// The face a LOGFONT names, or else the face it would be drawn with.
int FaceOf(const Session& s, LOGFONT lf) {
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  int face = FindFace(s, lf.lfFaceName);
  if (face >= 0) return face;
  if (lf.lfHeight == 0) lf.lfHeight = HeightForPoints(kDefaultPoints, s.dpi);
  if (auto realized = win::gdi::RealizeFont(lf)) face = FindFace(s, realized->faceName.c_str());
  return face >= 0 ? face : 0;
}

// The point size of a LOGFONT: a negative height is the em height, a
// positive one the cell height, whose internal leading is not part of it.
int PointsOf(const Session& s, const LOGFONT& lf) {
  if (lf.lfHeight < 0) return PointsForHeight(lf.lfHeight, s.dpi);
  if (lf.lfHeight == 0) return kDefaultPoints;
  int em = lf.lfHeight;
  if (auto realized = win::gdi::RealizeFont(lf)) em -= realized->metrics.tmInternalLeading;
  return std::max(1, PointsForHeight(em, s.dpi));
}

int ResolutionOf(HDC dc) {
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

void Initialize(HWND hDlg, Session& s) {
  const CHOOSEFONT& cf = *s.request;
  HDC screen = GetDC(hDlg);
  s.screenDpi = ResolutionOf(screen);
  ReleaseDC(hDlg, screen);
  const bool printer = (cf.Flags & CF_PRINTERFONTS) && cf.hDC;
  s.dpi = printer ? ResolutionOf(cf.hDC) : s.screenDpi;

  s.faces = ListScalableFaces();
  for (const FaceEntry& face : s.faces)
    SendDlgItemMessage(hDlg, kFaceListId, LB_ADDSTRING, 0, PointerToLParam(face.name.c_str()));

  const bool fromLogFont = (cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0;
  const LOGFONT& lf = *cf.lpLogFont;
  const int face = fromLogFont ? FaceOf(s, lf) : 0;
  if (!s.faces.empty())
    SendDlgItemMessage(hDlg, kFaceListId, LB_SETCURSEL, static_cast<WPARAM>(face), 0);
  const int style = fromLogFont
                        ? ((lf.lfWeight >= FW_SEMIBOLD ? kBold : 0) | (lf.lfItalic ? kItalic : 0))
                        : kRegular;
  s.wantedStyle = style;
  FillStyles(hDlg, s);
  FillSizes(hDlg, s, fromLogFont ? PointsOf(s, lf) : kDefaultPoints);

  if (HasEffects(s)) {
    SendDlgItemMessage(hDlg, kStrikeOutId, BM_SETCHECK,
                       fromLogFont && lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED, 0);
    SendDlgItemMessage(hDlg, kUnderlineId, BM_SETCHECK,
                       fromLogFont && lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED, 0);
    FillColors(hDlg, s, cf.rgbColors);
  } else {
    for (int id : {kEffectsGroupId, kStrikeOutId, kUnderlineId, kColorLabelId, kColorComboId})
      ShowWindow(GetDlgItem(hDlg, id), SW_HIDE);
  }
}

// The font as the dialog shows it now, sized for a device of dpi.
LOGFONT Chosen(HWND hDlg, const Session& s, int dpi) {
  LOGFONT lf = *s.request->lpLogFont;
  const int face = Current(hDlg, kFaceListId);
  const int styleIndex = Current(hDlg, kStyleListId);
  const int sizeIndex = Current(hDlg, kSizeListId);
  const int style = styleIndex >= 0 ? s.styles[static_cast<size_t>(styleIndex)] : kRegular;
  const int points = sizeIndex >= 0 ? s.sizes[static_cast<size_t>(sizeIndex)] : kDefaultPoints;
  lf.lfHeight = HeightForPoints(points, dpi);
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = (style & kBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & kItalic) ? 1 : 0;
  if (HasEffects(s)) {
    lf.lfUnderline = Checked(hDlg, kUnderlineId) ? 1 : 0;
    lf.lfStrikeOut = Checked(hDlg, kStrikeOutId) ? 1 : 0;
  }
  if (face >= 0) {
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    const std::string& name = s.faces[static_cast<size_t>(face)].name;
    name.copy(lf.lfFaceName, LF_FACESIZE - 1);
  }
  return lf;
}

int ChosenPoints(HWND hDlg, const Session& s) {
  const int sizeIndex = Current(hDlg, kSizeListId);
  return sizeIndex >= 0 ? s.sizes[static_cast<size_t>(sizeIndex)] : kDefaultPoints;
}

COLORREF ChosenColor(HWND hDlg, const Session& s) {
  const int index =
      static_cast<int16_t>(SendDlgItemMessage(hDlg, kColorComboId, CB_GETCURSEL, 0, 0));
  if (index < 0 || index >= static_cast<int>(s.colors.size())) return s.request->rgbColors;
  return s.colors[static_cast<size_t>(index)].color;
}

void PaintSample(HWND hSample) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hSample, &ps);
  RECT box;
  GetClientRect(hSample, &box);
  paint::Fill(hdc, box, paint::SysColor(COLOR_WINDOW));
  HWND hDlg = GetParent(hSample);
  if (const Session* s = Sessions().Find(hDlg); s && s->request) {
    const LOGFONT lf = Chosen(hDlg, *s, s->screenDpi);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = font ? SelectObject(hdc, font) : 0;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, HasEffects(*s) ? ChosenColor(hDlg, *s) : paint::SysColor(COLOR_WINDOWTEXT));
    DrawText(hdc, kSampleText, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (old) SelectObject(hdc, old);
    if (font) DeleteObject(font);
  }
  EndPaint(hSample, &ps);
}

LRESULT SampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintSample(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills it all
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void RegisterSampleClass() {
  WNDCLASS existing{};
  if (GetClassInfo(0, kSampleClass, &existing)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = SampleProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kSampleClass;
  RegisterClass(&wc);
}

void SampleChanged(HWND hDlg) { InvalidateRect(GetDlgItem(hDlg, kSampleId), nullptr, FALSE); }

BOOL FontDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  Session* s = Sessions().Find(hDlg);
  switch (msg) {
    case WM_INITDIALOG: {
      Session& session = Sessions().Get(hDlg);
      session.request = LParamTo<CHOOSEFONT>(lParam);
      Initialize(hDlg, session);
      return TRUE;
    }
    case WM_DESTROY:
      Sessions().Forget(hDlg);
      return FALSE;
    case WM_CLOSE:
      EndDialog(hDlg, IDCANCEL);
      return TRUE;
    case WM_COMMAND: {
      if (!s) return FALSE;
      const int id = static_cast<int16_t>(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case IDOK: {
          // Read while the controls are still there.
          CHOOSEFONT& request = *s->request;
          *request.lpLogFont = Chosen(hDlg, *s, s->dpi);
          request.iPointSize = static_cast<int16_t>(ChosenPoints(hDlg, *s) * 10);
          if (request.Flags & CF_EFFECTS) request.rgbColors = ChosenColor(hDlg, *s);
          EndDialog(hDlg, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(hDlg, IDCANCEL);
          return TRUE;
        case kFaceListId:
          if (code == LBN_SELCHANGE) {
            FillStyles(hDlg, *s);
            SampleChanged(hDlg);
          }
          return TRUE;
        case kStyleListId:
          if (code == LBN_SELCHANGE) {
            const int style = Current(hDlg, kStyleListId);
            if (style >= 0) s->wantedStyle = s->styles[static_cast<size_t>(style)];
            SampleChanged(hDlg);
          }
          return TRUE;
        case kSizeListId:
          if (code == LBN_SELCHANGE) SampleChanged(hDlg);
          return TRUE;
        case kColorComboId:
          if (code == CBN_SELCHANGE) SampleChanged(hDlg);
          return TRUE;
        case kStrikeOutId:
        case kUnderlineId:
          SampleChanged(hDlg);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace
}  // namespace win::commdlg

BOOL ChooseFont(CHOOSEFONT* lpcf) {
  using namespace win::commdlg;
  if (lpcf == nullptr || lpcf->lpLogFont == nullptr) return FALSE;
  RegisterSampleClass();
  // The caret belongs with the focus, which the dialog takes; the caller
  // makes its own caret again if it wants one.
  DestroyCaret();
  const FARPROC proc = MakeDlgProcInstance(FontDialogProc, 0);
  const int result =
      DialogBoxIndirectParam(0, &kTemplate, lpcf->hwndOwner, proc, PointerToLParam(lpcf));
  FreeProcInstance(proc);
  return result == IDOK ? TRUE : FALSE;
}
