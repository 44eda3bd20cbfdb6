// Procedure instances: numbers that stand for window, dialog and abort
// procedures, so that a procedure fits a LONG (SetWindowLong GWL_WNDPROC).
#include <vector>

#include "win/kernel/kernel.h"

namespace {

enum class Kind : uint8_t { Wnd, Dlg, Abort };
using AnyProc = void (*)();

struct Entry {
  Kind kind;
  AnyProc proc;
};

// Numbers start well away from 0 and from small integers so that a number
// passed where a handle or count belongs is not mistaken for one.
constexpr uint32_t kFirstNumber = 0x00010000;

std::vector<Entry>& Table() {
  static std::vector<Entry> entries;
  return entries;
}

FARPROC Make(Kind kind, AnyProc proc) {
  if (!proc) return NULLPROC;
  std::vector<Entry>& entries = Table();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].kind == kind && entries[i].proc == proc)
      return static_cast<FARPROC>(kFirstNumber + i);
  entries.push_back({kind, proc});
  return static_cast<FARPROC>(kFirstNumber + entries.size() - 1);
}

AnyProc Find(FARPROC instance, Kind kind) {
  uint32_t number = static_cast<uint32_t>(instance);
  if (number < kFirstNumber) return nullptr;
  std::vector<Entry>& entries = Table();
  size_t index = number - kFirstNumber;
  if (index >= entries.size() || entries[index].kind != kind) return nullptr;
  return entries[index].proc;
}

}  // namespace

FARPROC MakeProcInstance(WNDPROCFN lpProc, HINSTANCE) {
  return Make(Kind::Wnd, reinterpret_cast<AnyProc>(lpProc));
}
FARPROC MakeDlgProcInstance(DLGPROCFN lpProc, HINSTANCE) {
  return Make(Kind::Dlg, reinterpret_cast<AnyProc>(lpProc));
}
FARPROC MakeAbortProcInstance(ABORTPROCFN lpProc, HINSTANCE) {
  return Make(Kind::Abort, reinterpret_cast<AnyProc>(lpProc));
}

// An instance keeps naming its procedure for the whole run: the same
// procedure must get the same number again, and a number handed out earlier
// (say the previous procedure SetWindowLong returned) may still be called.
// The table holds one entry per distinct procedure, so nothing piles up.
void FreeProcInstance(FARPROC) {}

WNDPROCFN ProcInstanceWndProc(FARPROC lpProc) {
  return reinterpret_cast<WNDPROCFN>(Find(lpProc, Kind::Wnd));
}
DLGPROCFN ProcInstanceDlgProc(FARPROC lpProc) {
  return reinterpret_cast<DLGPROCFN>(Find(lpProc, Kind::Dlg));
}
ABORTPROCFN ProcInstanceAbortProc(FARPROC lpProc) {
  return reinterpret_cast<ABORTPROCFN>(Find(lpProc, Kind::Abort));
}
