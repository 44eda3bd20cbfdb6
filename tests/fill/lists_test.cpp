// Folding, the maker's list files, and the default list made from scowl
// with its cache.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/fill/fill_fixtures.h"
#include "tests/win/kernel_tempdir.h"

namespace {

using namespace fill_test;
using kernel_test::TempDir;

TEST(FoldWord, FoldsToCapitalsOrRefuses) {
  const struct {
    const char* raw;
    const char* folded;
  } cases[] = {
      {"cat", "CAT"},
      {"Zebra", "ZEBRA"},
      {"caf\xc3\xa9", "CAFE"},  // UTF-8 accent
      {"caf\xe9", "CAFE"},      // the same as Windows-1252
      {"na\xc3\xafve", "NAIVE"},
      {"\xc3\x86on", "AEON"},  // a ligature becomes two letters
      {"stra\xc3\x9f"
       "e",
       "STRASSE"},
      {"\x8a"
       "koda",
       "SKODA"},  // S with caron, Windows-1252 only
      {"don't", "DONT"},
      {"rock\xe2\x80\x99n\xe2\x80\x99roll", "ROCKNROLL"},  // typographic apostrophes
      {"mother-in-law", "MOTHERINLAW"},
      {"ice cream", "ICECREAM"},
      {"  tab\tbed  ", "TABBED"},
      {"ab", ""},  // too short
      {"a-b", ""},
      {"abcdefghijklmnopqrstu", "ABCDEFGHIJKLMNOPQRSTU"},  // 21 letters
      {"abcdefghijklmnopqrstuv", ""},                      // 22
      {"3rd", ""},                                         // digits
      {"R2D2", ""},
      {"cat.", ""},                 // other punctuation
      {"caf\xc3\xa9\xc3\x97", ""},  // a multiplication sign
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fill::FoldWord(c.raw), c.folded) << c.raw;
}

TEST(WordList, KeepsEachWordOnceWithItsBestScore) {
  fill::WordList list = ListOf({{"CAT", 40}, {"DOG", 70}, {"CAT", 90}, {"CAT", 60}, {"cat", 99}});
  EXPECT_EQ(list.Size(), 2u);  // lower case is no folded word and is refused
  EXPECT_EQ(ScoresOf(list), (std::map<std::string, int>{{"CAT", 90}, {"DOG", 70}}));
}

TEST(WordList, TheLastListDecidesAWordsScore) {
  const struct {
    const char* word;
    int score, source;
  } added[] = {
      {"LYTTA", 45, 0}, {"LYTTA", 0, 1},                    // the maker's 0 wins
      {"ERNE", 80, 0},  {"ERNE", 20, 2},  {"ERNE", 90, 1},  // the last list, not the best
      {"TAKE", 100, 0}, {"TAKE", 30, 0},                    // one list twice: its best
      {"ZEBRA", 40, 3}, {"ZEBRA", 60, 3}, {"APPLE", 70, 0},
  };
  const struct {
    const char* word;
    int score, source;
  } expected[] = {
      {"LYTTA", 0, 1}, {"ERNE", 20, 2}, {"TAKE", 100, 0}, {"ZEBRA", 60, 3}, {"APPLE", 70, 0}};
  // In the order given, and backwards (the list sorts itself either way).
  for (int backwards = 0; backwards < 2; ++backwards) {
    fill::WordList list;
    const int count = static_cast<int>(std::size(added));
    for (int i = 0; i < count; ++i) {
      const auto& a = added[backwards ? count - 1 - i : i];
      list.Add(a.word, a.score, a.source);
    }
    for (const auto& e : expected) {
      int score = -1, source = -1;
      ASSERT_TRUE(list.Lookup(e.word, &score, &source)) << e.word;
      EXPECT_EQ(score, e.score) << e.word;
      EXPECT_EQ(source, e.source) << e.word;
    }
    EXPECT_FALSE(list.Lookup("PEAR", nullptr, nullptr));
    EXPECT_FALSE(list.Lookup("ZEBRAS", nullptr, nullptr));
    // A word scored 0 is in no index, whatever its lowest score.
    const fill::WordIndex index(list, 0);
    EXPECT_EQ(index.Size(), 4u);
    const fill::Grid grid = MakeGrid({"LYTT.", "#####", "#####", "#####", "#####"});
    EXPECT_TRUE(fill::SuggestWords(index, grid, {0, 0, fill::Direction::Across}).empty());
  }
}

TEST(LoadWordFile, ReadsWordsAndScoresAndCountsBadLines) {
  TempDir dir;
  dir.write("list.txt",
            "\xEF\xBB\xBF"
            "apple\n"  // a byte order mark before the first word
            "Banana;80\r\n"
            "cherry ; 100 \n"
            "\n"  // blank lines are no mistakes
            "date;0\n"
            "elder-berry;7\n"
            "fig;101\n"      // score above 100
            "grape;-3\n"     // negative score
            "kiwi;\n"        // no score after the semicolon
            "lemon;5x\n"     // not a number
            "x;50\n"         // too short
            "4ever\n"        // a digit
            "mango;60;70\n"  // a semicolon in the word
            "  \t \n"
            "banana;20\n"  // again, worse: the best score stays
            "quince");     // no newline at the end
  fill::WordList list;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadWordFile(dir.file("list.txt"), list, report));
  EXPECT_EQ(report.error, "");
  EXPECT_EQ(report.words, 7u);
  EXPECT_EQ(report.skipped_lines, 7u);
  EXPECT_EQ(ScoresOf(list), (std::map<std::string, int>{{"APPLE", 50},
                                                        {"BANANA", 80},
                                                        {"CHERRY", 100},
                                                        {"DATE", 0},
                                                        {"ELDERBERRY", 7},
                                                        {"QUINCE", 50}}));
  EXPECT_EQ(report.bad_scores, 4u);  // fig, grape, kiwi, lemon
  EXPECT_EQ(report.first_bad_score_line, 7u);
  EXPECT_EQ(report.first_bad_word_line, 11u);
  EXPECT_EQ(fill::SkippedLinesText(report),
            "7 lines left out: 4 with a score that is not a whole number from 0 to 100 (line 7: "
            "fig;101), 3 not a word of 3 to 21 letters (line 11: x;50)");
  // Two bare words; scored 0, 7, 20 (banana again), 80, 100.
  EXPECT_EQ(report.unscored, 2u);
  EXPECT_EQ(report.Below(51, 50), 5u);
  EXPECT_EQ(report.Below(50, 50), 3u);
  EXPECT_EQ(report.Below(50, 40), 5u);
  EXPECT_EQ(report.Below(0, 50), 0u);
}

TEST(LoadWordFile, TakesEachSeparatorAndTheListsOwnScoreForBareWords) {
  TempDir dir;
  dir.write("list.txt",
            "ice cream;80\n"
            "golf course,75\n"
            "melting pot\t70\n"
            "take a bow \t 65\r\n"
            "walk on air\n"
            "lytta,0\n");
  const struct {
    int source, unscored;
    bool excluded;
    std::map<std::string, int> scores;
  } cases[] = {
      {1,
       50,
       false,
       {{"ICECREAM", 80},
        {"GOLFCOURSE", 75},
        {"MELTINGPOT", 70},
        {"TAKEABOW", 65},
        {"WALKONAIR", 50},
        {"LYTTA", 0}}},
      {2,
       90,
       false,
       {{"ICECREAM", 80},
        {"GOLFCOURSE", 75},
        {"MELTINGPOT", 70},
        {"TAKEABOW", 65},
        {"WALKONAIR", 90},
        {"LYTTA", 0}}},
      {3,
       50,
       true,
       {{"ICECREAM", 0},
        {"GOLFCOURSE", 0},
        {"MELTINGPOT", 0},
        {"TAKEABOW", 0},
        {"WALKONAIR", 0},
        {"LYTTA", 0}}},
  };
  for (const auto& c : cases) {
    fill::WordList list;
    fill::ListReport report;
    fill::ListFileOptions options;
    options.source = c.source;
    options.unscored_score = c.unscored;
    options.excluded_words = c.excluded;
    ASSERT_TRUE(fill::LoadWordFile(dir.file("list.txt"), list, report, options));
    EXPECT_EQ(report.skipped_lines, 0u);
    EXPECT_EQ(ScoresOf(list), c.scores) << c.source;
    int score = -1, source = -1;
    ASSERT_TRUE(list.Lookup("WALKONAIR", &score, &source));
    EXPECT_EQ(source, c.source);
  }
}

TEST(LoadWordFile, ALaterListLowersOrExcludesADefaultWord) {
  TempDir dir;
  dir.write("mine.txt", "lytta;0\nerne;20\nzebra\n");
  dir.write("exclude.txt", "apple\n");
  fill::WordList list = ListOf({{"LYTTA", 45}, {"ERNE", 80}, {"ZEBRA", 70}, {"APPLE", 100}});
  fill::ListReport report;
  fill::ListFileOptions mine;
  mine.unscored_score = 30;
  ASSERT_TRUE(fill::LoadWordFile(dir.file("mine.txt"), list, report, mine));
  fill::ListFileOptions excluded;
  excluded.source = 2;
  excluded.excluded_words = true;
  ASSERT_TRUE(fill::LoadWordFile(dir.file("exclude.txt"), list, report, excluded));
  EXPECT_EQ(ScoresOf(list),
            (std::map<std::string, int>{{"LYTTA", 0}, {"ERNE", 20}, {"ZEBRA", 30}, {"APPLE", 0}}));
  const fill::WordIndex index(list, 0);
  EXPECT_EQ(index.Size(), 2u);  // ERNE and ZEBRA
}

TEST(LoadWordFile, SaysWhenAListIsEmptyOrUtf16) {
  TempDir dir;
  dir.write("empty.txt", "");
  dir.write("blank.txt", "\n  \n\t\n");
  const std::string utf16le(
      "\xFF\xFE"
      "a\0p\0p\0l\0e\0\n\0",
      14);
  const std::string utf16be("\0a\0p\0p\0l\0e\0\n\0b\0e\0a\0r\0\n", 20);
  dir.write("le.txt", utf16le);
  dir.write("be.txt", utf16be);
  for (const char* name : {"empty.txt", "blank.txt"}) {
    fill::WordList list;
    fill::ListReport report;
    EXPECT_TRUE(fill::LoadWordFile(dir.file(name), list, report)) << name;
    EXPECT_EQ(report.words, 0u) << name;
    EXPECT_EQ(report.skipped_lines, 0u) << name;
  }
  for (const char* name : {"le.txt", "be.txt"}) {
    fill::WordList list;
    fill::ListReport report;
    EXPECT_FALSE(fill::LoadWordFile(dir.file(name), list, report)) << name;
    EXPECT_NE(report.error.find("UTF-16"), std::string::npos) << report.error;
    EXPECT_EQ(list.Size(), 0u);
  }
}

TEST(LoadWordFile, SaysWhyAFileCannotBeRead) {
  TempDir dir;
  fill::WordList list;
  fill::ListReport report;
  EXPECT_FALSE(fill::LoadWordFile(dir.file("missing.txt"), list, report));
  EXPECT_NE(report.error.find("missing.txt"), std::string::npos);
  EXPECT_FALSE(fill::LoadWordFile(dir.path(), list, report));  // a folder
  EXPECT_FALSE(report.error.empty());
  EXPECT_EQ(list.Size(), 0u);
}

TEST(LoadWordFile, TakesHalfAMillionEntries) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 500000; ++i) {
    std::string word;
    for (int n = i, k = 0; k < 5; ++k, n /= 26) word += static_cast<char>('a' + n % 26);
    text += word + ";" + std::to_string(1 + i % 100) + "\n";  // 0 would keep a word out
  }
  dir.write("big.txt", text);
  fill::WordList list;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadWordFile(dir.file("big.txt"), list, report));
  EXPECT_EQ(report.words, 500000u);
  EXPECT_EQ(list.Size(), 500000u);
  const fill::WordIndex index(list);
  EXPECT_EQ(index.Size(), 500000u);
}

// The scowl fixture: the words, their sizes and lists, as made up for it.
// Ordinary words of sizes up to 50 score 84 and more, every other word 62
// and less.
const std::map<std::string, int> FixtureScores = {
    {"BILL", 100},    // english-words.10, and english-upper.35 as "Bill" (56)
    {"CAT", 100},     // english-words.10, and english-words.50 (84)
    {"RESUME", 100},  // "résumé", UTF-8
    {"ICE", 100},    {"CREAM", 100},      {"POT", 100},
    {"THE", 100},    {"NAIVE", 96},                       // english-words.20 in ISO-8859-1
    {"UNA", 56},                                          // english-upper.35; "Una's" is dropped
    {"ZEBRA", 84},   {"MOTHERINLAW", 84}, {"KENJI", 44},  // american-upper.60
    {"COLOR", 46},                                        // american-words.70
    {"ABC", 60},   // english-abbreviations.10, scored as a name
    {"KARL", 52},  // english-proper-names.50; "Karl's" is dropped
                   // OFAY of english-words.50 is an excluded word.
};

TEST(DefaultList, ScoresBySizeClassAndDropsPossessives) {
  TempDir cache;
  fill::WordList list;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadDefaultList(list, report, Fixture("scowl"), cache.path()));
  EXPECT_EQ(report.error, "");
  EXPECT_FALSE(report.from_cache);
  EXPECT_EQ(report.words, FixtureScores.size());
  EXPECT_EQ(report.skipped_lines, 2u);  // "x" and "3rd"
  // Nothing of english-words.80 (past size 70).
  EXPECT_EQ(ScoresOf(list), FixtureScores);
}

TEST(DefaultList, CacheIsUsedWhileTheListsStayAndMadeAgainWhenOneChanges) {
  TempDir scowl, cache;
  std::filesystem::copy(
      Fixture("scowl"), scowl.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const auto load = [&](fill::ListReport* report) {
    fill::WordList list;
    EXPECT_TRUE(fill::LoadDefaultList(list, *report, scowl.path(), cache.path()));
    return ScoresOf(list);
  };
  fill::ListReport report;
  EXPECT_EQ(load(&report), FixtureScores);
  EXPECT_FALSE(report.from_cache);
  EXPECT_EQ(load(&report), FixtureScores);
  EXPECT_TRUE(report.from_cache);
  EXPECT_EQ(report.skipped_lines, 2u);

  // A word more in one list.
  std::ofstream(scowl.file("american-words.70"), std::ios::app) << "gnu\n";
  std::map<std::string, int> changed = FixtureScores;
  changed["GNU"] = 46;
  EXPECT_EQ(load(&report), changed);
  EXPECT_FALSE(report.from_cache);
  EXPECT_EQ(load(&report), changed);
  EXPECT_TRUE(report.from_cache);

  // The same size, another time of modification.
  scowl.write("american-words.70", "color\nyak\n");
  struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimes(scowl.file("american-words.70").c_str(), times), 0);
  changed.erase("GNU");
  changed["YAK"] = 46;
  EXPECT_EQ(load(&report), changed);
  EXPECT_FALSE(report.from_cache);

  // A list removed.
  std::filesystem::remove(scowl.file("american-upper.60"));
  changed.erase("KENJI");
  EXPECT_EQ(load(&report), changed);
  EXPECT_FALSE(report.from_cache);

  // A damaged cache is made again.
  for (const auto& item : std::filesystem::directory_iterator(cache.path())) {
    const std::string bytes = cache.read(item.path().filename().string());
    cache.write(item.path().filename().string(), bytes.substr(0, bytes.size() - 3));
  }
  EXPECT_EQ(load(&report), changed);
  EXPECT_FALSE(report.from_cache);
  EXPECT_EQ(load(&report), changed);
  EXPECT_TRUE(report.from_cache);
}

TEST(DefaultList, WordNetsPhrasesInTwoTiersAndNoExcludedWord) {
  TempDir cache;
  std::map<std::string, int> expected = FixtureScores;
  expected["ICECREAM"] = 84;             // attested by its tag count
  expected["FINDOUT"] = 84;              // a verb, attested
  expected["POTOFCREAM"] = 50;           // not attested; every part an ordinary word
  expected["ICECREAMCATPOTZEBRA"] = 50;  // the same
  // Left out: CATKOLACHE (a part no ordinary word), GENUSZEBRA (a genus),
  // BILLTHECAT (capitalized in WordNet's synsets), WHITETRASH (excluded).
  for (int pass = 0; pass < 2; ++pass) {
    fill::WordList list;
    fill::ListReport report;
    ASSERT_TRUE(
        fill::LoadDefaultList(list, report, Fixture("scowl"), cache.path(), Fixture("wordnet")));
    EXPECT_EQ(report.from_cache, pass == 1);
    EXPECT_EQ(ScoresOf(list), expected);
  }
  // Without WordNet, its cache is another.
  fill::WordList list;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadDefaultList(list, report, Fixture("scowl"), cache.path()));
  EXPECT_FALSE(report.from_cache);
  EXPECT_EQ(ScoresOf(list), FixtureScores);

  // A WordNet file changed makes the cache again.
  TempDir wordnet;
  std::filesystem::copy(
      Fixture("wordnet"), wordnet.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  for (int pass = 0; pass < 2; ++pass) {
    fill::WordList again;
    ASSERT_TRUE(
        fill::LoadDefaultList(again, report, Fixture("scowl"), cache.path(), wordnet.path()));
    EXPECT_EQ(report.from_cache, pass == 1);
  }
  std::ofstream(wordnet.file("index.verb"), std::ios::app) << "put_up v 1 1 @ 1 1 00000011  \n";
  fill::WordList changed;
  ASSERT_TRUE(
      fill::LoadDefaultList(changed, report, Fixture("scowl"), cache.path(), wordnet.path()));
  EXPECT_FALSE(report.from_cache);
  int score = 0;
  EXPECT_TRUE(changed.Lookup("PUTUP", &score, nullptr));
  EXPECT_EQ(score, 84);
}

// A WordNet file that is a named pipe or a link to a device is left out as a
// missing one is: the list is made without waiting for a writer or reading
// the device without end.
TEST(DefaultList, AWordNetFileThatIsNoOrdinaryFileIsLeftOut) {
  const auto pipe = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
  const auto zeros = [](const std::string& path) {
    return symlink("/dev/zero", path.c_str()) == 0;
  };
  // The noun phrases go with index.noun; the verb's stays.
  std::map<std::string, int> expected = FixtureScores;
  expected["FINDOUT"] = 84;
  for (const auto& make : {+pipe, +zeros}) {
    TempDir cache, wordnet;
    std::filesystem::copy(Fixture("wordnet"), wordnet.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(std::filesystem::remove(wordnet.file("index.noun")));
    ASSERT_TRUE(make(wordnet.file("index.noun")));
    fill::WordList list;
    fill::ListReport report;
    ASSERT_TRUE(
        fill::LoadDefaultList(list, report, Fixture("scowl"), cache.path(), wordnet.path()));
    EXPECT_EQ(ScoresOf(list), expected);
  }
}

TEST(DefaultList, MissingListsAreAnError) {
  TempDir empty;
  fill::WordList list;
  fill::ListReport report;
  EXPECT_FALSE(fill::LoadDefaultList(list, report, empty.path(), ""));
  EXPECT_NE(report.error.find(empty.path()), std::string::npos);
}

// The real scowl lists, once (they take a while under the sanitizers).
TEST(DefaultList, InstalledScowl) {
  TempDir cache;
  fill::WordList list;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadDefaultList(list, report, fill::DefaultScowlDirectory, cache.path()));
  const std::map<std::string, int> scores = ScoresOf(list);
  EXPECT_GT(scores.size(), 100000u);
  EXPECT_EQ(scores.at("THE"), 100);       // english-words.10
  EXPECT_EQ(scores.at("CAFE"), 96);       // "café", english-words.20
  EXPECT_EQ(scores.at("MARK"), 100);      // english-words.10, and english-upper.50 as "Mark"
  EXPECT_EQ(scores.at("AARON"), 52);      // english-upper.50
  EXPECT_EQ(scores.count("AARONS"), 0u);  // "Aaron's"
  EXPECT_EQ(scores.count("KARL"), 1u);    // english-proper-names
  EXPECT_EQ(scores.count("FAQ"), 1u);     // english-abbreviations
  for (const auto& [word, score] : scores) {
    EXPECT_GE(score, fill::DefaultMinScore) << word;
    EXPECT_LE(score, 100) << word;
  }
}

// The installed lists with Debian's WordNet: its phrases, and none of the
// excluded words, slurs of scowl's sizes 50 to 70 among them.
TEST(DefaultList, InstalledWordNetAndTheExcludedWords) {
  TempDir cache;
  fill::WordList list;
  fill::ListReport report;
  ASSERT_TRUE(fill::LoadDefaultList(list, report, fill::DefaultScowlDirectory, cache.path(),
                                    "/usr/share/wordnet"));
  const struct {
    const char* word;
    int score;  // -1: not listed
  } cases[] = {
      {"TAKEINTOACCOUNT", 84},
      {"WALKONAIR", 84},
      {"GETHOLDOF", 84},
      {"FORTHEMOMENT", 84},
      {"GOLFCOURSE", 50},
      {"UNITEDSTATES", -1},  // a proper name
      {"GENUSROSA", -1},
      {"WOP", -1},
      {"KIKE", -1},
      {"SPIC", -1},
      {"DAGO", -1},
      {"WOG", -1},
      {"HONKY", -1},
      {"GOOK", -1},
      {"OFAY", -1},
      {"WOPS", -1},
      {"RAPE", -1},  // fails the breakfast test whatever its other senses
      {"RAPISTS", -1},
      {"CUM", -1},
      {"SPADE", 92},  // ordinary senses stay
      {"COON", 84},
      {"ENEMA", 92},  // printed in puzzles
      {"URINE", 92},
  };
  for (const auto& c : cases) {
    int score = -1;
    list.Lookup(c.word, &score, nullptr);
    EXPECT_EQ(score, c.score) << c.word;
  }
}

}  // namespace
