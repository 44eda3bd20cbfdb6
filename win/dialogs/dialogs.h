// The dialog manager: dialogs from registered or held templates, modal and
// modeless, their controls by id, the keyboard interface and dialog units.
#pragma once

#include "win/resources/resources.h"
#include "win/types.h"
#include "win/wm/wm.h"

// What a dialog (or a message box) ends with.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), or 0 without a default button.
#define DC_HASDEFID 0x534B
// The template's x, y are screen coordinates, not the owner's client area.
#define DS_ABSALIGN 0x01L

int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc);
// A modal dialog from a template the caller holds; WM_INITDIALOG gets
// dwInitParam as its lParam.
int DialogBoxIndirectParam(HINSTANCE hInstance, const DialogTemplate* lpTemplate, HWND hWndParent,
                           FARPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                  FARPROC lpDialogFunc);
void EndDialog(HWND hDlg, int nResult);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// Check boxes and radio buttons by id: BM_SETCHECK and BM_GETCHECK sent to
// the control; CheckRadioButton checks one id of first..last and unchecks
// the others.
void CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
void CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
// Numbers in controls: GetDlgItemInt reads the text as a decimal number
// (leading and trailing blanks allowed, a sign when bSigned) and sets
// *lpTranslated to FALSE when the text is no number or does not fit.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
void SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
void MapDialogRect(HWND hDlg, LPRECT lpRect);
LONG GetDialogBaseUnits();  // LOWORD horizontal, HIWORD vertical
