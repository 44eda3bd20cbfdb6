// The whole program printing to a print server that has stopped answering
// (the private cupsd of roundtrip.sh held with SIGSTOP): the job is given up
// within seconds with the server's silence as the reason, the cancel box is
// up and working all the while, nothing is printed, and the PDF printer
// still prints.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/cups/program/program_printing.h"
#include "win/host/headless.h"

namespace {

using namespace program_printing;
using Clock = std::chrono::steady_clock;

constexpr const char* kNoAnswer =
    "The printer \"Capture\" cannot be reached: the print server does not answer.";

size_t CapturedJobs() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::getenv("TESSARY_CUPS_CAPTURE")))
    count += entry.path().extension() == ".pdf" ? 1 : 0;
  return count;
}

// The server's ends of connections to its socket, listening one included.
// A stopped server closes none, and each connect adds one at once.
size_t ServerSocketEnds() {
  const std::string socket = std::getenv("CUPS_SERVER");
  std::ifstream table("/proc/net/unix");
  std::string line;
  size_t count = 0;
  while (std::getline(table, line)) {
    const size_t at = line.rfind(' ');
    if (at != std::string::npos && line.compare(at + 1, std::string::npos, socket) == 0) count++;
  }
  return count;
}

class StoppedServerProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TESSARY_CUPS_CAPTURE")) GTEST_SKIP() << "run by roundtrip.sh";
    capturedBefore_ = CapturedJobs();
    completedBefore_ = CompletedJobs("Capture");
  }
  // Whatever the server took while it was stopped, it prints nothing of it
  // once it goes on.
  void ExpectNothingPrinted() {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(CapturedJobs(), capturedBefore_) << "nothing reached the printer";
    EXPECT_EQ(CompletedJobs("Capture"), completedBefore_) << Shell("lpstat -W all -o");
  }

  size_t capturedBefore_ = 0, completedBefore_ = 0;
};

// The program on the default queue "Capture", its layout dialog open on a
// puzzle and Print Puzzle pressed: the Print dialog.
HWND OpenPrintDialog(Scenario& s) {
  OpenLayout(s);
  const HWND layout = LayoutDialog(s);
  if (layout == 0) return 0;
  PressButton(s, layout, IdPrintPuzzle);
  return DialogCalled(s, win::commdlg::kPrintCaption);
}

ScenarioOptions OnCapture() {
  TestPuzzle alpha;
  alpha.blackened = SomeBlackened(15);
  ScenarioOptions options = PrintingOptions({{"ALPHA.txt", alpha}}, "tessycups");
  options.winIni = "[windows]\ndevice=Capture,tessycups,CUPS:\n";
  return options;
}

TEST_F(StoppedServerProgram, OkGivesTheServersSilenceInSecondsAndThePdfPrinterStillPrints) {
  RunScenario([&] {
    Scenario s(OnCapture());
    const std::string documents = std::getenv("HOME");
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    s.Start();
    const HWND print = OpenPrintDialog(s);
    ASSERT_NE(print, 0);

    StoppedServer stopped;
    ASSERT_TRUE(stopped.valid());
    const auto start = Clock::now();
    PressButton(s, print, IDOK);
    const auto took = Clock::now() - start;
    ASSERT_TRUE(s.MessageBoxShown()) << "the job ends with a message";
    EXPECT_LT(took, std::chrono::seconds(10)) << "every wait for the server is bounded";
    // The cancel box stayed up, drawn, through the wait.
    bool cancelBoxShown = false;
    s.OnProgramThread([&] { cancelBoxShown = hDlgPrint != 0 && IsWindowVisible(hDlgPrint); });
    EXPECT_TRUE(cancelBoxShown);
    if (const char* shots = std::getenv("TESSARY_SCREENSHOTS"))
      s.SavePng(std::string(shots) + "/stopped-server-message.png");
    ExpectMessage(s, "Print", kNoAnswer);
    ExpectMessage(s, "Print", "Print Failed/Cancelled");
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();

    // With the server still silent, Print Setup offers the PDF printer
    // (after its own bounded wait for the queues), and it prints.
    const HWND again = OpenPrintDialog(s);
    ASSERT_NE(again, 0);
    PressButton(s, again, win::commdlg::kSetupButtonId);
    const HWND setup = DialogCalled(s, win::commdlg::kPrintSetupCaption);
    ASSERT_NE(setup, 0);
    ChooseInSetup(s, setup, "PDF on PDF:");
    s.Key(VK_RETURN);
    ASSERT_EQ(DialogCalled(s, win::commdlg::kPrintSetupCaption), 0);
    PressButton(s, again, IDOK);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    std::ifstream pdf(documents + "/Crossword.pdf", std::ios::binary);
    std::string magic(4, '\0');
    pdf.read(magic.data(), 4);
    EXPECT_EQ(magic, "%PDF") << "the page is in " << documents << "/Crossword.pdf";
  });
  ExpectNothingPrinted();
}

TEST_F(StoppedServerProgram, TheCancelBoxEndsTheWaitAtOnce) {
  RunScenario([&] {
    Scenario s(OnCapture());
    s.Start();
    const HWND print = OpenPrintDialog(s);
    ASSERT_NE(print, 0);

    StoppedServer stopped;
    ASSERT_TRUE(stopped.valid());
    // Once the job has connected to the silent server, the user presses
    // Return: the cancel box has the focus.
    const size_t ends = ServerSocketEnds();
    auto* host = static_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
    bool connected = false;
    std::thread user([&] {
      const auto give_up = Clock::now() + std::chrono::seconds(20);
      while (!(connected = ServerSocketEnds() > ends) && Clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      win::host::Event key{win::host::EventKind::KeyDown};
      key.vk = VK_RETURN;
      key.ch = '\r';
      host->inject(key);
      key.kind = win::host::EventKind::KeyUp;
      key.ch = 0;
      host->inject(key);
    });
    const auto start = Clock::now();
    PressButton(s, print, IDOK);
    const auto took = Clock::now() - start;
    user.join();
    EXPECT_TRUE(connected) << "the job never connected";
    // Well within the 4 s the server is given for an answer.
    EXPECT_LT(took, std::chrono::seconds(3)) << "the cancel ended the wait";
    ExpectMessage(s, "Print", "Print Failed/Cancelled");
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    bool cancelBoxGone = false;
    s.OnProgramThread([&] { cancelBoxGone = hDlgPrint == 0; });
    EXPECT_TRUE(cancelBoxGone);
  });
  ExpectNothingPrinted();
}

}  // namespace
