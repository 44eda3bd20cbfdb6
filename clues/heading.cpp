// The heading dialog: two heading lines and the justification of each.
#include <cstring>

#include "clues/clues.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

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
  SendMessage(field, EM_LIMITTEXT, MaxHeadingLength, 0);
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
  char text[HeadingBufferSize] = {};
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
  std::memset(line, 0, HeadingBufferSize);
  GetWindowText(field, line, GetWindowTextLength(field) + 1);
}

}  // namespace

BOOL HDRPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (Msg) {
    case WM_INITDIALOG:
      // The fields are made once the dialog is up.
      PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(CmdMakeHeadingFields), 0);
      return TRUE;
    case WM_COMMAND: {
      const int16_t id = static_cast<int16_t>(wParam);
      switch (id) {
        case CmdMakeHeadingFields:
          ReadTextMetrics(hwnd);
          MakeField(hwnd, IdHeading1, hdr1, justHD1, PlaceOfField(IdHeading1));
          MakeField(hwnd, IdHeading2, hdr2, justHD2, PlaceOfField(IdHeading2));
          return TRUE;
        case IdHeading1Left:
        case IdHeading1Center:
        case IdHeading1Right:
          if (Justify(&justHD1, id - IdHeading1Left))
            SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(CmdRemakeHeading1), 0);
          return TRUE;
        case IdHeading2Left:
        case IdHeading2Center:
        case IdHeading2Right:
          if (Justify(&justHD2, id - IdHeading2Left))
            SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(CmdRemakeHeading2), 0);
          return TRUE;
        case CmdRemakeHeading1:
          RemakeField(hwnd, IdHeading1, justHD1);
          return TRUE;
        case CmdRemakeHeading2:
          RemakeField(hwnd, IdHeading2, justHD2);
          return TRUE;
        case IdHeadingDone:
          CopyLine(hwnd, IdHeading1, hdr1);
          CopyLine(hwnd, IdHeading2, hdr2);
          changes += 1;
          EndDialog(hwnd, 1);
          return TRUE;
        case IdHeadingCancel:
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
