// The platform layer's one header for the program.
#pragma once

#include "win/types.h"
#include "win/kernel/kernel.h"
#include "win/user/user.h"
#include "win/gdi/gdi.h"
#include "win/controls/controls.h"
#include "win/host/entry.h"
