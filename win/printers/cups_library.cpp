#include "win/printers/cups_library.h"

#include <dlfcn.h>

#include <cstdlib>

namespace win::printers {

namespace {

// RTLD_NODELETE keeps the library mapped after the handle is closed at
// exit: libcups keeps per-thread and process-wide state (its thread data
// key, the last error) whose destructors must still find their code.
class CupsLibrary {
 public:
  CupsLibrary()
      : handle_(dlopen(CupsLibraryName().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (!handle_) return;
    loaded_ = Find(functions_.cupsAddOption, "cupsAddOption") &&
              Find(functions_.cupsServer, "cupsServer") && Find(functions_.ippPort, "ippPort") &&
              Find(functions_.httpSetTimeout, "httpSetTimeout") &&
              Find(functions_.httpConnect2, "httpConnect2") &&
              Find(functions_.httpClose, "httpClose") &&
              Find(functions_.cupsWriteRequestData, "cupsWriteRequestData") &&
              Find(functions_.cupsStartDocument, "cupsStartDocument") &&
              Find(functions_.cupsLastErrorString, "cupsLastErrorString") &&
              Find(functions_.cupsGetDests2, "cupsGetDests2") &&
              Find(functions_.cupsFreeOptions, "cupsFreeOptions") &&
              Find(functions_.cupsFreeDests, "cupsFreeDests") &&
              Find(functions_.cupsFinishDocument, "cupsFinishDocument") &&
              Find(functions_.cupsEncryption, "cupsEncryption") &&
              Find(functions_.cupsCreateJob, "cupsCreateJob") &&
              Find(functions_.cupsCancelJob2, "cupsCancelJob2");
  }
  ~CupsLibrary() {
    if (handle_) dlclose(handle_);
  }
  CupsLibrary(const CupsLibrary&) = delete;
  CupsLibrary& operator=(const CupsLibrary&) = delete;

  const CupsFunctions* functions() const { return loaded_ ? &functions_ : nullptr; }

 private:
  template <typename Function>
  bool Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle_, name));
    return function != nullptr;
  }

  void* handle_;
  CupsFunctions functions_{};
  bool loaded_ = false;
};

}  // namespace

std::string CupsLibraryName() {
  const char* name = std::getenv("TESSARY_CUPS_LIBRARY");
  return name && *name ? name : "libcups.so.2";
}

const CupsFunctions* Cups() {
  static const CupsLibrary library;
  return library.functions();
}

}  // namespace win::printers
