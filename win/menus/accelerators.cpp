// Accelerator tables: keys that become commands before they become characters.
#include <vector>

#include "win/menus/menus.h"
#include "win/resources/resources.h"

namespace {

std::vector<const AccelTableTemplate*>& Loaded() {
  static std::vector<const AccelTableTemplate*> tables;
  return tables;
}

const AccelTableTemplate* TableOf(HACCEL hAccel) {
  auto& tables = Loaded();
  return hAccel >= 1 && hAccel <= tables.size() ? tables[hAccel - 1] : nullptr;
}

bool Matches(const AccelTemplate& entry, const MSG& msg) {
  bool alt = (msg.lParam & (static_cast<LPARAM>(KF_ALTDOWN) << 16)) != 0;
  if (entry.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    return entry.key == msg.wParam && ((entry.fVirt & FALT) != 0) == alt &&
           ((entry.fVirt & FSHIFT) != 0) == shift && ((entry.fVirt & FCONTROL) != 0) == control;
  }
  // A character entry matches the character itself; only Alt counts.
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  return entry.key == msg.wParam && ((entry.fVirt & FALT) != 0) == alt;
}

// A command of the menu that cannot be chosen now.
bool MenuItemUnavailable(HMENU menu, UINT id) {
  if (!menu) return false;
  UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
  return state != 0xFFFF && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR lpTableName) {
  const AccelTableTemplate* table = win::resources::FindAcceleratorResource(lpTableName);
  if (!table) return 0;
  auto& tables = Loaded();
  for (size_t i = 0; i < tables.size(); ++i)
    if (tables[i] == table) return static_cast<HACCEL>(i + 1);
  tables.push_back(table);
  return static_cast<HACCEL>(tables.size());
}

// A matching key sends WM_COMMAND with 1 in the high word of lParam. A key
// whose command is a grayed or disabled item of the window's menu is eaten
// without a command, as the menu would refuse it too.
int TranslateAccelerator(HWND hWnd, HACCEL hAccel, LPMSG lpMsg) {
  const AccelTableTemplate* table = TableOf(hAccel);
  if (!table || !lpMsg || !IsWindow(hWnd)) return 0;
  for (int i = 0; i < table->count; ++i) {
    const AccelTemplate& entry = table->entries[i];
    if (!Matches(entry, *lpMsg)) continue;
    if (!MenuItemUnavailable(GetMenu(hWnd), entry.cmd))
      SendMessage(hWnd, WM_COMMAND, entry.cmd, MAKELPARAM(0, 1));
    return 1;
  }
  return 0;
}
