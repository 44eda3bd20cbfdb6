// Per-window state of a control, kept by the control's own module in a
// table keyed by the window handle and dropped on WM_NCDESTROY.
#pragma once

#include <unordered_map>

#include "win/types.h"

namespace win::controls {

template <typename State>
class ControlStates {
 public:
  // The state of hwnd, made with its defaults on first use.
  State& Get(HWND hwnd) { return states_[hwnd]; }
  State* Find(HWND hwnd) {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : &it->second;
  }
  void Forget(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, State> states_;
};

}  // namespace win::controls
