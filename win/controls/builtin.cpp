#include "win/controls/builtin.h"

#include "win/controls/builtin_classes.h"
#include "win/controls/combobox.h"
#include "win/controls/listbox_edit.h"
#include "win/wm/wm.h"

namespace win::controls {

std::string WindowTextOf(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void RegisterBuiltinClasses() {
  RegisterStaticClass();
  RegisterButtonClass();
  RegisterEditClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
}

}  // namespace win::controls
