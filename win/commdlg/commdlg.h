// The common dialogs: save-file, font choice and printer set-up.
#pragma once

#include "win/types.h"

#define CF_SCREENFONTS 0x00000001L
#define CF_PRINTERFONTS 0x00000002L
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004L
#define CF_ENABLEHOOK 0x00000008L
#define CF_INITTOLOGFONTSTRUCT 0x00000040L
#define CF_USESTYLE 0x00000080L
#define CF_EFFECTS 0x00000100L
#define CF_APPLY 0x00000200L
#define CF_ANSIONLY 0x00000400L
#define CF_NOVECTORFONTS 0x00000800L
#define CF_LIMITSIZE 0x00002000L
#define CF_FIXEDPITCHONLY 0x00004000L
#define CF_FORCEFONTEXIST 0x00010000L
#define CF_SCALABLEONLY 0x00020000L
#define CF_TTONLY 0x00040000L

// The program fills lStructSize with the Win16 size (46); the layer reads
// the record by its fields and does not check it.
struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONT* lpLogFont;
  int16_t iPointSize;  // tenths of a point, written back
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  FARPROC lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  UINT nFontType;
  int16_t nSizeMin;
  int16_t nSizeMax;
};
// TRUE when the user confirmed a font; the LOGFONT and colour are written back.
BOOL ChooseFont(CHOOSEFONT* lpcf);

#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_ENABLEHOOK 0x00000020L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L
// Any name of the file system, not only 8 + 3 characters: for files that
// other programs read (an export's ".ipuz").
#define OFN_LONGNAMES 0x00200000L
#define OFN_ENABLEINCLUDENOTIFY 0x00400000L

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of NUL-terminated strings, ending in an empty one
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;  // in: initial name; out: full path chosen
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;  // out: the file's name without its folder
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  UINT nFileOffset;
  UINT nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  FARPROC lpfnHook;
  LPCSTR lpTemplateName;
};
BOOL GetSaveFileName(OPENFILENAME* lpofn);

// With OFN_ENABLEHOOK the save-file dialog asks its hook, lpfnHook (a dialog
// procedure instance), about files by sending it WM_NOTIFY with an OFNOTIFY
// (through PointerToLParam), and takes the hook's answer as it returns it:
// - CDN_INCLUDEITEM, only with OFN_ENABLEINCLUDENOTIFY, for each file the
//   file list would show; pszFile is its name. Nonzero shows it.
// - CDN_FILEOK when the user has chosen a name the dialog can give, before
//   it asks whether to replace a file of that name; pszFile is the title
//   (the name without its folder). Nonzero refuses the name: the dialog
//   stays open, and the hook has told the user why.
#define WM_NOTIFY 0x004E
struct NMHDR {
  HWND hwndFrom;
  UINT idFrom;
  DWORD code;
};
constexpr DWORD CDN_FIRST = 0U - 601U;
constexpr DWORD CDN_FILEOK = CDN_FIRST - 5U;
constexpr DWORD CDN_INCLUDEITEM = CDN_FIRST - 7U;
struct OFNOTIFY {
  NMHDR hdr;
  OPENFILENAME* lpOFN;
  LPCSTR pszFile;
};

#define PD_ALLPAGES 0x00000000L
#define PD_SELECTION 0x00000001L
#define PD_PAGENUMS 0x00000002L
#define PD_NOSELECTION 0x00000004L
#define PD_NOPAGENUMS 0x00000008L
#define PD_COLLATE 0x00000010L
#define PD_PRINTTOFILE 0x00000020L
#define PD_PRINTSETUP 0x00000040L
#define PD_NOWARNING 0x00000080L
#define PD_RETURNDC 0x00000100L
#define PD_RETURNIC 0x00000200L
#define PD_RETURNDEFAULT 0x00000400L
#define PD_SHOWHELP 0x00000800L
#define PD_USEDEVMODECOPIES 0x00040000L
#define PD_DISABLEPRINTTOFILE 0x00080000L
#define PD_HIDEPRINTTOFILE 0x00100000L

// The common Print dialog record. hDevMode and hDevNames are movable global
// blocks: hDevMode holds a DEVMODE followed by the driver's own bytes.
struct PRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  UINT nFromPage;
  UINT nToPage;
  UINT nMinPage;
  UINT nMaxPage;
  UINT nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  FARPROC lpfnPrintHook;
  FARPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
// The block hDevNames names: offsets from its start to the driver, device
// and port strings that follow it.
struct DEVNAMES {
  UINT wDriverOffset;
  UINT wDeviceOffset;
  UINT wOutputOffset;
  UINT wDefault;
};
// TRUE when the user pressed OK; FALSE on Cancel (CommDlgExtendedError 0)
// or failure (CommDlgExtendedError nonzero).
BOOL PrintDlg(PRINTDLG* lppd);
DWORD CommDlgExtendedError();
#define CDERR_GENERALCODES 0x0000
#define CDERR_INITIALIZATION 0x0002
#define CDERR_MEMALLOCFAILURE 0x0009
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_LOADDRVFAILURE 0x1004
#define PDERR_GETDEVMODEFAIL 0x1005
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_CREATEICFAILURE 0x100A
