// The whole program printing through the private CUPS server that
// roundtrip.sh starts: queues with the longest names CUPS allows are
// chosen, shown and printed to, and Print Setup stays within reach.
#include <string>

#include "res/ids.h"
#include "tests/cups/program/program_printing.h"

namespace {

using namespace program_printing;

class LongQueueName : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    if (!std::getenv("TESSARY_CUPS_CAPTURE")) GTEST_SKIP() << "run by roundtrip.sh";
  }
};

TEST_P(LongQueueName, IsChosenInSetupPrintedToAndSetupStaysWithinReach) {
  std::string name = "Puzzle-Queue-";
  while (name.size() < GetParam()) name += static_cast<char>('a' + name.size() % 26);
  Queue queue(name);
  ASSERT_TRUE(queue.added());
  const size_t before = CompletedJobs(name);
  const std::string entry = name + " on CUPS:";

  RunScenario([&] {
    TestPuzzle alpha;
    alpha.blackened = SomeBlackened(15);
    ScenarioOptions options = PrintingOptions({{"ALPHA.txt", alpha}}, "tessycups");
    options.winIni = "[windows]\ndevice=Capture,tessycups,CUPS:\n";
    Scenario s(options);
    s.Start();
    OpenLayout(s);
    const HWND layout = LayoutDialog(s);
    ASSERT_NE(layout, 0);

    // Print Puzzle, Setup..., the long queue chosen and confirmed.
    PressButton(s, layout, IdPrintPuzzle);
    HWND print = DialogCalled(s, win::commdlg::kPrintCaption);
    ASSERT_NE(print, 0);
    PressButton(s, print, win::commdlg::kSetupButtonId);
    HWND setup = DialogCalled(s, win::commdlg::kPrintSetupCaption);
    ASSERT_NE(setup, 0);
    ChooseInSetup(s, setup, entry);
    EXPECT_EQ(SelectedPrinter(s, setup), entry);
    s.Key(VK_RETURN);
    ASSERT_EQ(DialogCalled(s, win::commdlg::kPrintSetupCaption), 0);
    EXPECT_NE(Profile().find("device=" + name + ",tessycups,CUPS:"), std::string::npos);
    // Cancelled this time: the next print starts from the profile's line.
    s.Key(VK_ESCAPE);
    ExpectMessage(s, "Print", "Print Failed/Cancelled");

    // The Print dialog opens on the long queue, whose whole name the line
    // starts with, and its Setup... still opens Print Setup on it.
    PressButton(s, layout, IdPrintPuzzle);
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    print = DialogCalled(s, win::commdlg::kPrintCaption);
    ASSERT_NE(print, 0) << "the Print dialog opens on a long queue name";
    const std::string line = s.Text(Item(s, print, win::commdlg::kPrinterLineId));
    EXPECT_EQ(line.rfind("Default Printer (" + name.substr(0, 20), 0), 0u) << line;
    PressButton(s, print, win::commdlg::kSetupButtonId);
    setup = DialogCalled(s, win::commdlg::kPrintSetupCaption);
    ASSERT_NE(setup, 0) << "Print Setup is within reach";
    EXPECT_EQ(SelectedPrinter(s, setup), entry);
    s.Key(VK_ESCAPE);

    // OK prints the page as one job on that queue.
    PressButton(s, print, IDOK);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(DialogCalled(s, win::commdlg::kPrintCaption), 0);
  });
  for (int i = 0; i < 100 && CompletedJobs(name) == before; i++) Shell("sleep 0.1");
  EXPECT_EQ(CompletedJobs(name), before + 1) << Shell("lpstat -W all -o");
}

INSTANTIATE_TEST_SUITE_P(OfCharacters, LongQueueName, ::testing::Values(68, 127));

}  // namespace
