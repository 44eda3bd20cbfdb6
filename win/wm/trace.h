// The message trace, for whoever debugs the program: with TESSARY_TRACE=messages
// every message sent, posted and dispatched is written to stderr, one line
// each, indented by how deeply sends are nested:
//   send listbox 0x0012 LB_ADDSTRING wParam=0x0000 lParam=0x00000003
// Off by default; the window manager then pays one test of a flag per message.
#pragma once

#include <string_view>

#include "win/types.h"

namespace win::wm {

enum class TraceLevel : uint8_t {
  Off,
  // Every message but the few that come by the hundred while the mouse moves
  // or a timer runs (see IsChattyMessage).
  Messages,
  All,  // those too
};

// The level a TESSARY_TRACE value asks for: "messages", or "messages,all"
// (or "all") for everything. A word it does not know is put in unknownWord (the first
// one) and otherwise ignored; null or empty is Off.
TraceLevel TraceLevelFrom(const char* setting, std::string_view* unknownWord = nullptr);

// Start-up sets the level from the environment; a test may set it itself.
void SetMessageTrace(TraceLevel level);
TraceLevel MessageTrace();

// The message's name as the code writes it ("WM_PAINT", "LB_ADDSTRING"), or
// null for a number the table does not hold. Numbers from WM_USER up mean
// different things to different classes, so the window's class decides them.
const char* MessageName(UINT message, std::string_view className);

// Mouse moves, hit tests, cursor questions and timer ticks.
bool IsChattyMessage(UINT message);

}  // namespace win::wm
