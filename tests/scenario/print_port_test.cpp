// The PDF printer's port as the profile names it: a path with blanks is one
// file, taken whole; a file that is there already is left as it is; a line
// too long to be read whole prints nowhere.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "res/ids.h"
#include "tests/scenario/print_scenario.h"

namespace {

using namespace print_scenario;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The scenario's folder, where its home, data and config folders are.
std::string RootOf(Scenario& s) { return s.DataDir().substr(0, s.DataDir().rfind("/data/")); }

void PrintPuzzleWithOk(Scenario& s) {
  OpenLayout(s);
  const HWND layout = LayoutDialog(s);
  ASSERT_NE(layout, 0);
  PressButton(s, layout, IdPrintPuzzle);
  ASSERT_NE(TopDialog(s), layout) << "the Print dialog";
  s.Key(VK_RETURN);
}

TEST(PrintPortScenario, APortWithABlankIsOneFileAndFilesThereAreKept) {
  RunScenario([] {
    TestPuzzle alpha;
    Scenario s(PrintingOptions({{"ALPHA.txt", alpha}}, "tessypdf"));
    const std::string folder = RootOf(s) + "/My Folder";
    std::filesystem::create_directories(folder);
    // The user's own files: one named by the port up to its blank, one by
    // the whole port.
    std::ofstream(folder + "/My") << "a file of my own";
    std::ofstream(folder + "/My Puzzles.pdf") << "last week's print";
    std::ofstream(RootOf(s) + "/config/tessary/win.ini")
        << "[windows]\ndevice=PDF,tessypdf," << folder << "/My Puzzles.pdf\n";
    s.Start();
    PrintPuzzleWithOk(s);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Contents(folder + "/My"), "a file of my own");
    EXPECT_EQ(Contents(folder + "/My Puzzles.pdf"), "last week's print");
    EXPECT_EQ(Contents(folder + "/My Puzzles (2).pdf").rfind("%PDF-", 0), 0u)
        << "the page goes to the next free name";
    // Printed again: the page of a minute ago is kept as well.
    const std::string first = Contents(folder + "/My Puzzles (2).pdf");
    PrintPuzzleWithOk(s);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Contents(folder + "/My Puzzles (2).pdf"), first);
    EXPECT_EQ(Contents(folder + "/My Puzzles (3).pdf").rfind("%PDF-", 0), 0u);
  });
}

TEST(PrintPortScenario, ALineTooLongToBeReadWholePrintsNowhere) {
  RunScenario([] {
    TestPuzzle alpha;
    Scenario s(PrintingOptions({{"ALPHA.txt", alpha}}, "tessypdf"));
    // 300 bytes of path: cut anywhere, it names another file.
    std::string folder = RootOf(s);
    while (folder.size() < 280) folder += "/deeper-and-deeper";
    std::filesystem::create_directories(folder);
    std::ofstream(RootOf(s) + "/config/tessary/win.ini")
        << "[windows]\ndevice=PDF,tessypdf," << folder << "/puzzle.pdf\n";
    s.Start();
    OpenLayout(s);
    const HWND layout = LayoutDialog(s);
    ASSERT_NE(layout, 0);
    PressButton(s, layout, IdPrintPuzzle);
    ExpectMessage(s, "Print", "Print Failed/Cancelled");
    EXPECT_EQ(TopDialog(s), layout) << "no Print dialog";
    // Nothing written beside the program's own data and settings.
    std::string written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RootOf(s))) {
      const std::string path = entry.path().string();
      if (entry.is_regular_file() && path.rfind(RootOf(s) + "/data/", 0) != 0 &&
          path.rfind(RootOf(s) + "/config/", 0) != 0)
        written += path + "\n";
    }
    EXPECT_EQ(written, "");
  });
}

}  // namespace
