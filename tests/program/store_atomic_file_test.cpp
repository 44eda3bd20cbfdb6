// Whole-file writes of the data directory: several instances at once, a
// read-only file, a list temporary file left behind by a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/crosswrd.h"
#include "store/format.h"
#include "tests/win/kernel_tempdir.h"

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

TEST(StoreAtomicFile, AListTemporaryFileLeftByACrashIsTakenAwayOnlyWhenOld) {
  TempDir dir;
  InDirectory in(dir.path());
  const auto append = [](const std::string& old, std::string* changed) {
    return AppendListRecord(old, "NEW.TXT", changed) == FormatError::None ? TRUE : FALSE;
  };
  // A fresh one belongs to another instance at work: the list is left.
  dir.write(PuzzleListTemp, "another instance's");
  EXPECT_FALSE(ChangeListFile(PuzzleListName, append));
  EXPECT_FALSE(std::filesystem::exists(dir.file(PuzzleListName)));
  EXPECT_EQ(dir.read(PuzzleListTemp), "another instance's");
  // An old one was left by a crash.
  const timeval longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimes(dir.file(PuzzleListTemp).c_str(), longAgo), 0);
  EXPECT_TRUE(ChangeListFile(PuzzleListName, append));
  EXPECT_EQ(ListNames(dir.read(PuzzleListName)), std::vector<std::string>{"NEW.TXT"});
  EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
  // A change that leaves no record deletes the list.
  EXPECT_TRUE(ChangeListFile(PuzzleListName, [](const std::string&, std::string* changed) {
    changed->clear();
    return TRUE;
  }));
  EXPECT_FALSE(std::filesystem::exists(dir.file(PuzzleListName)));
}

}  // namespace
