// The resources the program registers at start, as data: menus,
// accelerator tables and dialog templates, and their lookup for the parts of
// the layer that load them (menus, accelerators, dialogs). Names are matched
// without regard to case, as resource names are; a later registration under
// the same name replaces the earlier one.
#pragma once

#include "win/types.h"

// A menu: items of a pop-up, or pop-ups of a menu bar. text uses '&' for the
// mnemonic and '\t' before the right-aligned text.
struct MenuItemTemplate {
  const char* text;  // null for a separator
  UINT id;
  UINT flags;                     // MF_GRAYED, MF_POPUP, MF_SEPARATOR ...
  const MenuItemTemplate* popup;  // items of a pop-up, when MF_POPUP
  int popupCount;
};
struct MenuTemplate {
  const char* name;
  const MenuItemTemplate* items;
  int count;
};
struct AccelTemplate {
  BYTE fVirt;  // FVIRTKEY | FALT ...
  WORD key;
  WORD cmd;
};
struct AccelTableTemplate {
  const char* name;
  const AccelTemplate* entries;
  int count;
};
// A dialog template in dialog units.
struct DialogItemTemplate {
  const char* className;  // "button", "edit", "static", "listbox", "combobox"
  const char* text;
  int id;
  int16_t x, y, cx, cy;
  LONG style;
};
struct DialogTemplate {
  const char* name;
  LONG style;
  int16_t x, y, cx, cy;
  const char* caption;
  const DialogItemTemplate* items;
  int count;
};
void RegisterMenuResource(const MenuTemplate* menu);
void RegisterAcceleratorResource(const AccelTableTemplate* table);
void RegisterDialogResource(const DialogTemplate* dialog);

namespace win::resources {

// Null when no resource of that name was registered.
const MenuTemplate* FindMenuResource(LPCSTR name);
const AccelTableTemplate* FindAcceleratorResource(LPCSTR name);
const DialogTemplate* FindDialogResource(LPCSTR name);

}  // namespace win::resources
