// The dialog templates and their registration.
#include "app/crosswrd.h"

namespace {

template <typename T, int N>
constexpr int Count(const T (&)[N]) {
  return N;
}

// The clue editor: one field, SAVE and CANCEL, and no default button.
const DialogItemTemplate EditClueItems[] = {
    {"edit", "", IdClueEdit, 2, 2, 200, 12, WS_BORDER | WS_GROUP | WS_TABSTOP | ES_LEFT},
    {"button", "SAVE", IdClueSave, 41, 16, 30, 12, WS_TABSTOP | BS_PUSHBUTTON},
    {"button", "CANCEL", IdClueCancel, 97, 16, 30, 12, WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate EditClue = {"EDITCLUE",
                                 WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                 115,
                                 12,
                                 208,
                                 38,
                                 "Add or Modify a Clue",
                                 EditClueItems,
                                 Count(EditClueItems)};

// The heading dialog: the justification buttons of both lines, DONE and
// CANCEL. The two line fields are made at run time, once the dialog is up.
constexpr LONG HeadingButton = WS_TABSTOP | BS_PUSHBUTTON;
const DialogItemTemplate HdrDlgItems[] = {
    {"static", "Line 1 Justification --->", -1, 4, 34, 80, 12, SS_LEFT},
    {"button", "LEFT", 277, 88, 34, 30, 12, HeadingButton},
    {"button", "CENTER", 278, 122, 34, 30, 12, HeadingButton},
    {"button", "RIGHT", 279, 156, 34, 30, 12, HeadingButton},
    {"static", "Line 2 Justification --->", -1, 4, 50, 80, 12, SS_LEFT},
    {"button", "LEFT", 281, 88, 50, 30, 12, HeadingButton},
    {"button", "CENTER", 282, 122, 50, 30, 12, HeadingButton},
    {"button", "RIGHT", 283, 156, 50, 30, 12, HeadingButton},
    {"button", "DONE", 211, 10, 66, 30, 12, HeadingButton},
    {"button", "CANCEL", 212, 50, 66, 30, 12, HeadingButton},
};

const DialogTemplate HdrDlg = {"HDRDLG",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               30,
                               0,
                               284,
                               90,
                               "Add/Modify Puzzle Heading (2 lines maximum)",
                               HdrDlgItems,
                               Count(HdrDlgItems)};

}  // namespace

void RegisterTessaryDialogs() {
  RegisterDialogResource(&EditClue);
  RegisterDialogResource(&HdrDlg);
}
