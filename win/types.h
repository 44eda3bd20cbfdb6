// Basic Windows types with Win16 widths: handles and WPARAM are 16-bit,
// LPARAM and LONG 32-bit. Text is 8-bit Windows-1252 throughout.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Sixteen bits, unlike the compiler's unsigned int: 65535 + 1 stored back becomes 0.
typedef uint16_t UINT;
typedef int BOOL;
typedef int32_t LONG;
typedef uint16_t WPARAM;
// Too narrow for a 64-bit pointer, so a pointer travels as the number PointerToLParam gives it,
// never as a cast.
typedef int32_t LPARAM;
typedef int32_t LRESULT;
typedef DWORD COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef int HFILE;
typedef uint16_t ATOM;

// Every handle is a 16-bit number into one of the layer's tables.
typedef uint16_t HANDLE;
// The handle types are all the same integer type, so the compiler does not notice an HMENU passed
// as an HWND and cannot overload on them.
typedef HANDLE HWND;
typedef HANDLE HMENU;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HFONT;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HACCEL;
typedef HANDLE HINSTANCE;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HGLOBAL;
typedef HANDLE HMODULE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define CALLBACK
#define PASCAL
#define FAR
#define NEAR

typedef LRESULT (*WNDPROCFN)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROCFN)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*ABORTPROCFN)(HDC, int);

// A procedure instance: a 32-bit number naming a registered procedure, so
// that it fits a LONG as SetWindowLong(GWL_WNDPROC) expects. 0 is null.
enum class FARPROC : uint32_t {};
constexpr FARPROC NULLPROC = FARPROC{0};

// The result is unsigned: a coordinate of -2 comes back as 65534 and needs a cast to int16_t to be
// negative again.
inline WORD LOWORD(LONG l) { return static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF); }
inline WORD HIWORD(LONG l) { return static_cast<WORD>(static_cast<DWORD>(l) >> 16); }
inline BYTE LOBYTE(WORD w) { return static_cast<BYTE>(w & 0xFF); }
inline BYTE HIBYTE(WORD w) { return static_cast<BYTE>(w >> 8); }
// The high word is widened before the shift, as a WORD would be promoted to a signed int.
// MAKELONG(0x1234, 0xFFFE) holds the bits 0xFFFE1234, and LOWORD and HIWORD return the two parts.
inline LONG MAKELONG(WORD lo, WORD hi) {
  return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// The casts let negative coordinates through: -2 is packed as 0xFFFE.
#define MAKELPARAM(lo, hi) MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))
// Red is the lowest byte and the top byte stays 0: RGB(0x11, 0x22, 0x33) is 0x00332211.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Right and bottom lie just outside the box, so the width is right - left. That difference is an
// int and can exceed int16_t.
struct RECT {
  int16_t left, top, right, bottom;
};
typedef RECT* LPRECT;
struct POINT {
  int16_t x, y;
};
typedef POINT* LPPOINT;
struct SIZE {
  int16_t cx, cy;
};

#define LF_FACESIZE 32
// Exactly the 50 bytes of the Win16 record; the puzzle file's font block
// stores it as it is in memory.
struct LOGFONT {
  // Five 16-bit fields, eight bytes and the 32-byte name make 10 + 8 + 32 = 50, with no padding.
  // Reordering fields keeps the size check happy but changes the stored record.
  int16_t lfHeight;
  int16_t lfWidth;
  int16_t lfEscapement;
  int16_t lfOrientation;
  int16_t lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONT) == 50, "LOGFONT must keep its Win16 size");
typedef LOGFONT* LPLOGFONT;

struct TEXTMETRIC {
  int16_t tmHeight;
  int16_t tmAscent;
  int16_t tmDescent;
  int16_t tmInternalLeading;
  int16_t tmExternalLeading;
  int16_t tmAveCharWidth;
  int16_t tmMaxCharWidth;
  int16_t tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  // Nine single bytes come before this, so the compiler puts a padding byte here; the struct is
  // not a packed record.
  int16_t tmOverhang;
  int16_t tmDigitizedAspectX;
  int16_t tmDigitizedAspectY;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

struct PAINTSTRUCT {
  HDC hdc;
  // TRUE after BeginPaint when an erase was due and the WM_ERASEBKGND handler returned 0, which
  // leaves the background to the painter.
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

struct WNDCLASS {
  UINT style;
  WNDPROCFN lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  // Height comes before width and y before x, so an initializer by position must follow that
  // order.
  int16_t cy, cx, y, x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;
