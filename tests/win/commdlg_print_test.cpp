// The Print and Print Setup dialogs driven by keys and clicks, as the
// program opens them: a device-mode block prepared through the driver, no
// page range, collate ticked, no print-to-file box, a DC asked for.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/win/controls_fixture.h"
#include "tests/win/kernel_tempdir.h"
#include "win/commdlg/printdlg.h"
#include "win/gdi/printer_driver.h"
#include "win/msgbox/messagebox_internal.h"
#include "win/wm/core/enum.h"

namespace ui_test {
namespace {

using namespace win::commdlg;

constexpr DWORD kProgramFlags = PD_NOPAGENUMS | PD_COLLATE | PD_RETURNDC | PD_HIDEPRINTTOFILE;

// ---- a driver of the test's own, "tessytest.drv" ----
struct TestDriver {
  // What the driver reports when a call brings no input block, or one whose dmFields leaves that
  // setting out.
  int16_t orientation = DMORIENT_PORTRAIT;  // its current settings
  int16_t paperSize = DMPAPER_LETTER;
  // Size queries are left out, so an empty list means that no settings were merged, prompted for
  // or fetched.
  std::vector<WORD> modes;  // of every ExtDeviceMode call but mode 0
  // What its own set-up dialog answers.
  int promptAnswer = IDOK;
  // These differ from the current settings above, so a test can tell the prompt's answer from
  // settings that were merely passed through.
  int16_t promptOrientation = DMORIENT_LANDSCAPE;
  int16_t promptPaperSize = DMPAPER_LEGAL;
  // Read at the moment of the call, so a test can open the dialog first and make a later step
  // fail.
  bool pageFails = false;   // CreateDC finds no such device
  bool mergeFails = false;  // ExtDeviceMode fails after writing its output
};

// A function-local static, because the driver's entry points are plain callbacks with no fixture
// pointer. It outlives a single test, so whatever a test changes here lasts until SetUp assigns a
// fresh TestDriver.
TestDriver& Driver() {
  static TestDriver driver;
  return driver;
}

constexpr char kExtra[4] = {'T', 'E', 'S', 'T'};
// The private bytes make the block four bytes longer than a plain DEVMODE. A caller therefore has
// to ask for the size with mode 0; a block of sizeof(DEVMODE) would be overrun by the memset and
// memcpy in TestExtDeviceMode.
constexpr int kTestDevModeSize = static_cast<int>(sizeof(DEVMODE) + sizeof kExtra);

// Settles the settings in layers: the driver's current ones, then the input fields flagged in
// dmFields, then the prompt's answer, and last writes them out. For example, current portrait
// Letter with an input that flags just DM_ORIENTATION as landscape gives landscape Letter. With
// DM_IN_PROMPT as well, the default answer turns that into landscape Legal.
int TestExtDeviceMode(HWND, HINSTANCE, DEVMODE* output, LPCSTR device, LPCSTR, const DEVMODE* input,
                      LPCSTR, WORD mode) {
  // A size query returns before the mode is recorded, so the lists that tests compare hold just
  // the calls that deal with settings.
  if (mode == 0) return kTestDevModeSize;
  TestDriver& driver = Driver();
  driver.modes.push_back(mode);
  int16_t orientation = driver.orientation, paperSize = driver.paperSize;
  // A value in the input block counts only if its dmFields bit is set; otherwise the driver's
  // current setting stands.
  if ((mode & DM_IN_BUFFER) && input != nullptr) {
    if (input->dmFields & DM_ORIENTATION) orientation = input->dmOrientation;
    if (input->dmFields & DM_PAPERSIZE) paperSize = input->dmPaperSize;
  }
  if (mode & DM_IN_PROMPT) {
    // A prompt that is not answered with OK leaves before the output is touched, so the caller's
    // buffer keeps what it held.
    if (driver.promptAnswer != IDOK) return driver.promptAnswer;
    orientation = driver.promptOrientation;
    paperSize = driver.promptPaperSize;
  }
  if (mode & DM_OUT_BUFFER) {
    if (output == nullptr) return -1;
    // Clears the private bytes too, and gives the device name its terminator: strncpy below copies
    // at most CCHDEVICENAME - 1 characters and adds no NUL when it cuts a longer name.
    std::memset(output, 0, kTestDevModeSize);
    std::strncpy(output->dmDeviceName, device, CCHDEVICENAME - 1);
    output->dmSpecVersion = DM_SPECVERSION;
    output->dmSize = sizeof(DEVMODE);
    output->dmDriverExtra = sizeof kExtra;
    output->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    output->dmOrientation = orientation;
    output->dmPaperSize = paperSize;
    // Private driver data starts right behind the public structure, at offset dmSize, and is
    // dmDriverExtra bytes long.
    std::memcpy(reinterpret_cast<char*>(output) + sizeof(DEVMODE), kExtra, sizeof kExtra);
    // Failing this late leaves a complete-looking block in the output. A caller that passed its
    // real block here, and not a scratch copy, would be left with the refused settings.
    if (driver.mergeFails) return -1;  // having written its output half-way
  }
  return IDOK;
}

// Supplies page measurements so that a DC can be made, and refuses to start output. Tests that
// really print therefore need the pages to go through the PDF printer.
class TestPrinter : public win::gdi::PrinterDriver {
 public:
  bool PageFor(LPCSTR, LPCSTR, const DEVMODE* settings, win::gdi::PrinterPage& page) override {
    if (Driver().pageFails) return false;
    // The default page is portrait, 2400 dots wide and 3150 high in its printable part. Landscape
    // swaps the two; the paper size is not looked at, so Legal measures the same as Letter. Null
    // settings, or a block without DM_ORIENTATION, mean portrait.
    page = win::gdi::PrinterPage{};
    if (settings != nullptr && (settings->dmFields & DM_ORIENTATION) &&
        settings->dmOrientation == DMORIENT_LANDSCAPE) {
      std::swap(page.physicalWidth, page.physicalHeight);
      std::swap(page.printableWidth, page.printableHeight);
    }
    return true;
  }
  std::unique_ptr<win::gdi::PrintOutput> Open(LPCSTR, LPCSTR, LPCSTR, const DEVMODE*,
                                              std::string& error) override {
    error = "The test printer prints nothing.";
    return nullptr;
  }
};

win::gdi::PrinterDriver* TestPrinterDriver() {
  static TestPrinter printer;
  return &printer;
}

void RegisterTestDriver() {
  // Static, so the table is still there after the function returns. The count passed below has to
  // match the number of entries.
  static const BuiltinModuleExport kExports[] = {
      {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(TestExtDeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(TestPrinterDriver)},
  };
  RegisterBuiltinModule("tessytest.drv", kExports, 2);
}

// Device name, driver and port, in the form of the device= line in win.ini. The driver is named
// without ".drv", while the module is registered with it.
constexpr const char* kTestPrinterLine = "Test Printer,tessytest,TEST:";

// Owns the record, the block and the DC of one PrintDlg run and offers the helpers that drive the
// dialogs. Helpers wrapped in OnProgram or Read touch windows on the program thread. Those that
// take a control id look it up in the dialog on top at that moment, so the same IDOK means Print
// Setup's button while that dialog is open and Print's button after it closes.
class PrintDlgTest : public UiTest {
 protected:
  // The environment and the profile are in place before UiTest::SetUp, so what it starts finds the
  // temporary home and not the user's own printers. The driver is reset and registered afterwards
  // because that has to run on the program thread.
  void SetUp() override {
    ASSERT_FALSE(home_.path().empty());
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", home_.path().c_str(), 1);
    setenv("CUPS_SERVER", (home_.path() + "/no-cups.sock").c_str(), 1);  // no print server
    WriteProfile(kTestPrinterLine);
    UiTest::SetUp();
    OnProgram([] {
      Driver() = TestDriver{};
      RegisterTestDriver();
    });
  }
  // A test that stopped half-way may leave PrintDlg in its modal loop. Message boxes go first,
  // then the dialogs are ended, so that the call can return before the base class shuts down. The
  // DC and block are freed last, when no dialog uses them.
  void TearDown() override {
    OnProgram([this] {
      for (HWND box : WindowsOfClassHere(win::msgbox::kClassName)) DestroyWindow(box);
      for (HWND dialog : WindowsOfClassHere("#32770")) EndDialog(dialog, 0);
    });
    UiTest::TearDown();
    if (pd_.hDC != 0) DeleteDC(pd_.hDC);
    // Frees the handle now in the record, not handedIn_: PrintDlg may have freed the original and
    // put a larger block in its place. A test that frees the block itself sets this field to 0 to
    // prevent a second free.
    if (pd_.hDevMode != 0) GlobalFree(pd_.hDevMode);
  }

  // Replaces the whole file, so the device line is its sole content. Tests also call this after
  // SetUp and before Open, and rely on PrintDlg reading the new line when it runs.
  void WriteProfile(const std::string& device) {
    std::filesystem::create_directories(home_.path() + "/tessary");
    std::ofstream(home_.path() + "/tessary/win.ini") << "[windows]\ndevice=" << device << "\n";
  }
  // Reads the file from disk, so a match shows that a newly chosen default was really written out.
  std::string Profile() {
    std::ifstream in(home_.path() + "/tessary/win.ini");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Fills the record and the device-mode block as the program does before
  // it runs the dialog, then runs PrintDlg; returns once it waits for input.
  void Open(DWORD flags = kProgramFlags, UINT firstPage = 0, UINT lastPage = 0) {
    pd_ = PRINTDLG{};
    pd_.lStructSize = sizeof pd_;
    pd_.hwndOwner = Main();
    pd_.Flags = flags;
    pd_.nCopies = 1;
    // The range starts out as the full span allowed: Open(flags, 1, 9) offers pages 1 to 9 with
    // From at 1 and To at 9.
    pd_.nMinPage = pd_.nFromPage = firstPage;
    pd_.nMaxPage = pd_.nToPage = lastPage;
    OnProgram([this] {
      // A movable block has no fixed address until it is locked, so it is locked for the driver to
      // fill and unlocked before PrintDlg receives the handle.
      pd_.hDevMode = GlobalAlloc(GMEM_MOVEABLE, kTestDevModeSize);
      DEVMODE wanted{};
      std::strcpy(wanted.dmDeviceName, "Test Printer");
      wanted.dmSpecVersion = DM_SPECVERSION;
      wanted.dmSize = sizeof wanted;
      wanted.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
      wanted.dmOrientation = DMORIENT_PORTRAIT;
      wanted.dmPaperSize = DMPAPER_LETTER;
      TestExtDeviceMode(Main(), 0, static_cast<DEVMODE*>(GlobalLock(pd_.hDevMode)), "Test Printer",
                        "TEST:", &wanted, nullptr, DM_IN_BUFFER | DM_OUT_BUFFER);
      GlobalUnlock(pd_.hDevMode);
      // Kept for comparison: equal to pd_.hDevMode afterwards means the block was kept, different
      // means it was replaced, and then this handle is stale.
      handedIn_ = pd_.hDevMode;
      // Filling the block above was itself a recorded driver call. Dropping it leaves the list
      // with just the calls PrintDlg causes.
      Driver().modes.clear();
      // Set before the modal call and cleared after it, so it stays true for as long as a dialog
      // is up. When PrintDlg fails without a dialog, it is false again by the time Open returns.
      running_ = true;
      result_ = PrintDlg(&pd_);
      // Fetched straight after PrintDlg, before another common-dialog call can replace the code.
      error_ = CommDlgExtendedError();
      running_ = false;
    });
  }
  // The flag and the results are written on the program thread, so they are read there as well.
  bool Running() {
    return Read<bool>([this] { return running_; });
  }
  BOOL Result() {
    return Read<BOOL>([this] { return result_; });
  }
  DWORD Error() {
    return Read<DWORD>([this] { return error_; });
  }

  // Calls the window functions directly and so must already be on the program thread, as TearDown
  // is inside OnProgram. It looks at up to 64 top-level windows and leaves out hidden ones.
  static std::vector<HWND> WindowsOfClassHere(const char* className) {
    std::vector<HWND> found(64);
    found.resize(static_cast<size_t>(EnumTopLevelWindows(found.data(), 64)));
    std::vector<HWND> matching;
    for (HWND hwnd : found) {
      char name[64] = {};
      GetClassName(hwnd, name, sizeof name);
      if (std::strcmp(name, className) == 0 && IsWindowVisible(hwnd)) matching.push_back(hwnd);
    }
    return matching;
  }
  // The dialog on top: the last one opened.
  HWND TopDialog() {
    // Print Setup and the file dialog share the class #32770 with Print, so the active window
    // decides between them. If none of them is active, the first one found is taken; with no
    // dialog at all the result is 0.
    std::vector<HWND> dialogs = WindowsOfClass("#32770");
    return dialogs.empty() ? 0 : Read<HWND>([dialogs] {
      HWND active = GetActiveWindow();
      for (HWND dialog : dialogs) {
        if (dialog == active) return dialog;
      }
      return dialogs.front();
    });
  }
  std::string TopTitle() {
    HWND dialog = TopDialog();
    return dialog != 0 ? TextOf(dialog) : "";
  }
  HWND Item(int id) {
    HWND dialog = TopDialog();
    return Read<HWND>([dialog, id] { return GetDlgItem(dialog, id); });
  }
  std::string ItemText(int id) { return TextOf(Item(id)); }
  bool Checked(int id) {
    HWND item = Item(id);
    return Read<bool>([item] { return SendMessage(item, BM_GETCHECK, 0, 0) == BST_CHECKED; });
  }
  bool Enabled(int id) {
    HWND item = Item(id);
    return Read<bool>([item] { return IsWindowEnabled(item) != 0; });
  }
  bool Visible(int id) {
    HWND item = Item(id);
    return Read<bool>([item] { return IsWindowVisible(item) != 0; });
  }
  // Gives an empty string when nothing is selected, because CB_GETCURSEL then answers with a
  // negative index.
  std::string ComboText(int id) {
    HWND combo = Item(id);
    return Read<std::string>([combo] {
      const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
      char text[256] = {};
      if (index >= 0)
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), PointerToLParam(text));
      return std::string(text);
    });
  }
  std::vector<std::string> ComboItems(int id) {
    HWND combo = Item(id);
    return Read<std::vector<std::string>>([combo] {
      std::vector<std::string> items;
      const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
      for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), PointerToLParam(text));
        items.push_back(text);
      }
      return items;
    });
  }
  // Focuses a drop-down list and walks it with the arrow keys to the item.
  void ChooseInList(int id, const std::string& wanted) {
    ClickWindow(Item(id));
    // The click may have dropped the list down, and Escape closes it. Without an open list Escape
    // would cancel the dialog itself, hence the check first.
    if (Read<bool>([] { return GetCapture() != 0; }) || ListOpen()) Press(VK_ESCAPE);
    HWND combo = Item(id);
    OnProgram([combo] { SetFocus(combo); });
    const std::vector<std::string> items = ComboItems(id);
    for (size_t i = 0; i < items.size() && ComboText(id) != wanted; ++i) Press(VK_UP);
    for (size_t i = 0; i < items.size() && ComboText(id) != wanted; ++i) Press(VK_DOWN);
    ASSERT_EQ(ComboText(id), wanted);
  }
  bool ListOpen() { return TopDialog() != 0 && WindowsOfClass("ComboLBox").size() > 0; }
  void FocusItem(int id) {
    HWND item = Item(id);
    OnProgram([item] { SetFocus(item); });
  }
  // A letter's virtual key is its capital and a digit's is the digit itself, so this suits letters
  // and digits. The character as typed travels separately in ch: 'o' is sent as key 'O' with
  // character 'o'. Key merely queues events, so the wait at the end lets the program take in the
  // whole text.
  void TypeText(const std::string& text) {
    for (char c : text) {
      int vk = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
      Key(win::host::EventKind::KeyDown, vk, c);
      Key(win::host::EventKind::KeyUp, vk, 0);
    }
    host_->waitIdle();
  }
  void Key(win::host::EventKind kind, int vk, char ch) {
    win::host::Event event;
    event.kind = kind;
    event.vk = static_cast<uint16_t>(vk);
    event.ch = static_cast<uint8_t>(ch);
    host_->inject(event);
  }
  // Replaces the copies field's text as a user would: select all, type.
  void TypeCopies(const std::string& text) {
    HWND field = Item(kCopiesId);
    OnProgram([field] {
      SetFocus(field);
      SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, -1));
    });
    // Deleting first matters when the text is empty: TypeText would then send nothing and the old
    // number would stay in the field.
    Press(VK_DELETE);
    TypeText(text);
  }
  // An empty string also means that no message box is open, which tests use to check that one was
  // closed.
  std::string BoxText() {
    std::vector<HWND> boxes = WindowsOfClass(win::msgbox::kClassName);
    if (boxes.empty()) return "";
    HWND box = boxes.front();
    return TextOf(Read<HWND>([box] { return GetDlgItem(box, win::msgbox::kTextId); }));
  }
  // The orientation and paper of the block PrintDlg handed back.
  PageSettings Returned() {
    return Read<PageSettings>([this] { return SettingsOf(pd_.hDevMode); });
  }
  std::string ReturnedDevice() {
    return Read<std::string>([this] {
      const auto* dm = static_cast<const DEVMODE*>(GlobalLock(pd_.hDevMode));
      // The name is copied into a string before the unlock, since the pointer is good only while
      // the block is locked.
      std::string name = dm != nullptr ? dm->dmDeviceName : "";
      GlobalUnlock(pd_.hDevMode);
      return name;
    });
  }

  // Whether the sheet drawn in the page icon is taller than it is wide.
  bool SheetIsUpright() {
    RECT r = Read<RECT>([this] { return ScreenRect(Item(kPageIconId)); });
    const uint32_t white = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_WINDOW); }));
    // The bounds start inside out, so the first drawn pixel sets all four. If nothing is drawn,
    // left stays greater than right and the check below reports it.
    int left = r.right, right = r.left, top = r.bottom, bottom = r.top;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (Pixel(x, y) == white) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_LT(left, right) << "the icon draws a sheet";
    return bottom - top > right - left;
  }

  kernel_test::TempDir home_;
  PRINTDLG pd_{};
  HGLOBAL handedIn_ = 0;
  bool running_ = false;
  BOOL result_ = FALSE;
  DWORD error_ = 0;
};

TEST_F(PrintDlgTest, OpensAsTheProgramAsksAndReturnsTheCopiesAndADC) {
  Open();
  ASSERT_TRUE(Running());
  EXPECT_EQ(TopTitle(), "Print");
  EXPECT_EQ(ItemText(kPrinterLineId), "Default Printer (Test Printer on TEST:)");
  EXPECT_FALSE(Visible(kPrinterNoteId)) << "the profile names the printer: nothing to note";
  EXPECT_TRUE(Checked(kCollateId));
  EXPECT_TRUE(Checked(kAllPagesId));
  for (int id : {kPageNumbersId, kFromPageId, kToPageId}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Enabled(id)) << "no page range";
  }
  EXPECT_FALSE(Visible(kPrintToFileId));
  EXPECT_TRUE(Visible(kCollateId));
  EXPECT_EQ(ItemText(kCopiesId), "1");
  EXPECT_EQ(ComboItems(kQualityListId), std::vector<std::string>{"300 dpi"});
  EXPECT_EQ(ItemText(kSetupButtonId), "&Setup...");
  // The arrows go round the range's buttons past the disabled Pages.
  FocusItem(kAllPagesId);
  // With PD_NOPAGENUMS the Pages button is disabled, so one Down goes from All to Selection and
  // the next wraps round to All.
  Press(VK_DOWN);
  EXPECT_TRUE(Checked(kSelectionId));
  Press(VK_DOWN);
  EXPECT_TRUE(Checked(kAllPagesId));
  EXPECT_FALSE(Checked(kPageNumbersId));

  TypeCopies("3");
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_EQ(Error(), 0u);
  EXPECT_EQ(pd_.nCopies, 3u);
  EXPECT_TRUE(pd_.Flags & PD_COLLATE);
  EXPECT_FALSE(pd_.Flags & (PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE));
  EXPECT_EQ(pd_.hDevMode, handedIn_) << "the block handed in comes back";
  EXPECT_TRUE(Read<std::vector<WORD>>([] { return Driver().modes; }).empty())
      << "the block is used as it is";
  EXPECT_EQ(Returned().orientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(Returned().paperSize, DMPAPER_LETTER);
  ASSERT_NE(pd_.hDC, 0);
  EXPECT_EQ(Read<int>([this] { return GetDeviceCaps(pd_.hDC, HORZRES); }), 2400)
      << "a printer DC of the test driver, portrait";
  EXPECT_EQ(pd_.hDevNames, 0) << "none asked for, none made";
}

TEST_F(PrintDlgTest, UntickedCollateAndMouseClicksAreWhatComesBack) {
  Open();
  ClickWindow(Item(kCollateId));
  EXPECT_FALSE(Checked(kCollateId));
  ClickWindow(Item(IDOK));
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_FALSE(pd_.Flags & PD_COLLATE);
  EXPECT_EQ(pd_.nCopies, 1u);
}

// Tries the values next to both limits, 0 and 1000, as well as text that is no number and an empty
// field. Then 999 goes through as the largest accepted count.
TEST_F(PrintDlgTest, CopiesOutsideOneTo999GetAMessageAndTheDialogStays) {
  Open();
  for (const char* typed : {"0", "1000", "abc", ""}) {
    SCOPED_TRACE(typed);
    TypeCopies(typed);
    Press(VK_RETURN);
    EXPECT_EQ(BoxText(), kCopiesMessage);
    Press(VK_RETURN);  // the message's OK
    EXPECT_EQ(BoxText(), "");
    ASSERT_TRUE(Running()) << "the dialog stays open";
    EXPECT_EQ(Read<HWND>([] { return GetFocus(); }), Item(kCopiesId)) << "back at the field";
  }
  TypeCopies("999");
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_EQ(pd_.nCopies, 999u);
}

TEST_F(PrintDlgTest, CancelReturnsFalseWithNoErrorAndTheBlockUntouched) {
  Open();
  TypeCopies("5");
  Press(VK_ESCAPE);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), FALSE);
  EXPECT_EQ(Error(), 0u);
  EXPECT_EQ(pd_.hDC, 0);
  // The 5 typed above is dropped: the record still has the 1 that Open put there.
  EXPECT_EQ(pd_.nCopies, 1u);
  EXPECT_EQ(pd_.hDevMode, handedIn_);
}

// Follows a printer change through both dialogs. OK in Print Setup writes the new default to
// win.ini at once, while the caller's block is replaced when Print itself is confirmed. The PDF
// printer's data does not fit the test driver's block, so a new handle comes back and the old one
// is freed.
TEST_F(PrintDlgTest, SetupChoosesLandscapeA4AndAnotherPrinterWhichBecomesTheDefault) {
  Open();
  ClickWindow(Item(kSetupButtonId));
  ASSERT_EQ(TopTitle(), "Print Setup");
  EXPECT_TRUE(Checked(kDefaultPrinterId));
  EXPECT_EQ(ItemText(kDefaultPrinterNameId), "(currently Test Printer on TEST:)");
  EXPECT_EQ(ComboItems(kPrinterListId),
            (std::vector<std::string>{"Test Printer on TEST:", "PDF on PDF:"}))
      << "the profile's printer and, with no print server, the PDF file printer";
  EXPECT_TRUE(Checked(kPortraitId));
  EXPECT_EQ(
      ComboItems(kPaperSizeListId),
      (std::vector<std::string>{"Letter 8 1/2 x 11 in", "Legal 8 1/2 x 14 in", "A4 210 x 297 mm"}));
  EXPECT_EQ(ComboText(kPaperSizeListId), "Letter 8 1/2 x 11 in");

  EXPECT_TRUE(SheetIsUpright()) << "the page icon stands upright";
  ClickWindow(Item(kLandscapeId));
  EXPECT_TRUE(Checked(kLandscapeId));
  EXPECT_FALSE(Checked(kPortraitId));
  EXPECT_FALSE(SheetIsUpright()) << "and lies on its side for landscape";
  ChooseInList(kPaperSizeListId, "A4 210 x 297 mm");
  ChooseInList(kPrinterListId, "PDF on PDF:");
  EXPECT_TRUE(Checked(kSpecificPrinterId)) << "picking from the list means a specific printer";
  ClickWindow(Item(IDOK));

  ASSERT_EQ(TopTitle(), "Print") << "back in the Print dialog";
  EXPECT_EQ(ItemText(kPrinterLineId), "Default Printer (PDF on PDF:)");
  EXPECT_NE(Profile().find("device=PDF,tessypdf,PDF:"), std::string::npos) << Profile();
  // Focus returns to the button that opened Print Setup, so the Enter below presses it and not OK.
  EXPECT_EQ(Read<HWND>([] { return GetFocus(); }), Item(kSetupButtonId));
  Press(VK_RETURN);
  ASSERT_EQ(TopTitle(), "Print Setup") << "Enter presses the focused Setup... again";
  Press(VK_ESCAPE);
  ClickWindow(Item(IDOK));
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_EQ(ReturnedDevice(), "PDF");
  EXPECT_NE(pd_.hDevMode, handedIn_) << "the PDF printer's data needs a larger block";
  // GlobalSize gives 0 for a handle that is no longer valid.
  EXPECT_EQ(Read<DWORD>([this] { return GlobalSize(handedIn_); }), 0u)
      << "the caller's block, replaced, is freed";
  EXPECT_EQ(Returned().orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Returned().paperSize, DMPAPER_A4);
  ASSERT_NE(pd_.hDC, 0);
  // A4 landscape at 300 dpi: 297 mm (3508 dots) across, less the margins.
  EXPECT_EQ(Read<int>([this] { return GetDeviceCaps(pd_.hDC, HORZRES); }), 3508 - 2 * 75);
}

// The counterpart of the test above: with Print cancelled, the new printer's settings are dropped
// and the original block must still be allocated, at its own size. The profile is not rolled back.
TEST_F(PrintDlgTest, CancelAfterSetupChangedPrinterKeepsTheCallersBlock) {
  Open();
  ClickWindow(Item(kSetupButtonId));
  ChooseInList(kPrinterListId, "PDF on PDF:");
  ClickWindow(Item(IDOK));
  ASSERT_EQ(TopTitle(), "Print");
  ClickWindow(Item(IDCANCEL));
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), FALSE);
  EXPECT_EQ(Error(), 0u);
  EXPECT_EQ(pd_.hDevMode, handedIn_);
  EXPECT_EQ(Read<DWORD>([this] { return GlobalSize(handedIn_); }),
            static_cast<DWORD>(kTestDevModeSize))
      << "still the caller's, alive";
  EXPECT_NE(Profile().find("device=PDF,tessypdf,PDF:"), std::string::npos)
      << "the printer chosen in Print Setup stays the default";
}

TEST_F(PrintDlgTest, SetupOnTheSamePrinterMergesThroughItsDriverAndCancelChangesNothing) {
  Open();
  ClickWindow(Item(kSetupButtonId));
  ClickWindow(Item(kLandscapeId));
  Press(VK_ESCAPE);
  ASSERT_EQ(TopTitle(), "Print");
  // Leaving Print Setup with Escape makes no settings call to the driver.
  EXPECT_TRUE(Read<std::vector<WORD>>([] { return Driver().modes; }).empty());

  ClickWindow(Item(kSetupButtonId));
  EXPECT_TRUE(Checked(kPortraitId)) << "the cancelled choice is gone";
  ClickWindow(Item(kLandscapeId));
  ChooseInList(kPaperSizeListId, "Legal 8 1/2 x 14 in");
  ClickWindow(Item(IDOK));
  // Read while Print is still open: one merge, made on Print Setup's OK and without a prompt.
  EXPECT_EQ(Read<std::vector<WORD>>([] { return Driver().modes; }),
            std::vector<WORD>{DM_IN_BUFFER | DM_OUT_BUFFER});
  EXPECT_NE(Profile().find(std::string("device=") + kTestPrinterLine), std::string::npos);
  ClickWindow(Item(IDOK));
  ASSERT_FALSE(Running());
  EXPECT_EQ(pd_.hDevMode, handedIn_) << "a block of the driver's size is updated in place";
  EXPECT_EQ(Returned().orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Returned().paperSize, DMPAPER_LEGAL);
  // The landscape width of the driver's fixed page, 2400 by 3150 turned on its side. Choosing
  // Legal does not change it, because PageFor goes by orientation alone.
  EXPECT_EQ(Read<int>([this] { return GetDeviceCaps(pd_.hDC, HORZRES); }), 3150);
}

// The driver has already written landscape to its output when it reports failure. Portrait in the
// returned block shows that the half-finished output never reached the caller.
TEST_F(PrintDlgTest, ADriverThatCannotTakeTheSettingsGetsAMessageAndSetupStays) {
  Open();
  ClickWindow(Item(kSetupButtonId));
  ClickWindow(Item(kLandscapeId));
  // Set with Print Setup already open, so that the merge on OK is the call that fails.
  OnProgram([] { Driver().mergeFails = true; });
  ClickWindow(Item(IDOK));
  EXPECT_EQ(BoxText(), "The printer Test Printer on TEST: cannot be set up.");
  Press(VK_RETURN);
  EXPECT_EQ(TopTitle(), "Print Setup") << "Print Setup stays open";
  EXPECT_TRUE(Checked(kLandscapeId)) << "with the user's choice";
  Press(VK_ESCAPE);
  ClickWindow(Item(IDOK));
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_EQ(Returned().orientation, DMORIENT_PORTRAIT) << "the block as it was";
  EXPECT_NE(Profile().find(std::string("device=") + kTestPrinterLine), std::string::npos);
}

TEST_F(PrintDlgTest, OptionsShowsTheDriversOwnDialogAndSetupFollowsItsAnswer) {
  Open();
  ClickWindow(Item(kSetupButtonId));
  ClickWindow(Item(kOptionsButtonId));
  EXPECT_EQ(Read<std::vector<WORD>>([] { return Driver().modes; }),
            std::vector<WORD>{DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER});
  EXPECT_TRUE(Checked(kLandscapeId)) << "the driver's dialog chose landscape legal";
  EXPECT_EQ(ComboText(kPaperSizeListId), "Legal 8 1/2 x 14 in");
  EXPECT_EQ(Returned().orientation, DMORIENT_PORTRAIT) << "nothing is kept before OK";

  // Cancelled in the driver's dialog, nothing changes.
  OnProgram([] { Driver().promptAnswer = IDCANCEL; });
  // The driver's prompt would still answer landscape, so Portrait staying ticked after Options
  // shows that a cancelled answer is ignored.
  ClickWindow(Item(kPortraitId));
  ClickWindow(Item(kOptionsButtonId));
  EXPECT_TRUE(Checked(kPortraitId));
  ClickWindow(Item(IDOK));
  ClickWindow(Item(IDOK));
  ASSERT_FALSE(Running());
  EXPECT_EQ(Returned().orientation, DMORIENT_PORTRAIT);
  // The two settings come from different steps: Legal from the first, accepted Options answer,
  // portrait from the later click.
  EXPECT_EQ(Returned().paperSize, DMPAPER_LEGAL);
}

// Opens with pages 1 to 9 allowed. A To of 12 is refused with a message and the dialog stays; 5 is
// then accepted, and PD_PAGENUMS tells the caller that the range counts.
TEST_F(PrintDlgTest, APageRangeIsTakenWhenTheCallerAllowsOne) {
  Open(PD_RETURNDC, 1, 9);
  ASSERT_TRUE(Running());
  EXPECT_TRUE(Enabled(kPageNumbersId));
  EXPECT_TRUE(Visible(kPrintToFileId));
  EXPECT_FALSE(Checked(kCollateId));
  EXPECT_EQ(ItemText(kFromPageId), "1");
  EXPECT_EQ(ItemText(kToPageId), "9");
  // No Delete is needed here as in TypeCopies: the text is not empty, so its first digit replaces
  // the selection.
  auto retype = [this](int id, const std::string& text) {
    HWND field = Item(id);
    OnProgram([field] {
      SetFocus(field);
      SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, -1));
    });
    TypeText(text);
  };
  retype(kToPageId, "12");
  EXPECT_TRUE(Checked(kPageNumbersId)) << "typing a page number chooses the range";
  Press(VK_RETURN);
  EXPECT_EQ(BoxText(), "Pages must lie between 1 and 9.");
  Press(VK_RETURN);
  ASSERT_TRUE(Running());
  retype(kToPageId, "5");
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_TRUE(pd_.Flags & PD_PAGENUMS);
  EXPECT_EQ(pd_.nFromPage, 1u);
  EXPECT_EQ(pd_.nToPage, 5u);
}

TEST_F(PrintDlgTest, PrintToFileAsksForTheFileAndTheDCWritesAPdfThere) {
  char startDir[4096] = {};
  // The current folder belongs to the whole process, so the starting one is remembered and put
  // back at the end for later tests.
  ASSERT_NE(getcwd(startDir, sizeof startDir), nullptr);
  ASSERT_EQ(chdir(home_.path().c_str()), 0);  // the file dialog opens in the current folder
  Open(PD_RETURNDC);
  ASSERT_TRUE(Visible(kPrintToFileId));
  ClickWindow(Item(kPrintToFileId));
  ClickWindow(Item(IDOK));
  ASSERT_EQ(TopTitle(), kPrintToFileCaption);
  Press(VK_ESCAPE);
  ASSERT_TRUE(Running()) << "without a file the Print dialog stays";
  EXPECT_EQ(TopTitle(), "Print");

  ClickWindow(Item(IDOK));
  ASSERT_EQ(TopTitle(), kPrintToFileCaption);
  TypeText("out");
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_TRUE(pd_.Flags & PD_PRINTTOFILE);
  ASSERT_NE(pd_.hDC, 0);
  // Prints one page on the program thread and gives -1 at the first step that fails. The profile
  // still names the test driver, which refuses to open any output, so success here means that the
  // chosen file is written by another route.
  const int ended = Read<int>([this] {
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Puzzle";
    if (StartDoc(pd_.hDC, &doc) <= 0 || StartPage(pd_.hDC) <= 0) return -1;
    TextOut(pd_.hDC, 100, 100, "ACROSS", 6);
    if (EndPage(pd_.hDC) <= 0) return -1;
    return EndDoc(pd_.hDC);
  });
  EXPECT_GT(ended, 0);
  std::ifstream pdf(home_.path() + "/out.pdf", std::ios::binary);
  // One byte longer than what is read and zeroed, so it is a proper string even if the file is
  // short or not there.
  char magic[5] = {};
  pdf.read(magic, 4);
  EXPECT_STREQ(magic, "%PDF") << "the pages went to the file chosen";
  EXPECT_EQ(chdir(startDir), 0);
}

TEST_F(PrintDlgTest, PrintToFileReplacesAFileThereOnlyOnceTheUserSaidYes) {
  // The PDF printer keeps files that are there; a file chosen for Print to
  // File and agreed to be replaced is replaced, and nothing else written.
  char startDir[4096] = {};
  ASSERT_NE(getcwd(startDir, sizeof startDir), nullptr);
  ASSERT_EQ(chdir(home_.path().c_str()), 0);
  std::ofstream(home_.path() + "/out.pdf") << "an older print";
  Open(PD_RETURNDC);
  ClickWindow(Item(kPrintToFileId));
  ClickWindow(Item(IDOK));
  ASSERT_EQ(TopTitle(), kPrintToFileCaption);
  TypeText("out");
  Press(VK_RETURN);
  Press('Y');  // out.pdf already exists. Do you want to replace it?
  ASSERT_FALSE(Running());
  ASSERT_EQ(Result(), TRUE);
  const int ended = Read<int>([this] {
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Puzzle";
    if (StartDoc(pd_.hDC, &doc) <= 0 || StartPage(pd_.hDC) <= 0) return -1;
    TextOut(pd_.hDC, 100, 100, "ACROSS", 6);
    if (EndPage(pd_.hDC) <= 0) return -1;
    return EndDoc(pd_.hDC);
  });
  EXPECT_GT(ended, 0);
  std::ifstream pdf(home_.path() + "/out.pdf", std::ios::binary);
  std::string magic(4, '\0');
  pdf.read(magic.data(), 4);
  EXPECT_EQ(magic, "%PDF") << "the file chosen holds the pages";
  // A numbered name is how the PDF printer avoids a file that is there; finding one would mean the
  // user's Yes had not reached it.
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "/out (2).pdf"));
  EXPECT_EQ(chdir(startDir), 0);
}

// Calls PrintDlg directly, not through Open, because Open hands in a block and this mode is asked
// with hDevMode empty. The block that comes back has the driver's full size, private bytes
// included, and belongs to the test; TearDown frees it.
TEST_F(PrintDlgTest, ReturnDefaultMakesTheDriversBlockAndADCWithoutADialog) {
  pd_ = PRINTDLG{};
  pd_.lStructSize = sizeof pd_;
  pd_.hwndOwner = Main();
  pd_.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  const BOOL result = Read<BOOL>([this] { return PrintDlg(&pd_); });
  EXPECT_EQ(result, TRUE);
  EXPECT_TRUE(WindowsOfClass("#32770").empty());
  ASSERT_NE(pd_.hDevMode, 0);
  EXPECT_EQ(Read<DWORD>([this] { return GlobalSize(pd_.hDevMode); }),
            static_cast<DWORD>(kTestDevModeSize));
  EXPECT_EQ(ReturnedDevice(), "Test Printer");
  EXPECT_EQ(Read<std::vector<WORD>>([] { return Driver().modes; }),
            std::vector<WORD>{DM_IN_BUFFER | DM_OUT_BUFFER})
      << "the driver's current settings, asked for without its dialog";
  EXPECT_NE(pd_.hDC, 0);
  // The record went in with nCopies 0, so the 1 is filled in by PrintDlg.
  EXPECT_EQ(pd_.nCopies, 1u);
}

TEST_F(PrintDlgTest, APrinterNameTooLongForTheLineIsCutWithAnEllipsis) {
  const std::string name(60, 'W');
  WriteProfile(name + ",tessytest,TEST:");
  Open();
  const std::string line = ItemText(kPrinterLineId);
  EXPECT_EQ(line.rfind("Default Printer (WWW", 0), 0u) << line;
  ASSERT_GT(line.size(), 3u);
  EXPECT_EQ(line.substr(line.size() - 3), "...");
  HWND field = Item(kPrinterLineId);
  const bool fits = Read<bool>([field, line] {
    RECT area{};
    GetClientRect(field, &area);
    HDC dc = GetDC(field);
    // A fresh DC carries the default font. The text has to be measured in the control's own font,
    // or the width would not be the one on screen; the old font goes back before the DC is
    // released.
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(field, WM_GETFONT, 0, 0)));
    const int width = LOWORD(GetTextExtent(dc, line.c_str(), static_cast<int>(line.size())));
    SelectObject(dc, old);
    ReleaseDC(field, dc);
    return width <= area.right;
  });
  EXPECT_TRUE(fits);
}

// The port is a path with a blank in it. Cut at the blank it would name "My"; taken whole it names
// "My Puzzles.pdf", which exists, so the next free name is used. Both older files are compared by
// content, not just for being there.
TEST_F(PrintDlgTest, APortWithBlanksIsTheWholeFileAndNoFileThereIsReplaced) {
  // "My" and "My Puzzles.pdf" are the user's own files: neither is touched,
  // the pages go to "My Puzzles (2).pdf".
  const std::string folder = home_.path();
  std::ofstream(folder + "/My") << "a file of my own";
  std::ofstream(folder + "/My Puzzles.pdf") << "an older print";
  WriteProfile("PDF,tessypdf," + folder + "/My Puzzles.pdf");
  Open();
  ASSERT_TRUE(Running());
  EXPECT_EQ(ItemText(kPrinterLineId).rfind("Default Printer (PDF on /", 0), 0u)
      << ItemText(kPrinterLineId);
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  ASSERT_EQ(Result(), TRUE);
  const int ended = Read<int>([this] {
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Crossword";
    if (StartDoc(pd_.hDC, &doc) <= 0 || StartPage(pd_.hDC) <= 0) return -1;
    TextOut(pd_.hDC, 100, 100, "ACROSS", 6);
    if (EndPage(pd_.hDC) <= 0) return -1;
    return EndDoc(pd_.hDC);
  });
  EXPECT_GT(ended, 0);
  const auto contents = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_TRUE(contents(folder + "/My") == "a file of my own") << "\"My\" was replaced";
  EXPECT_TRUE(contents(folder + "/My Puzzles.pdf") == "an older print")
      << "\"My Puzzles.pdf\" was replaced";
  EXPECT_EQ(contents(folder + "/My Puzzles (2).pdf").rfind("%PDF", 0), 0u)
      << "the pages went to the next free name";
}

// Covers an empty driver and port, a missing port, a driver that cannot be loaded and a device
// line that is too long. They fail before a dialog appears; the last part fails after OK, when the
// DC is made.
TEST_F(PrintDlgTest, FailuresReturnFalseWithAnErrorAndShowNoDialog) {
  struct Case {
    std::string device;
    DWORD error;
  };
  const Case cases[] = {
      {"Test Printer,,", PDERR_NODEFAULTPRN},
      {"Test Printer,tessytest", PDERR_NODEFAULTPRN},
      {"Gone,nosuchdriver,LPT1:", PDERR_LOADDRVFAILURE},
      // Too long to be read whole: a cut port would name another file.
      {"Test Printer,tessytest,/" + std::string(240, 'p'), PDERR_NODEFAULTPRN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    WriteProfile(c.device);
    Open();
    EXPECT_FALSE(Running()) << "no dialog";
    EXPECT_EQ(Result(), FALSE);
    EXPECT_EQ(Error(), c.error);
    // A failed call leaves the block with the caller. It is freed each round because the next Open
    // overwrites the record, and zeroed so that TearDown does not free it again.
    OnProgram([this] { GlobalFree(pd_.hDevMode); });
    pd_.hDevMode = 0;
  }

  // A device the driver cannot make a DC for fails after OK.
  WriteProfile(kTestPrinterLine);
  Open();
  // Set once the dialog is up, so that it opens normally and the failure strikes when OK asks for
  // the DC.
  OnProgram([] { Driver().pageFails = true; });
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), FALSE);
  EXPECT_EQ(Error(), static_cast<DWORD>(PDERR_CREATEICFAILURE));
  EXPECT_EQ(pd_.hDC, 0);
  EXPECT_EQ(pd_.hDevMode, handedIn_);
}

// A socket that takes connections and never answers: a print server that
// hangs.
class SilentServer {
 public:
  // Listening is enough: the system completes connections into the backlog without an accept, so a
  // client connects, sends its request and waits for a reply that does not come. The address is
  // zeroed and at most one byte less than its path field is copied, which keeps the path
  // terminated.
  explicit SilentServer(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 &&
                 bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 listen(fd_, 8) == 0;
  }
  ~SilentServer() {
    if (fd_ >= 0) close(fd_);
  }
  // The object owns its descriptor; with a copy, two destructors would close the same one.
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  bool listening() const { return listening_; }

 private:
  int fd_;
  bool listening_ = false;
};

// Without a printer in the profile the default is the print server's; when
// the server is stopped or does not answer, the dialog says the default is
// not known and does not call the PDF printer standing in for it the
// default, nor does Print Setup offer it as such.
TEST_F(PrintDlgTest, WhenThePrintServerDoesNotAnswerTheDialogSaysTheDefaultIsNotKnown) {
  struct Case {
    const char* what;
    bool silent;  // a server that takes the connection and never answers
  };
  const Case cases[] = {{"the server stopped", false}, {"a server that does not answer", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In the stopped case nothing listens at this path and connecting fails at once. In the silent
    // case the connection succeeds and the program has to give up waiting by itself. Both must
    // lead to the same note.
    const std::string path = home_.path() + (c.silent ? "/silent.sock" : "/stopped.sock");
    setenv("CUPS_SERVER", path.c_str(), 1);
    // Declared inside the loop, so the server lives until this round's dialogs are closed.
    std::unique_ptr<SilentServer> server;
    if (c.silent) {
      server = std::make_unique<SilentServer>(path);
      ASSERT_TRUE(server->listening());
    }
    // The section exists but has no device line, which sends the search for a default on to the
    // print server.
    std::ofstream(home_.path() + "/tessary/win.ini") << "[windows]\nload=\n";
    Open();
    ASSERT_TRUE(Running());
    EXPECT_EQ(ItemText(kPrinterLineId), "PDF on PDF:");
    EXPECT_TRUE(Visible(kPrinterNoteId));
    EXPECT_EQ(ItemText(kPrinterNoteId), kDefaultUnknownNote);
    const RECT note = Read<RECT>([this] { return ScreenRect(Item(kPrinterNoteId)); });
    const RECT range = Read<RECT>([this] { return ScreenRect(Item(kPrintRangeBoxId)); });
    const RECT dialog = Read<RECT>([this] { return ScreenRect(TopDialog()); });
    EXPECT_GE(range.top, note.bottom) << "the note stands above the print range";
    const RECT collate = Read<RECT>([this] { return ScreenRect(Item(kCollateId)); });
    EXPECT_LT(collate.bottom, dialog.bottom) << "the dialog grew to hold what moved down";

    ClickWindow(Item(kSetupButtonId));
    ASSERT_EQ(TopTitle(), "Print Setup");
    EXPECT_EQ(ItemText(kDefaultPrinterNameId), "(not known: the print server does not answer)");
    // With no known default there is nothing for this button to stand for, so the choice falls to
    // a specific printer.
    EXPECT_FALSE(Enabled(kDefaultPrinterId));
    EXPECT_TRUE(Checked(kSpecificPrinterId));
    EXPECT_EQ(ComboText(kPrinterListId), "PDF on PDF:");
    Press(VK_ESCAPE);
    ASSERT_EQ(TopTitle(), "Print");
    Press(VK_ESCAPE);
    ASSERT_FALSE(Running());
    EXPECT_EQ(Result(), FALSE);
    OnProgram([this] { GlobalFree(pd_.hDevMode); });
    pd_.hDevMode = 0;
  }
}

}  // namespace
}  // namespace ui_test
