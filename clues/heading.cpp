// The heading dialog: two heading lines and the justification of each.
#include <cstring>

#include "clues/clues.h"
#include "state/crosswrd.h"

namespace {

constexpr int16_t IdHeading1 = 202;
constexpr int16_t IdHeading2 = 203;
constexpr int16_t IdDone = 211;
constexpr int16_t IdCancel = 212;
constexpr int16_t CmdMakeFields = 280;
constexpr int16_t CmdRemakeLine1 = 284;
constexpr int16_t CmdRemakeLine2 = 285;
constexpr int HeadingLimit = 70;

// Place and size of a heading field, in the dialog's client pixels.
struct FieldPlace {
  int16_t x, y, width, height;
};

// Field 202 lies at (10, 4), field 203 one field height lower; both are
// 76 average characters wide and one and a half lines high.
FieldPlace PlaceOfField(int16_t id) {
  const int16_t h = static_cast<int16_t>(tm.tmHeight + tm.tmExternalLeading + tm.tmHeight / 2);
  const int16_t width = static_cast<int16_t>(76 * tm.tmAveCharWidth);
  return {10, static_cast<int16_t>(id == IdHeading1 ? 4 : h + 4), width, h};
}

void MakeField(HWND hwnd, int16_t id, const char* text, int32_t justification,
               const FieldPlace& place) {
  HWND field = CreateWindow("edit", text,
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE |
                                static_cast<LONG>(justification),
                            place.x, place.y, place.width, place.height, hwnd,
                            static_cast<HMENU>(id), hInstance, nullptr);
  SendMessage(field, EM_LIMITTEXT, HeadingLimit, 0);
}

void ReadTextMetrics(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
}

// Where a field stands now, in the dialog's client pixels.
FieldPlace CurrentPlace(HWND hwnd, HWND field) {
  RECT r;
  GetWindowRect(field, &r);
  POINT topLeft = {r.left, r.top}, bottomRight = {r.right, r.bottom};
  ScreenToClient(hwnd, &topLeft);
  ScreenToClient(hwnd, &bottomRight);
  return {topLeft.x, topLeft.y, static_cast<int16_t>(bottomRight.x - topLeft.x),
          static_cast<int16_t>(bottomRight.y - topLeft.y)};
}

// Remakes a field with a new alignment, keeping what was typed in it. The
// new field takes the old one's rectangle: the shared text metrics may have
// been refilled from another context (a repaint of the grid behind the
// dialog) since the fields were made.
void RemakeField(HWND hwnd, int16_t id, int32_t justification) {
  char text[71] = {};
  HWND field = GetDlgItem(hwnd, id);
  GetWindowText(field, text, GetWindowTextLength(field) + 1);
  const FieldPlace place = CurrentPlace(hwnd, field);
  DestroyWindow(field);
  MakeField(hwnd, id, text, justification, place);
}

// Sets a line's justification; true when it changed.
bool Justify(int32_t* justification, int32_t value) {
  if (*justification == value) return false;
  *justification = value;
  return true;
}

void CopyLine(HWND hwnd, int16_t id, char* line) {
  HWND field = GetDlgItem(hwnd, id);
  std::memset(line, 0, 71);
  GetWindowText(field, line, GetWindowTextLength(field) + 1);
}

}  // namespace

BOOL HDRPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (Msg) {
    case WM_INITDIALOG:
      // The fields are made once the dialog is up.
      PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(CmdMakeFields), 0);
      return TRUE;
    case WM_COMMAND: {
      const int16_t id = static_cast<int16_t>(wParam);
      switch (id) {
        case CmdMakeFields:
          ReadTextMetrics(hwnd);
          MakeField(hwnd, IdHeading1, hdr1, justHD1, PlaceOfField(IdHeading1));
          MakeField(hwnd, IdHeading2, hdr2, justHD2, PlaceOfField(IdHeading2));
          return TRUE;
        case 277:
        case 278:
        case 279:
          if (Justify(&justHD1, id - 277))
            SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(CmdRemakeLine1), 0);
          return TRUE;
        case 281:
        case 282:
        case 283:
          if (Justify(&justHD2, id - 281))
            SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(CmdRemakeLine2), 0);
          return TRUE;
        case CmdRemakeLine1:
          RemakeField(hwnd, IdHeading1, justHD1);
          return TRUE;
        case CmdRemakeLine2:
          RemakeField(hwnd, IdHeading2, justHD2);
          return TRUE;
        case IdDone:
          CopyLine(hwnd, IdHeading1, hdr1);
          CopyLine(hwnd, IdHeading2, hdr2);
          changes += 1;
          EndDialog(hwnd, 1);
          return TRUE;
        case IdCancel:
          EndDialog(hwnd, 1);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
