// Where the data directory is and how it comes to be.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "files/data_files.h"
#include "files/data_folder.h"
#include "files/format.h"
#include "win/windows.h"

namespace {

// Sets or unsets environment variables for one test and puts them back.
class Environment {
 public:
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // A null `value` unsets the variable, which is not the same as setting it to "".
  void Set(const std::string& name, const char* value) {
    // `getenv` returns a pointer into the environment itself, which `setenv` or `unsetenv` may
    // invalidate, so the old value is copied into `saved_` before the variable is touched.
    const char* old = getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  // The name with the value found by `Set`; `nullopt` stands for a variable that was not set, so
  // that the destructor unsets it and does not leave it as an empty string.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// One environment and the path expected from it. A null `dataHome` or `home` means the variable is
// unset, while "" means set but empty.
struct PathCase {
  const char* name;
  const char* dataHome;
  const char* home;
  bool found;
  std::string path;
};

// An unset, empty or relative XDG_DATA_HOME is passed over in favour of HOME, to which
// "/.local/share/tessary" (21 characters) is added. `longHome` is 201 characters and gives a path
// of 222, which fits; `tooLongHome` is 241 and gives 262, more than the 259 that the too-long
// message below names as the limit.
TEST(DataDirectory, PathComesFromXdgDataHomeOrHome) {
  const std::string longHome = "/" + std::string(200, 'h');
  const std::string tooLongHome = "/" + std::string(240, 'h');
  const PathCase cases[] = {
      {"XDG_DATA_HOME set", "/data/home", "/home/ann", true, "/data/home/tessary"},
      {"XDG_DATA_HOME unset", nullptr, "/home/ann", true, "/home/ann/.local/share/tessary"},
      {"XDG_DATA_HOME empty", "", "/home/ann", true, "/home/ann/.local/share/tessary"},
      {"XDG_DATA_HOME relative", "data", "/home/ann", true, "/home/ann/.local/share/tessary"},
      {"a home longer than 80 bytes", nullptr, longHome.c_str(), true,
       longHome + "/.local/share/tessary"},
      {"a home too long for a path", nullptr, tooLongHome.c_str(), false, ""},
      {"no home at all", nullptr, nullptr, false, ""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew on each pass, so that one row's variables are put back before the next row sets
    // its own.
    Environment env;
    env.Set("XDG_DATA_HOME", c.dataHome);
    env.Set("HOME", c.home);
    char path[ThePathSize];
    EXPECT_EQ(MakeDataPath(path, sizeof path) != FALSE, c.found);
    // The failing rows expect "", so `MakeDataPath` must leave a terminated empty string in the
    // buffer even when it returns FALSE.
    EXPECT_EQ(std::string(path), c.path);
  }
}

TEST(DataDirectory, IsCreatedWithItsParentsAndMadeCurrent) {
  // A writable array and not a pointer to a literal, because `mkdtemp` replaces the X's in place.
  char base[] = "/tmp/tessary-datadir-XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  // Neither "not" nor "yet" exists, so three levels have to be made, "tessary" included.
  const std::string dataHome = std::string(base) + "/not/yet";
  // The current directory belongs to the whole process and `SetDataDirectory` changes it, so it is
  // kept here to be put back.
  const std::filesystem::path before = std::filesystem::current_path();
  {
    Environment env;
    env.Set("XDG_DATA_HOME", dataHome.c_str());
    // Null and 0 are for a caller that wants no problem text.
    EXPECT_TRUE(SetDataDirectory(nullptr, 0));
    EXPECT_EQ(std::string(ThePath), dataHome + "/tessary");
    EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/tessary"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dataHome + "/tessary"));
    // A second start finds the directory there and keeps it.
    std::filesystem::current_path(before);
    EXPECT_TRUE(SetDataDirectory(nullptr, 0));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dataHome + "/tessary"));
  }
  // Leave the folder before it is deleted: `current_path()` throws when the current directory no
  // longer exists, and that would break the tests that run after this one.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(base);
}

// Without a folder for the data, the files stay in the current directory
// and ThePath names that one, so that messages name where files are.
TEST(DataDirectory, WithoutOneTheCurrentDirectoryIsNamedAndTheProblemTold) {
  char base[] = "/tmp/tessary-datadir-XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(base);
  {
    Environment env;
    // Both variables have to go, since either one alone would name a folder.
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", nullptr);
    char problem[DataProblemSize];
    // FALSE does not mean that there is nowhere to save here: `ThePath` still names a usable
    // directory, and the problem text tells the user which.
    EXPECT_FALSE(SetDataDirectory(problem, sizeof problem));
    EXPECT_EQ(std::string(ThePath), std::string(base));
    EXPECT_EQ(std::string(problem),
              "The data folder ~/.local/share/tessary cannot be made: neither XDG_DATA_HOME nor "
              "HOME names a folder for it. Puzzles and solutions are read and saved in " +
                  std::string(base) + " instead.");
  }
  std::filesystem::current_path(before);
  std::filesystem::remove_all(base);
}

// A path too long to hold is no data directory: the files go nowhere, not
// to the current directory, and the message says which path and why.
TEST(DataDirectory, APathTooLongIsToldAndNothingIsReadOrWritten) {
  char base[] = "/tmp/tessary-datadir-XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(base);
  {
    Environment env;
    // Inside the test's folder, where nothing is made if it is taken wrongly.
    const std::string tooLong = std::string(base) + "/" + std::string(300, 'x');
    env.Set("XDG_DATA_HOME", tooLong.c_str());
    std::filesystem::path cwd = std::filesystem::current_path();
    // Gives a wrong fallback to the current directory something to find, so that the reads below
    // do not fail merely for want of a file.
    std::ofstream(std::string(base) + "/puzzlist.txt") << "a list that is not ours";
    char problem[DataProblemSize];
    EXPECT_FALSE(SetDataDirectory(problem, sizeof problem));
    // This flag and the empty `ThePath` set the case apart from having no folder named, where
    // `ThePath` holds the current directory.
    EXPECT_TRUE(NoDataDirectory);
    EXPECT_EQ(std::string(ThePath), "");
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    const std::string path = tooLong + "/tessary";
    // The message shortens the path to its first 38 and last 39 characters around "...", 80 in
    // all, but counts the full length. Here `base` has 27 characters, `tooLong` 328 and `path`
    // 336, so it says 336.
    EXPECT_EQ(std::string(problem),
              "The data folder " + path.substr(0, 38) + "..." + path.substr(path.size() - 39) +
                  ", named by XDG_DATA_HOME, cannot be used: its path is too long (" +
                  std::to_string(path.size()) +
                  " characters, at most 259). No puzzle or solution is read or saved until "
                  "XDG_DATA_HOME names a folder with a shorter path.");
    std::string bytes;
    EXPECT_FALSE(ReadDataFile(PuzzleListName, &bytes));
    EXPECT_FALSE(DataFileExists(PuzzleListName));
    EXPECT_FALSE(WriteDataFile("SQUARE.TXT", "bytes"));
    EXPECT_EQ(std::string(DataFailureReason()), "No data folder is in use: its path is too long.");
    // The callback supplies new content and returns TRUE, so the failure has to come from the
    // missing data directory and not from a refused change.
    EXPECT_FALSE(ChangeListFile(PuzzleListName, [](const std::string&, std::string* changed) {
      *changed = std::string(14, 'x');
      return TRUE;
    }));
    // `SQUARE.TXT` was given without a folder, so a write that ignored the flag would have landed
    // here.
    EXPECT_FALSE(std::filesystem::exists(std::string(base) + "/SQUARE.TXT"));
    // With HOME naming it, HOME is named.
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", tooLong.c_str());
    EXPECT_FALSE(SetDataDirectory(problem, sizeof problem));
    EXPECT_NE(std::string(problem).find(", named by HOME, cannot be used"), std::string::npos)
        << problem;
    // A path that fits is a data directory again.
    env.Set("XDG_DATA_HOME", base);
    // The refusal must not outlast its cause: a later call that succeeds clears `NoDataDirectory`,
    // which is process-wide state that other tests would otherwise inherit.
    EXPECT_TRUE(SetDataDirectory(nullptr, 0));
    EXPECT_FALSE(NoDataDirectory);
  }
  std::filesystem::current_path(before);
  std::filesystem::remove_all(base);
}

TEST(DataDirectory, PathsAreShownInTheProgramsCharacterSet) {
  struct Case {
    const char* utf8;
    const char* shown;
  };
  // Literals are split after an escape such as "\xa9" because a following "e" is a hex digit and
  // would be read as part of it. The rows also fix how many "?" appear: one for a whole character
  // without a byte of its own, even the four-byte one, but one for each stray byte that is not
  // UTF-8.
  const Case cases[] = {
      {"/home/ann", "/home/ann"},
      {"/home/Ren\xc3\xa9"
       "e/caf\xc3\xa9",
       "/home/Ren\xe9"
       "e/caf\xe9"},
      {"/data/\xe2\x82\xac", "/data/\x80"},     // the euro sign has a byte
      {"/data/\xce\xb1\xce\xb2", "/data/??"},   // Greek has none
      {"/data/\xff\xc3", "/data/??"},           // no UTF-8 at all
      {"/data/\xf0\x9f\x98\x80x", "/data/?x"},  // beyond the BMP
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    char shown[64];
    // The result is the length of the converted text without its terminator, so "é", two bytes in
    // UTF-8, counts as one.
    EXPECT_EQ(PathToText(c.utf8, shown, sizeof shown), static_cast<int>(std::strlen(c.shown)));
    EXPECT_EQ(std::string(shown), c.shown);
  }
  // Five bytes hold four characters and the terminator. A path that does not fit is cut, and the
  // result is the 4 characters written, not the 9 needed.
  char small[5];
  EXPECT_EQ(PathToText("/home/ann", small, sizeof small), 4);
  EXPECT_EQ(std::string(small), "/hom");
}

}  // namespace
