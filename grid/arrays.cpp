// The grids and numbering lists of the open puzzle: made, numbered, released.
#include <cstdlib>

#include "grid/grid.h"
#include "state/crosswrd.h"

namespace {

// The numbering's working variables: the number the next numbered square
// gets, and whether a down entry began at the square just examined.
int16_t nextNum = 1;
int16_t DownClue = 0;

}  // namespace

char* AllocateGrid(int16_t n) {
  if (n <= 0) return nullptr;
  return static_cast<char*>(std::malloc(static_cast<size_t>(n) * static_cast<size_t>(n)));
}

void DeleteArrays() {
  std::free(AnswerPtr);
  AnswerPtr = nullptr;
  ForgetSelection();
  std::free(SolAnswerPtr);
  SolAnswerPtr = nullptr;
  std::free(DownList);
  DownList = nullptr;
  std::free(AcrossList);
  AcrossList = nullptr;
  // The numbered squares live in a fixed table; forgetting them is enough.
  NumLocSize = 0;
  NumAcross = 0;
  NumDown = 0;
  DestroyCaret();
}

void CalcNumbers() {
  // Lists of an earlier run that nobody released would otherwise be lost.
  std::free(AcrossList);
  std::free(DownList);
  DownList = static_cast<int16_t*>(std::calloc(MaxDown, sizeof(int16_t)));
  AcrossList = static_cast<int16_t*>(std::calloc(MaxAcross, sizeof(int16_t)));
  if (AcrossList == nullptr || DownList == nullptr) {
    NumAcross = NumDown = NumLocSize = 0;
    nextNum = 1;
    DownClue = 0;
    return;
  }
  nextNum = NumberGrid(AnswerPtr, NumSqs, AcrossList, &NumAcross, DownList, &NumDown,
                       NumberedLocations, &NumLocSize);
  DownClue = 0;
}

int16_t NextNumber() { return nextNum; }

int16_t DownClueFlag() { return DownClue; }
