// The print job on a printer DC: its steps, the abort procedure, what a
// driver sees, and the PDF file printer's way with files.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "tests/win/printer_fixture.h"
#include "win/gdi/printer_driver.h"

namespace printer_test {
namespace {

using PrinterJob = PrinterTest;

// The abort procedure answers 0 from its nth call on (0: never).
int abortCalls = 0;
int abortFrom = 0;
// The count goes up before the comparison, so abortFrom 1 refuses the very first call. With 3,
// calls 1 and 2 answer nonzero and call 3 and later ones answer 0.
BOOL CountingAbortProc(HDC, int) {
  ++abortCalls;
  return abortFrom == 0 || abortCalls < abortFrom;
}

// Sets both counters back before installing, so abortCalls counts from this point even when the
// same DC prints again. The ASSERT returns from this helper alone; the calling test runs on after
// a failure.
void InstallAbortProc(HDC dc, int from) {
  abortCalls = 0;
  abortFrom = from;
  ASSERT_GT(SetAbortProc(dc, MakeAbortProcInstance(CountingAbortProc, 0)), 0);
}

// Enough distinct text for a page whose PDF takes several chunks.
void DrawLongPage(HDC dc) {
  for (int line = 0; line < 3000; ++line) {
    const std::string text = "Clue number " + std::to_string(line * 7919) + " of the long page";
    TextOut(dc, (line % 3) * 800, (line / 3) % 3000, text.c_str(), static_cast<int>(text.size()));
  }
}

// The struct keeps the pointer and not a copy of the name, so the name must outlive the returned
// DOCINFO. The callers here pass string literals.
DOCINFO Doc(const char* name) { return DOCINFO{sizeof(DOCINFO), name, nullptr}; }

TEST_F(PrinterJob, StepsOutOfOrderAreErrors) {
  HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
  ASSERT_NE(dc, 0);
  const DOCINFO doc = Doc("Order");
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "no document";
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(AbortDoc(dc), SP_ERROR);
  // The refused calls above must leave the DC fit for use: the same DC now carries a whole job
  // through.
  ASSERT_GT(StartDoc(dc, &doc), 0);
  EXPECT_EQ(StartDoc(dc, &doc), SP_ERROR) << "one document at a time";
  EXPECT_EQ(EndPage(dc), SP_ERROR) << "no page";
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  // One file also shows that the refused second StartDoc neither started a second document nor
  // spoiled the open one.
  EXPECT_EQ(FilesIn(documents()), std::vector<std::string>{"Order.pdf"});
  // Screen DCs and stray handles are not printers.
  EXPECT_EQ(StartDoc(0, &doc), SP_ERROR);
  EXPECT_FALSE(DeleteDC(0));
  EXPECT_EQ(Escape(0, GETPHYSPAGESIZE, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetPixel(dc, 5000, 5000), CLR_INVALID) << "paper is not read back";
  int16_t asked = GETPHYSPAGESIZE;
  // The query takes the escape's number as its input, and 2 is the size of that int16_t in bytes.
  // The answer is 1 for a supported escape and 0 for an unknown one such as 4242 below.
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&asked), nullptr), 1);
  asked = 4242;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&asked), nullptr), 0);
  DeleteDC(dc);
}

TEST_F(PrinterJob, AnAbortProcThatSaysStopDropsTheJobAndLeavesNoFile) {
  struct Case {
    int stopAt;  // the abort procedure's call that answers 0
    const char* when;
  };
  // Call 1 is the first EndPage; later calls come between the chunks of
  // the long second page and of the document's end.
  const Case cases[] = {{1, "at the first page's end"}, {3, "while the long page is written"}};
  for (const Case& c : cases) {
    HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
    ASSERT_NE(dc, 0);
    InstallAbortProc(dc, c.stopAt);
    const DOCINFO doc = Doc("Cancelled");
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    TextOut(dc, 0, 0, "first", 5);
    // Kept in a variable because the expected result depends on the case: a stop at call 1 ends
    // the job here, while a stop at call 3 lets this page through.
    const int first = EndPage(dc);
    if (c.stopAt == 1) {
      EXPECT_EQ(first, SP_APPABORT) << c.when;
      EXPECT_EQ(StartPage(dc), SP_ERROR) << "a dropped job takes no more pages";
    } else {
      EXPECT_GT(first, 0);
      ASSERT_GT(StartPage(dc), 0);
      DrawLongPage(dc);
      EXPECT_LE(EndPage(dc), 0) << c.when;
    }
    EXPECT_EQ(EndDoc(dc), SP_ERROR) << c.when;
    // Equality proves that the count stood still after the 0: neither the refused StartPage nor
    // EndDoc put the question again.
    EXPECT_EQ(abortCalls, c.stopAt) << "asked once more after stop is never needed";
    EXPECT_TRUE(FilesIn(documents()).empty()) << c.when;
    // The DC can print again afterwards.
    InstallAbortProc(dc, 0);
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    DrawLongPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    // The count was set back before this second job, so more than 3 means at least four questions
    // in this job alone.
    EXPECT_GT(abortCalls, 3) << "the long page is written in chunks, asking between them";
    DeleteDC(dc);
    ASSERT_EQ(FilesIn(documents()), std::vector<std::string>{"Cancelled.pdf"});
    // The next case expects an empty folder after its cancelled job and the plain name after its
    // good one. A file left here would break both checks.
    std::filesystem::remove(documents() + "/Cancelled.pdf");
  }
}

TEST_F(PrinterJob, ALongPageGivesTheAbortProcItsTurnWhileItIsDrawn) {
  HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
  ASSERT_NE(dc, 0);
  InstallAbortProc(dc, 2);  // the second turn cancels
  const DOCINFO doc = Doc("Slow");
  ASSERT_GT(StartDoc(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  // Drawing for a good while, as a page of many puzzles does.
  const auto start = std::chrono::steady_clock::now();
  // Bounded by time and not by a number of calls, so a fast machine draws just as long. The loop
  // goes on after the second turn has cancelled the job, and those later TextOut calls must not
  // ask again, or the count would pass 2.
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(400)) {
    TextOut(dc, 0, 0, "slow", 4);
  }
  EXPECT_EQ(abortCalls, 2) << "asked during the drawing, before any EndPage";
  EXPECT_LE(EndPage(dc), 0) << "the job was dropped when the answer was 0";
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  DeleteDC(dc);
  EXPECT_TRUE(FilesIn(documents()).empty());
}

TEST_F(PrinterJob, AbortDocAndDeleteDcInTheMiddleLeaveNoFile) {
  for (bool deleteInstead : {false, true}) {
    HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
    ASSERT_NE(dc, 0);
    const DOCINFO doc = Doc("Half");
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    DrawLongPage(dc);
    // A finished page comes first, so the job is dropped with one page complete and another open.
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    if (deleteInstead) {
      // Here DeleteDC has to drop the open job by itself. The handle is gone afterwards, so this
      // branch makes no further call on it.
      EXPECT_TRUE(DeleteDC(dc));
    } else {
      EXPECT_GT(AbortDoc(dc), 0);
      EXPECT_EQ(EndDoc(dc), SP_ERROR);
      DeleteDC(dc);
    }
    EXPECT_TRUE(FilesIn(documents()).empty()) << "no file, no temporary file";
  }
}

TEST_F(PrinterJob, AnExistingFileIsNeverReplaced) {
  home().write("Documents/Crossword.pdf", "mine");
  home().write("Documents/Crossword (2).pdf", "mine too");
  // Both passes print under the same name. The plain name and (2) are taken, so the first pass
  // gets (3) and the second (4).
  for (int copy = 0; copy < 2; ++copy) {
    HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
    ASSERT_NE(dc, 0);
    const DOCINFO doc = Doc("Crossword");
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    TextOut(dc, 0, 0, "new", 3);
    EndPage(dc);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
  }
  // The numbered names come before the plain one because a space sorts before a full stop.
  EXPECT_EQ(FilesIn(documents()),
            (std::vector<std::string>{"Crossword (2).pdf", "Crossword (3).pdf", "Crossword (4).pdf",
                                      "Crossword.pdf"}));
  // The list of names alone would not show an overwritten file, so the old contents are compared
  // too.
  EXPECT_EQ(home().read("Documents/Crossword.pdf"), "mine");
  EXPECT_EQ(home().read("Documents/Crossword (2).pdf"), "mine too");
  EXPECT_NE(Text(documents() + "/Crossword (3).pdf").find("new"), std::string::npos);
}

TEST_F(PrinterJob, AnAbsolutePortWritesExactlyThere) {
  // The path is passed as the port. The file takes its name from there, and the document name "All
  // Answers" plays no part in it.
  const std::string path = home().path() + "/out/answers.pdf";
  std::filesystem::create_directories(home().path() + "/out");
  HDC dc = CreateDC("tessypdf", "PDF", path.c_str(), nullptr);
  ASSERT_NE(dc, 0);
  const DOCINFO doc = Doc("All Answers");
  ASSERT_GT(StartDoc(dc, &doc), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    // Both words have three letters, so the fixed length 3 fits either.
    TextOut(dc, 0, 0, page ? "two" : "one", 3);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_EQ(FilesIn(home().path() + "/out"), std::vector<std::string>{"answers.pdf"});
  EXPECT_EQ(PageCount(path), 2);
  EXPECT_TRUE(FilesIn(documents()).empty());
}

TEST_F(PrinterJob, TheDocumentsFolderComesFromTheEnvironmentOrUserDirs) {
  // Without XDG_DOCUMENTS_DIR: the user-dirs.dirs entry, then the home.
  unsetenv("XDG_DOCUMENTS_DIR");
  std::filesystem::create_directories(home().path() + "/Papiere");
  home().write(".config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n");
  // The steps are not asserted inside, since ASSERT macros need a function returning void. A step
  // that fails shows up in EndDoc's result, which the callers check.
  const auto printOne = [] {
    HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
    const DOCINFO doc = Doc("Where");
    StartDoc(dc, &doc);
    StartPage(dc);
    EndPage(dc);
    const int result = EndDoc(dc);
    DeleteDC(dc);
    return result;
  };
  ASSERT_GT(printOne(), 0);
  EXPECT_EQ(FilesIn(home().path() + "/Papiere"), std::vector<std::string>{"Where.pdf"});
  const std::string userDirs = home().path() + "/.config/user-dirs.dirs";
  // With the entry gone the next print falls back to the home folder itself.
  std::filesystem::remove(userDirs);
  ASSERT_GT(printOne(), 0);
  EXPECT_TRUE(std::filesystem::exists(home().path() + "/Where.pdf"));
  // A named pipe or a link to a device there is neither waited for nor read
  // without end: it names no folder.
  const auto pipe = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
  const auto zeros = [](const std::string& path) {
    return symlink("/dev/zero", path.c_str()) == 0;
  };
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one list.
  for (const auto& make : {+pipe, +zeros}) {
    // Clears the previous result, so the file found after printing must be the new one, under its
    // plain name.
    std::filesystem::remove(home().path() + "/Where.pdf");
    ASSERT_TRUE(make(userDirs));
    ASSERT_GT(printOne(), 0);
    EXPECT_TRUE(std::filesystem::exists(home().path() + "/Where.pdf"));
    // Papiere still holds just the first print, so the folder named earlier is not remembered.
    EXPECT_EQ(FilesIn(home().path() + "/Papiere"), std::vector<std::string>{"Where.pdf"});
    // mkfifo and symlink both fail on a path that exists, so the way is cleared for the next kind.
    std::filesystem::remove(userDirs);
  }
}

// A driver that records what reaches its DC and keeps the PDF in memory.
struct Recording {
  std::vector<win::gdi::PrinterCall> calls;
  std::string pdf;
  bool committed = false;
};
// Lives outside the driver and its output because the test reads it after DeleteDC, when the
// output object may be gone.
Recording recording;

class MemoryOutput : public win::gdi::PrintOutput {
 public:
  bool Write(const unsigned char* data, size_t length, std::string&) override {
    recording.pdf.append(reinterpret_cast<const char*>(data), length);
    return true;
  }
  // The assignment is also the result: it notes the commit and reports success.
  bool Commit(std::string&) override { return recording.committed = true; }
  void Abort() override { recording.pdf.clear(); }
};

class RecordingDriver : public win::gdi::PrinterDriver {
 public:
  bool PageFor(LPCSTR, LPCSTR, const DEVMODE*, win::gdi::PrinterPage& page) override {
    page = win::gdi::PrinterPage{};
    return true;
  }
  // Names, port and settings are ignored and nothing touches the disk. The caller owns the output,
  // while its bytes go to the shared recording.
  std::unique_ptr<win::gdi::PrintOutput> Open(LPCSTR, LPCSTR, LPCSTR, const DEVMODE*,
                                              std::string&) override {
    return std::make_unique<MemoryOutput>();
  }
  void Observe(const win::gdi::PrinterCall& call) override { recording.calls.push_back(call); }
};

// Made on the first call and the same object on each later one. The static keeps ownership, so
// callers must not delete it.
win::gdi::PrinterDriver* TheRecordingDriver() {
  static RecordingDriver driver;
  return &driver;
}

TEST_F(PrinterJob, EveryDrawingCallReachesTheDriverInDeviceUnits) {
  const BuiltinModuleExport exports[] = {
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&TheRecordingDriver)}};
  RegisterBuiltinModule("testrecord.drv", exports, 1);
  recording = Recording{};
  HDC dc = CreateDC("testrecord", "Recorder", "NUL:", nullptr);
  ASSERT_NE(dc, 0);
  const DOCINFO doc = Doc("Recorded");
  ASSERT_GT(StartDoc(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  LOGFONT lf{};
  lf.lfHeight = 80;
  lf.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  MoveTo(dc, 10, 20);
  LineTo(dc, 2000, 20);
  Rectangle(dc, 1, 2, 3, 4);
  RECT box{5, 6, 70, 80};
  InvertRect(dc, &box);
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TextOut(dc, 100, 200, "12", 2);
  ExtTextOut(dc, 300, 400, 0, nullptr, "Across", 6, nullptr);
  // Length -1 means the text ends at its null; the driver is still expected to receive exactly
  // "Down".
  DrawText(dc, "Down", -1, &box, DT_LEFT);
  // The font must be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  std::vector<std::string> names;
  for (const auto& call : recording.calls) names.push_back(call.name);
  EXPECT_EQ(names, (std::vector<std::string>{"MoveTo", "LineTo", "Rectangle", "InvertRect",
                                             "FillRect", "TextOut", "ExtTextOut", "DrawText"}));
  // Fatal, because the lines below index into the list and would read past its end if calls were
  // missing.
  ASSERT_EQ(recording.calls.size(), 8u);
  EXPECT_EQ(recording.calls[1].args[0], 2000);
  EXPECT_EQ(recording.calls[1].args[1], 20);
  // Call 3 is InvertRect on the box 5, 6, 70, 80. The value 70 shows that the right edge is passed
  // on; a width would be 65.
  EXPECT_EQ(recording.calls[3].args[2], 70);
  EXPECT_EQ(recording.calls[5].text, "12");
  EXPECT_EQ(recording.calls[5].args[0], 100);
  EXPECT_EQ(recording.calls[5].args[1], 200);
  EXPECT_EQ(recording.calls[5].font.lfHeight, 80);
  EXPECT_EQ(recording.calls[5].font.lfWeight, FW_BOLD);
  EXPECT_EQ(recording.calls[7].text, "Down");
  EXPECT_TRUE(recording.committed);
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(recording.pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(recording.pdf.find("%%EOF"), std::string::npos);
}

TEST_F(PrinterJob, FontsAreSizedInPrinterDots) {
  HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
  ASSERT_NE(dc, 0);
  LOGFONT lf{};
  // 12 points are 12/72 inch, and 300 * 12 / 72 = 50 dots. The minus sign asks for the character
  // height without internal leading, which is why that leading is subtracted from tmHeight below.
  lf.lfHeight = -50;  // 12 points at 300 dpi
  std::strcpy(lf.lfFaceName, "DejaVu Sans");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 50);
  EXPECT_EQ(tm.tmDigitizedAspectY, 300);
  const DWORD extent = GetTextExtent(dc, "MMMM", 4);
  // The low word is the width. Four capital Ms must take more than 120 dots, a loose lower bound
  // that a font sized for a screen of about 96 dpi would miss.
  EXPECT_GT(LOWORD(extent), 4 * 30);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace
}  // namespace printer_test
