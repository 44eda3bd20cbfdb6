// The remembered font matches: used from the file while the font file and
// the program are the same, asked of fontconfig again after the first
// picture, and never used when they no longer hold. Each test is a process
// of its own, so each turns the memory on once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/win/kernel_tempdir.h"
#include "win/gdi/font_match_cache.h"

namespace {

using kernel_test::TempDir;
using win::gdi::FaceMatch;
using win::gdi::FaceRequest;

const FaceRequest kBoldSans{"DejaVu Sans", "sans-serif", 700, false, false};

std::string Stamp(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return std::to_string(st.st_size) + '\t' + std::to_string(st.st_mtim.tv_sec) + '\t' +
         std::to_string(st.st_mtim.tv_nsec);
}

std::string Header() { return "tessary-font-matches\t1\t" + Stamp("/proc/self/exe") + '\n'; }

// A remembered match of kBoldSans to the file, stamped as the file is now
// unless a stamp is given.
std::string Line(const std::string& file, const std::string& stamp = "") {
  return "DejaVu Sans\tsans-serif\t700\t0\t0\t" + file +
         "\t0\t0\t0\t1\t0\t0\t1\tRemembered\t200\t0\t" + (stamp.empty() ? Stamp(file) : stamp) +
         '\n';
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Another face than the one fontconfig gives for kBoldSans, to tell a
// remembered match from a fresh one.
struct Faces {
  std::string fresh;
  std::string other;
};

Faces TwoFaces() {
  const std::optional<FaceMatch> fresh = win::gdi::FontconfigMatch(kBoldSans);
  EXPECT_TRUE(fresh.has_value());
  FaceRequest light = kBoldSans;
  light.weight = 400;
  const std::optional<FaceMatch> other = win::gdi::FontconfigMatch(light);
  EXPECT_TRUE(other.has_value());
  if (!fresh || !other) return {};
  EXPECT_NE(fresh->file, other->file) << "needs a bold and a regular face of DejaVu Sans";
  return {fresh->file, other->file};
}

TEST(GdiFontCache, AValidMatchIsTakenFromMemoryAndCheckedLater) {
  TempDir dir;
  const Faces faces = TwoFaces();
  ASSERT_FALSE(faces.other.empty());
  const std::string path = dir.file("font-matches");
  dir.write("font-matches", Header() + Line(faces.other));
  win::gdi::UseFontMatchCache(dir.path());

  std::optional<FaceMatch> match = win::gdi::MatchRequest(kBoldSans);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->file, faces.other);
  EXPECT_EQ(match->family, "Remembered");

  // After the first picture fontconfig's answer replaces it, for next time.
  win::gdi::CheckRememberedFontMatches();
  EXPECT_NE(Read(path).find(faces.fresh), std::string::npos) << Read(path);
  EXPECT_EQ(Read(path).find("Remembered"), std::string::npos);
  match = win::gdi::MatchRequest(kBoldSans);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->file, faces.fresh);
}

// Every face name a file brings is a request of its own: the memory keeps
// the matches used last only, and the file no more than those; a face used
// all along (here the remembered bold sans) stays remembered.
TEST(GdiFontCache, KeepsTheMatchesUsedLastOnly) {
  TempDir dir;
  const Faces faces = TwoFaces();
  ASSERT_FALSE(faces.other.empty());
  dir.write("font-matches", Header() + Line(faces.other));
  win::gdi::UseFontMatchCache(dir.path());
  const size_t requests = 2 * win::gdi::kRememberedMatchLimit + 5;
  for (size_t k = 0; k < requests; k++) {
    FaceRequest request = kBoldSans;
    request.faceName = "No Such Face " + std::to_string(k);
    ASSERT_TRUE(win::gdi::MatchRequest(request).has_value()) << request.faceName;
    if (k % 50 == 0) {
      const std::optional<FaceMatch> match = win::gdi::MatchRequest(kBoldSans);
      ASSERT_TRUE(match.has_value());
      EXPECT_EQ(match->family, "Remembered") << "after " << k + 1 << " other faces";
    }
  }
  win::gdi::CheckRememberedFontMatches();  // the first picture is shown
  const std::string kept = dir.read("font-matches");
  size_t lines = 0;
  for (char c : kept) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 1 + win::gdi::kRememberedMatchLimit) << "the header and the matches kept";
  EXPECT_NE(kept.find("No Such Face " + std::to_string(requests - 1) + '\t'), std::string::npos);
  EXPECT_EQ(kept.find("No Such Face 0\t"), std::string::npos);
  EXPECT_NE(kept.find("\nDejaVu Sans\tsans-serif\t700\t"), std::string::npos) << kept;
}

// Each case is a memory that must not be used: fontconfig is asked, and its
// answer replaces what was there once the first picture shows.
struct StaleCase {
  const char* what;
  bool ownHeader;
  std::string stamp;  // of the remembered font file; empty: as it is now
  bool damaged;
};

void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.what; }

class GdiFontCacheStale : public ::testing::TestWithParam<StaleCase> {};

TEST_P(GdiFontCacheStale, IsNotUsedAndIsReplaced) {
  const StaleCase& c = GetParam();
  const Faces faces = TwoFaces();
  ASSERT_FALSE(faces.other.empty());
  TempDir dir;
  const std::string header = c.ownHeader ? Header() : "tessary-font-matches\t1\t1\t2\t3\n";
  dir.write("font-matches",
            header + (c.damaged ? "DejaVu Sans\tsans-serif\t700\n" : Line(faces.other, c.stamp)));
  const std::string stale = dir.read("font-matches");
  win::gdi::UseFontMatchCache(dir.path());
  const std::optional<FaceMatch> match = win::gdi::MatchRequest(kBoldSans);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->file, faces.fresh);
  // Written once the first picture shows, not on the way to it.
  EXPECT_EQ(dir.read("font-matches"), stale);
  win::gdi::CheckRememberedFontMatches();
  const std::string kept = dir.read("font-matches");
  EXPECT_EQ(kept.rfind(Header(), 0), 0u) << kept;
  EXPECT_NE(kept.find(faces.fresh), std::string::npos) << kept;
  EXPECT_EQ(kept.find("Remembered"), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(Cases, GdiFontCacheStale,
                         ::testing::Values(StaleCase{"font file changed", true, "1\t0\t0", false},
                                           StaleCase{"another build", false, "", false},
                                           StaleCase{"damaged line", true, "", true}),
                         [](const ::testing::TestParamInfo<StaleCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// A named pipe, or a link to a device, where the memory is kept: it is not
// read (a pipe would keep the window from ever showing, /dev/zero would fill
// the memory) but replaced once the first picture shows.
class GdiFontCacheNoFile : public ::testing::TestWithParam<const char*> {};

TEST_P(GdiFontCacheNoFile, IsNotReadAndIsReplaced) {
  const Faces faces = TwoFaces();
  ASSERT_FALSE(faces.fresh.empty());
  TempDir dir;
  const std::string path = dir.file("font-matches");
  if (std::string(GetParam()) == "pipe") {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else {
    ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
  }
  win::gdi::UseFontMatchCache(dir.path());
  const std::optional<FaceMatch> match = win::gdi::MatchRequest(kBoldSans);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->file, faces.fresh);
  win::gdi::CheckRememberedFontMatches();
  struct stat st;
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  ASSERT_TRUE(S_ISREG(st.st_mode));
  const std::string kept = dir.read("font-matches");
  EXPECT_EQ(kept.rfind(Header(), 0), 0u) << kept;
  EXPECT_NE(kept.find(faces.fresh), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(Cases, GdiFontCacheNoFile, ::testing::Values("pipe", "zeros"));

}  // namespace
