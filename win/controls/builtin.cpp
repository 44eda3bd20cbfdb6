/*
 * Registers the five standard control classes in one call by running each class's own registration
 * function in turn.
 */
#include "win/controls/builtin.h"

#include "win/controls/builtin_classes.h"
#include "win/controls/combobox.h"
#include "win/controls/listbox_edit.h"

namespace win::controls {

void RegisterBuiltinClasses() {
  RegisterStaticClass();
  RegisterButtonClass();
  RegisterEditClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
}

}  // namespace win::controls
