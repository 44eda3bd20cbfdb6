// The "listbox" and "edit" window classes. RegisterBuiltinClasses calls
// these once, before the first window is made.
#pragma once

namespace win::controls {

void RegisterListBoxClass();
void RegisterEditClass();

}  // namespace win::controls
