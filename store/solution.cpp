// Saving a solution in progress.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/data_files.h"
#include "files/format.h"
#include "state/crosswrd.h"
#include "store/store.h"

namespace {

const char SolutionCaption[] = "SAVE SOLUTION";
// ThePath is a whole Linux path: the messages get a buffer that fits it
// twice with the names, where bfr (100 bytes) could cut them.
constexpr size_t MessageSize = 2 * ThePathSize + 400;

}  // namespace

BOOL SaveSolutions(HWND hwnd) {
  const int16_t changesBefore = changes;
  changes = 0;
  char message[MessageSize];
  auto fail = [&](const char* text) {
    MessageBox(hwnd, text, SolutionCaption, MB_OK);
    // Nothing was kept: the work is still unsaved.
    changes = changesBefore > 0 ? changesBefore : 1;
  };

  const bool newName = szSolName[0] == '\0';
  const std::string_view grid(AnswerPtr != nullptr ? AnswerPtr : "",
                              AnswerPtr != nullptr ? static_cast<size_t>(NumSqs) * NumSqs : 0);
  auto writeSolution = [&] {
    std::string bytes;
    return EncodeSolutionFile(NumSqs, grid, szFileName, &bytes) == FormatError::None &&
           WriteDataFile(szSolName, bytes);
  };
  auto sayNotWritten = [&] {
    std::snprintf(message, sizeof message,
                  "This Solution for Puzzle %s could not be saved in file %s/%s. "
                  "The file's previous version has been left as it was.",
                  szFileName, ThePathText(), szSolName);
    AppendFailureReason(message, sizeof message);
  };

  if (!newName) {
    if (!writeSolution()) {
      sayNotWritten();
      fail(message);
      return FALSE;
    }
  } else {
    // The name is chosen, the file written and the name listed while the
    // list is held, so that two instances never take the same number.
    bool named = false, written = false;
    const BOOL listed =
        ChangeListFile(SolutionListName, [&](const std::string& old, std::string* changed) -> BOOL {
          if (NewSolutionName(szFileName, ListRecords(old), szSolName) != FormatError::None)
            return FALSE;
          named = true;
          if (!writeSolution()) return FALSE;
          written = true;
          return AppendListRecord(old, szSolName, changed) == FormatError::None;
        });
    if (!listed) {
      if (!named)
        std::snprintf(message, sizeof message,
                      "No name could be found for a new solution of puzzle %s in %s/%s. The "
                      "solution was not saved.",
                      szFileName, ThePathText(), SolutionListName);
      else if (!written)
        sayNotWritten();
      else
        std::snprintf(message, sizeof message,
                      "This Solution for Puzzle %s has been saved in file %s/%s, but it could "
                      "not be added to %s/%s, so it cannot be continued later. Please save it "
                      "again.",
                      szFileName, ThePathText(), szSolName, ThePathText(), SolutionListName);
      if (written) AppendFailureReason(message, sizeof message);
      // The next save picks the name again and lists it.
      std::memset(szSolName, 0, sizeof szSolName);
      fail(message);
      return FALSE;
    }
  }

  std::snprintf(message, sizeof message,
                "This Solution for Puzzle %s has been saved in file %s/%s.", szFileName,
                ThePathText(), szSolName);
  MessageBox(hwnd, message, SolutionCaption, MB_OK);
  return TRUE;
}
