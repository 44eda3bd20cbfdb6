// The menus, accelerator tables and dialog templates the program registers.
#include "win/resources/resources.h"

#include <strings.h>

#include <cstdint>
#include <vector>

namespace win::resources {
namespace {

template <typename T>
std::vector<const T*>& Registry() {
  static std::vector<const T*> entries;
  return entries;
}

// A name that is a small number cast to a pointer (a numeric resource id)
// names nothing here: the program registers its resources by name.
bool IsName(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) >= 0x10000; }

template <typename T>
void Add(const T* resource) {
  if (!resource || !resource->name) return;
  auto& entries = Registry<T>();
  for (auto& entry : entries) {
    if (strcasecmp(entry->name, resource->name) == 0) {
      entry = resource;
      return;
    }
  }
  entries.push_back(resource);
}

template <typename T>
const T* Find(LPCSTR name) {
  if (!IsName(name)) return nullptr;
  for (const T* entry : Registry<T>())
    if (strcasecmp(entry->name, name) == 0) return entry;
  return nullptr;
}

}  // namespace

const MenuTemplate* FindMenuResource(LPCSTR name) { return Find<MenuTemplate>(name); }
const AccelTableTemplate* FindAcceleratorResource(LPCSTR name) {
  return Find<AccelTableTemplate>(name);
}
const DialogTemplate* FindDialogResource(LPCSTR name) { return Find<DialogTemplate>(name); }

}  // namespace win::resources

void RegisterMenuResource(const MenuTemplate* menu) { win::resources::Add(menu); }
void RegisterAcceleratorResource(const AccelTableTemplate* table) { win::resources::Add(table); }
void RegisterDialogResource(const DialogTemplate* dialog) { win::resources::Add(dialog); }
