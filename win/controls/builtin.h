// The standard control classes ("static", "button", "edit", "listbox",
// "combobox"), which start-up registers with the layer's other own classes.
#pragma once

namespace win::controls {

void RegisterBuiltinClasses();

}  // namespace win::controls
