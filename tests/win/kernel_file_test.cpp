// The Win16 file calls on real files: round trips, in-place changes, seeks,
// relative names and every failure value.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "tests/win/kernel_tempdir.h"
#include "win/kernel/kernel.h"

namespace {

using kernel_test::TempDir;

// Runs the Win16 file calls against real files in a throwaway directory and compares the results
// with what the directory helper reads back on its own. Handles flow from _lcreat or _lopen
// through reads, writes and seeks to _lclose, after which the same handle must be refused. Two
// failure values are in play: _lread and _lwrite give the unsigned 0xFFFF, while the open, seek
// and close calls give HFILE_ERROR. A few string and drive helpers are checked at the end.
constexpr UINT kTransferError = 0xFFFF;

// Makes dir the current directory for the test's duration.
class InDirectory {
 public:
  // The old directory is noted before the change, as it can't be found afterwards. If getcwd
  // fails, saved_ stays empty and the destructor leaves the current directory alone.
  explicit InDirectory(const std::string& dir) {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) != nullptr) saved_ = buffer;
    EXPECT_EQ(_chdir(dir.c_str()), 0);
  }
  // The tests declare this object after their TempDir, so it is destroyed first and the process
  // has left the directory before that is removed.
  ~InDirectory() {
    if (!saved_.empty()) {
      EXPECT_EQ(chdir(saved_.c_str()), 0);
    }
  }

 private:
  std::string saved_;
};

// Reads in steps of 7 bytes until a short count marks the end: 17 bytes arrive as 7, 7 and 3. A
// length that is a multiple of 7 ends with one more read that gives 0.
std::string ReadAll(HFILE file) {
  std::string bytes;
  char chunk[7];  // small, so several reads are needed
  for (;;) {
    UINT n = _lread(file, chunk, sizeof chunk);
    // This test has to precede the append, since 0xFFFF taken as a count would copy far past the
    // 7-byte chunk.
    if (n == kTransferError) return "<error>";
    bytes.append(chunk, n);
    if (n < sizeof chunk) return bytes;
  }
}

TEST(KernelFile, WrittenBytesReadBackExactly) {
  TempDir dir;
  // The explicit length keeps the NUL after the '8' and takes in the literal's own terminator: 16
  // characters plus one. The CR LF pair and the high bytes would show a text-mode translation.
  const std::string bytes("8\0$$ A B\r\n\xE9\xFF end", 17);
  HFILE out = _lcreat(dir.file("p.txt").c_str(), 0);
  ASSERT_NE(out, HFILE_ERROR);
  EXPECT_EQ(_lwrite(out, bytes.data(), 5), 5u);
  // The second write carries on where the first stopped, at offset 5, without a seek.
  EXPECT_EQ(_lwrite(out, bytes.data() + 5, static_cast<UINT>(bytes.size() - 5)), bytes.size() - 5);
  EXPECT_EQ(_lclose(out), 0);

  constexpr int kShareDenyWrite = 0x0020;  // sharing modes mean nothing here
  HFILE in = _lopen(dir.file("p.txt").c_str(), OF_READ | kShareDenyWrite);
  ASSERT_NE(in, HFILE_ERROR);
  EXPECT_EQ(ReadAll(in), bytes);
  char more;
  EXPECT_EQ(_lread(in, &more, 1), 0u) << "reading at the end gives no bytes, not an error";
  EXPECT_EQ(_lclose(in), 0);
}

TEST(KernelFile, CreateTruncatesAndMakesOwnerWritableFile) {
  TempDir dir;
  dir.write("list.txt", "an older and longer content");
  mode_t old = umask(0);
  HFILE out = _lcreat(dir.file("list.txt").c_str(), 0);
  // The umask belongs to the whole process, so it is put back before the first assertion that
  // could leave the test early.
  umask(old);
  ASSERT_NE(out, HFILE_ERROR);
  EXPECT_EQ(_lwrite(out, "new", 3), 3u);
  // The created file may be read back through the same handle.
  EXPECT_EQ(_llseek(out, 0, FILE_BEGIN), 0);
  char back[3];
  EXPECT_EQ(_lread(out, back, 3), 3u);
  EXPECT_EQ(std::string(back, 3), "new");
  EXPECT_EQ(_lclose(out), 0);
  EXPECT_EQ(dir.read("list.txt"), "new");
  struct stat st;
  ASSERT_EQ(stat(dir.file("list.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(KernelFile, BareNamesAreFilesOfTheCurrentDirectory) {
  TempDir dir;
  InDirectory inside(dir.path());
  char cwd[PATH_MAX];
  ASSERT_NE(_getcwd(cwd, sizeof cwd), nullptr);
  // Both sides are resolved because the temporary directory may be reached through a symbolic
  // link, in which case the two spellings differ.
  EXPECT_EQ(std::filesystem::canonical(cwd), std::filesystem::canonical(dir.path()));

  HFILE out = _lcreat("puzzlist.txt", 0);
  ASSERT_NE(out, HFILE_ERROR);
  EXPECT_EQ(_lwrite(out, "SQUARE.TXT", 10), 10u);
  EXPECT_EQ(_lclose(out), 0);
  EXPECT_EQ(dir.read("puzzlist.txt"), "SQUARE.TXT");

  HFILE in = _lopen("puzzlist.txt", OF_READ);
  ASSERT_NE(in, HFILE_ERROR);
  EXPECT_EQ(ReadAll(in), "SQUARE.TXT");
  EXPECT_EQ(_lclose(in), 0);
}

TEST(KernelFile, GetcwdRefusesABufferTooSmall) {
  TempDir dir;
  InDirectory inside(dir.path());
  char cwd[PATH_MAX];
  ASSERT_NE(_getcwd(cwd, sizeof cwd), nullptr);
  int length = static_cast<int>(std::string(cwd).size());
  char exact[PATH_MAX];
  // The size counts the closing NUL: length + 1 is the smallest buffer that works, and length is
  // one byte short.
  EXPECT_EQ(_getcwd(exact, length + 1), exact);
  EXPECT_STREQ(exact, cwd);
  EXPECT_EQ(_getcwd(exact, length), nullptr);
  EXPECT_EQ(_chdir((dir.path() + "/missing").c_str()), -1);
}

TEST(KernelFile, SeeksFromEveryOriginAndChangesBytesInPlace) {
  TempDir dir;
  dir.write("pz", "0123456789YA");
  HFILE file = _lopen(dir.file("pz").c_str(), OF_READWRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 0, FILE_END), 12);
  // Each seek returns the new offset from the start of the file, whatever the origin: 12 - 2 = 10
  // here, and 3 + 4 = 7 for the move from the current position below.
  EXPECT_EQ(_llseek(file, -2, FILE_END), 10);
  char tail[2];
  EXPECT_EQ(_lread(file, tail, 2), 2u);
  EXPECT_EQ(std::string(tail, 2), "YA");
  EXPECT_EQ(_llseek(file, 3, FILE_BEGIN), 3);
  EXPECT_EQ(_llseek(file, 4, FILE_CURRENT), 7);
  EXPECT_EQ(_llseek(file, -1, FILE_END), 11);
  EXPECT_EQ(_lwrite(file, "E", 1), 1u);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(dir.read("pz"), "0123456789YE") << "only the last byte changes; nothing is cut";
}

TEST(KernelFile, WritingNoBytesCutsTheFileAtThePosition) {
  TempDir dir;
  dir.write("pz", "headLF-long-old-blockEFNA");
  HFILE file = _lopen(dir.file("pz").c_str(), OF_READWRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 4, FILE_BEGIN), 4);
  EXPECT_EQ(_lwrite(file, "LFnewEFNA", 9), 9u);
  // The position is 4 + 9 = 13 here, so the zero-length write cuts the 25-byte file to 13 bytes.
  // Without it the last 12 old bytes would remain after the new block.
  EXPECT_EQ(_lwrite(file, "", 0), 0u);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(dir.read("pz"), "headLFnewEFNA");
}

TEST(KernelFile, OpenForWritingKeepsTheRestOfTheFile) {
  TempDir dir;
  dir.write("f", "abcdef");
  // Unlike _lcreat, opening for writing does not empty the file, so two bytes written at the start
  // leave "cdef" in place.
  HFILE file = _lopen(dir.file("f").c_str(), OF_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "XY", 2), 2u);
  char c;
  EXPECT_EQ(_lread(file, &c, 1), kTransferError) << "a write-only handle cannot read";
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(dir.read("f"), "XYcdef");
}

TEST(KernelFile, FailuresGiveTheErrorValues) {
  TempDir dir;
  dir.write("exists", "data");
  std::filesystem::create_directory(dir.file("subdir"));

  // POSIX itself lets a directory be opened for reading, so the directory row expects a refusal
  // beyond what a plain open gives. Mode 3 lies just past the three access modes 0 to 2.
  struct OpenCase {
    const char* what;
    std::string path;
    int mode;
  };
  const OpenCase opens[] = {
      {"missing file", dir.file("missing"), OF_READ},
      {"missing file for writing", dir.file("missing"), OF_READWRITE},
      {"a directory", dir.file("subdir"), OF_READ},
      {"no such access mode", dir.file("exists"), 3},
      {"empty name", "", OF_READ},
  };
  for (const OpenCase& c : opens) {
    EXPECT_EQ(_lopen(c.path.c_str(), c.mode), HFILE_ERROR) << c.what;
  }
  EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lcreat(dir.file("nodir/x").c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(_lcreat(dir.file("subdir").c_str(), 0), HFILE_ERROR);

  HFILE reader = _lopen(dir.file("exists").c_str(), OF_READ);
  ASSERT_NE(reader, HFILE_ERROR);
  EXPECT_EQ(_lwrite(reader, "x", 1), kTransferError) << "a read-only handle cannot write";
  // A write of no bytes changes the file's length, so it needs write access just as a write of
  // data does.
  EXPECT_EQ(_lwrite(reader, "", 0), kTransferError) << "nor cut the file";
  // A position before the start and an origin that is none of the three both fail with
  // HFILE_ERROR.
  EXPECT_EQ(_llseek(reader, -1, FILE_BEGIN), HFILE_ERROR);
  EXPECT_EQ(_llseek(reader, 0, 7), HFILE_ERROR);
  EXPECT_EQ(_lclose(reader), 0);
  EXPECT_EQ(dir.read("exists"), "data");

  // The handle is gone after closing.
  char c;
  // No file is opened between the close and these calls, because a handle number given out again
  // would make the old value valid.
  EXPECT_EQ(_lread(reader, &c, 1), kTransferError);
  EXPECT_EQ(_lwrite(reader, "x", 1), kTransferError);
  EXPECT_EQ(_lclose(reader), HFILE_ERROR);
  EXPECT_EQ(_lread(HFILE_ERROR, &c, 1), kTransferError);
  EXPECT_EQ(_llseek(HFILE_ERROR, 0, FILE_BEGIN), HFILE_ERROR);
}

TEST(KernelStrings, LengthAndCopy) {
  EXPECT_EQ(lstrlen("Tessary, V2.0"), 13);
  EXPECT_EQ(lstrlen(""), 0);
  EXPECT_EQ(lstrlen(nullptr), 0);
  // The buffer starts full of 'x', so a copy that left out the closing NUL would fail the string
  // comparison.
  char buffer[16] = "xxxxxxxxxxxxxxx";
  EXPECT_EQ(lstrcpy(buffer, "SQUARE.1"), buffer);
  EXPECT_STREQ(buffer, "SQUARE.1");
  EXPECT_EQ(lstrcpy(buffer, nullptr), nullptr);
  EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
}

TEST(KernelStrings, TempDriveIsC) { EXPECT_EQ(GetTempDrive(0), 'C'); }

}  // namespace
