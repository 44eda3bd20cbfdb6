// The shell: start-up, the main window and its commands, the task modes,
// title, the welcome screen, the new-puzzle panels and answer checking.
#pragma once

#include <cstdint>

#include "win/windows.h"

// ---- entry (called by main and the test harness) ----
int WINMAIN(HINSTANCE hInst, HINSTANCE hPrevInstance, LPSTR lpszCmdParam, int nCmdShow);

// ---- start-up and the main window ----
BOOL Register(HINSTANCE hInst);
HWND Create(HINSTANCE hInst, int nCmdShow);
LRESULT WNDPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam);
BOOL CrossWrd_OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct);
void CrossWrd_OnDestroy(HWND hwnd);

// ---- commands, task modes and title ----
void CrossWrd_OnCommand(HWND hwnd, int16_t id, HWND hwndCtl, UINT codeNotify);
void BuildWelcomeScreen(HWND hwnd);
void ChkForPuzzles(HWND hwnd);
void EndPuzzle(HWND hwnd);
void Quit(HWND hwnd, int16_t lbindx);
// The Program Files text, with the program's real file name and data
// directory filled in.
const char* MakeShowFilesText();
void StartNewPuzzle(HWND hwnd);
void TakeGridSize(HWND hwnd);
void CancelGridSize(HWND hwnd);
void ShowShadingPanel(HWND hwnd);
// The left edge, width and line count of the blackened-square panel's text.
void ShadingPanelPlace(int16_t* left, int16_t* width, int16_t* lineCount);
void SetAutoMirror(HWND hwnd);
void FinishShading(HWND hwnd);
void CancelShading(HWND hwnd);
void CheckAnswers(HWND hwnd);
void ChooseAnswerFont(HWND hwnd);
