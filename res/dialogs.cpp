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

}  // namespace

void RegisterTessaryDialogs() { RegisterDialogResource(&EditClue); }
