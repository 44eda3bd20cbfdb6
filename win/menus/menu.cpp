// The menu table and the menu calls of menus.h.
#include <cstring>
#include <map>
#include <memory>

#include "win/menus/menu_internal.h"
#include "win/resources/resources.h"
#include "win/wm/wm_layer.h"

namespace win::menu {
namespace {

// Menu handles live in a range of their own so that a window or GDI handle
// passed by mistake names no menu.
constexpr unsigned kFirstHandle = 0x4001;
// Both ends count, so the range holds 0x7FFF - 0x4001 + 1 = 16383 handles.
constexpr unsigned kLastHandle = 0x7FFF;

// menus owns the Menu objects, pop-ups included, each under its own handle. systemMenus holds just
// a handle for a window, so erasing an entry there frees no menu; DestroyMenuTree has to follow.
struct Table {
  std::map<HMENU, std::unique_ptr<Menu>> menus;
  unsigned next = kFirstHandle;
  std::map<HWND, HMENU> systemMenus;
};

Table& TheTable() {
  static Table table;
  return table;
}

// Creates the menu, then builds an item's pop-up by recursion before appending the item. An entry
// with neither text nor MF_POPUP becomes a separator. Returns 0 when no handle is free.
HMENU BuildFromTemplate(const MenuItemTemplate* items, int count) {
  HMENU handle = CreateMenuHandle();
  if (handle == 0) return 0;
  for (int i = 0; i < count; ++i) {
    const MenuItemTemplate& t = items[i];
    Item item;
    item.text = t.text ? t.text : "";
    item.id = t.id;
    item.flags = t.flags & ~MF_BYPOSITION;
    if (t.text == nullptr && !(t.flags & MF_POPUP)) item.flags |= MF_SEPARATOR;
    if ((t.flags & MF_POPUP) && t.popup != nullptr) {
      item.popup = BuildFromTemplate(t.popup, t.popupCount);
      // A pop-up item has no command of its own; GetMenuItemID answers the same 0xFFFF for it.
      item.id = 0xFFFF;
    } else {
      // MF_POPUP without a template below it would promise a pop-up that does not exist, so the
      // item turns into a plain one and keeps its id.
      item.flags &= ~MF_POPUP;
    }
    FindMenu(handle)->items.push_back(std::move(item));
  }
  return handle;
}

// Builds a new menu on each call, so a change to one window's system menu leaves those of other
// windows alone.
HMENU MakeDefaultSystemMenu() {
  static const MenuItemTemplate kItems[] = {{"&Close\tAlt+F4", SC_CLOSE, MF_ENABLED, nullptr, 0}};
  return BuildFromTemplate(kItems, 1);
}

// Searches inside a pop-up instead of comparing the pop-up item's own id, then goes on with the
// next sibling if nothing was found. With duplicate ids the first in this order wins. Separators
// are passed over, so a search for id 0 cannot land on one. The depth limit ends the descent even
// if menus nest in a loop.
Item* SearchByCommand(HMENU handle, UINT id, int depth) {
  Menu* menu = FindMenu(handle);
  if (menu == nullptr || depth > 16) return nullptr;
  for (Item& item : menu->items) {
    if (item.popup != 0) {
      if (Item* found = SearchByCommand(item.popup, id, depth + 1)) return found;
    } else if (!IsSeparator(item) && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

bool IsIntegerName(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

}  // namespace

// Takes handles in turn, so a freed one is not handed out again until the counter has gone round
// the range. Handles still in use are skipped; a full round without a free one gives 0.
HMENU CreateMenuHandle() {
  Table& table = TheTable();
  const unsigned span = kLastHandle - kFirstHandle + 1;
  for (unsigned tries = 0; tries < span; ++tries) {
    unsigned candidate = table.next;
    table.next = candidate == kLastHandle ? kFirstHandle : candidate + 1;
    HMENU handle = static_cast<HMENU>(candidate);
    if (table.menus.count(handle) == 0) {
      table.menus[handle] = std::make_unique<Menu>();
      return handle;
    }
  }
  return 0;
}

// The pointer stays good while other menus are added or erased, because the table holds the Menu
// through a unique_ptr. It dangles once this menu is destroyed.
Menu* FindMenu(HMENU menu) {
  Table& table = TheTable();
  auto it = table.menus.find(menu);
  return it == table.menus.end() ? nullptr : it->second.get();
}

void DestroyMenuTree(HMENU handle) {
  Menu* menu = FindMenu(handle);
  if (menu == nullptr) return;
  // Erasing the menu frees its items, so the pop-up handles are copied out first.
  std::vector<HMENU> popups;
  for (const Item& item : menu->items) {
    if (item.popup != 0) popups.push_back(item.popup);
  }
  // Erased before the recursion: should a pop-up lead back here, FindMenu finds nothing and the
  // recursion ends.
  TheTable().menus.erase(handle);
  for (HMENU popup : popups) DestroyMenuTree(popup);
}

Item* FindItem(HMENU handle, UINT idOrPos, UINT flags) {
  if (flags & MF_BYPOSITION) {
    Menu* menu = FindMenu(handle);
    if (menu == nullptr || idOrPos >= menu->items.size()) return nullptr;
    return &menu->items[idOrPos];
  }
  // MF_BYCOMMAND is 0, so a missing MF_BYPOSITION bit means a search by command id.
  return SearchByCommand(handle, idOrPos, 0);
}

bool IsSeparator(const Item& item) { return (item.flags & MF_SEPARATOR) != 0; }

bool IsUnavailable(const Item& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

void WindowDestroyed(HWND hwnd) {
  Table& table = TheTable();
  auto it = table.systemMenus.find(hwnd);
  if (it == table.systemMenus.end()) return;
  HMENU menu = it->second;
  // The entry goes first, so the map does not keep a handle whose menu is gone.
  table.systemMenus.erase(it);
  DestroyMenuTree(menu);
}

}  // namespace win::menu

using win::menu::FindItem;
using win::menu::FindMenu;
using win::menu::Item;

HMENU LoadMenu(HINSTANCE, LPCSTR lpMenuName) {
  if (lpMenuName == nullptr || win::menu::IsIntegerName(lpMenuName)) return 0;
  const MenuTemplate* resource = win::resources::FindMenuResource(lpMenuName);
  if (resource == nullptr) return 0;
  return win::menu::BuildFromTemplate(resource->items, resource->count);
}

BOOL DestroyMenu(HMENU hMenu) {
  if (FindMenu(hMenu) == nullptr) return FALSE;
  win::menu::DestroyMenuTree(hMenu);
  return TRUE;
}

// uEnable carries both the lookup mode and the new state; only the two state bits reach the item.
// MF_ENABLED is 0, so passing it to an item with MF_GRAYED (1) clears the bit and returns 1. An
// item that is not found gives -1.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  Item* item = FindItem(hMenu, uIDEnableItem, uEnable);
  if (item == nullptr) return -1;
  const UINT stateBits = MF_GRAYED | MF_DISABLED;
  UINT previous = item->flags & stateBits;
  item->flags = (item->flags & ~stateBits) | (uEnable & stateBits);
  return static_cast<BOOL>(previous);
}

UINT CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  Item* item = FindItem(hMenu, uIDCheckItem, uCheck);
  if (item == nullptr) return 0xFFFF;
  UINT previous = item->flags & MF_CHECKED;
  item->flags = (item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return previous;
}

// For a pop-up with 3 items and no other flags the answer is 0x0300 | MF_POPUP (0x10) = 0x0310. An
// item that is not found gives 0xFFFF, which callers must test before looking at single bits.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  Item* item = FindItem(hMenu, uId, uFlags);
  if (item == nullptr) return 0xFFFF;
  if (item->popup != 0) {
    // A pop-up answers its item count in the high byte, as Windows does.
    const win::menu::Menu* popup = FindMenu(item->popup);
    UINT count = popup ? static_cast<UINT>(popup->items.size()) : 0;
    return static_cast<UINT>((count << 8) | (item->flags & 0xFF) | MF_POPUP);
  }
  return item->flags;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int nMaxCount, UINT uFlag) {
  Item* item = FindItem(hMenu, uIDItem, uFlag);
  if (item == nullptr) {
    if (lpString != nullptr && nMaxCount > 0) lpString[0] = '\0';
    return 0;
  }
  int length = static_cast<int>(item->text.size());
  if (lpString == nullptr || nMaxCount <= 0) return length;
  // One byte is kept for the terminator: "Open" with nMaxCount 3 copies "Op" and returns 2.
  // Without a usable buffer the full length was returned above.
  int copied = length < nMaxCount - 1 ? length : nMaxCount - 1;
  std::memcpy(lpString, item->text.data(), static_cast<size_t>(copied));
  lpString[copied] = '\0';
  return copied;
}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  if (!IsWindow(hWnd)) return 0;
  win::menu::Table& table = win::menu::TheTable();
  auto it = table.systemMenus.find(hWnd);
  if (bRevert) {
    // Back to the standard menu; the answer is 0, as a revert asks for no copy.
    if (it != table.systemMenus.end()) {
      HMENU old = it->second;
      table.systemMenus.erase(it);
      win::menu::DestroyMenuTree(old);
    }
    return 0;
  }
  if (it != table.systemMenus.end()) return it->second;
  HMENU menu = win::menu::MakeDefaultSystemMenu();
  // Remembered so that later calls return the same handle, until a revert or WindowDestroyed frees
  // the menu.
  if (menu != 0) table.systemMenus[hWnd] = menu;
  return menu;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  // Tested before the cast, which would turn -1 into a huge position.
  if (nPos < 0) return 0;
  Item* item = FindItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
  return item ? item->popup : 0;
}

int GetMenuItemCount(HMENU hMenu) {
  const win::menu::Menu* menu = FindMenu(hMenu);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
  if (nPos < 0) return 0xFFFF;
  Item* item = FindItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
  if (item == nullptr || item->popup != 0) return 0xFFFF;
  return win::menu::IsSeparator(*item) ? 0 : item->id;
}

void DrawMenuBar(HWND hWnd) {
  if (IsWindow(hWnd)) win::wm::InvalidateFrame(hWnd);
}
