// The grids and numbering lists of the open puzzle, and their release.
#include <cstdlib>

#include "app/crosswrd.h"

char* AllocateGrid(int16_t n) {
  if (n <= 0) return nullptr;
  return static_cast<char*>(std::malloc(static_cast<size_t>(n) * static_cast<size_t>(n)));
}

void DeleteArrays() {
  std::free(AnswerPtr);
  AnswerPtr = nullptr;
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
