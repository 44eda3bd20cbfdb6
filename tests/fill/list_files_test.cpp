// Word list files that are no ordinary files, too long, rewritten while they
// are read or too large for the memory left; and the default list's cache
// damaged or replaced by something that is not a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "fill/fill.h"
#include "tests/fill/fill_fixtures.h"
#include "tests/win/kernel_tempdir.h"

// Allocation in this program can be made to fail: while a budget is set on
// a thread, an allocation that would take the memory it holds past the
// budget throws std::bad_alloc, as it does when the system's memory runs
// out; what is freed makes room again.
namespace {
thread_local std::size_t allocation_budget = 0;  // 0: no budget
thread_local std::size_t allocated = 0;

void* Allocate(std::size_t size) {
  if (allocation_budget != 0 && size > allocation_budget - allocated) throw std::bad_alloc();
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (allocation_budget != 0) allocated += malloc_usable_size(block);
  return block;
}

void Free(void* block) {
  if (block != nullptr && allocation_budget != 0)
    allocated -= std::min(allocated, malloc_usable_size(block));
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }

namespace {

using fill_test::Fixture;
using kernel_test::TempDir;

class MemoryBudget {
 public:
  explicit MemoryBudget(std::size_t bytes) {
    allocated = 0;
    allocation_budget = bytes;
  }
  ~MemoryBudget() { allocation_budget = 0; }
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;
};

// Opens the named pipe for writing once `seconds` have passed unless told
// to stop first, so that a reader that waits for a writer does not wait for
// ever: a guard only, the reading must not need it.
class PipeGuard {
 public:
  PipeGuard(std::string path, int seconds)
      : thread_([this, path, seconds] {
          std::unique_lock lock(mutex_);
          if (cv_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
          const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) close(fd);
        }) {}
  ~PipeGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

std::string Lines(const std::string& word, int count) {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += word + "\n";
  return lines;
}

TEST(ListFiles, OnlyAnOrdinaryFileOfBoundedSizeIsRead) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", dir.file("zeros.txt").c_str()), 0);
  dir.write("huge.txt", "");
  // Sparse: longer than any list is allowed to be, without using the disk.
  ASSERT_EQ(truncate(dir.file("huge.txt").c_str(), fill::MaxWordFileBytes + 1), 0);
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {dir.file("pipe.txt"), dir.file("pipe.txt") + ": it is a named pipe, not an ordinary file"},
      {dir.file("zeros.txt"), dir.file("zeros.txt") + ": it is a device, not an ordinary file"},
      {"/dev/urandom", "/dev/urandom: it is a device, not an ordinary file"},
      {dir.file("huge.txt"),
       dir.file("huge.txt") + ": it is 2 GB, more than a word list may hold (2 GB)"},
      {dir.path(), dir.path() + ": it is a folder"},
  };
  const PipeGuard guard(dir.file("pipe.txt"), 30);
  for (const auto& c : cases) {
    fill::WordList words;
    fill::ListReport report;
    EXPECT_FALSE(fill::LoadWordFile(c.path, words, report)) << c.path;
    EXPECT_EQ(report.error, c.error);
    EXPECT_EQ(words.Size(), 0u);
  }
}

TEST(ListFiles, AListTooLargeForTheMemoryLeftIsRefusedNotCut) {
  TempDir dir;
  // 40,000 lines of 7 bytes, 280 KB. With room for less than the bytes the
  // read fails; with room for the bytes but not the words, the parsing does.
  std::string list;
  for (int k = 0; k < 40000; ++k) {
    std::string word(6, 'A');
    for (int i = 0, n = k; i < 4; ++i, n /= 26) word[static_cast<size_t>(i)] = 'A' + n % 26;
    list += word + "\n";
  }
  dir.write("big.txt", list);
  for (const std::size_t budget : {std::size_t{100} << 10, std::size_t{400} << 10}) {
    fill::ListReport report;
    bool loaded = false;
    {
      fill::WordList words;
      const MemoryBudget limit(budget);
      loaded = fill::LoadWordFile(dir.file("big.txt"), words, report);
    }
    EXPECT_FALSE(loaded) << "budget " << budget << ": " << report.words << " words";
    EXPECT_TRUE(report.short_of_memory) << budget;
    EXPECT_NE(report.error.find(dir.file("big.txt") + ": "), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("not enough memory"), std::string::npos) << report.error;
  }
  // The default list the same, whether it is made from scowl's files or
  // read from its cache.
  TempDir scowl, cache;
  scowl.write("english-words.10", list);
  for (int run = 0; run < 2; ++run) {
    fill::ListReport report;
    bool loaded = false;
    {
      fill::WordList words;
      const MemoryBudget limit(std::size_t{100} << 10);
      loaded = fill::LoadDefaultList(words, report, scowl.path(), cache.path());
    }
    EXPECT_FALSE(loaded) << run;
    EXPECT_TRUE(report.short_of_memory) << run;
    EXPECT_EQ(report.error.rfind(scowl.path(), 0), 0u) << report.error;
    EXPECT_NE(report.error.find("not enough memory"), std::string::npos) << report.error;
    fill::WordList words;
    ASSERT_TRUE(fill::LoadDefaultList(words, report, scowl.path(), cache.path()));
    EXPECT_EQ(report.from_cache, run == 1);
  }

  // With the memory it needs, every word is read.
  fill::WordList words;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadWordFile(dir.file("big.txt"), words, report)) << report.error;
  EXPECT_EQ(words.Size(), 40000u);
  EXPECT_FALSE(report.short_of_memory);
}

// While another program rewrites the list in place (truncates it, then
// writes it), each read gives one whole version, or the empty file between
// the two steps (a true state of the file, which then holds no word), or
// is refused as changed: never a part of a version. Once the writer is
// done, the list is read whole.
TEST(ListFiles, AListRewrittenWhileItIsReadIsOneVersionOrRefused) {
  TempDir dir;
  const std::string first = Lines("first", 100000), second = Lines("second", 60000);
  dir.write("list.txt", first);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int k = 0; !stop; ++k) {
      const std::string& bytes = k % 2 ? first : second;
      const int fd = open(dir.file("list.txt").c_str(), O_WRONLY | O_TRUNC);
      if (fd < 0) continue;
      for (size_t done = 0; done < bytes.size();) {
        const ssize_t n =
            write(fd, bytes.data() + done, std::min<size_t>(65536, bytes.size() - done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      close(fd);
    }
  });
  const auto whole = [](const fill::WordList& words, const fill::ListReport& report) {
    return (report.words == 100000 || report.words == 60000) && words.Size() == 1 &&
           report.skipped_lines == 0;
  };
  int outcomes[4] = {};  // whole, empty, refused, a part
  for (int k = 0; k < 10; ++k) {
    fill::WordList words;
    fill::ListReport report;
    if (!fill::LoadWordFile(dir.file("list.txt"), words, report)) {
      EXPECT_EQ(report.error, dir.file("list.txt") +
                                  ": it changed each time it was read; try again once it "
                                  "is written");
      ++outcomes[2];
    } else if (report.words == 0) {
      ++outcomes[1];
    } else {
      EXPECT_TRUE(whole(words, report))
          << "a part: " << report.words << " entries, " << words.Size() << " words, "
          << report.skipped_lines << " lines skipped";
      ++outcomes[whole(words, report) ? 0 : 3];
    }
  }
  stop = true;
  writer.join();
  EXPECT_EQ(outcomes[3], 0) << outcomes[0] << " whole, " << outcomes[1] << " empty, " << outcomes[2]
                            << " refused";
  fill::WordList words;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadWordFile(dir.file("list.txt"), words, report)) << report.error;
  EXPECT_TRUE(whole(words, report)) << report.words;
}

// The default list from the fixture's scowl folder with the cache in `cache`.
fill::ListReport LoadDefault(const TempDir& cache, fill::WordList* words) {
  fill::ListReport report;
  EXPECT_TRUE(fill::LoadDefaultList(*words, report, Fixture("scowl"), cache.path()))
      << report.error;
  return report;
}

std::vector<std::string> AllWords(const fill::WordList& words) {
  std::vector<std::string> all;
  words.Visit(
      [](std::string_view word, int, void* context) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(word);
      },
      &all);
  return all;
}

TEST(ListFiles, TheDefaultListsCacheIsCheckedAndReplacedWhenItIsNoFile) {
  TempDir cache;
  fill::WordList first;
  ASSERT_FALSE(LoadDefault(cache, &first).from_cache);
  std::string name;
  for (const auto& item : std::filesystem::directory_iterator(cache.path()))
    name = item.path().filename().string();
  ASSERT_FALSE(name.empty());
  const std::string made = cache.read(name);
  {
    fill::WordList again;
    ASSERT_TRUE(LoadDefault(cache, &again).from_cache);
  }
  // Letters changed inside the cache: the last word's last three letters
  // (the letters come last, before the check line) become QXZ. The cache
  // is not believed but made again, whole.
  const size_t check_line = made.rfind('\n', made.size() - 2) + 1;
  ASSERT_GT(check_line, 3u);
  std::string damaged = made;
  damaged.replace(check_line - 3, 3, "QXZ");
  cache.write(name, damaged);
  {
    fill::WordList words;
    const fill::ListReport report = LoadDefault(cache, &words);
    EXPECT_FALSE(report.from_cache);
    EXPECT_EQ(AllWords(words), AllWords(first));
    EXPECT_EQ(cache.read(name), made);
  }
  // A named pipe or a link to a device in its place is not read (it would
  // hang or fill the memory) but replaced by the cache.
  const auto pipe = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
  const auto zeros = [](const std::string& path) {
    return symlink("/dev/zero", path.c_str()) == 0;
  };
  for (const auto& make : {+pipe, +zeros}) {
    ASSERT_TRUE(std::filesystem::remove(cache.file(name)));
    ASSERT_TRUE(make(cache.file(name)));
    const PipeGuard guard(cache.file(name), 30);
    fill::WordList words;
    EXPECT_FALSE(LoadDefault(cache, &words).from_cache);
    EXPECT_EQ(AllWords(words), AllWords(first));
    struct stat st;
    ASSERT_EQ(lstat(cache.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(cache.read(name), made);
  }
}

}  // namespace
