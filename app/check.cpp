// Checking the solver's answers: every clue whose entry holds a wrong or
// missing letter gets the mark "* " in front of its row; a clue found right
// again loses it.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/app.h"
#include "state/crosswrd.h"

namespace {

const char WrongMark[] = "* ";
constexpr int MaxEntries = 400;

bool Open(int16_t row, int16_t col) { return AnswerPtr[row * NumSqs + col] != '$'; }

// Letters compare without regard to case; an empty square under a letter
// of the key is wrong.
bool SquareWrong(int16_t row, int16_t col) {
  const int k = row * NumSqs + col;
  return std::toupper(static_cast<unsigned char>(AnswerPtr[k])) !=
         std::toupper(static_cast<unsigned char>(SolAnswerPtr[k]));
}

// Walks the entries in the order of their first squares, row by row, as the
// numbering counts them. An entry is a run of two or more open squares.
void FindWrongEntries(bool* badMarks) {
  int16_t across = 0;
  int16_t down = 0;
  for (int16_t row = 0; row < NumSqs; row++) {
    for (int16_t col = 0; col < NumSqs; col++) {
      if (!Open(row, col)) continue;
      const bool startsAcross = (col == 0 || !Open(row, col - 1)) && col + 1 < NumSqs &&
                                Open(row, static_cast<int16_t>(col + 1));
      if (startsAcross && across < NumAcross) {
        bool wrong = false;
        for (int16_t c = col; c < NumSqs && Open(row, c); c++) wrong = wrong || SquareWrong(row, c);
        badMarks[across] = wrong;
        across++;
      }
    }
  }
  for (int16_t row = 0; row < NumSqs; row++) {
    for (int16_t col = 0; col < NumSqs; col++) {
      if (!Open(row, col)) continue;
      const bool startsDown = (row == 0 || !Open(row - 1, col)) && row + 1 < NumSqs &&
                              Open(static_cast<int16_t>(row + 1), col);
      if (startsDown && down < NumDown) {
        bool wrong = false;
        for (int16_t r = row; r < NumSqs && Open(r, col); r++) wrong = wrong || SquareWrong(r, col);
        badMarks[NumAcross + down] = wrong;
        down++;
      }
    }
  }
}

// Rewrites row n with or without the mark; every row keeps its place.
void MarkRow(HWND list, int16_t n, bool wrong) {
  std::memset(bfr, 0, sizeof bfr);
  std::memset(bfr2, 0, sizeof bfr2);
  const LRESULT len = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(n), 0);
  // A row longer than the buffers (none is) is left as it stands.
  if (len < 0 || len + static_cast<LRESULT>(sizeof WrongMark) > static_cast<LRESULT>(sizeof bfr))
    return;
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(n), PointerToLParam(bfr));
  if (wrong && bfr[0] != '*') {
    std::strcpy(bfr2, WrongMark);
    std::memcpy(bfr2 + 2, bfr, static_cast<size_t>(len));
  } else if (!wrong && bfr[0] == '*') {
    std::strcpy(bfr2, bfr + std::min<LRESULT>(len, 2));
  } else {
    return;
  }
  SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(n), 0);
  SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(n), PointerToLParam(bfr2));
}

}  // namespace

void CheckAnswers(HWND hwnd) {
  if (AnswerPtr == nullptr || SolAnswerPtr == nullptr || ClueLbH == 0) return;
  SetCapture(hwnd);
  HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));

  bool badMarks[MaxEntries] = {};
  FindWrongEntries(badMarks);
  bool change = false;
  for (int16_t i = 0; i < NumAcross; i++) {
    change = change || badMarks[i];
    MarkRow(ClueLbH, static_cast<int16_t>(i + 1), badMarks[i]);
  }
  for (int16_t j = 0; j < NumDown; j++) {
    change = change || badMarks[NumAcross + j];
    MarkRow(ClueLbH, static_cast<int16_t>(NumAcross + 2 + j), badMarks[NumAcross + j]);
  }

  SetCursor(previous);
  ReleaseCapture();
  MessageBox(hwnd,
             change ? "Asterisk (*) before clue number indicates a wrong answer"
                    : "Congratulations, your answers are all correct",
             "Check Answers", MB_OK);
}
