// The save-file dialog's arithmetic on names, patterns and folders, apart
// from any window: what a filter table holds, which files a pattern keeps,
// which titles the program can store, and what a folder lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace win::commdlg {

// One pair of a filter table: what the user reads and the patterns it stands
// for ("*.txt", or several joined by ';').
struct FilterPair {
  std::string description;
  std::string pattern;
};
// Reads pairs of NUL-terminated strings up to the empty string that ends
// them. A description without its pattern is dropped.
std::vector<FilterPair> ParseFilterTable(const char* table);

// Whether a file name matches a pattern list, ignoring case. '*' stands for
// any run of characters, '?' for one; a pattern ending in ".*" also takes a
// name without any dot, as "*.*" means every file.
bool MatchesPattern(const std::string& name, const std::string& patterns);
bool HasWildcard(const std::string& text);

// The title becomes a 14-byte name field of the program's files: 1 to 8
// characters, then optionally a dot and 0 to 3 characters, and nothing that
// would make it a path or a pattern.
bool IsStorableTitle(const std::string& title);
// What the user is told when a typed name is no such title.
std::string TitleRuleMessage(const std::string& typed);
// With OFN_LONGNAMES: any name of up to 255 bytes that is no path, no
// pattern and not "." or "..".
bool IsLongFileName(const std::string& title);
std::string LongNameRuleMessage(const std::string& typed);

// The typed name with the default extension added when it has no dot at all.
// A name ending in a dot says "no extension": the dot is dropped.
std::string ApplyDefaultExtension(const std::string& typed, const char* defaultExtension);

// Folder and name joined with '/'; the root keeps its one slash.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder above, or the folder itself at the root.
std::string ParentFolder(const std::string& folder);
// Splits "folder/name" at its last '/'; the folder is empty when there is none.
struct SplitName {
  std::string folder;
  std::string name;
};
SplitName SplitAtLastSlash(const std::string& path);

// Offsets into the full path that OPENFILENAME reports: where the title
// starts, and where its extension starts (the terminating NUL without one).
struct PathOffsets {
  unsigned title = 0;
  unsigned extension = 0;
};
PathOffsets OffsetsOf(const std::string& fullPath);

// What a folder lists: its subfolders and its files, each sorted ignoring
// case. Hidden entries (a leading '.') are left out. An unreadable folder
// lists nothing.
struct FolderListing {
  std::vector<std::string> folders;
  std::vector<std::string> files;
};
FolderListing ListFolder(const std::string& folder);
bool IsFolder(const std::string& path);
bool IsExistingFile(const std::string& path);

}  // namespace win::commdlg
