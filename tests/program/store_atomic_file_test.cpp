// Whole-file writes of the data directory: several instances at once, a
// writer that stalls or is killed while it holds a list, a read-only file,
// temporary files left behind by a crash, and the reasons of failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/data_files.h"
#include "files/format.h"
#include "tests/win/kernel_tempdir.h"
#include "win/windows.h"

namespace {

using kernel_test::TempDir;

// Makes the directory current for the test, as the data directory is.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

std::vector<std::string> TemporaryFiles(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

// Runs body in `count` processes at once; true when all of them exit 0.
template <typename Body>
bool InProcesses(int count, Body body) {
  std::vector<pid_t> children;
  for (int k = 0; k < count; k++) {
    const pid_t child = fork();
    if (child == 0) _exit(body(k) ? 0 : 1);
    children.push_back(child);
  }
  bool all = true;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    all = all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return all;
}

std::string Record(const std::string& name) {
  return name + std::string(static_cast<size_t>(NameFieldSize) - name.size(), '\0');
}

std::string Version(int writer) {
  return std::string(3000 + writer * 100, static_cast<char>('a' + writer));
}

TEST(StoreAtomicFile, InstancesSavingAtOnceNeitherMixNorLoseWhatTheyWrite) {
  TempDir dir;
  InDirectory in(dir.path());
  constexpr int Writers = 6;
  constexpr int Rounds = 20;
  ASSERT_TRUE(InProcesses(Writers, [](int writer) {
    for (int round = 0; round < Rounds; round++) {
      if (!WriteDataFile("SAME.TXT", Version(writer))) return false;
      const std::string name = "P" + std::to_string(writer) + "-" + std::to_string(round);
      if (!ChangeListFile(PuzzleListName, [&](const std::string& old, std::string* changed) {
            return AppendListRecord(old, name.c_str(), changed) == FormatError::None ? TRUE : FALSE;
          }))
        return false;
    }
    return true;
  }));
  // The file is one writer's version whole; every name appended is listed.
  const std::string file = dir.read("SAME.TXT");
  bool whole = false;
  for (int writer = 0; writer < Writers; writer++) whole = whole || file == Version(writer);
  EXPECT_TRUE(whole) << file.size() << " bytes";
  const std::vector<std::string> names = ListNames(dir.read(PuzzleListName));
  EXPECT_EQ(names.size(), static_cast<size_t>(Writers * Rounds));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
}

TEST(StoreAtomicFile, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  InDirectory in(dir.path());
  for (const char* name : {"SQUARE.TXT", PuzzleListName}) {
    SCOPED_TRACE(name);
    dir.write(name, "kept");
    ASSERT_EQ(chmod(dir.file(name).c_str(), 0444), 0);
    EXPECT_FALSE(WriteDataFile(name, "replaced"));
    EXPECT_FALSE(ChangeListFile(name, [](const std::string&, std::string* changed) {
      *changed = std::string(14, 'x');
      return TRUE;
    }));
    EXPECT_EQ(dir.read(name), "kept");
    struct stat st;
    ASSERT_EQ(stat(dir.file(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
  }
  EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
  // A file the owner may write keeps its permissions through a save.
  dir.write("OPEN.TXT", "old");
  ASSERT_EQ(chmod(dir.file("OPEN.TXT").c_str(), 0640), 0);
  EXPECT_TRUE(WriteDataFile("OPEN.TXT", "new"));
  struct stat st;
  ASSERT_EQ(stat(dir.file("OPEN.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.read("OPEN.TXT"), "new");
}

BOOL AppendName(const char* name) {
  return ChangeListFile(PuzzleListName, [name](const std::string& old, std::string* changed) {
    return AppendListRecord(old, name, changed) == FormatError::None ? TRUE : FALSE;
  });
}

void MakeOld(const std::string& path) {
  const timeval longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimes(path.c_str(), longAgo), 0);
}

// A writer holding the list: it tells `ready` once inside the change, then
// stalls for `stall` before giving its record.
pid_t StartHoldingWriter(const char* name, int ready, std::chrono::milliseconds stall) {
  const pid_t child = fork();
  if (child == 0) {
    const BOOL done =
        ChangeListFile(PuzzleListName, [&](const std::string& old, std::string* changed) {
          const char byte = 1;
          if (write(ready, &byte, 1) != 1) return FALSE;
          std::this_thread::sleep_for(stall);
          return AppendListRecord(old, name, changed) == FormatError::None ? TRUE : FALSE;
        });
    _exit(done ? 0 : 1);
  }
  return child;
}

bool ExitedWell(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A writer that stalls while it holds the list keeps it, however old its
// temporary file looks: the second writer waits, and both records are kept.
TEST(StoreAtomicFile, AStalledWriterKeepsTheListAndTheNextOneWaitsForIt) {
  TempDir dir;
  InDirectory in(dir.path());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = StartHoldingWriter("FIRST.TXT", ready[1], std::chrono::milliseconds(1500));
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  // As if the first writer had stalled there for years.
  MakeOld(dir.file(PuzzleListTemp));
  const pid_t second = fork();
  if (second == 0) _exit(AppendName("SECOND.TXT") ? 0 : 1);
  const bool firstDone = ExitedWell(first), secondDone = ExitedWell(second);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(firstDone);
  EXPECT_TRUE(secondDone);
  EXPECT_EQ(ListNames(dir.read(PuzzleListName)),
            (std::vector<std::string>{"FIRST.TXT", "SECOND.TXT"}));
  EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
}

// A writer killed while it holds the list leaves its temporary file; the
// kernel has released the lock, so the next change goes through at once
// and replaces the remnant, as does one made long ago.
TEST(StoreAtomicFile, AListTemporaryFileLeftByACrashIsReplacedAtOnce) {
  TempDir dir;
  InDirectory in(dir.path());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t killed = StartHoldingWriter("LOST.TXT", ready[1], std::chrono::hours(1));
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(kill(killed, SIGKILL), 0);
  EXPECT_FALSE(ExitedWell(killed));
  close(ready[0]);
  close(ready[1]);
  ASSERT_TRUE(std::filesystem::exists(dir.file(PuzzleListTemp)));
  EXPECT_TRUE(AppendName("NEW.TXT")) << DataFailureReason();
  EXPECT_EQ(ListNames(dir.read(PuzzleListName)), std::vector<std::string>{"NEW.TXT"});
  EXPECT_TRUE(TemporaryFiles(dir.path()).empty());

  dir.write(PuzzleListTemp, "a remnant of long ago");
  MakeOld(dir.file(PuzzleListTemp));
  EXPECT_TRUE(AppendName("NEWER.TXT"));
  EXPECT_EQ(ListNames(dir.read(PuzzleListName)),
            (std::vector<std::string>{"NEW.TXT", "NEWER.TXT"}));
  EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
  // A change that leaves no record deletes the list.
  EXPECT_TRUE(ChangeListFile(PuzzleListName, [](const std::string&, std::string* changed) {
    changed->clear();
    return TRUE;
  }));
  EXPECT_FALSE(std::filesystem::exists(dir.file(PuzzleListName)));
}

// Four writers at once over a remnant, old or fresh: every record is kept.
TEST(StoreAtomicFile, WritersAtOnceOverARemnantKeepEveryRecord) {
  for (int trial = 0; trial < 20; trial++) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TempDir dir;
    InDirectory in(dir.path());
    dir.write(PuzzleListName, Record("KEPT.TXT"));
    dir.write(PuzzleListTemp, "remnant");
    if (trial % 2 == 0) MakeOld(dir.file(PuzzleListTemp));
    ASSERT_TRUE(InProcesses(4, [](int writer) {
      return AppendName(("W" + std::to_string(writer) + ".TXT").c_str()) == TRUE;
    }));
    std::vector<std::string> names = ListNames(dir.read(PuzzleListName));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"KEPT.TXT", "W0.TXT", "W1.TXT", "W2.TXT", "W3.TXT"}));
    EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
  }
}

// A writer killed between writing its temporary file and renaming it leaves
// it; the next write of the folder a minute later clears it, and never a
// fresh one, which may belong to a writer still at work.
TEST(StoreAtomicFile, TemporaryFilesOfKilledWritesAreClearedOnceOld) {
  TempDir dir;
  InDirectory in(dir.path());
  dir.write("OLD.TXT.tmp~a1B2c3", "killed long ago");
  MakeOld(dir.file("OLD.TXT.tmp~a1B2c3"));
  dir.write("NEW.TXT.tmp~d4E5f6", "at work");
  dir.write("KEEP.tmp~", "not one of ours");
  MakeOld(dir.file("KEEP.tmp~"));
  EXPECT_TRUE(WriteDataFile("SQUARE.TXT", "bytes"));
  EXPECT_FALSE(dir.exists("OLD.TXT.tmp~a1B2c3"));
  EXPECT_TRUE(dir.exists("NEW.TXT.tmp~d4E5f6"));
  EXPECT_TRUE(dir.exists("KEEP.tmp~"));
}

// Failures say why, in the system's words.
// A writer that claims a new file for a list record and dies before its
// list is written: the next change of the list deletes the claimed file,
// but never a file that was there before and so could not be claimed.
TEST(StoreAtomicFile, TheNextListChangeDeletesOnlyWhatADeadWriterClaimed) {
  struct Case {
    const char* what;
    bool there;  // a file of that name (not listed) was there before
    bool kept;
  };
  for (const Case& c : {Case{"claimed by the dead writer", false, false},
                        Case{"there before the claim", true, true}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    InDirectory in(dir.path());
    if (c.there) dir.write("NEW.txt", "the maker's own file");
    ASSERT_TRUE(InProcesses(1, [](int) {
      ChangeListFile(PuzzleListName, [](const std::string&, std::string*) -> BOOL {
        ClaimNewDataFile(PuzzleListName, "NEW.txt", "claimed bytes");
        _exit(0);  // killed before the list is written
      });
      return false;
    }));
    EXPECT_TRUE(DataFileExists("NEW.txt"));
    ASSERT_TRUE(ChangeListFile(PuzzleListName, [](const std::string& old, std::string* changed) {
      return AppendListRecord(old, "OTHER.txt", changed) == FormatError::None;
    }));
    EXPECT_EQ(DataFileExists("NEW.txt"), c.kept);
    if (c.kept) {
      EXPECT_EQ(dir.read("NEW.txt"), "the maker's own file");
    }
    EXPECT_FALSE(DataFileExists(PuzzleListClaims));
    EXPECT_EQ(dir.read(PuzzleListName), Record("OTHER.txt"));
  }
}

// A claimed file whose record does get into the list stays; one whose list
// change fails goes at once.
TEST(StoreAtomicFile, AClaimedFileStaysOnlyWithItsRecord) {
  TempDir dir;
  InDirectory in(dir.path());
  ASSERT_TRUE(ChangeListFile(PuzzleListName, [](const std::string& old, std::string* changed) {
    return ClaimNewDataFile(PuzzleListName, "KEPT.txt", "kept") &&
           AppendListRecord(old, "KEPT.txt", changed) == FormatError::None;
  }));
  EXPECT_FALSE(ChangeListFile(PuzzleListName, [](const std::string&, std::string*) -> BOOL {
    ClaimNewDataFile(PuzzleListName, "GONE.txt", "gone");
    return FALSE;
  }));
  EXPECT_EQ(dir.read("KEPT.txt"), "kept");
  EXPECT_FALSE(DataFileExists("GONE.txt"));
  EXPECT_FALSE(DataFileExists(PuzzleListClaims));
  EXPECT_EQ(dir.read(PuzzleListName), Record("KEPT.txt"));
}

// A list that is a named pipe or a link to a device is there, but is never
// opened to see so (a pipe would keep the program waiting) nor read: a
// change of it is refused with the reason, and it stays as it was.
TEST(StoreAtomicFile, AListThatIsNoOrdinaryFileIsNotWaitedForNorReplaced) {
  const auto pipe = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
  const auto zeros = [](const std::string& path) {
    return symlink("/dev/zero", path.c_str()) == 0;
  };
  const struct {
    bool (*make)(const std::string&);
    const char* reason;
  } cases[] = {
      {+pipe, "puzzlist.txt cannot be read: it is a named pipe, not an ordinary file."},
      {+zeros, "puzzlist.txt cannot be read: it is a device, not an ordinary file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir dir;
    InDirectory in(dir.path());
    ASSERT_TRUE(c.make(dir.file(PuzzleListName)));
    struct stat before;
    ASSERT_EQ(lstat(PuzzleListName, &before), 0);
    EXPECT_TRUE(DataFileExists(PuzzleListName));
    std::string bytes = "stale";
    EXPECT_FALSE(ReadListForChange(PuzzleListName, &bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(AppendName("NEW.TXT"));
    EXPECT_EQ(std::string(DataFailureReason()), c.reason);
    struct stat after;
    ASSERT_EQ(lstat(PuzzleListName, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
  }
  // A folder of the name is no file, as before.
  TempDir dir;
  InDirectory in(dir.path());
  ASSERT_EQ(mkdir(PuzzleListName, 0755), 0);
  EXPECT_FALSE(DataFileExists(PuzzleListName));
}

TEST(StoreAtomicFile, AFailedWriteGivesTheSystemsReason) {
  TempDir dir;
  InDirectory in(dir.path());
  ASSERT_EQ(mkdir(dir.file(PuzzleListTemp).c_str(), 0755), 0);
  EXPECT_FALSE(AppendName("NEW.TXT"));
  EXPECT_EQ(std::string(DataFailureReason()),
            std::string("The system's reason: ") + std::strerror(EISDIR) + ".");
  EXPECT_TRUE(WriteDataFile("SQUARE.TXT", "old"));
  EXPECT_EQ(std::string(DataFailureReason()), "");
  EXPECT_FALSE(WriteNewDataFile("SQUARE.TXT", "new"));
  EXPECT_EQ(std::string(DataFailureReason()),
            std::string("The system's reason: ") + std::strerror(EEXIST) + ".");
  EXPECT_EQ(dir.read("SQUARE.TXT"), "old");
}

}  // namespace
