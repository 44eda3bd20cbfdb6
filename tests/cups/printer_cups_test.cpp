// Printing through a real CUPS server: the private one roundtrip.sh starts,
// whose capture backend keeps each job's PDF and options.
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/shell_output.h"
#include "tests/win/controls_fixture.h"
#include "tests/win/kernel_tempdir.h"
#include "win/msgbox/messagebox_internal.h"
#include "win/printers/printers.h"

namespace ui_test {
namespace {

using tessary::test::Shell;

// A closing newline adds no empty last line: "a\nb\n" gives two lines and empty output gives none.
// The tests rely on this to count jobs and to see that a queue is empty. A blank line in the
// middle is kept as an empty string.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; start then becomes size + 1,
    // which ends the loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class PrinterCups : public UiTest {
 protected:
  void SetUp() override {
    const char* capture = std::getenv("TESSARY_CUPS_CAPTURE");
    // The skip returns at once, so the base fixture is not set up and capture_ stays empty.
    if (!capture) GTEST_SKIP() << "run by roundtrip.sh with its private CUPS server";
    capture_ = capture;
    // Set before UiTest::SetUp, so that whatever it starts already finds the temporary home. The
    // documents folder is that same home, which is why the tests look for the PDF printer's files
    // directly under home_.
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path() + "/.config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", home_.path().c_str(), 1);
    UiTest::SetUp();
  }

  // The captured jobs' PDF paths, once count of them are there.
  std::vector<std::string> WaitForCaptures(size_t count) {
    // Looks up to 150 times, 100 ms apart, so for about 15 s. When time runs out it returns what
    // is there, so a caller that needs count files has to check the size. A count of 0 is met on
    // the first pass, which makes WaitForCaptures(0) a snapshot taken without waiting.
    std::vector<std::string> found;
    for (int i = 0; i < 150; ++i) {
      found.clear();
      for (const auto& entry : std::filesystem::directory_iterator(capture_)) {
        if (entry.path().extension() == ".pdf") found.push_back(entry.path().string());
      }
      if (found.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A directory is listed in no particular order. Sorting by path lets a test pair the files
    // with its jobs by position, as long as the names sort in job order.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Prints on the program thread, answering (and keeping) every message
  // box the job shows. Returns EndDoc's result, or StartDoc's when it failed.
  struct Outcome {
    // Stays 0 when CreateDC gives no DC, a value that passes neither as success (above 0) nor as
    // SP_ERROR.
    int result = 0;
    std::vector<std::string> messages;
    std::chrono::steady_clock::duration took{};
  };
  Outcome Print(const std::string& device, const DEVMODE* settings, const std::string& docName,
                const std::string& text, const std::function<void()>& midJob = {},
                ABORTPROCFN abortProc = nullptr) {
    Outcome outcome;
    bool done = false;
    // The clock starts before the DC is made and is read after the loop has seen done, so took
    // also covers the time spent answering message boxes.
    const auto start = std::chrono::steady_clock::now();
    OnProgram([&] {
      HDC dc = CreateDC("tessycups", device.c_str(), "CUPS:", settings);
      if (!dc) {
        done = true;
        return;
      }
      // Set ahead of StartDoc, so the procedure is already in force while StartDoc itself waits
      // for the server.
      if (abortProc) SetAbortProc(dc, MakeAbortProcInstance(abortProc, 0));
      DOCINFO doc{sizeof(DOCINFO), docName.c_str(), nullptr};
      int result = StartDoc(dc, &doc);
      if (result > 0) {
        // Two pages, the number the captured PDF is checked for. What EndPage returns is not
        // looked at: a failure in the middle of the job has to show in EndDoc's result.
        for (int page = 0; page < 2 && result > 0; ++page) {
          StartPage(dc);
          TextOut(dc, 100, 100, text.c_str(), static_cast<int>(text.size()));
          EndPage(dc);
          // Runs between the pages, with the first one ended and the second not begun, so a test
          // can disturb a job that is half done.
          if (page == 0 && midJob) midJob();
        }
        result = EndDoc(dc);
      }
      DeleteDC(dc);
      outcome.result = result;
      // Set last, after the result is stored, because the polling loop takes done as the sign that
      // outcome.result can be used.
      done = true;
    });
    // A message box holds up the job until it is answered, so waiting for done alone could last
    // forever. Each pass therefore also looks for a box, keeps its text and closes it with Return.
    while (!Read<bool>([&] { return done; })) {
      std::vector<HWND> boxes = WindowsOfClass(win::msgbox::kClassName);
      if (boxes.empty()) continue;
      HWND box = boxes.front();
      outcome.messages.push_back(
          TextOf(Read<HWND>([box] { return GetDlgItem(box, win::msgbox::kTextId); })));
      Press(VK_RETURN);
      // A job that keeps showing boxes ends the loop at the sixth one instead of hanging the test
      // run.
      if (outcome.messages.size() > 5) break;
    }
    outcome.took = std::chrono::steady_clock::now() - start;
    return outcome;
  }

  std::string capture_;
  kernel_test::TempDir home_;
};

DEVMODE Settings(int16_t orientation, int16_t paper) {
  DEVMODE dm{};
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmSize = sizeof dm;
  // Names the two members that carry a setting; the others stay zero and are not marked as set.
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  dm.dmOrientation = orientation;
  dm.dmPaperSize = paper;
  return dm;
}

TEST_F(PrinterCups, TheServersDestinationsAreOfferedDefaultFirst) {
  const auto printers = Read<std::vector<win::printers::PrinterName>>(
      [] { return win::printers::InstalledPrinters(); });
  // An assertion that ends the test, since the lines below index three entries.
  ASSERT_EQ(printers.size(), 3u);
  EXPECT_EQ(printers[0], (win::printers::PrinterName{"Capture", "tessycups", "CUPS:"}));
  EXPECT_EQ(printers[1], (win::printers::PrinterName{"Second", "tessycups", "CUPS:"}));
  EXPECT_EQ(printers[2], (win::printers::PrinterName{"PDF", "tessypdf", "PDF:"}));
  // Without a printer line in the profile, the server's default is the default.
  const std::string device = Read<std::string>([] {
    char buffer[80];
    // The fallback ",,," differs from the expected line, so a lookup that finds nothing cannot
    // pass for the server's default.
    GetProfileString("windows", "device", ",,,", buffer, sizeof buffer);
    return std::string(buffer);
  });
  EXPECT_EQ(device, "Capture,tessycups,CUPS:");
}

TEST_F(PrinterCups, EachDocumentIsOneJobOfOneCopyOnThePaperAskedFor) {
  // The two documents differ in both paper and orientation, so settings left over from the first
  // job would show in the second.
  const DEVMODE letter = Settings(DMORIENT_PORTRAIT, DMPAPER_LETTER);
  const DEVMODE a4 = Settings(DMORIENT_LANDSCAPE, DMPAPER_A4);
  const Outcome first = Print("Capture", &letter, "Crossword", "Capital of France");
  EXPECT_GT(first.result, 0);
  EXPECT_TRUE(first.messages.empty());
  EXPECT_LT(first.took, std::chrono::seconds(5)) << "done once the server accepted it";
  const Outcome second = Print("Capture", &a4, "All Answers", "Answers here");
  EXPECT_GT(second.result, 0);

  const std::vector<std::string> pdfs = WaitForCaptures(2);
  ASSERT_EQ(pdfs.size(), 2u);
  struct Expected {
    const char* size;
    const char* text;
    const char* media;
    const char* orientation;
  };
  // In the order of printing. Letter is 8.5 x 11 inches at 72 points each, hence 612 x 792; the A4
  // page is landscape, so its longer side comes first. In the job options 3 stands for portrait
  // and 4 for landscape.
  const Expected expected[] = {
      {"612 x 792 pts (letter)", "Capital of France", "media=na_letter_8.5x11in",
       "orientation-requested=3"},
      {"841.92 x 595.2 pts (A4)", "Answers here", "media=iso_a4_210x297mm",
       "orientation-requested=4"},
  };
  for (size_t i = 0; i < 2; ++i) {
    const std::string info = Shell("pdfinfo '" + pdfs[i] + "'");
    EXPECT_NE(info.find(expected[i].size), std::string::npos) << info;
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // Skips the six characters of "Pages:"; atoi passes over the blanks that follow.
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2) << info;
    EXPECT_NE(Shell("pdftotext '" + pdfs[i] + "' -").find(expected[i].text), std::string::npos);
    std::string argsPath = pdfs[i];
    // The job's arguments lie beside its PDF under the same name, so "x.pdf" leads to "x.args".
    // The file has one argument per line, with the copies at index 3 and the options at index 4.
    argsPath.replace(argsPath.size() - 4, 4, ".args");
    std::ifstream in(argsPath);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[3], "1") << "copies: the program prints its copies itself";
    EXPECT_NE(args[4].find(expected[i].media), std::string::npos) << args[4];
    EXPECT_NE(args[4].find(expected[i].orientation), std::string::npos) << args[4];
  }
  // One job per document, both finished.
  const std::vector<std::string> jobs = Lines(Shell("lpstat -W completed -o Capture"));
  EXPECT_EQ(jobs.size(), 2u) << Shell("lpstat -W completed -o Capture");
  EXPECT_TRUE(Lines(Shell("lpstat -o")).empty()) << "nothing left waiting";
}

// Counts down the calls until CancelSoon says stop. With 1 the first call brings it to 0 and
// returns false; with 3 the first two calls let the job go on and the third stops it. Later calls
// keep returning false.
int cancelAt = 0;
BOOL CancelSoon(HDC, int) { return --cancelAt > 0; }

TEST_F(PrinterCups, ACancelledJobIsCancelledOnTheServerAndNothingPrints) {
  // Earlier tests may have left captures in the folder, so the check compares counts instead of
  // expecting none.
  const size_t before = WaitForCaptures(0).size();
  bool ended = false;
  int endDoc = 0;
  // Not done through Print, which would answer a message box and carry on. Here a box would hold
  // up the job before its last line, and ended would still be false when it is read.
  OnProgram([&] {
    HDC dc = CreateDC("tessycups", "Second", "CUPS:", nullptr);
    cancelAt = 1;  // the first EndPage's question stops the job
    SetAbortProc(dc, MakeAbortProcInstance(CancelSoon, 0));
    DOCINFO doc{sizeof(DOCINFO), "Cancelled", nullptr};
    StartDoc(dc, &doc);
    StartPage(dc);
    TextOut(dc, 0, 0, "never", 5);
    EndPage(dc);
    endDoc = EndDoc(dc);
    DeleteDC(dc);
    ended = true;
  });
  EXPECT_TRUE(Read<bool>([&] { return ended; })) << "no message for a cancel";
  EXPECT_EQ(endDoc, SP_ERROR);
  // Gives a job that wrongly got through time to reach the capture folder before the count is
  // compared.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(WaitForCaptures(0).size(), before) << "nothing reached the printer";
  EXPECT_TRUE(Lines(Shell("lpstat -o Second")).empty()) << Shell("lpstat -o Second");
}

TEST_F(PrinterCups, AQueueThatDoesNotExistRefusesTheJobWithAMessage) {
  // A name too long for a line of the message box is cut there.
  const std::string longest = "Puzzle-Queue-" + std::string(114, 'q');
  struct Case {
    std::string queue, shown;
  };
  // The limit is 40 characters: a name of exactly 40 is shown whole, while the one of 127 (13 +
  // 114) keeps its first 37 and gets three dots.
  const Case cases[] = {
      {"NoSuchQueue", "NoSuchQueue"},
      {longest.substr(0, 40), longest.substr(0, 40)},
      {longest, longest.substr(0, 37) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    const Outcome outcome = Print(c.queue, nullptr, "Crossword", "x");
    EXPECT_EQ(outcome.result, SP_ERROR);
    ASSERT_EQ(outcome.messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The reason after the colon is left open.
    EXPECT_EQ(
        outcome.messages[0].rfind("The printer \"" + c.shown + "\" did not accept the job: ", 0),
        0u)
        << outcome.messages[0];
  }
}

TEST_F(PrinterCups, TheServerKilledInTheMiddleOfAJobFailsItWithAMessage) {
  const pid_t server = static_cast<pid_t>(std::atoi(std::getenv("TESSARY_CUPSD_PID")));
  // kill with a pid of 0 or below signals a whole group of processes, which could include this
  // test, so such a value has to end the test here.
  ASSERT_GT(server, 0);
  // The server dies after the first page, and the pause lets that take effect before the second
  // page begins. Nothing in this test starts it again, so a test that needs the server cannot
  // follow in the same run.
  const Outcome outcome = Print("Capture", nullptr, "Crossword", "cut off", [server] {
    kill(server, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  EXPECT_EQ(outcome.result, SP_ERROR);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].rfind("The printer \"Capture\" ", 0), 0u) << outcome.messages[0];
  EXPECT_LT(outcome.took, std::chrono::seconds(15)) << "bounded waits, no hang";
  // The program goes on: the PDF printer still prints.
  const int pdf = Read<int>([] {
    HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
    DOCINFO doc{sizeof(DOCINFO), "After", nullptr};
    StartDoc(dc, &doc);
    StartPage(dc);
    EndPage(dc);
    const int result = EndDoc(dc);
    DeleteDC(dc);
    return result;
  });
  EXPECT_GT(pdf, 0);
  EXPECT_TRUE(std::filesystem::exists(home_.path() + "/After.pdf"));
}

// The job's abort procedure while the server is stopped: how often the
// driver let it run, the longest stretch without it since the job began,
// and whether it says stop once stopAfter has passed since then.
struct AbortWatch {
  int calls = 0;
  // last is initialised from start and so has to be declared after it. The first gap thus runs
  // from the making of the watch to the first call.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now(), last = start;
  std::chrono::steady_clock::duration longestGap{};
  std::chrono::steady_clock::duration stopAfter = std::chrono::hours(1);
};
// Global because an abort procedure gets only a DC and a code, with no room for a pointer of the
// test's own. Tests assign a fresh AbortWatch just before printing, to restart its clock and
// counts.
AbortWatch watch;
// With stopAfter at 2000 ms, a call at 1990 ms returns true and one at 2010 ms returns false, as
// do those after it. The stretch after the last call is not part of longestGap.
BOOL WatchedAbortProc(HDC, int) {
  const auto now = std::chrono::steady_clock::now();
  ++watch.calls;
  watch.longestGap = std::max(watch.longestGap, now - watch.last);
  watch.last = now;
  return now - watch.start < watch.stopAfter;
}

// Stops the private server (SIGSTOP: it keeps its socket and takes
// connections, but answers nothing) for as long as this lives.
class StoppedServer {
 public:
  StoppedServer() : pid_(static_cast<pid_t>(std::atoi(std::getenv("TESSARY_CUPSD_PID")))) {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }
  // Also runs when a failed assertion leaves the test early, so the server is not left stopped for
  // whatever comes next.
  ~StoppedServer() { Resume(); }
  void Resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
    // Makes a second Resume, such as the destructor's after an explicit one, do nothing; valid()
    // is false from here on.
    pid_ = 0;
  }
  bool valid() const { return pid_ > 0; }

 private:
  pid_t pid_;
};

int PrintToPdf(const std::string& docName) {
  HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
  DOCINFO doc{sizeof(DOCINFO), docName.c_str(), nullptr};
  StartDoc(dc, &doc);
  StartPage(dc);
  TextOut(dc, 100, 100, "still printing", 14);
  EndPage(dc);
  const int result = EndDoc(dc);
  DeleteDC(dc);
  return result;
}

TEST_F(PrinterCups, AStoppedServerIsGivenUpInSecondsWhileTheProgramGoesOn) {
  const size_t before = WaitForCaptures(0).size();
  Outcome outcome;
  {
    // The inner block ends before the checks, so the server is going again when they run.
    StoppedServer stopped;
    ASSERT_TRUE(stopped.valid());
    watch = AbortWatch{};
    outcome = Print("Capture", nullptr, "Crossword", "never", {}, WatchedAbortProc);
  }
  EXPECT_EQ(outcome.result, SP_ERROR);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0],
            "The printer \"Capture\" cannot be reached: the print server does not answer.");
  EXPECT_LT(outcome.took, std::chrono::seconds(10)) << "every wait for the server is bounded";
  // The abort procedure ran all through the wait: the program painted and
  // its cancel box could be pressed.
  // (libcups itself looks for an early answer for up to a second after
  // sending a request, without asking.)
  EXPECT_GT(watch.calls, 20);
  // The second libcups may spend without asking, plus half a second of margin.
  EXPECT_LT(watch.longestGap, std::chrono::milliseconds(1500));
  // The server, going on, prints nothing of it; the PDF printer works.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(WaitForCaptures(0).size(), before) << "nothing reached the printer";
  EXPECT_GT(Read<int>([] { return PrintToPdf("After Stop"); }), 0);
  EXPECT_TRUE(std::filesystem::exists(home_.path() + "/After Stop.pdf"));
}

TEST_F(PrinterCups, TheCancelBoxStopsAJobThatWaitsForAStoppedServer) {
  const size_t before = WaitForCaptures(0).size();
  Outcome outcome;
  {
    StoppedServer stopped;
    ASSERT_TRUE(stopped.valid());
    watch = AbortWatch{};
    // The watch's clock starts just before Print, so the 3 s limit below leaves the job about one
    // second to notice the cancel and end.
    watch.stopAfter = std::chrono::milliseconds(2000);
    outcome = Print("Capture", nullptr, "Crossword", "never", {}, WatchedAbortProc);
  }
  EXPECT_EQ(outcome.result, SP_ERROR);
  EXPECT_TRUE(outcome.messages.empty()) << "a cancel has no message: " << outcome.messages[0];
  EXPECT_LT(outcome.took, std::chrono::milliseconds(3000)) << "the cancel ends the wait at once";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(WaitForCaptures(0).size(), before) << "nothing reached the printer";
}

// The server is up but libcups cannot be loaded (roundtrip.sh names a
// library that does not exist): as without a server, with the reason said.
class PrinterCupsWithoutLibrary : public PrinterCups {
 protected:
  void SetUp() override {
    // Checked ahead of the base SetUp, which then makes its own check for the capture folder. Both
    // variables are needed for the test to run.
    if (!std::getenv("TESSARY_CUPS_LIBRARY")) GTEST_SKIP() << "run by roundtrip.sh";
    PrinterCups::SetUp();
  }
};

TEST_F(PrinterCupsWithoutLibrary, OnlyThePdfPrinterIsOfferedAndACupsJobSaysWhy) {
  const auto printers = Read<std::vector<win::printers::PrinterName>>(
      [] { return win::printers::InstalledPrinters(); });
  EXPECT_EQ(printers, (std::vector<win::printers::PrinterName>{{"PDF", "tessypdf", "PDF:"}}));
  const std::string device = Read<std::string>([] {
    char buffer[80];
    GetProfileString("windows", "device", ",,,", buffer, sizeof buffer);
    return std::string(buffer);
  });
  // With no CUPS queue on offer, the default falls to the PDF printer, unlike the "Capture"
  // default found when the library loads.
  EXPECT_EQ(device, "PDF,tessypdf,PDF:");

  const size_t before = WaitForCaptures(0).size();
  const Outcome outcome = Print("Capture", nullptr, "Crossword", "x");
  EXPECT_EQ(outcome.result, SP_ERROR);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0],
            "The printer \"Capture\" cannot be reached: the printing "
            "system's library " +
                std::string(std::getenv("TESSARY_CUPS_LIBRARY")) + " is missing.");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(WaitForCaptures(0).size(), before) << "nothing reached the server";
}

}  // namespace
}  // namespace ui_test
