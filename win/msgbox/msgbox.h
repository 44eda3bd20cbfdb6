// The message box: a caption, a text and a row of buttons, run modally.
#pragma once

#include "win/dialogs/dialogs.h"
#include "win/types.h"

// The buttons (MB_TYPEMASK), the default button (MB_DEFMASK) and the modality.
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_YESNOCANCEL 0x0003
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_ICONMASK 0x00F0
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// Returns the id of the button chosen (IDOK, IDCANCEL ... of dialogs.h).
int MessageBox(HWND hWndOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

namespace win::msgbox {

// For start-up: the message box's window class, registered with the layer's
// other built-in classes.
void RegisterMessageBoxClass();

}  // namespace win::msgbox
