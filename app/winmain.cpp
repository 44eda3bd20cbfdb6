// Start-up, the main window and its message dispatch.
#include <csignal>

#include "app/app.h"
#include "app/autofill.h"
#include "app/publish.h"
#include "app/tools.h"
#include "grid/grid.h"
#include "state/crosswrd.h"
#include "state/state.h"
#include "store/store.h"

namespace {

HACCEL hAccel = 0;

}  // namespace

int WINMAIN(HINSTANCE hInst, HINSTANCE hPrevInstance, LPSTR /*lpszCmdParam*/, int nCmdShow) {
  // A file size limit makes a write fail (EFBIG) instead of ending the
  // program: the save then reports it and the edits stay.
  std::signal(SIGXFSZ, SIG_IGN);
  // The grid and the clue list tell the shell of a new grid, of typed
  // letters and of a clue list on screen through these.
  SetShellHooks({ForgetFillMemory, NoteTypedFillSquare, SetExportItems});
  // A second instance uses the class of the first.
  if (!hPrevInstance) {
    if (!Register(hInst)) return 0;
  }
  Mainwnd = Create(hInst, nCmdShow);
  if (Mainwnd == 0) return 0;

  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    if (!TranslateAccelerator(Mainwnd, hAccel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return static_cast<int16_t>(msg.wParam);
}

BOOL Register(HINSTANCE hInst) {
  WNDCLASS wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WNDPROC;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hInst;
  wc.hIcon = LoadIcon(0, IDI_APPLICATION);
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = "Menu";
  wc.lpszClassName = szAppName;
  return RegisterClass(&wc) != 0;
}

HWND Create(HINSTANCE hInst, int /*nCmdShow*/) {
  // Must come before CreateWindow, since the WM_CREATE handling uses hInstance for the
  // accelerators and the welcome panel.
  hInstance = hInst;
  HWND hwnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, hInst, nullptr);
  if (hwnd == 0) return 0;
  // Maximized, whatever show command the program was started with.
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  UpdateWindow(hwnd);
  return hwnd;
}

LRESULT WNDPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam) {
  switch (Message) {
    case WM_CREATE:
      return CrossWrd_OnCreate(hwnd, LParamTo<CREATESTRUCT>(lParam)) ? 0 : -1;
    case WM_DESTROY:
      CrossWrd_OnDestroy(hwnd);
      return 0;
    case WM_PAINT:
      CrossWrd_OnPaint(hwnd);
      return 0;
    case WM_KEYDOWN:
      CrossWrd_OnKey(hwnd, wParam, TRUE, static_cast<int16_t>(LOWORD(lParam)), HIWORD(lParam));
      return 0;
    case WM_CHAR:
      CrossWrd_OnChar(hwnd, wParam, static_cast<int16_t>(LOWORD(lParam)));
      return 0;
    case WM_COMMAND:
      CrossWrd_OnCommand(hwnd, static_cast<int16_t>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_INITMENUPOPUP:
      CrossWrd_OnInitMenuPopup(hwnd, static_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_MOUSEMOVE:
      CrossWrd_OnMouseMove(hwnd, static_cast<int16_t>(LOWORD(lParam)),
                           static_cast<int16_t>(HIWORD(lParam)), wParam);
      return 0;
    case WM_LBUTTONUP:
      CrossWrd_OnLButtonUp(hwnd, static_cast<int16_t>(LOWORD(lParam)),
                           static_cast<int16_t>(HIWORD(lParam)), wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // Both buttons act alike.
      CrossWrd_OnLButtonDown(hwnd, FALSE, static_cast<int16_t>(LOWORD(lParam)),
                             static_cast<int16_t>(HIWORD(lParam)), wParam);
      return 0;
    default:
      return DefWindowProc(hwnd, Message, wParam, lParam);
  }
}

BOOL CrossWrd_OnCreate(HWND hwnd, LPCREATESTRUCT /*lpCreateStruct*/) {
  char dataProblem[DataProblemSize];
  if (!SetDataDirectory(dataProblem, sizeof dataProblem))
    MessageBox(0, dataProblem, "Data Folder", MB_OK);

  hAccel = LoadAccelerators(hInstance, "MYKEYS");
  if (hAccel == 0) MessageBox(0, "NO accelerators", "Warning", MB_OK);

  GetObject(GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), &Puzzlelf);

  cf.lStructSize = 46;
  cf.hwndOwner = hwnd;
  cf.hDC = 0;
  // cf keeps a pointer to Puzzlelf, so the font dialog starts from the system font set above and
  // writes the user's choice back there.
  cf.lpLogFont = &Puzzlelf;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  cf.rgbColors = GetSysColor(COLOR_WINDOWTEXT);

  PopFileInitialize(hwnd);
  Mainwnd = hwnd;

  HDC dc = GetDC(hwnd);
  ScreenX = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES));
  ScreenY = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES));
  ReleaseDC(hwnd, dc);

  // Comes after ScreenX is read, because the panel is centred with it.
  BuildWelcomeScreen(hwnd);
  return TRUE;
}

void CrossWrd_OnDestroy(HWND /*hwnd*/) {
  DeleteArrays();
  if (dmAlloc != 0) {
    GlobalUnlock(dmAlloc);
    GlobalFree(dmAlloc);
    dmAlloc = 0;
  }
  PostQuitMessage(0);
}
