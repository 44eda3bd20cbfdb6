// Built-in modules reached through LoadLibrary, as if they were driver files.
// Each module keeps one handle for the life of the process and counts its
// users; its entry points are found only while it is loaded.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "win/kernel/ini.h"
#include "win/kernel/kernel.h"

namespace {

// LoadLibrary's error code for a module that does not exist.
constexpr HINSTANCE kFileNotFound = 2;
// Module handles sit well above the error codes (< 32).
constexpr HINSTANCE kFirstModuleHandle = 0x0100;

struct Module {
  std::string fileName;
  std::vector<std::pair<std::string, MODULEPROC>> exports;
  HINSTANCE handle = 0;
  int users = 0;
};

// "C:\drivers\TESSYPDF.DRV" and "tessypdf.drv" name the same module; a name
// without an extension means a ".dll".
std::string ModuleName(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string name(path);
  if (name.find('.') == std::string::npos) name += ".dll";
  return name;
}

class ModuleTable {
 public:
  void add(std::string fileName, const BuiltinModuleExport* exports, int count) {
    std::lock_guard<std::mutex> guard(mutex_);
    Module* module = findByName(fileName);
    if (module == nullptr) {
      modules_.push_back({});
      module = &modules_.back();
      module->fileName = std::move(fileName);
      module->handle = static_cast<HINSTANCE>(kFirstModuleHandle + modules_.size() - 1);
    }
    module->exports.clear();
    for (int i = 0; i < count && exports != nullptr; ++i) {
      if (exports[i].name != nullptr)
        module->exports.emplace_back(exports[i].name, exports[i].proc);
    }
  }

  HINSTANCE load(const std::string& name) {
    std::lock_guard<std::mutex> guard(mutex_);
    Module* module = findByName(name);
    if (module == nullptr) return kFileNotFound;
    ++module->users;
    return module->handle;
  }

  void release(HINSTANCE handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    Module* module = findByHandle(handle);
    if (module != nullptr && module->users > 0) --module->users;
  }

  MODULEPROC lookup(HINSTANCE handle, std::string_view procName) {
    std::lock_guard<std::mutex> guard(mutex_);
    Module* module = findByHandle(handle);
    if (module == nullptr || module->users == 0) return nullptr;
    for (const auto& [name, proc] : module->exports) {
      if (win::kernel::EqualIgnoringCase(name, procName)) return proc;
    }
    return nullptr;
  }

 private:
  Module* findByName(std::string_view name) {
    for (Module& m : modules_) {
      if (win::kernel::EqualIgnoringCase(m.fileName, name)) return &m;
    }
    return nullptr;
  }
  Module* findByHandle(HINSTANCE handle) {
    for (Module& m : modules_) {
      if (m.handle == handle) return &m;
    }
    return nullptr;
  }

  std::mutex mutex_;
  std::vector<Module> modules_;
};

ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

}  // namespace

void RegisterBuiltinModule(LPCSTR fileName, const BuiltinModuleExport* exports, int count) {
  if (fileName == nullptr || *fileName == '\0') return;
  Table().add(ModuleName(fileName), exports, count);
}

HINSTANCE LoadLibrary(LPCSTR lpLibFileName) {
  if (lpLibFileName == nullptr || *lpLibFileName == '\0') return kFileNotFound;
  return Table().load(ModuleName(lpLibFileName));
}

void FreeLibrary(HINSTANCE hLibModule) { Table().release(hLibModule); }

// Entry points are found by name, without regard to case as Win16 exported
// names were. A "name" below 0x10000 is an ordinal, which built-in modules
// do not have.
MODULEPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName) {
  if (reinterpret_cast<uintptr_t>(lpProcName) < 0x10000) return nullptr;
  return Table().lookup(hModule, lpProcName);
}
