// The "combobox" window class: a drop-down list combo. RegisterBuiltinClasses
// calls this once, before the first window is made.
#pragma once

namespace win::controls {

void RegisterComboBoxClass();

}  // namespace win::controls
