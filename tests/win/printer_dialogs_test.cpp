// What the user sees of the printer drivers: their messages when a job
// cannot go on, and their own set-up dialog.
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/win/controls_fixture.h"
#include "tests/win/kernel_tempdir.h"
#include "win/commdlg/choosefont.h"
#include "win/msgbox/messagebox_internal.h"
#include "win/printers/driver_setup_dialog.h"

namespace ui_test {
namespace {

// These tests make the drivers put up their windows on the program thread and answer them from the
// test thread. PrintOnProgram runs a whole job in one lambda, which stops wherever a driver waits
// in a message box; Message reads that box, a key press dismisses it, and the lambda then runs on
// and stores what StartDoc and EndDoc gave. The set-up and font dialogs follow the same pattern:
// OnProgram starts the call, the test works the controls, and results are read once OK or Cancel
// has let the call return.
class PrinterDialogs : public UiTest {
 protected:
  void SetUp() override {
    // An empty path means there is no temporary home, and the paths built from it below would then
    // start at the root.
    ASSERT_FALSE(home_.path().empty());
    std::filesystem::create_directories(home_.path() + "/Documents");
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path() + "/.config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home_.path() + "/Documents").c_str(), 1);
    // A path in the fresh home where these tests put no socket, so the CUPS driver finds no server
    // even on a machine that runs one.
    setenv("CUPS_SERVER", (home_.path() + "/no-cups.sock").c_str(), 1);
    // Comes last because the drivers are registered here and should find the environment already
    // set.
    UiTest::SetUp();  // the host registers the printer drivers
  }

  // Starts a one-page job on the program thread; returns when it is done
  // or waits in a message box.
  void PrintOnProgram(const char* driver, const char* device, const char* port) {
    // Copied because the lambda can still be waiting in a message box after this method has
    // returned.
    std::string d = driver, v = device, p = port;
    OnProgram([this, d, v, p] {
      running_ = true;
      HDC dc = CreateDC(d.c_str(), v.c_str(), p.c_str(), nullptr);
      startDoc_ = endDoc_ = 0;
      if (dc) {
        DOCINFO doc{sizeof(DOCINFO), "Crossword", nullptr};
        startDoc_ = StartDoc(dc, &doc);
        // StartDoc gives a positive job number or an error code that is not positive; pages and
        // EndDoc follow only a job that began, so endDoc_ stays 0 otherwise.
        if (startDoc_ > 0) {
          StartPage(dc);
          TextOut(dc, 0, 0, "x", 1);
          EndPage(dc);
          endDoc_ = EndDoc(dc);
        }
        DeleteDC(dc);
      }
      running_ = false;
    });
  }
  bool Running() {
    return Read<bool>([this] { return running_; });
  }
  // The message box's caption and text.
  std::pair<std::string, std::string> Message() {
    std::vector<HWND> boxes = WindowsOfClass(win::msgbox::kClassName);
    // Without a box both strings are empty, so a comparison with the expected caption fails
    // instead of reading a missing window.
    if (boxes.empty()) return {};
    HWND box = boxes.front();
    HWND text = Read<HWND>([box] { return GetDlgItem(box, win::msgbox::kTextId); });
    return {TextOf(box), TextOf(text)};
  }

  kernel_test::TempDir home_;
  bool running_ = false;
  int startDoc_ = 0, endDoc_ = 0;
};

TEST_F(PrinterDialogs, AFolderThatCannotBeWrittenIsToldAndNothingIsLeft) {
  struct Case {
    const char* port;
    const char* documents;
    const char* shown;  // part of the message
  };
  // A plain file stands where the port's path needs a folder, so the output cannot be created
  // whatever rights the test runs with.
  const std::string blocker = home_.path() + "/afile";
  home_.write("afile", "not a folder");
  const std::string insideFile = blocker + "/out.pdf";
  const Case cases[] = {
      // /proc takes no new files, not even from root.
      {"PDF:", "/proc", "The PDF file cannot be written in the folder \"/proc\""},
      {insideFile.c_str(), nullptr, "The PDF file cannot be written in the folder"},
  };
  for (const Case& c : cases) {
    // A null entry keeps the usual documents folder; that case fails through its port path
    // instead.
    if (c.documents) setenv("XDG_DOCUMENTS_DIR", c.documents, 1);
    PrintOnProgram("tessypdf", "PDF", c.port);
    ASSERT_TRUE(Running()) << "a message waits for the user";
    const auto [caption, text] = Message();
    EXPECT_EQ(caption, "Print");
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    Press(VK_RETURN);
    EXPECT_FALSE(Running());
    // StartDoc returns only after the message is dismissed, so its value is read after the key
    // press.
    EXPECT_EQ(Read<int>([this] { return startDoc_; }), SP_ERROR);
    // Put back for the next case, which relies on the usual folder.
    setenv("XDG_DOCUMENTS_DIR", (home_.path() + "/Documents").c_str(), 1);
  }
  // Neither case may fall back to the usual folder or leave a partial file there, and the blocking
  // file must keep its content.
  EXPECT_TRUE(std::filesystem::is_empty(home_.path() + "/Documents"));
  EXPECT_EQ(home_.read("afile"), "not a folder");
}

TEST_F(PrinterDialogs, APrinterWithoutAServerFailsWithinSecondsWithAMessage) {
  const auto start = std::chrono::steady_clock::now();
  PrintOnProgram("tessycups", "Office", "CUPS:");
  // PrintOnProgram returns once the message is up, so this bounds the wait for the message and not
  // the time until it is dismissed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ASSERT_TRUE(Running());
  const auto [caption, text] = Message();
  EXPECT_EQ(caption, "Print");
  EXPECT_EQ(text, "The printer \"Office\" cannot be reached: the print server does not answer.");
  Press(VK_RETURN);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Read<int>([this] { return startDoc_; }), SP_ERROR);
}

// ExtDeviceMode as the program calls it, on the program thread.
struct DeviceModeCall {
  int result = 0;
  // The driver writes its own bytes straight after this record, so extra has to stay the next
  // member.
  DEVMODE out{};
  unsigned char extra[64]{};  // room for the driver's bytes after the record
};

TEST_F(PrinterDialogs, ExtDeviceModeMergesWithoutAskingAndAsksWithPrompt) {
  for (const char* driver : {"tessypdf.drv", "tessycups.drv"}) {
    auto* call = new DeviceModeCall;
    const std::string file = driver;
    OnProgram([call, file] {
      HINSTANCE lib = LoadLibrary(file.c_str());
      auto proc = reinterpret_cast<EXTDEVICEMODEPROC>(GetProcAddress(lib, "EXTDEVICEMODE"));
      ASSERT_NE(proc, nullptr);
      // With mode 0 the call only reports how many bytes the full record needs. The checks below
      // hold that between a bare DEVMODE and the room from out to the end of DeviceModeCall.
      const int size = proc(0, lib, nullptr, "PDF", "PDF:", nullptr, nullptr, 0);
      EXPECT_GE(size, static_cast<int>(sizeof(DEVMODE)));
      EXPECT_LE(size, static_cast<int>(sizeof(DeviceModeCall) - offsetof(DeviceModeCall, out)));
      DEVMODE in{};
      std::strcpy(in.dmDeviceName, "PDF");
      in.dmSpecVersion = DM_SPECVERSION;
      in.dmSize = sizeof in;
      // Only the fields flagged here count as input; the rest of the result, such as the single
      // copy checked below, comes from the driver.
      in.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
      in.dmOrientation = DMORIENT_LANDSCAPE;
      in.dmPaperSize = DMPAPER_A4;
      // Without the prompt flag the call merges the input into the output and returns at once, so
      // the result can be read right after OnProgram.
      call->result =
          proc(0, lib, &call->out, "PDF", "PDF:", &in, nullptr, DM_IN_BUFFER | DM_OUT_BUFFER);
      FreeLibrary(lib);
    });
    EXPECT_EQ(call->result, IDOK) << driver;
    EXPECT_TRUE(WindowsOfClass("#32770").empty()) << "no dialog without DM_IN_PROMPT";
    EXPECT_STREQ(call->out.dmDeviceName, "PDF");
    EXPECT_EQ(call->out.dmSpecVersion, DM_SPECVERSION);
    EXPECT_EQ(call->out.dmSize, sizeof(DEVMODE));
    EXPECT_GT(call->out.dmDriverExtra, 0);
    EXPECT_TRUE(call->out.dmFields & DM_ORIENTATION);
    EXPECT_TRUE(call->out.dmFields & DM_PAPERSIZE);
    EXPECT_EQ(call->out.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(call->out.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(call->out.dmCopies, 1);
    EXPECT_FALSE(call->out.dmFields & DM_COPIES) << "the driver makes no copies of its own";
    // The block makes a DC of that page.
    const POINT size = Read<POINT>([call] {
      POINT p{};
      // The PDF driver makes the DC in both passes, so it must also accept the record that the
      // CUPS driver filled.
      HDC dc = CreateDC("tessypdf", "PDF", "PDF:", &call->out);
      Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &p);
      DeleteDC(dc);
      return p;
    });
    // A4 is 210 by 297 mm. At 300 dots per inch 297 / 25.4 * 300 rounds to 3508 and 210 / 25.4 *
    // 300 to 2480, and landscape puts the long side first.
    EXPECT_EQ(size.x, 3508);
    EXPECT_EQ(size.y, 2480);
    delete call;
  }

  // With DM_IN_PROMPT the driver's dialog asks; OK gives what was chosen.
  auto* call = new DeviceModeCall;
  // The driver stays in its dialog after OnProgram returns. The record is on the heap so that a
  // failed ASSERT, which leaves the test early, does not take it away while the driver can still
  // write to it.
  OnProgram([this, call] {
    HINSTANCE lib = LoadLibrary("tessypdf.drv");
    // Asked for in mixed case here and in capitals above; both spellings must find the function.
    auto proc = reinterpret_cast<EXTDEVICEMODEPROC>(GetProcAddress(lib, "ExtDeviceMode"));
    call->result = proc(Main(), lib, &call->out, "PDF", "PDF:", nullptr, nullptr,
                        DM_IN_PROMPT | DM_OUT_BUFFER);
    // Reached only after the dialog has closed, so the library stays loaded while its code is
    // running.
    FreeLibrary(lib);
  });
  std::vector<HWND> dialogs = WindowsOfClass("#32770");
  ASSERT_EQ(dialogs.size(), 1u);
  HWND dialog = dialogs.front();
  EXPECT_EQ(TextOf(dialog), "PDF");
  const auto checked = [&](int id) {
    return Read<LRESULT>(
        [dialog, id] { return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0); });
  };
  // No input record was passed, so the dialog opens with the driver's own settings, which are
  // portrait.
  EXPECT_EQ(checked(win::printers::kPortraitId), BST_CHECKED);
  EXPECT_EQ(checked(win::printers::kLandscapeId), BST_UNCHECKED);
  // BM_SETCHECK changes just the button it is sent to, so both buttons of the pair are set by
  // hand.
  OnProgram([dialog] {
    SendDlgItemMessage(dialog, win::printers::kLandscapeId, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessage(dialog, win::printers::kPortraitId, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessage(dialog, win::printers::kPaperListId, CB_SETCURSEL, 1, 0);
  });
  ClickWindow(Read<HWND>([dialog] { return GetDlgItem(dialog, IDOK); }));
  EXPECT_TRUE(WindowsOfClass("#32770").empty());
  EXPECT_EQ(call->result, IDOK);
  EXPECT_EQ(call->out.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(call->out.dmPaperSize, DMPAPER_LEGAL);
  delete call;
}

TEST_F(PrinterDialogs, DeviceModeChangesTheCurrentSettingsAndCancelKeepsThem) {
  // DEVICEMODE hands back no record, so its effect has to be seen from outside. The helper returns
  // while the dialog is still up, or gives 0 if none appeared.
  const auto openDialog = [this] {
    OnProgram([this] {
      HINSTANCE lib = LoadLibrary("tessypdf.drv");
      auto proc = reinterpret_cast<DEVICEMODEPROC>(GetProcAddress(lib, "DEVICEMODE"));
      proc(Main(), lib, "PDF", "PDF:");
      FreeLibrary(lib);
    });
    std::vector<HWND> dialogs = WindowsOfClass("#32770");
    return dialogs.empty() ? HWND{0} : dialogs.front();
  };
  // A DC made without a DEVMODE takes the driver's current settings, so its page width shows what
  // was stored.
  const auto pageWidth = [this] {
    return Read<int>([] {
      HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
      POINT p{};
      Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &p);
      DeleteDC(dc);
      return static_cast<int>(p.x);
    });
  };
  HWND dialog = openDialog();
  ASSERT_NE(dialog, 0);
  OnProgram([dialog] {
    SendDlgItemMessage(dialog, win::printers::kPaperListId, CB_SETCURSEL, 2, 0);  // A4
  });
  ClickWindow(Read<HWND>([dialog] { return GetDlgItem(dialog, IDOK); }));
  // 2480 dots is the width of upright A4 at 300 dots per inch; Letter and Legal, both 8.5 inches
  // wide, would give 2550.
  EXPECT_EQ(pageWidth(), 2480) << "the DC without settings takes the new current ones";

  dialog = openDialog();
  ASSERT_NE(dialog, 0);
  OnProgram(
      [dialog] { SendDlgItemMessage(dialog, win::printers::kPaperListId, CB_SETCURSEL, 0, 0); });
  ClickWindow(Read<HWND>([dialog] { return GetDlgItem(dialog, IDCANCEL); }));
  EXPECT_TRUE(WindowsOfClass("#32770").empty());
  // The other paper was selected before Cancel, so an unchanged width shows that the selection was
  // dropped.
  EXPECT_EQ(pageWidth(), 2480);
}

TEST_F(PrinterDialogs, TheFontDialogForAPrinterOffersItsFacesSizedInItsDots) {
  // As the layout dialog asks: the printer's fonts, from the system font.
  auto* lf = new LOGFONT{};
  auto* cf = new CHOOSEFONT{};
  auto* chosen = new BOOL(FALSE);
  HDC printer = Read<HDC>([] { return CreateDC("tessypdf", "PDF", "PDF:", nullptr); });
  ASSERT_NE(printer, 0);
  OnProgram([=, this] {
    // Fills the record with the system font first, because CF_INITTOLOGFONTSTRUCT makes the dialog
    // start from what lf holds.
    GetObject(GetStockObject(SYSTEM_FONT), sizeof *lf, lf);
    cf->lStructSize = 46;
    cf->hwndOwner = Main();
    cf->hDC = printer;
    cf->lpLogFont = lf;
    cf->Flags = CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    *chosen = ChooseFont(cf);
  });
  HWND dialog = Read<HWND>([] { return FindWindow("#32770", win::commdlg::kFontDialogCaption); });
  ASSERT_NE(dialog, 0);
  const size_t faces = win::commdlg::ListScalableFaces().size();
  EXPECT_EQ(Read<LRESULT>([dialog] {
              return SendDlgItemMessage(dialog, win::commdlg::kFaceListId, LB_GETCOUNT, 0, 0);
            }),
            static_cast<LRESULT>(faces))
      << "every scalable face can be printed";
  OnProgram([dialog] {
    // LB_FINDSTRING matches by prefix, and -1 starts it at the top. A longer name with the same
    // beginning could be found first, which the check of lfFaceName below would reveal.
    const LRESULT face =
        SendDlgItemMessage(dialog, win::commdlg::kFaceListId, LB_FINDSTRING,
                           static_cast<WPARAM>(-1), PointerToLParam("DejaVu Sans"));
    SendDlgItemMessage(dialog, win::commdlg::kFaceListId, LB_SETCURSEL, static_cast<WPARAM>(face),
                       0);
    const LRESULT size = SendDlgItemMessage(dialog, win::commdlg::kSizeListId, LB_FINDSTRING,
                                            static_cast<WPARAM>(-1), PointerToLParam("12"));
    SendDlgItemMessage(dialog, win::commdlg::kSizeListId, LB_SETCURSEL, static_cast<WPARAM>(size),
                       0);
  });
  ClickWindow(Read<HWND>([dialog] { return GetDlgItem(dialog, IDOK); }));
  EXPECT_TRUE(*chosen);
  EXPECT_STREQ(lf->lfFaceName, "DejaVu Sans");
  // A point is 1/72 inch, so 12 * 300 / 72 = 50 dots. The minus sign marks a character height
  // instead of a cell height, and iPointSize counts tenths of a point, hence 120.
  EXPECT_EQ(lf->lfHeight, -50) << "12 points at 300 dots per inch";
  EXPECT_EQ(cf->iPointSize, 120);
  // The dialog measures with this DC, so it is deleted only after ChooseFont has returned, on the
  // program thread where it was made.
  OnProgram([printer] { DeleteDC(printer); });
  delete lf;
  delete cf;
  delete chosen;
}

}  // namespace
}  // namespace ui_test
