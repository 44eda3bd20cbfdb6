// The Xlib headers, tamed: X.h defines FocusIn and FocusOut as macros, which
// would clash with the host's EventKind names. Their values stay available
// as kXFocusIn and kXFocusOut. Include this before win/host/host.h.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
// The typographic keysyms (dashes, quotes, the euro) are not in keysym.h's
// default set.
#define XK_PUBLISHING
#include <X11/keysym.h>
#include <X11/keysymdef.h>

namespace win::host::x11 {
constexpr int kXFocusIn = FocusIn;
constexpr int kXFocusOut = FocusOut;
}  // namespace win::host::x11

#undef FocusIn
#undef FocusOut
