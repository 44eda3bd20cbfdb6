// Reading a whole file that must be an ordinary file of a bounded size: the
// word lists, grids and caches that a user or another program may name or
// put in place. A named pipe never makes the reader wait, a device such as
// /dev/zero is never read, a file longer than its kind can need is refused
// before any of it is read, and a file changed while it is read gives no
// fragment of itself. Needs no window: the fill engine, the stored files and
// the font mapper share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace win::kernel {

// What a refused read ran into; `why` says it in words.
enum class ReadRefusal : std::uint8_t {
  None,
  CannotOpen,  // missing, no permission (`error` holds the system's errno)
  Folder,
  NotAFile,  // a named pipe, a device, a socket
  TooLarge,
  Changed,    // written to each time it was read
  NoMemory,   // the bytes did not fit in memory
  ReadError,  // the system failed a read (`error`)
};

struct FileRead {
  ReadRefusal refusal = ReadRefusal::None;
  int error = 0;
  // A clause for "PATH: ...", e.g. "it is a named pipe, not an ordinary
  // file"; empty when the read succeeded.
  std::string why;
};

// The whole of the ordinary file at `path` into *bytes, at most `limit`
// bytes long; `kind` names what it holds for the too-large message ("a word
// list", "a grid"). The file is opened without waiting (a named pipe with no
// writer does not block) and read only when it is an ordinary file. It is
// read again, up to three times in all, when its size, time of change or
// inode differ after the read from before it, so that the bytes are one
// version of the file; a file rewritten all that time is refused as changed.
// *bytes is empty on a refusal. Nothing is thrown.
//
// A file that other programs write in place (a list saved by an editor,
// copied in, made by a script) may stand half written for a moment between
// two of its writer's steps, unchanged while it is read. With
// WaitForWriter, a file changed within the last SettleTime is read only
// once it has stood unchanged that long; a writer that stops for longer
// half way cannot be told from one that is done. Files the program writes
// whole and renames into place need no wait.
enum class Writers : std::uint8_t { RenameIntoPlace, WaitForWriter };
constexpr int SettleTimeMs = 100;
FileRead ReadRegularFile(const std::string& path, std::size_t limit, const char* kind,
                         std::string* bytes, Writers writers = Writers::RenameIntoPlace);

// The size of a file in the words of a message: "512 bytes", "12 KB",
// "3 MB", "2 GB" (rounded down, 1 KB = 1024 bytes).
std::string SizeInWords(std::uint64_t bytes);

// A cache file with a check of its own: the bytes with a last line
// "check XXXXXXXXXXXXXXXX\n" (64-bit FNV-1a of everything before it, in
// hex) added, and taken off again. Unseal is false, leaving *bytes as it
// was, when the line is missing or does not match: the cache was damaged.
std::string SealCache(std::string_view bytes);
bool UnsealCache(std::string* bytes);

}  // namespace win::kernel
