// Deleting saved puzzles and solutions.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/data_files.h"
#include "files/data_folder.h"
#include "files/format.h"
#include "store/store.h"
#include "win/windows.h"

namespace {

const char ConfirmCaption[] = "Confirm/Cancel Deletion";
const char DeletionCaption[] = "Puzzle Deletion";
// Room for ThePath (a whole Linux path, named up to twice) and names,
// which bfr (100 bytes) could cut.
constexpr size_t MessageSize = 2 * ThePathSize + 400;

// The closing sentence of the text holds only while this is called before the list box row, the
// solution records and the puzzle's file have been touched.
void SayListFailure(HWND hwnd, const char* what, const char* name) {
  char message[MessageSize];
  std::snprintf(message, sizeof message,
                "%s could not be deleted: the list file %s/%s could not be rewritten. "
                "Nothing else has been changed.",
                name, ThePathText(), what);
  AppendFailureReason(message, sizeof message);
  MessageBox(hwnd, message, DeletionCaption, MB_OK);
}

}  // namespace

// Works from the list inward: the name leaves its list file, then the list box, then a puzzle's
// solutions leave the solution list, and the named file goes last. A failure at either list stops
// the later steps, so the file is still on disk then. With flg 0 the name is a puzzle's; any other
// value means a solution, and the solutions step is skipped.
void DeletePuzzle(HWND hwnd, int16_t LBx, int16_t flg) {
  HWND list = GetDlgItem(hwnd, LBx);
  const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || index < 0) return;
  const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length < 0) return;
  // LB_GETTEXTLEN leaves out the terminating zero that LB_GETTEXT writes, hence the extra byte.
  std::string row(static_cast<size_t>(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(row.data()));
  char msg[NameFieldSize] = {};
  std::snprintf(msg, sizeof msg, "%s", row.c_str());
  char message[MessageSize];

  std::snprintf(message, sizeof message, "Delete Puzzle %s? Please Confirm.", msg);
  if (MessageBox(hwnd, message, ConfirmCaption, MB_YESNO) != IDYES) return;

  const char* listName = flg == 0 ? PuzzleListName : SolutionListName;
  std::string bytes;
  if (!ChangeListFile(listName, [&msg](const std::string& old, std::string* changed) -> BOOL {
        *changed = ListWithout(old, msg, nullptr);
        return TRUE;
      })) {
    SayListFailure(hwnd, listName, msg);
    return;
  }
  // The row goes only after the list file has been rewritten, so a failure above leaves both still
  // showing the name.
  SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);

  int16_t removed = 0;
  if (flg == 0 && DataFileExists(SolutionListName)) {
    // The list is only rewritten when it has solutions of the puzzle.
    const BOOL read = ReadListForChange(SolutionListName, &bytes);
    // Only the count is wanted here; the shortened text is thrown away.
    ListWithoutBase(bytes, msg, &removed);
    // Works on the text ChangeListFile hands over, not on the bytes read for counting.
    const auto takeOut = [&msg, &removed](const std::string& old, std::string* changed) -> BOOL {
      *changed = ListWithoutBase(old, msg, &removed);
      return TRUE;
    };
    // With a count of 0 the rewrite is skipped and the deletion goes on; a failed read ends it
    // here.
    if (!read || (removed > 0 && !ChangeListFile(SolutionListName, takeOut))) {
      std::snprintf(message, sizeof message,
                    "%s has been removed from your puzzle list, but its solutions could not be "
                    "taken out of %s/%s, so the file %s has not been deleted.",
                    msg, ThePathText(), SolutionListName, msg);
      AppendFailureReason(message, sizeof message);
      MessageBox(hwnd, message, DeletionCaption, MB_OK);
      return;
    }
  }
  // A list left empty by an earlier run goes too.
  for (const char* name : {SolutionListName, PuzzleListName}) {
    // A list that exists but cannot be read is kept, since only a successful read can show it to
    // be empty.
    if (DataFileExists(name) && ReadDataFile(name, &bytes) && ListRecords(bytes).empty())
      DeleteDataFile(name);
  }

  // The file goes before the report, so that the report is only shown when
  // everything went.
  if (!DeleteDataFile(msg)) {
    std::snprintf(message, sizeof message,
                  "%s has been removed from your puzzle list, but the file %s/%s could not be "
                  "deleted.",
                  msg, ThePathText(), msg);
    AppendFailureReason(message, sizeof message);
    MessageBox(hwnd, message, DeletionCaption, MB_OK);
  } else {
    // Still 0 when a solution was deleted or the puzzle had none.
    if (removed == 0)
      std::snprintf(message, sizeof message, "%s has been removed from your puzzle list.", msg);
    else
      std::snprintf(message, sizeof message,
                    "%s and %d corresponding 'solutions' have been removed from your puzzle list.",
                    msg, removed);
    MessageBox(hwnd, message, DeletionCaption, MB_OK);
  }

  SetFocus(list);
  const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
  // The next row moves up into the selection: deleting index 2 of 5 leaves 4 rows and selects 2
  // again. Deleting the last, index 4, gives -1, which clears the selection.
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index < count ? index : -1), 0);
}
