// The save-file dialog driven by keys and clicks: the name it gives back,
// which names it refuses, the overwrite question, Cancel, folders and the
// file type.
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "tests/win/controls_fixture.h"
#include "tests/win/kernel_tempdir.h"
#include "win/commdlg/savefile_dialog.h"
#include "win/commdlg/savefile_names.h"
#include "win/msgbox/messagebox_internal.h"
#include "win/wm/core/enum.h"

namespace ui_test {
namespace {

using win::commdlg::kFileNameId;
using win::commdlg::kFilesId;
using win::commdlg::kFilterChoiceId;
using win::commdlg::kFolderId;
using win::commdlg::kFoldersId;

// The program's own filter table: three pairs, then the empty string.
const char kFilters[] =
    "Text Files (*.TXT)\0*.txt\0ASCII Files (*.TXT)\0*.txt\0All Files (*.*)\0*.*\0";

// TypeText needs these because punctuation differs from letters and digits: its character code is
// some other key's code. '.' is 0x2E as a character, and 0x2E as a key is VK_DELETE.
constexpr int kVkPeriod = 0xBE;
constexpr int kVkSlash = 0xBF;
constexpr int kVkBackslash = 0xDC;

// Gives "" when getcwd fails. TearDown reads an empty startDir_ as "nothing to go back to".
std::string CurrentDirectory() {
  char buffer[PATH_MAX] = {};
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Two threads are at work here. GetSaveFileName blocks the program thread inside the dialog, while
// the test body injects input from its own thread and looks at windows and results through Read.
// ofn_ and both buffers outlive a single Open, so a second Open in the same test starts from what
// the first one left there.
class SaveFileTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_FALSE(dir_.path().empty());
    // Must be taken before the chdir below, or TearDown would return to the temporary folder
    // instead of the starting one.
    startDir_ = CurrentDirectory();
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    ofn_.lStructSize = 46;
    ofn_.lpstrFilter = kFilters;
    // The record points straight into the fixture's arrays, so tests preset the starting name and
    // read the answer through file_ and title_. The sizes count the terminating NUL.
    ofn_.lpstrFile = file_.data();
    ofn_.nMaxFile = static_cast<DWORD>(file_.size());
    ofn_.lpstrFileTitle = title_.data();
    ofn_.nMaxFileTitle = static_cast<DWORD>(title_.size());
    ofn_.Flags = OFN_OVERWRITEPROMPT;
    ofn_.lpstrDefExt = "txt";
  }
  void TearDown() override {
    // A failed ASSERT can leave the dialog up with GetSaveFileName still on the program thread's
    // stack. Message boxes go first because they sit on top of the dialog, then EndDialog lets the
    // call return before the base class shuts down.
    if (Running()) {
      OnProgram([this] {
        for (HWND box : VisibleOf(win::msgbox::kClassName)) DestroyWindow(box);
        for (HWND dialog : VisibleOf("#32770")) EndDialog(dialog, 0);
      });
    }
    UiTest::TearDown();
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow, and before dir_ is destroyed. startDir_ is empty if SetUp stopped at its first
    // assertion.
    if (!startDir_.empty()) {
      EXPECT_EQ(chdir(startDir_.c_str()), 0);
    }
  }

  // Runs GetSaveFileName on the program thread; returns once it waits for input.
  void Open() {
    ofn_.hwndOwner = Main();
    OnProgram([this] {
      // running_ brackets the blocking call: true means the dialog has not returned yet. result_
      // changes only when the call ends, so until then it holds the value from the previous Open.
      running_ = true;
      result_ = GetSaveFileName(&ofn_);
      running_ = false;
    });
  }
  bool Running() {
    // Read on the program thread, where running_ is also written, so the two accesses cannot race.
    return Read<bool>([this] { return running_; });
  }
  BOOL Result() {
    return Read<BOOL>([this] { return result_; });
  }

  // Called on the program thread.
  static std::vector<HWND> VisibleOf(const char* className) {
    std::vector<HWND> found(64);
    // Cuts the list to the number of windows actually reported, so unused zero handles are not
    // queried.
    found.resize(static_cast<size_t>(EnumTopLevelWindows(found.data(), 64)));
    std::vector<HWND> matching;
    for (HWND hwnd : found) {
      char name[64] = {};
      GetClassName(hwnd, name, sizeof name);
      if (std::strcmp(name, className) == 0 && IsWindowVisible(hwnd)) matching.push_back(hwnd);
    }
    return matching;
  }
  HWND Dialog() {
    std::vector<HWND> dialogs = WindowsOfClass("#32770");
    return dialogs.empty() ? 0 : dialogs.front();
  }
  HWND Item(int id) {
    HWND dialog = Dialog();
    return Read<HWND>([dialog, id] { return GetDlgItem(dialog, id); });
  }
  std::string ItemText(int id) { return TextOf(Item(id)); }
  // The folder static shows the whole folder, or "..." and its end.
  ::testing::AssertionResult ShowsFolder(const std::string& folder) {
    const std::string shown = ItemText(kFolderId);
    if (shown == folder) return ::testing::AssertionSuccess();
    // Drops the three dots, so "...ab/sub" leaves "ab/sub" to compare with the end of the folder.
    // The checks below refuse bare dots or a single character after them, and also dots put in
    // front of the whole path, since the tail has to be shorter than the folder.
    const std::string tail = shown.size() > 3 ? shown.substr(3) : "";
    if (shown.rfind("...", 0) == 0 && tail.size() > 1 && folder.size() > tail.size() &&
        folder.compare(folder.size() - tail.size(), tail.size(), tail) == 0) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "shows " << shown << " for " << folder;
  }
  std::vector<std::string> ListItems(int id) {
    HWND list = Item(id);
    return Read<std::vector<std::string>>([list] {
      std::vector<std::string> items;
      // The file type control is read through here as well, so it has to answer the same LB_
      // messages as the two lists. An error count of -1 skips the loop and gives an empty vector.
      const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
      for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), PointerToLParam(text));
        items.push_back(text);
      }
      return items;
    });
  }
  // The message box's text, or "" when none is up.
  std::string BoxText() {
    std::vector<HWND> boxes = WindowsOfClass(win::msgbox::kClassName);
    if (boxes.empty()) return "";
    HWND box = boxes.front();
    return TextOf(Read<HWND>([box] { return GetDlgItem(box, win::msgbox::kTextId); }));
  }

  // Types text into whatever has the focus, as key presses with their characters.
  void TypeText(const std::string& text) {
    for (char c : text) {
      int vk = c;
      // Key codes for letters are the capitals: 'm' goes out as key 'M' with the character 'm'.
      // Capitals, digits and the space already equal their key codes.
      if (c >= 'a' && c <= 'z') vk = c - 'a' + 'A';
      if (c == '.') vk = kVkPeriod;
      if (c == '/') vk = kVkSlash;
      if (c == '\\') vk = kVkBackslash;
      if (c == '\b') vk = VK_BACK;
      Key(win::host::EventKind::KeyDown, vk, c);
      // The release carries no character, so each letter is entered once.
      Key(win::host::EventKind::KeyUp, vk, 0);
    }
    // Waits until the injected keys are handled; without it the caller could read the text or the
    // focus too early.
    host_->waitIdle();
  }
  // Clicks into the name field, rubs out what it holds and types text.
  void ReplaceName(const std::string& text) {
    ClickWindow(Item(kFileNameId));
    // The caret has to stand at the end, since the backspaces rub out leftwards. With "other" in
    // the field, five backspaces are sent before the new text; an empty field gets none.
    Press(VK_END);
    TypeText(std::string(ItemText(kFileNameId).size(), '\b') + text);
  }
  // The first item sits at the top of the list, whatever the item height.
  void ClickFirstItem(int listId) {
    RECT r = Read<RECT>([this, listId] { return ScreenRect(GetDlgItem(Dialog(), listId)); });
    Click(r.left + 10, r.top + 4);
  }
  void DoubleClickFirstItem(int listId) {
    ClickFirstItem(listId);
    ClickFirstItem(listId);
  }

  kernel_test::TempDir dir_;
  std::string startDir_;
  std::array<char, 80> file_{};
  // The longest accepted name is 8 + 1 + 3 = 12 characters, which with its NUL takes 13 of these
  // 14 bytes.
  std::array<char, 14> title_{};
  OPENFILENAME ofn_{};

 private:
  void Key(win::host::EventKind kind, int vk, char ch) {
    win::host::Event event;
    event.kind = kind;
    event.vk = static_cast<uint16_t>(vk);
    event.ch = static_cast<uint8_t>(ch);
    // Shift is derived from the character, so a capital's key press has it and its release, sent
    // with character 0, does not.
    event.modifiers = (ch >= 'A' && ch <= 'Z') ? win::host::kShift : 0;
    host_->inject(event);
  }

  bool running_ = false;
  // Starts as neither TRUE nor FALSE, so a check made before any dialog has returned cannot pass
  // by luck.
  BOOL result_ = -1;
};

TEST_F(SaveFileTest, TypedNameGetsTheDefaultExtensionAndFillsTheRecord) {
  Open();
  ASSERT_TRUE(Running());
  EXPECT_EQ(TextOf(Dialog()), "Save As");
  EXPECT_TRUE(ShowsFolder(dir_.path()));
  TypeText("mypuz");
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  const std::string path = dir_.path() + "/mypuz.txt";
  EXPECT_STREQ(file_.data(), path.c_str());
  EXPECT_STREQ(title_.data(), "mypuz.txt");
  // Both offsets are zero-based indexes into the path. For a folder "/tmp/a" the path
  // "/tmp/a/mypuz.txt" has 16 characters: the name starts at 7 and the extension, after its dot,
  // at 13.
  EXPECT_EQ(ofn_.nFileOffset, dir_.path().size() + 1);
  EXPECT_EQ(ofn_.nFileExtension, path.size() - 3);
  // Filter pairs count from 1. The record went in with 0 and comes back naming the first pair.
  EXPECT_EQ(ofn_.nFilterIndex, 1u);
}

TEST_F(SaveFileTest, StartsFromTheGivenPathAndCaption) {
  dir_.write("sub/OLD.TXT", "x");
  const std::string given = dir_.path() + "/sub/OLD.TXT";
  std::strcpy(file_.data(), given.c_str());
  ofn_.lpstrTitle = "Pick a Name";
  // OLD.TXT exists, so with the overwrite flag left on, Enter would bring up the question instead
  // of closing the dialog.
  ofn_.Flags = 0;
  Open();
  ASSERT_TRUE(Running());
  EXPECT_EQ(TextOf(Dialog()), "Pick a Name");
  EXPECT_EQ(ItemText(kFileNameId), "OLD.TXT");
  EXPECT_TRUE(ShowsFolder(dir_.path() + "/sub"));
  // Enter takes the offered name as it is; no overwrite question was asked for.
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_STREQ(file_.data(), given.c_str());
  EXPECT_STREQ(title_.data(), "OLD.TXT");
}

TEST_F(SaveFileTest, AcceptsOnlyNamesThatFitTheNameField) {
  struct Case {
    std::string typed;
    const char* title;  // null: refused with the message
  };
  // The default extension is added only when the name has no dot: "A.B" stays as typed, and
  // "name." loses its dot and gets nothing. Spaces around the name are dropped. The refused names
  // break one rule each: nine characters, a four-character extension, nothing before the dot, two
  // dots, a folder separator, a colon.
  const Case cases[] = {
      {"ABCDEFGH", "ABCDEFGH.txt"},
      {"12345678.123", "12345678.123"},
      {"A.B", "A.B"},
      {"name.", "name"},
      {"  padded  ", "padded.txt"},
      {"ABCDEFGHI", nullptr},
      {"abc.defg", nullptr},
      {".txt", nullptr},
      {"a.b.c", nullptr},
      {"sub/x.txt", nullptr},
      {"x\\y", nullptr},
      {"AB:C", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    title_.fill('\0');
    Open();
    ASSERT_TRUE(Running());
    // file_ is not cleared between cases, so later dialogs open with the last accepted name on
    // offer. Typing without ReplaceName also checks that the first key replaces that name.
    TypeText(c.typed);
    Press(VK_RETURN);
    if (c.title != nullptr) {
      ASSERT_FALSE(Running());
      EXPECT_EQ(Result(), TRUE);
      EXPECT_STREQ(title_.data(), c.title);
      continue;
    }
    // The message quotes the name without leading spaces. A refused case needs at least one other
    // character, or substr would throw on npos.
    EXPECT_EQ(BoxText(), c.typed.substr(c.typed.find_first_not_of(' ')) +
                             " cannot be used as a file name.\n"
                             "A file name has 1 to 8 characters, optionally followed by a dot "
                             "and up to 3 characters, with no folder in it.");
    Press(VK_RETURN);  // OK on the message
    EXPECT_EQ(BoxText(), "");
    ASSERT_TRUE(Running()) << "the dialog stays open";
    EXPECT_EQ(Read<int>([] { return GetDlgCtrlID(GetFocus()); }), kFileNameId);
    Press(VK_ESCAPE);
    ASSERT_FALSE(Running());
    EXPECT_EQ(Result(), FALSE);
    EXPECT_STREQ(title_.data(), "");
  }
}

TEST_F(SaveFileTest, AsksBeforeReplacingAnExistingFile) {
  dir_.write("existing.txt", "old");
  Open();
  TypeText("existing");
  Press(VK_RETURN);
  // The question names existing.txt although "existing" was typed: the extension is added before
  // the file is looked up.
  EXPECT_EQ(BoxText(), "existing.txt already exists.\nDo you want to replace it?");
  Press('N');
  EXPECT_EQ(BoxText(), "");
  ASSERT_TRUE(Running()) << "No goes back to the dialog";
  EXPECT_STREQ(title_.data(), "");
  Press(VK_RETURN);
  EXPECT_EQ(BoxText(), "existing.txt already exists.\nDo you want to replace it?");
  Press('Y');
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_STREQ(title_.data(), "existing.txt");
  EXPECT_EQ(dir_.read("existing.txt"), "old") << "the dialog itself writes nothing";

  // Without the flag nothing is asked.
  ofn_.Flags = 0;
  // Clears the path the first dialog returned, so the second one starts with no name.
  file_.fill('\0');
  Open();
  TypeText("existing");
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
}

TEST_F(SaveFileTest, CancelLeavesBuffersAndFolderAlone) {
  dir_.write("sub/inner.txt", "");
  std::strcpy(file_.data(), "keep.txt");
  // Marks a byte beyond the NUL of "keep.txt". Comparing the whole arrays later then catches a
  // write past the text too, which a string comparison would miss.
  file_[20] = 'Z';
  std::strcpy(title_.data(), "KEEP");
  title_[10] = 'Q';
  const auto fileBefore = file_;
  const auto titleBefore = title_;
  const std::string cwdBefore = CurrentDirectory();

  Open();
  ReplaceName("other");
  ReplaceName("sub");
  Press(VK_RETURN);  // opens the folder
  ASSERT_TRUE(Running());
  EXPECT_TRUE(ShowsFolder(dir_.path() + "/sub"));
  Press(VK_ESCAPE);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), FALSE);
  EXPECT_EQ(file_, fileBefore);
  EXPECT_EQ(title_, titleBefore);
  // Walking into sub and then cancelling must not move the process there.
  EXPECT_EQ(CurrentDirectory(), cwdBefore);

  // The Cancel button does the same.
  Open();
  TypeText("x");
  ClickWindow(Item(IDCANCEL));
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), FALSE);
  EXPECT_EQ(file_, fileBefore);
  EXPECT_EQ(title_, titleBefore);
}

TEST_F(SaveFileTest, BuffersTooSmallForTheAnswerGiveFalse) {
  struct Case {
    DWORD maxFile, maxTitle;
  };
  const std::string path = dir_.path() + "/short.txt";
  // Each case is short by exactly one byte in one buffer: "short.txt" has 9 characters and needs
  // 10 with its NUL. The other buffer is large enough, yet neither may be filled in.
  const Case cases[] = {
      {static_cast<DWORD>(path.size()), 14},  // no room for the NUL
      {80, static_cast<DWORD>(strlen("short.txt"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxFile);
    file_.fill('#');
    // An empty starting name, with '#' in the remaining bytes to reveal any write. That is why the
    // check below looks at file_[1] and not file_[0].
    file_[0] = '\0';
    title_.fill('#');
    ofn_.nMaxFile = c.maxFile;
    ofn_.nMaxFileTitle = c.maxTitle;
    Open();
    TypeText("short");
    Press(VK_RETURN);
    ASSERT_FALSE(Running());
    EXPECT_EQ(Result(), FALSE);
    EXPECT_EQ(file_[1], '#');
    EXPECT_EQ(title_[0], '#');
  }
}

TEST_F(SaveFileTest, FolderListNavigatesAndTheChosenFolderBecomesCurrent) {
  dir_.write("a.txt", "");
  dir_.write("sub1/inner.txt", "");
  dir_.write("sub1/deeper/x.txt", "");
  dir_.write("sub2/two.txt", "");
  dir_.write(".hidden/h.txt", "");
  Open();
  // ".." comes first, then the folders in order; the one starting with a dot is left out.
  EXPECT_EQ(ListItems(kFoldersId), (std::vector<std::string>{"..", "sub1", "sub2"}));
  EXPECT_EQ(ListItems(kFilesId), (std::vector<std::string>{"a.txt"}));

  // Into sub1 from the keyboard: Tab to the folder list, pick it, Enter.
  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(Read<int>([] { return GetDlgCtrlID(GetFocus()); }), kFoldersId);
  // Selects the first entry starting with "s", which is sub1 and not sub2.
  TypeText("s");
  Press(VK_RETURN);
  ASSERT_TRUE(Running());
  EXPECT_TRUE(ShowsFolder(dir_.path() + "/sub1"));
  EXPECT_EQ(ListItems(kFoldersId), (std::vector<std::string>{"..", "deeper"}));
  EXPECT_EQ(ListItems(kFilesId), (std::vector<std::string>{"inner.txt"}));

  // Back up with a double click on "..".
  DoubleClickFirstItem(kFoldersId);
  EXPECT_TRUE(ShowsFolder(dir_.path()));

  // A folder's name typed as the name opens it too.
  ReplaceName("sub2");
  Press(VK_RETURN);
  EXPECT_TRUE(ShowsFolder(dir_.path() + "/sub2"));
  EXPECT_EQ(ListItems(kFilesId), (std::vector<std::string>{"two.txt"}));

  ReplaceName("new");
  Press(VK_RETURN);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_STREQ(file_.data(), (dir_.path() + "/sub2/new.txt").c_str());
  EXPECT_STREQ(title_.data(), "new.txt");
  // OFN_NOCHANGEDIR is not set, so accepting a name moves the process into its folder. The
  // comparison needs dir_.path() spelled the way getcwd reports it, with no symbolic link in it.
  EXPECT_EQ(CurrentDirectory(), dir_.path() + "/sub2");
}

TEST_F(SaveFileTest, ALongFolderIsShownByItsEnd) {
  // At 46 characters this breaks the rule for file names but still opens, so an existing folder
  // has to be recognised before the name is checked.
  const std::string longName = "a_folder_with_a_name_far_too_long_for_the_line";
  dir_.write(longName + "/x.txt", "");
  Open();
  ReplaceName(longName);
  Press(VK_RETURN);
  const std::string shown = ItemText(kFolderId);
  // ShowsFolder would also accept the full path, so these two checks insist on the shortened form.
  EXPECT_EQ(shown.substr(0, 3), "...");
  EXPECT_LT(shown.size(), (dir_.path() + "/" + longName).size());
  EXPECT_TRUE(ShowsFolder(dir_.path() + "/" + longName));
  EXPECT_EQ(ListItems(kFilesId), (std::vector<std::string>{"x.txt"}));
}

TEST_F(SaveFileTest, NoChangeDirKeepsTheCurrentFolder) {
  dir_.write("sub1/inner.txt", "");
  // Added to the overwrite flag rather than replacing it, which is why the question still comes up
  // below.
  ofn_.Flags |= OFN_NOCHANGEDIR;
  const std::string cwdBefore = CurrentDirectory();
  Open();
  TypeText("sub1");
  Press(VK_RETURN);
  ReplaceName("inner");
  Press(VK_RETURN);
  Press('Y');  // replace inner.txt
  ASSERT_FALSE(Running());
  EXPECT_EQ(Result(), TRUE);
  EXPECT_STREQ(file_.data(), (dir_.path() + "/sub1/inner.txt").c_str());
  EXPECT_EQ(CurrentDirectory(), cwdBefore);
}

TEST_F(SaveFileTest, FileListFollowsTheChosenFileType) {
  for (const char* name : {"A.TXT", "b.txt", "c.Txt", "notes.doc", "README"}) dir_.write(name, "");
  Open();
  EXPECT_EQ(
      ListItems(kFilterChoiceId),
      (std::vector<std::string>{"Text Files (*.TXT)", "ASCII Files (*.TXT)", "All Files (*.*)"}));
  // The first filter applies at the start and ignores case. The order ignores case as well: by
  // plain character codes c.Txt would still follow b.txt, but README in the full list below would
  // come before both.
  EXPECT_EQ(ListItems(kFilesId), (std::vector<std::string>{"A.TXT", "b.txt", "c.Txt"}));

  // The type list is the fourth tab stop; End picks its last entry.
  for (int i = 0; i < 3; ++i) Press(VK_TAB);
  ASSERT_EQ(Read<int>([] { return GetDlgCtrlID(GetFocus()); }), kFilterChoiceId);
  Press(VK_END);
  EXPECT_EQ(ListItems(kFilesId),
            (std::vector<std::string>{"A.TXT", "b.txt", "c.Txt", "notes.doc", "README"}));

  // A pattern typed as the name lists what it matches.
  ReplaceName("*.DOC");
  Press(VK_RETURN);
  ASSERT_TRUE(Running());
  EXPECT_EQ(ListItems(kFilesId), (std::vector<std::string>{"notes.doc"}));

  // Picking a file puts its name in the field; Enter then asks to replace it.
  ClickFirstItem(kFilesId);
  EXPECT_EQ(ItemText(kFileNameId), "notes.doc");
  Press(VK_RETURN);  // the list has the focus: Enter is OK
  EXPECT_EQ(BoxText(), "notes.doc already exists.\nDo you want to replace it?");
  Press('Y');
  ASSERT_FALSE(Running());
  EXPECT_STREQ(title_.data(), "notes.doc");
  // The typed pattern changed the file list but not the chosen type, so the index is still the
  // third pair picked with End.
  EXPECT_EQ(ofn_.nFilterIndex, 3u);
}

TEST(SaveFilePatterns, MatchIgnoringCaseAndDosAnyExtension) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // "*.*" takes README though it has no dot, while "*.txt" still wants the dot and refuses "txt".
  // A pattern must cover the whole name, so "a.txt.bak" fails; '?' stands for one character, so
  // "ab.txt" fails; ';' separates alternatives, one of which is enough.
  const Case cases[] = {
      {"A.TXT", "*.txt", true},       {"a.txt.bak", "*.txt", false}, {"README", "*.*", true},
      {"x.doc", "*.txt;*.doc", true}, {"ab.txt", "?.txt", false},    {"a.txt", "?.TXT", true},
      {"txt", "*.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.pattern);
    EXPECT_EQ(win::commdlg::MatchesPattern(c.name, c.pattern), c.matches);
  }
}

}  // namespace
}  // namespace ui_test
