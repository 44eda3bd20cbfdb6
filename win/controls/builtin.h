// The layer's own window classes ("static", "button", the menu pop-up and
// message-box classes ...), registered once before the first window is made.
#pragma once

namespace win::controls {

void RegisterBuiltinClasses();

}  // namespace win::controls
