// Menus (menu bars, pop-ups and the system menu) and accelerator tables.
#pragma once

#include "win/resources/resources.h"
#include "win/types.h"
#include "win/wm/wm.h"

// Menu item states and how an item is named.
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800

// Accelerator keys: fVirt of AccelTemplate.
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

// ---- menus ----
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);  // previous state or -1
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);               // 0xFFFF if no such item
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int nMaxCount, UINT uFlag);
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
void DrawMenuBar(HWND hWnd);
// Frees a menu and its pop-ups (a window's own menu goes with the window).
BOOL DestroyMenu(HMENU hMenu);
UINT CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);  // previous MF_CHECKED or 0xFFFF

// ---- accelerators ----
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

namespace win::menu {

// For start-up: hands the window manager the menu bar's painting, tracking,
// loading and freeing.
void InstallMenuBarHooks();
// For start-up: the private class of the pop-up windows, registered with the
// layer's other built-in classes.
void RegisterPopupClass();

}  // namespace win::menu
