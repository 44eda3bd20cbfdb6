// The data folder: where every puzzle, solution and list file lives. Its
// path and flag are program-wide state, declared here beside the routines
// that set them (state/crosswrd.h includes this header) and defined with
// them, so that the tools without a display share them.
#pragma once

#include "win/types.h"

// A whole Linux path to the data directory, which may well be longer than
// the 80 bytes a drive letter and "\\windows" needed.
constexpr int ThePathSize = 260;
extern char ThePath[ThePathSize];

// Forms the data directory path from the environment into path; FALSE when
// neither XDG_DATA_HOME nor HOME gives one that fits.
BOOL MakeDataPath(LPSTR path, int size);
// Sets ThePath, creates the directory when missing and makes it current.
// When it cannot be made or entered: FALSE, ThePath names the current
// directory (where the files then go), and problem (size bytes) says which
// folder could not be made, why, and where the files go instead.
// A path too long to be held (ThePathSize) is no data directory at all:
// FALSE, NoDataDirectory TRUE and ThePath empty, and every read and write
// of the stored files refuses, so that no file goes to a folder the user did not
// choose; problem says which path and why.
constexpr int DataProblemSize = 3 * ThePathSize + 200;
BOOL SetDataDirectory(LPSTR problem, int size);
extern BOOL NoDataDirectory;
// ThePath as text for messages: the file system's UTF-8 in the program's
// character set (PathToText).
const char* ThePathText();
