// The window manager: classes and windows, messages, painting, focus,
// capture, the caret and the keyboard and mouse state.
#pragma once

#include "win/keys.h"
#include "win/look/look.h"
#include "win/types.h"
#include "win/wm/lparam_pointers.h"

// ---- messages ----
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
// MoveWindow sends WM_SIZE first, even for a mere move, then WM_MOVE, whose lParam holds the
// client area's corner with x in the low word.
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
// wParam is the state to come: ShowWindow sends this before it changes WS_VISIBLE, so the handler
// still sees the old state.
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCPAINT 0x0085
#define WM_NCHITTEST 0x0084
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
// Numbers from here up are free for a window class's private messages, so the system messages
// above must stay below 0x0400.
#define WM_USER 0x0400

// WM_SIZE wParam
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_SYSCOMMAND codes
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120

// WM_NCHITTEST: a window that answers this lets the mouse through to the
// window beneath it (its parent).
#ifndef HTTRANSPARENT
#define HTTRANSPARENT (-1)
#endif

// WM_NCHITTEST: which part of a window a point lies in.
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMENU 5
#define HTBORDER 18
#define HTCLOSE 20

// WM_CTLCOLOR: HIWORD(lParam) says what kind of control asks.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// mouse key flags in wParam
#define MK_LBUTTON 0x0001
// One bit each, so they combine: the left button with Ctrl held is 0x0009, and a test must use &
// rather than ==.
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// ---- window styles ----
#define WS_OVERLAPPED 0x00000000L
// 0x80000000 does not fit a signed 32-bit LONG, hence the cast. The style becomes negative, so
// test it with & and != 0, not with > 0.
#define WS_POPUP static_cast<LONG>(0x80000000UL)
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
// Relocate keeps this bit in step with the window's maximized field; change both together.
#define WS_MAXIMIZE 0x01000000L
// WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000). A window with just a border also
// gives a nonzero result with &, so compare (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// This and WS_MAXIMIZEBOX are the same bits as WS_GROUP and WS_TABSTOP. The meaning depends on
// whether the window is a dialog control or has a title bar with boxes, so check the kind of
// window first.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Comes to 0x00CF0000. WS_OVERLAPPED adds nothing, being 0, and so cannot be tested for with &.
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
// Equals -32768 after the cast, so an int argument must hold -32768, not 32768, to match.
#define CW_USEDEFAULT static_cast<int16_t>(0x8000)

// class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
// ShowWindow shows the window for every command but SW_HIDE; this one, SW_SHOWMINNOACTIVE and
// SW_SHOWNA only keep it from being activated.
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// Get/SetWindowLong and GetWindowWord
#define GWL_WNDPROC (-4)
// The indexes are negative so that they stay apart from offsets into a window's extra bytes, which
// count up from 0.
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// Extended style: the window hides nothing beneath it. Its siblings and
// parent paint under it as if it were not there, and it draws on top of
// them (a group box over the buttons it frames).
#define WS_EX_TRANSPARENT 0x00000020L

// ---- system metrics ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXFRAME 32
#define SM_CYFRAME 33

// ---- stock icons and cursors (pass as lpName with hInstance 0) ----
#define IDI_APPLICATION reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512))
// The same number as IDI_APPLICATION: only the choice of LoadIcon or LoadCursor tells them apart.
// These are numbers in pointer form, not addresses, and must not be read as strings.
#define IDC_ARROW reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512))
#define IDC_IBEAM reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32513))
#define IDC_WAIT reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32514))

// ---- dialog codes (WM_GETDLGCODE) ----
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// The same bit as DLGC_WANTALLKEYS, so an answer of 0x0004 cannot tell the two apart.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Dialog styles sit in the low word, below the lowest WS_ bit 0x00010000, so both kinds can share
// one style value.
#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L

// ---- classes and windows ----
ATOM RegisterClass(const WNDCLASS* lpWndClass);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASS* lpWndClass);
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, LONG dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, void* lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
void UpdateWindow(HWND hWnd);
// When neither place, size nor maximized state changes, no message goes out and nothing is
// repainted, yet the result is TRUE.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// For subclassing: keep the procedure that SetWindowLong with GWL_WNDPROC returned and pass
// unhandled messages on through here.
LRESULT CallWindowProc(FARPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
WORD GetWindowWord(HWND hWnd, int nIndex);
WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
HWND GetParent(HWND hWnd);
HWND GetWindow(HWND hWnd, UINT uCmd);
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
int GetDlgCtrlID(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
void GetWindowRect(HWND hWnd, LPRECT lpRect);  // screen coordinates
// Left and top are 0, so right and bottom are the client width and height; ClientToScreen gives
// the place.
void GetClientRect(HWND hWnd, LPRECT lpRect);
void ClientToScreen(HWND hWnd, LPPOINT lpPoint);
void ScreenToClient(HWND hWnd, LPPOINT lpPoint);
void SetWindowText(HWND hWnd, LPCSTR lpString);
// nMaxCount includes the terminating zero, so a buffer needs GetWindowTextLength plus 1: 6 for
// "Hello".
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);

// ---- messages ----
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL TranslateMessage(const MSG* lpMsg);
LONG DispatchMessage(const MSG* lpMsg);
// Queues the message and returns without waiting, while SendMessage returns after the handler has
// run. That handler may destroy windows, so check a handle again after SendMessage.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);

// ---- painting ----
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
void EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// Each GetDC needs its ReleaseDC; inside WM_PAINT use BeginPaint and EndPaint, which also clear
// the update region.
HDC GetDC(HWND hWnd);
// A DC for the whole window, non-client area included, origin at its corner.
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
// ---- focus, activation, capture, input state ----
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hWnd);
HWND SetCapture(HWND hWnd);
void ReleaseCapture();
HWND GetCapture();
int GetKeyState(int nVirtKey);  // high bit set while down; low bit toggled

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HCURSOR SetCursor(HCURSOR hCursor);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);

// ---- caret ----
void CreateCaret(HWND hWnd, HANDLE hBitmap, int nWidth, int nHeight);
void DestroyCaret();
void SetCaretPos(int x, int y);
void GetCaretPos(LPPOINT lpPoint);
void ShowCaret(HWND hWnd);
void HideCaret(HWND hWnd);
UINT GetCaretBlinkTime();

// ---- system ----
int GetSystemMetrics(int nIndex);
void MessageBeep(UINT uType);
// A 32-bit count of milliseconds wraps round to 0 after about 49.7 days. Compare by unsigned
// subtraction: 0x00000010 - 0xFFFFFFF0 is 0x20, 32 ms.
DWORD GetTickCount();

// ---- menus ----
// The window's menu bar, 0 when it has none.
HMENU GetMenu(HWND hWnd);
