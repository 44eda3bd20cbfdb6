// The registration of each built-in control class, called by
// RegisterBuiltinClasses.
#pragma once

#include "win/types.h"

namespace win::controls {

void RegisterStaticClass();
void RegisterButtonClass();

}  // namespace win::controls
