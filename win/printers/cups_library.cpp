/*
 * Opens the CUPS client library at run time and looks up the functions through which the printers
 * layer calls it. The first call of Cups() builds the one static loader, which opens the library
 * and fills the table; later calls return that same result, so a failed load is not tried again.
 * The table is handed out only when every lookup has succeeded, which lets callers test a single
 * pointer.
 */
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
    // The chain stops at the first name not found, and loaded_ stays false, so a library lacking
    // one function counts as no library. A function added to CupsFunctions needs its lookup here
    // too, or it stays null in a table that is handed out.
    loaded_ =
        Find(functions_.cupsServer, "cupsServer") && Find(functions_.ippPort, "ippPort") &&
        Find(functions_.cupsEncryption, "cupsEncryption") &&
        Find(functions_.cupsUser, "cupsUser") && Find(functions_.httpConnect2, "httpConnect2") &&
        Find(functions_.httpSetTimeout, "httpSetTimeout") &&
        Find(functions_.httpShutdown, "httpShutdown") && Find(functions_.httpClose, "httpClose") &&
        Find(functions_.httpAssembleURIf, "httpAssembleURIf") &&
        Find(functions_.cupsSendRequest, "cupsSendRequest") &&
        Find(functions_.cupsWriteRequestData, "cupsWriteRequestData") &&
        Find(functions_.cupsGetResponse, "cupsGetResponse") &&
        Find(functions_.cupsLastErrorString, "cupsLastErrorString") &&
        Find(functions_.ippNewRequest, "ippNewRequest") &&
        Find(functions_.ippDelete, "ippDelete") && Find(functions_.ippLength, "ippLength") &&
        Find(functions_.ippAddString, "ippAddString") &&
        Find(functions_.ippAddInteger, "ippAddInteger") &&
        Find(functions_.ippAddBoolean, "ippAddBoolean") &&
        Find(functions_.ippFindAttribute, "ippFindAttribute") &&
        Find(functions_.ippGetInteger, "ippGetInteger") &&
        Find(functions_.ippGetStatusCode, "ippGetStatusCode") &&
        Find(functions_.cupsGetDests2, "cupsGetDests2") &&
        Find(functions_.cupsFreeDests, "cupsFreeDests");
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
  // Members are initialized before the constructor's body runs, so the table starts as all nulls
  // and what the body assigns is kept.
  CupsFunctions functions_{};
  bool loaded_ = false;
};

}  // namespace

std::string CupsLibraryName() {
  const char* name = std::getenv("TESSARY_CUPS_LIBRARY");
  // An empty variable counts as unset.
  return name && *name ? name : "libcups.so.2";
}

const CupsFunctions* Cups() {
  // The variable is read for loading only here, on the first call; setting it later changes the
  // name shown in messages but not the library in use.
  static const CupsLibrary library;
  return library.functions();
}

}  // namespace win::printers
