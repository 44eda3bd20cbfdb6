// Window classes: registration and lookup by name, without regard to case.
#include <strings.h>

#include <cstdint>

#include "win/wm/core/wm_state.h"

namespace win::wm {

void SetBuiltinClassRegistrar(void (*registerAll)()) { Wm().registerBuiltinClasses = registerAll; }

// The layer's own classes come first, once, before the program's first
// class or window; the flag is set before the call because registering them
// comes back through RegisterClass.
void EnsureBuiltinClasses() {
  State& wm = Wm();
  if (wm.builtinsRegistered || !wm.registerBuiltinClasses) return;
  wm.builtinsRegistered = true;
  wm.registerBuiltinClasses();
}

const WindowClass* FindClass(LPCSTR name) {
  if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
  for (const auto& cls : Wm().classes)
    if (strcasecmp(cls->name.c_str(), name) == 0) return cls.get();
  return nullptr;
}

}  // namespace win::wm

using win::wm::WindowClass;

ATOM RegisterClass(const WNDCLASS* lpWndClass) {
  win::wm::EnsureBuiltinClasses();
  if (!lpWndClass || !lpWndClass->lpfnWndProc || !lpWndClass->lpszClassName) return 0;
  if (reinterpret_cast<uintptr_t>(lpWndClass->lpszClassName) < 0x10000) return 0;
  if (win::wm::FindClass(lpWndClass->lpszClassName)) return 0;
  auto cls = std::make_unique<WindowClass>();
  cls->wc = *lpWndClass;
  cls->name = lpWndClass->lpszClassName;
  cls->wc.lpszClassName = cls->name.c_str();
  if (lpWndClass->lpszMenuName &&
      reinterpret_cast<uintptr_t>(lpWndClass->lpszMenuName) >= 0x10000) {
    cls->menuName = lpWndClass->lpszMenuName;
    cls->wc.lpszMenuName = cls->menuName.c_str();
  }
  if (cls->wc.cbClsExtra < 0) cls->wc.cbClsExtra = 0;
  if (cls->wc.cbWndExtra < 0) cls->wc.cbWndExtra = 0;
  auto& classes = win::wm::Wm().classes;
  classes.push_back(std::move(cls));
  // The atom is the class's place in the table, offset past the small
  // numbers a string pointer could never be.
  return static_cast<ATOM>(0xC000 + classes.size() - 1);
}

BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, WNDCLASS* lpWndClass) {
  win::wm::EnsureBuiltinClasses();
  const WindowClass* cls = win::wm::FindClass(lpClassName);
  if (!cls) return FALSE;
  if (lpWndClass) *lpWndClass = cls->wc;
  return TRUE;
}
