// Shared helpers of the shell and grid scenarios.
#pragma once

#include <string>
#include <vector>

#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/harness/scenario.h"

namespace shell_scenario {

using tessary::test::RunScenario;
using tessary::test::Scenario;
using tessary::test::ScenarioOptions;

// The list is built on the first call and the same one is returned by reference after that, so a
// caller may keep the reference.
inline const std::vector<UINT>& AllMenuCommands() {
  static const std::vector<UINT> ids = {
      CmdExit,          CmdProgramFiles,   CmdNewPuzzle,      CmdEditPuzzle,   CmdDeletePuzzle,
      CmdPrint,         CmdSolvePuzzle,    CmdDeleteSolution, CmdAnswerFont,   CmdHeading,
      CmdSavePuzzle,    CmdSaveAs,         CmdClosePuzzle,    CmdCancelPuzzle, CmdSaveSolution,
      CmdCloseSolution, CmdCancelSolution, CmdCheckAnswers};
  return ids;
}

// WelcomePanels compares this whole string, so the line breaks, the blank lines and the spacing
// count as much as the words.
inline const char* WelcomeText() {
  return "\r\nTessary, V2.0\r\n\r\nWelcome!, and thanks for using this program.\r\n"
         "The 'Main Options' menu has your initial choices";
}

// The visible static controls that show the welcome text.
inline std::vector<HWND> WelcomePanels(Scenario& s) {
  // Stays empty when no panel matches; two matches give two entries, so a doubled panel shows up
  // in the size.
  std::vector<HWND> panels;
  for (HWND hwnd : s.WindowsOfClass("static"))
    if (s.Text(hwnd) == WelcomeText()) panels.push_back(hwnd);
  return panels;
}

// Screen pixels are 0x00RRGGBB, COLORREFs 0x00BBGGRR.
inline uint32_t PixelOf(COLORREF c) {
  // Red and blue trade places: RGB(255, 128, 0) is the COLORREF 0x000080FF and comes out as
  // 0x00FF8000.
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

inline POINT ClientOrigin(Scenario& s) {
  POINT origin = {0, 0};
  // The lambda fills a local by reference, which relies on OnProgramThread returning only after it
  // has run.
  s.OnProgramThread([&] { ClientToScreen(Mainwnd, &origin); });
  return origin;
}

}  // namespace shell_scenario
