// Reading a whole ordinary file of bounded size: what is refused, and why in
// words; and the check line of the caches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/win/kernel_tempdir.h"
#include "win/kernel/regular_file.h"

namespace {

using kernel_test::TempDir;
using win::kernel::ReadRefusal;
using win::kernel::ReadRegularFile;

TEST(RegularFile, ReadsOrdinaryFilesWholeAndRefusesAnythingElse) {
  TempDir dir;
  dir.write("small", "ACE\nGAY\n");
  dir.write("empty", "");
  // At 100 bytes this file is exactly as long as the limit passed below and must still be read;
  // "huge", at 101, is the first length refused.
  dir.write("exact", std::string(100, 'x'));
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", dir.file("zeros").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("small").c_str(), dir.file("link").c_str()), 0);
  // Longer than the limit without taking room on the disk.
  dir.write("huge", "");
  ASSERT_EQ(truncate(dir.file("huge").c_str(), 101), 0);
  // Binding the socket puts a node of its kind into the folder. Opening such a node fails, yet the
  // case expects NotAFile and not CannotOpen, so the kind has to be told apart from a plain
  // failure to open.
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", dir.file("sock").c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Links are judged by what they lead to: "link" reads as "small" does, while "zeros" is refused
  // as the device behind it.
  const struct {
    std::string path;
    ReadRefusal refusal;
    const char* why;
    std::string bytes;
  } cases[] = {
      {dir.file("small"), ReadRefusal::None, "", "ACE\nGAY\n"},
      {dir.file("link"), ReadRefusal::None, "", "ACE\nGAY\n"},
      {dir.file("empty"), ReadRefusal::None, "", ""},
      {dir.file("exact"), ReadRefusal::None, "", std::string(100, 'x')},
      {dir.file("missing"), ReadRefusal::CannotOpen, "No such file or directory", ""},
      {dir.path(), ReadRefusal::Folder, "it is a folder", ""},
      {dir.file("pipe"), ReadRefusal::NotAFile, "it is a named pipe, not an ordinary file", ""},
      {dir.file("zeros"), ReadRefusal::NotAFile, "it is a device, not an ordinary file", ""},
      {"/dev/urandom", ReadRefusal::NotAFile, "it is a device, not an ordinary file", ""},
      {dir.file("sock"), ReadRefusal::NotAFile, "it is a socket, not an ordinary file", ""},
      {dir.file("huge"), ReadRefusal::TooLarge,
       "it is 101 bytes, more than a test file may hold (100 bytes)", ""},
  };
  for (const auto& c : cases) {
    // Starting from text that is in no file shows that a refusal empties the output too, since
    // each refused case expects no bytes.
    std::string bytes = "left over";
    const win::kernel::FileRead read = ReadRegularFile(c.path, 100, "a test file", &bytes);
    EXPECT_EQ(read.refusal, c.refusal) << c.path;
    EXPECT_EQ(read.why, c.why) << c.path;
    EXPECT_EQ(bytes, c.bytes) << c.path;
  }
  close(sock);
}

TEST(RegularFile, SizesInWords) {
  // Sizes are cut down to whole units, not rounded: 3 MB and 5 bytes is "3 MB", and one byte less
  // than 5 GB is "4 GB". Below 1024 the count stays in bytes.
  const struct {
    std::uint64_t bytes;
    const char* words;
  } cases[] = {{1, "1 byte"},
               {1023, "1023 bytes"},
               {1024, "1 KB"},
               {65536, "64 KB"},
               {(3u << 20) + 5, "3 MB"},
               {2ull << 30, "2 GB"},
               {(5ull << 30) - 1, "4 GB"}};
  for (const auto& c : cases) EXPECT_EQ(win::kernel::SizeInWords(c.bytes), c.words);
}

TEST(RegularFile, ACacheKeepsItsBytesUnderItsCheckAndAnyChangeIsSeen) {
  const std::string body = "tessary cache 1\nWORD\t12\nQUIZ\t7\n";
  std::string sealed = win::kernel::SealCache(body);
  // The body stands unchanged at the front and the check follows it, so unsealing only has to cut
  // the end off.
  ASSERT_EQ(sealed.compare(0, body.size(), body), 0);
  std::string read = sealed;
  ASSERT_TRUE(win::kernel::UnsealCache(&read));
  EXPECT_EQ(read, body);
  // Every byte changed anywhere, the check line too, is seen.
  for (size_t k = 0; k < sealed.size(); ++k) {
    std::string damaged = sealed;
    damaged[k] = static_cast<char>(damaged[k] ^ 0x01);
    EXPECT_FALSE(win::kernel::UnsealCache(&damaged)) << "byte " << k;
    // A failed unseal leaves the string as it was, at least at the changed byte.
    EXPECT_EQ(damaged[k], static_cast<char>(sealed[k] ^ 0x01));
  }
  // In turn: no check line, its last byte gone, nothing at all, a newline too many, and the first
  // byte of the body gone.
  for (std::string bad : {body, sealed.substr(0, sealed.size() - 1), std::string(), sealed + "\n",
                          sealed.substr(1)}) {
    EXPECT_FALSE(win::kernel::UnsealCache(&bad)) << bad;
  }
  // An empty body still gets a check line, which is what sets it apart from the empty string
  // refused above.
  std::string empty = win::kernel::SealCache("");
  EXPECT_TRUE(win::kernel::UnsealCache(&empty));
  EXPECT_EQ(empty, "");
}

}  // namespace
