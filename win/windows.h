// The platform layer's one header for the program.
#pragma once

#include "win/commdlg/commdlg.h"
#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"
#include "win/gdi/gdi.h"
#include "win/kernel/kernel.h"
#include "win/keys.h"
#include "win/look/look.h"
#include "win/menus/menus.h"
#include "win/msgbox/msgbox.h"
#include "win/resources/resources.h"
#include "win/start/entry.h"
#include "win/types.h"
#include "win/wm/wm.h"
