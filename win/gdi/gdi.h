// Device contexts, drawing objects, fonts, text and printer devices.
#pragma once

#include "win/types.h"

// GetDeviceCaps
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Escape
#define NEWFRAME 1
#define ABORTDOC 2
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
#define SP_ERROR (-1)
#define SP_APPABORT (-2)  // the abort procedure returned 0

// stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16

// pens
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5

// background modes
#define TRANSPARENT 1
#define OPAQUE 2

// ExtTextOut
#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// fonts
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// GetObject on a font fills a LOGFONT; on a pen a LOGPEN; on a brush a LOGBRUSH.
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  int16_t lbHatch;
};
#define BS_SOLID 0
#define BS_NULL 1

// What colour functions return for an invalid DC, and GetPixel outside it.
#define CLR_INVALID 0xFFFFFFFF

int GetDeviceCaps(HDC hdc, int nIndex);
HGDIOBJ GetStockObject(int fnObject);
HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF crColor);
HBRUSH CreateSolidBrush(COLORREF crColor);
HFONT CreateFontIndirect(const LOGFONT* lplf);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL DeleteObject(HGDIOBJ hObject);
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void* lpvObject);

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm);
DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int cbString);  // LOWORD width, HIWORD height
int GetTextFace(HDC hdc, int nCount, LPSTR lpFaceName);
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpString, int cbString);
BOOL ExtTextOut(HDC hdc, int X, int Y, UINT fuOptions, const RECT* lprc, LPCSTR lpString,
                UINT cbCount, const int16_t* lpDx);
COLORREF SetTextColor(HDC hdc, COLORREF crColor);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF crColor);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int iBkMode);
int GetBkMode(HDC hdc);

DWORD MoveTo(HDC hdc, int X, int Y);  // previous position, LOWORD x HIWORD y
BOOL LineTo(HDC hdc, int nXEnd, int nYEnd);
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
COLORREF GetPixel(HDC hdc, int X, int Y);

// Printer devices and print jobs (the drivers are built-in modules).
struct DOCINFO {
  int16_t cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
};
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData);
BOOL DeleteDC(HDC hdc);
int Escape(HDC hdc, int nEscape, int cbInput, LPCSTR lpvInData, void* lpvOutData);
int StartDoc(HDC hdc, const DOCINFO* lpdi);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, FARPROC lpAbortProc);

// The Windows 3.1 device-mode record (dmSpecVersion 0x30A). A
// driver's own bytes follow it (dmDriverExtra of them).
#define CCHDEVICENAME 32
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME];
  UINT dmSpecVersion;
  UINT dmDriverVersion;
  UINT dmSize;
  UINT dmDriverExtra;
  DWORD dmFields;
  int16_t dmOrientation;
  int16_t dmPaperSize;
  int16_t dmPaperLength;  // tenths of a millimetre
  int16_t dmPaperWidth;
  int16_t dmScale;
  int16_t dmCopies;
  int16_t dmDefaultSource;
  int16_t dmPrintQuality;
  int16_t dmColor;
  int16_t dmDuplex;
  int16_t dmYResolution;
  int16_t dmTTOption;
};
typedef DEVMODE* LPDEVMODE;
#define DM_SPECVERSION 0x30A

// dmFields
#define DM_ORIENTATION 0x0000001L
#define DM_PAPERSIZE 0x0000002L
#define DM_PAPERLENGTH 0x0000004L
#define DM_PAPERWIDTH 0x0000008L
#define DM_SCALE 0x0000010L
#define DM_COPIES 0x0000100L
#define DM_DEFAULTSOURCE 0x0000200L
#define DM_PRINTQUALITY 0x0000400L
#define DM_COLOR 0x0000800L
#define DM_DUPLEX 0x0001000L
#define DM_YRESOLUTION 0x0002000L
#define DM_TTOPTION 0x0004000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A4 9
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

// ExtDeviceMode modes
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_IN_BUFFER DM_MODIFY
#define DM_IN_PROMPT DM_PROMPT
#define DM_OUT_BUFFER DM_COPY
#define DM_OUT_DEFAULT DM_UPDATE

// The printer driver's entry points, found with GetProcAddress under
// "EXTDEVICEMODE" and "DEVICEMODE" (names are matched without regard to
// case) and cast from MODULEPROC.
typedef int (*EXTDEVICEMODEPROC)(HWND hwnd, HINSTANCE hDriver, DEVMODE* lpdmOutput,
                                 LPCSTR lpszDevice, LPCSTR lpszPort, const DEVMODE* lpdmInput,
                                 LPCSTR lpszProfile, WORD wMode);
typedef void (*DEVICEMODEPROC)(HWND hwnd, HINSTANCE hDriver, LPCSTR lpszDevice, LPCSTR lpszPort);
// IDOK / IDCANCEL from a prompting ExtDeviceMode; the size of the device-mode
// data for mode 0; a negative value on failure.

// Escape codes of the Windows 3.0 print interface.
#define STARTDOC 10
#define ENDDOC 11
#define SETABORTPROC 9
#define QUERYESCSUPPORT 8

// ---- rectangles, and filling and framing them ----
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
void SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
void SetRectEmpty(LPRECT lprc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL PtInRect(const RECT* lprc, POINT pt);
void OffsetRect(LPRECT lprc, int dx, int dy);
void InflateRect(LPRECT lprc, int dx, int dy);
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
void FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
void InvertRect(HDC hDC, const RECT* lprc);
void DrawFocusRect(HDC hDC, const RECT* lprc);

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
// With DT_WORDBREAK, breaks a word wider than the line where it meets the
// edge, as a multi-line edit field does.
#define DT_EDITCONTROL 0x2000
// Returns the height of the drawn text. nCount -1 means NUL-terminated.
int DrawText(HDC hDC, LPCSTR lpString, int nCount, LPRECT lpRect, UINT uFormat);
