// Reading and writing the files of the data folder: whole files, made
// durable, and the list files changed under their lock. Needs no window:
// tessary-convert and tessary-fill use it as the program does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "win/types.h"

// Puzzle files are far smaller; a longer file in the data directory is not one.
constexpr int32_t MaxDataFileSize = 65536;
// A list file of a million names; no file the program reads is longer. A
// chooser shows as many of them as a list box can hold.
constexpr int32_t MaxListFileSize = 14 * 1048576;
// Reads the whole of a file of the data directory into *bytes. FALSE, with
// errno set, when it cannot be opened or read, is longer than limit bytes,
// is no ordinary file (a named pipe is refused without waiting for a
// writer; EINVAL), or was written to each time it was read (EAGAIN); with
// why, also the reason in words ("it is a named pipe, not an ordinary file").
BOOL ReadDataFile(LPCSTR name, std::string* bytes, int32_t limit = MaxListFileSize,
                  std::string* why = nullptr);
// Reads the whole of a file the user names, outside the data directory
// (a puzzle to import), as ReadDataFile does: false, with the reason in
// words in *why ("there is no such file", "it is a named pipe, not an
// ordinary file", "it is 5 MB, more than KIND may hold (4 MB)"), when it
// is no ordinary file of at most `limit` bytes or cannot be read.
bool ReadNamedFile(const std::string& path, size_t limit, const char* kind, std::string* bytes,
                   std::string* why);

// Writes a whole file of the data directory so that the old version is
// never lost: the bytes go to a new temporary file beside it first (a name
// of its own, or a list's ".tmp" name under the list's lock), are made durable
// (fsync), and the temporary file then replaces the old file in one rename,
// itself made durable. FALSE, with the old file left as it was and no
// temporary file left, when any step fails (a full disk, a file size
// limit), the file is read-only, or the name is not a bare file name.
BOOL WriteDataFile(LPCSTR name, const std::string& bytes);
// Deletes a file of the data directory; TRUE also when there was none.
BOOL DeleteDataFile(LPCSTR name);
// Whether a file of the data directory exists (a folder of the name is none).
// Only looked at, never opened, so a named pipe there does not make it wait.
BOOL DataFileExists(LPCSTR name);
// Reads a list file for a change: TRUE with its bytes, or with none when
// there is no such file yet; FALSE when it exists but cannot be read (a
// named pipe, a device, too long), so that a rewrite never replaces records
// it could not see; DataFailureReason then says why (for a pipe or a
// device, in words: the system's numbers have none for it).
BOOL ReadListForChange(LPCSTR name, std::string* bytes);
// Changes the list file listName (puzzlist.txt or solvlist.txt) while its
// kernel lock is held, so that two instances changing it at once each
// see the other's records: reads it (ReadListForChange), has change make
// the new bytes from the old ones, and puts them in place durably; a list
// left without records is deleted. FALSE, with the list as it was, when it
// cannot be read or written or change returns FALSE.
using ListChange = std::function<BOOL(const std::string& old, std::string* changed)>;
BOOL ChangeListFile(LPCSTR listName, const ListChange& change);
// The two changes a saved puzzle file gets between saves, each made by
// writing the changed file whole (WriteDataFile): its last byte, the box
// position; and its font block, added or replaced in front of its last two
// bytes. FALSE, with the file as it was, when it cannot be read, is no
// puzzle file (too short, or a box byte outside 'A'..'I') or cannot be
// written.
struct FontBlock;
BOOL WriteBoxPosition(LPCSTR name, char boxFlag);
BOOL WriteFontBlock(LPCSTR name, const FontBlock& fonts);
// Writes a file that must not exist yet (the name is claimed with O_EXCL),
// whole and durably. FALSE, with no file left, when the name is taken or a
// step fails.
BOOL WriteNewDataFile(LPCSTR name, const std::string& bytes);
// Within a change of the list listName (inside ChangeListFile's change):
// writes the new file `name` for a record the change adds, as
// WriteNewDataFile does, after noting the claim (the name and what the file
// holds) durably beside the list. Every change of that list, by any
// instance, settles the claims under the list's lock, before and after its
// own change: a claimed file that the list on disk does not name, still
// holding what was claimed, was left by a writer killed (or failed) before
// its list was in place, and is deleted. So an import killed between making
// its file and listing it leaves no file behind for long, and a file that
// was there before (which the claim could not take) is never touched.
BOOL ClaimNewDataFile(LPCSTR listName, LPCSTR name, const std::string& bytes);
// Why the last WriteDataFile, WriteNewDataFile or ChangeListFile failed, as
// a sentence for a message's second line: the system's reason, or that
// another instance holds the list; empty when none is known.
const char* DataFailureReason();
// Appends DataFailureReason to a message as its second line, when there is
// one and it fits the message's size bytes.
void AppendFailureReason(char* message, size_t size);
