// The resources the program registered at start (menus, accelerator tables,
// dialog templates), for the parts of the layer that load them. Names are
// matched without regard to case, as resource names are; a later
// registration under the same name replaces the earlier one.
#pragma once

#include "win/user/user.h"

namespace win::user {

// Null when no resource of that name was registered.
const MenuTemplate* FindMenuResource(LPCSTR name);
const AccelTableTemplate* FindAcceleratorResource(LPCSTR name);
const DialogTemplate* FindDialogResource(LPCSTR name);

}  // namespace win::user
