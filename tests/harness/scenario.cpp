// The scenario driver: the program on the headless host, on a thread of its
// own, fed with input a step at a time.
#include "tests/harness/scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/app.h"
#include "res/res.h"
#include "tests/harness/harness_internal.h"
#include "win/host/headless.h"
#include "win/start/start.h"
#include "win/wm/core/enum.h"
#include "win/wm/wm_layer.h"

namespace tessary::test {

namespace {

namespace fs = std::filesystem;
using win::host::Event;
using win::host::EventKind;

// Drives the program from a test: the constructor prepares a private set of directories, Start
// runs the program on its own thread with a headless host, and the other methods send input to the
// host or read back what the program shows. Window functions are called on the program thread
// through Impl::onProgram, while input events go through Impl::send. Both need the host that Start
// provides, though onProgram falls back to the calling thread before that. The flag here lasts as
// long as the process, so a second Start in it is refused.
bool& ScenarioStarted() {
  static bool started = false;
  return started;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = "";
  GetClassName(hwnd, name, sizeof name);
  return name;
}

// Compares class names without regard to case, so "#messagebox" or "button" matches however the
// class was registered.
bool SameClass(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter where char is signed: tolower must not be given a negative value other than
    // EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string TextOf(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  // One byte more than the length, for the terminating zero that GetWindowText writes. A negative
  // length is taken as 0.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
  // Cuts the text to what was really copied, which also drops the zero.
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

// Children above their parent, each level top of the z-order first.
void CollectTopFirst(HWND hwnd, std::vector<HWND>& out) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    CollectTopFirst(child, out);
  }
  // Added after its children, so a window with the children A above B gives A, B and then the
  // window itself.
  out.push_back(hwnd);
}

std::vector<HWND> AllWindowsTopFirst() {
  std::vector<HWND> topLevel(64);
  int count = EnumTopLevelWindows(topLevel.data(), static_cast<int>(topLevel.size()));
  // The return value is taken as the number of windows there are, not the number stored. Above 64
  // the list is enlarged and filled a second time.
  if (count > static_cast<int>(topLevel.size())) {
    topLevel.resize(static_cast<size_t>(count));
    count = EnumTopLevelWindows(topLevel.data(), count);
  }
  topLevel.resize(static_cast<size_t>(count > 0 ? count : 0));
  std::vector<HWND> all;
  for (HWND top : topLevel) CollectTopFirst(top, all);
  return all;
}

}  // namespace

struct Scenario::Impl {
  ScenarioOptions options;
  // Set only when the scenario made its own directory. The destructor deletes just that one and
  // leaves a directory given by the caller in place.
  fs::path root;
  fs::path dataDir;
  // Null until Start, which is how the other methods tell that the program is not running yet. The
  // destructor does not delete it.
  win::host::HeadlessHost* host = nullptr;
  std::thread program;
  // Written by the program thread and read by the test's thread, hence atomic.
  std::atomic<int> exitCode{0};

  void send(const Event& event, const std::string& step) {
    if (host == nullptr) {
      ADD_FAILURE() << step << ": the scenario has not been started";
      return;
    }
    // Noted before the event goes out, so that if the program hangs on it the watchdog names this
    // step and not the one before.
    harness::NoteStep(step);
    host->send(event);
  }

  // Runs fn where the layer may be called: the program thread while it runs.
  void onProgram(const std::function<void()>& fn) {
    // Before Start there is no program thread, so the function runs directly on the caller's.
    // Callers keep their results in locals captured by reference and read them right afterwards,
    // which relies on the function having finished when this returns.
    if (host == nullptr) {
      fn();
    } else {
      host->runOnProgramThread(fn);
    }
  }

  // Gives the first visible message box in the order the top-level windows are listed, or 0 when
  // there is none. Only the first 64 windows are looked at, as the count is cut down to the size
  // of the list.
  HWND topMessageBox() {
    HWND box = 0;
    onProgram([&] {
      std::vector<HWND> topLevel(64);
      int count = EnumTopLevelWindows(topLevel.data(), static_cast<int>(topLevel.size()));
      if (count > static_cast<int>(topLevel.size())) count = static_cast<int>(topLevel.size());
      for (int i = 0; i < count && box == 0; ++i) {
        if (IsWindowVisible(topLevel[i]) && SameClass(ClassOf(topLevel[i]), "#messagebox")) {
          box = topLevel[i];
        }
      }
    });
    return box;
  }

  // Looks at direct children only, not at their own children, and leaves out hidden ones. The
  // handles come in z-order from the top.
  std::vector<HWND> childrenOfClass(HWND parent, const std::string& className) {
    std::vector<HWND> found;
    onProgram([&] {
      for (HWND child = GetWindow(parent, GW_CHILD); child != 0;
           child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && SameClass(ClassOf(child), className)) found.push_back(child);
      }
    });
    return found;
  }
};

Scenario::Scenario(ScenarioOptions options) : Scenario(std::move(options), std::string()) {}

// Everything here has to happen before Start: the program thread is to find the files and the
// environment already in place. An empty givenRoot asks for a new temporary directory.
Scenario::Scenario(ScenarioOptions options, const std::string& givenRoot) : impl_(new Impl) {
  impl_->options = std::move(options);
  if (!harness::InScenarioChild()) {
    ADD_FAILURE() << "a Scenario runs inside RunScenario, which gives it a fresh process";
  }
  fs::path root = givenRoot;
  if (root.empty()) {
    std::string pattern = (fs::temp_directory_path() / "tessary-scenario-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make the scenario's directory " << pattern;
      return;
    }
    root = impl_->root = pattern;
  }
  const fs::path home = root / "home";
  const fs::path data = root / "data";
  const fs::path config = root / "config";
  const fs::path cache = root / "cache";
  fs::create_directories(home);
  fs::create_directories(data);
  fs::create_directories(config);
  // The last argument replaces values that are already set, so the program is pointed at these
  // directories and not at those of the user running the tests. The cache directory is named here
  // but not created.
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  impl_->dataDir = data / "tessary";
  // Without files the data directory is not made either, so such a scenario begins as on a first
  // run. Names are placed directly in it; no subdirectories are created for them.
  if (!impl_->options.files.empty()) {
    fs::create_directories(impl_->dataDir);
    for (const auto& [name, bytes] : impl_->options.files) {
      // Binary mode keeps the bytes as given, and the temporary stream closes the file at the end
      // of the statement, before the next one is written.
      std::ofstream(impl_->dataDir / name, std::ios::binary) << bytes;
    }
  }
  if (!impl_->options.winIni.empty()) {
    fs::create_directories(config / "tessary");
    std::ofstream(config / "tessary" / "win.ini", std::ios::binary) << impl_->options.winIni;
  }
}

Scenario::~Scenario() {
  Impl& s = *impl_;
  // The thread is joinable only after Start, so a scenario that never started goes straight to the
  // cleanup.
  if (s.program.joinable()) {
    // A program that still runs is asked to end as by the window manager;
    // one that will not (a message box is up) is left blocked in the host,
    // which lives on until the scenario's process exits.
    for (int attempt = 0; attempt < 2 && !s.host->finished(); ++attempt) {
      s.send(Event{EventKind::Close}, "closing the program at the end of the scenario");
    }
    if (s.host->finished()) {
      s.program.join();
    } else {
      // A std::thread that is still joinable when destroyed ends the process through
      // std::terminate, so a blocked one has to be let go.
      s.program.detach();
    }
  }
  // With an error code remove_all reports a failure there instead of throwing, which a destructor
  // must not do.
  std::error_code ignored;
  if (!s.root.empty()) fs::remove_all(s.root, ignored);
  delete impl_;
}

void Scenario::Start() {
  Impl& s = *impl_;
  if (ScenarioStarted()) {
    ADD_FAILURE() << "only one scenario starts per RunScenario";
    return;
  }
  ScenarioStarted() = true;
  harness::NoteStep("starting the program");
  s.host = win::start::StartHeadless(s.options.width, s.options.height);
  win::host::HeadlessHost* host = s.host;
  // The thread gets copies of these two pointers, as the local reference s is gone once Start
  // returns.
  std::atomic<int>* exitCode = &s.exitCode;
  s.program = std::thread([host, exitCode] {
    RegisterTessaryResources();
    *exitCode = WINMAIN(GetProgramInstance(), 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    // Comes after the exit code is stored, so whoever sees the host finished reads the final code.
    host->markFinished();
  });
  // Waits until the host reports the program idle, so the first step of a test does not run into
  // its start-up.
  host->waitIdle();
}

// Presses the wanted modifiers first, Shift, Control, then Alt. Each event carries the modifiers
// held so far including its own: with Shift and Control the first has only the Shift bit, and the
// second and the key itself have both.
void Scenario::KeyDown(int vk, bool shift, bool control, bool alt) {
  uint8_t modifiers = 0;
  auto press = [&](bool wanted, uint16_t key, uint8_t bit) {
    if (!wanted) return;
    modifiers |= bit;
    impl_->send(Event{EventKind::KeyDown, key, 0, modifiers}, "pressing a modifier");
  };
  press(shift, VK_SHIFT, win::host::kShift);
  press(control, VK_CONTROL, win::host::kControl);
  press(alt, VK_MENU, win::host::kAlt);
  // The character depends on Shift and Control only; Alt is passed on just as a modifier bit. It
  // is 0 for a key that gives none.
  uint8_t ch = harness::CharForKey(static_cast<uint16_t>(vk), shift, control);
  impl_->send(Event{EventKind::KeyDown, static_cast<uint16_t>(vk), ch, modifiers},
              "key down " + std::to_string(vk));
}

// Undoes KeyDown in reverse. The key goes up while the modifiers are still held, then Alt, Control
// and Shift are released.
void Scenario::KeyUp(int vk, bool shift, bool control, bool alt) {
  uint8_t modifiers = (shift ? win::host::kShift : 0) | (control ? win::host::kControl : 0) |
                      (alt ? win::host::kAlt : 0);
  impl_->send(Event{EventKind::KeyUp, static_cast<uint16_t>(vk), 0, modifiers},
              "key up " + std::to_string(vk));
  auto release = [&](bool wanted, uint16_t key, uint8_t bit) {
    if (!wanted) return;
    // The bit is cleared before the event is sent, so the release of a modifier no longer counts
    // that modifier as held.
    modifiers &= static_cast<uint8_t>(~bit);
    impl_->send(Event{EventKind::KeyUp, key, 0, modifiers}, "releasing a modifier");
  };
  release(alt, VK_MENU, win::host::kAlt);
  release(control, VK_CONTROL, win::host::kControl);
  release(shift, VK_SHIFT, win::host::kShift);
}

void Scenario::Key(int vk, bool shift, bool control, bool alt) {
  KeyDown(vk, shift, control, alt);
  KeyUp(vk, shift, control, alt);
}

void Scenario::Type(const std::string& text) {
  for (char c : text) {
    // Without the cast a byte such as 0xE9 would be negative where char is signed and would miss
    // the test for 0xA0 below. The text is taken byte by byte as Windows-1252, so an é must be the
    // single byte 0xE9; in UTF-8 it would be typed as two characters.
    auto byte = static_cast<unsigned char>(c);
    uint16_t vk = 0;
    bool shift = false;
    if (harness::KeyForChar(byte, vk, shift)) {
      Key(vk, shift);
    } else if (byte >= 0xA0) {
      // A Windows-1252 letter no US key gives, as a keyboard layout that
      // has it types it: a character without a virtual key.
      impl_->send(Event{EventKind::KeyDown, 0, byte, 0}, "typing a character without a key");
    } else {
      // Reached by control characters without a key and by the bytes 0x80 to 0x9F without one. The
      // rest of the text is still typed.
      ADD_FAILURE() << "no key types the character 0x" << std::hex << static_cast<int>(byte);
    }
  }
}

void Scenario::Click(int x, int y, int button) {
  std::string where = std::to_string(x) + "," + std::to_string(y);
  Event motion{EventKind::Motion};
  motion.x = x;
  motion.y = y;
  impl_->send(motion, "moving the mouse to " + where);
  Event down{EventKind::ButtonDown};
  down.x = x;
  down.y = y;
  down.button = button;
  impl_->send(down, "pressing the mouse button at " + where);
  // A copy of the press, so the release has the same place and button.
  Event up = down;
  up.kind = EventKind::ButtonUp;
  impl_->send(up, "releasing the mouse button at " + where);
}

// Always uses button 1. A drag from 0,0 to 10,20 moves through 5,10 with the button held, so the
// program gets a motion between the press and the end point.
void Scenario::Drag(int x0, int y0, int x1, int y1) {
  const std::string from = std::to_string(x0) + "," + std::to_string(y0);
  const std::string to = std::to_string(x1) + "," + std::to_string(y1);
  Event motion{EventKind::Motion};
  motion.x = x0;
  motion.y = y0;
  impl_->send(motion, "moving the mouse to " + from);
  Event down{EventKind::ButtonDown};
  down.x = x0;
  down.y = y0;
  down.button = 1;
  impl_->send(down, "pressing the mouse button at " + from);
  motion.x = (x0 + x1) / 2;
  motion.y = (y0 + y1) / 2;
  impl_->send(motion, "dragging the mouse past the middle");
  motion.x = x1;
  motion.y = y1;
  impl_->send(motion, "dragging the mouse to " + to);
  Event up = down;
  up.kind = EventKind::ButtonUp;
  up.x = x1;
  up.y = y1;
  impl_->send(up, "releasing the mouse button at " + to);
}

// Finds the window's centre on the program thread, then sends an ordinary mouse click there from
// the test's own thread. With left 10 and right 50 the click lands at x = 30. It is aimed by
// position, not by handle.
void Scenario::ClickWindow(HWND hwnd) {
  RECT rect{};
  bool exists = false;
  impl_->onProgram([&] {
    exists = IsWindow(hwnd) != FALSE;
    if (exists) GetWindowRect(hwnd, &rect);
  });
  if (!exists) {
    ADD_FAILURE() << "ClickWindow: window " << hwnd << " does not exist";
    return;
  }
  Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void Scenario::FocusOut() { impl_->send(Event{EventKind::FocusOut}, "another application active"); }
void Scenario::FocusIn() { impl_->send(Event{EventKind::FocusIn}, "this application active"); }
void Scenario::CloseFromWindowManager() {
  impl_->send(Event{EventKind::Close}, "closing from the window manager");
}

// Reads the main window's own text, while HostTitle gives the title the host holds, so a test can
// check that the two agree.
std::string Scenario::Title() {
  std::string title;
  impl_->onProgram([&] { title = TextOf(win::wm::MainWindow()); });
  return title;
}

std::string Scenario::HostTitle() {
  return impl_->host != nullptr ? impl_->host->title() : std::string();
}

win::host::Cursor Scenario::HostCursor() {
  return impl_->host != nullptr ? impl_->host->cursor() : win::host::Cursor::Arrow;
}

UINT Scenario::MenuState(UINT id) {
  // 0xFFFF is kept when the main window has no menu, and MenuEnabled treats it as not enabled.
  UINT state = 0xFFFF;
  impl_->onProgram([&] {
    HMENU menu = GetMenu(win::wm::MainWindow());
    if (menu != 0) state = GetMenuState(menu, id, MF_BYCOMMAND);
  });
  return state;
}

bool Scenario::MenuEnabled(UINT id) {
  UINT state = MenuState(id);
  // Both bits must be clear, as an item may be disabled without being grayed.
  return state != 0xFFFF && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

HWND Scenario::MainWindow() {
  HWND main = 0;
  impl_->onProgram([&] { main = win::wm::MainWindow(); });
  return main;
}

std::string Scenario::Text(HWND hwnd) {
  std::string text;
  impl_->onProgram([&] { text = TextOf(hwnd); });
  return text;
}

// Searches all levels, not only top-level windows. A visible child comes before its parent, and
// windows higher in the z-order come first.
std::vector<HWND> Scenario::WindowsOfClass(const std::string& className) {
  std::vector<HWND> found;
  impl_->onProgram([&] {
    for (HWND hwnd : AllWindowsTopFirst()) {
      if (IsWindowVisible(hwnd) && SameClass(ClassOf(hwnd), className)) found.push_back(hwnd);
    }
  });
  return found;
}

bool Scenario::MessageBoxShown() { return impl_->topMessageBox() != 0; }

std::string Scenario::MessageBoxCaption() {
  HWND box = impl_->topMessageBox();
  if (box == 0) {
    ADD_FAILURE() << "MessageBoxCaption: no message box is shown";
    return {};
  }
  return Text(box);
}

// The message is the text of the box's static controls, one per line.
std::string Scenario::MessageBoxText() {
  HWND box = impl_->topMessageBox();
  if (box == 0) {
    ADD_FAILURE() << "MessageBoxText: no message box is shown";
    return {};
  }
  std::string text;
  for (HWND label : impl_->childrenOfClass(box, "static")) {
    std::string line = Text(label);
    // A static control without text, as one showing an icon may be, adds no empty line.
    if (line.empty()) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// The label must equal the button's text exactly, in case and in any & it contains. The button is
// pressed by a mouse click at its centre, and when none matches the failure lists the labels that
// were found.
void Scenario::PressMessageBoxButton(const std::string& label) {
  HWND box = impl_->topMessageBox();
  if (box == 0) {
    ADD_FAILURE() << "PressMessageBoxButton(\"" << label << "\"): no message box is shown";
    return;
  }
  std::string labels;
  for (HWND button : impl_->childrenOfClass(box, "button")) {
    std::string text = Text(button);
    if (text == label) {
      harness::NoteStep("pressing the message box button " + label);
      ClickWindow(button);
      return;
    }
    labels += " \"" + text + "\"";
  }
  ADD_FAILURE() << "the message box \"" << MessageBoxCaption() << "\" has no button \"" << label
                << "\"; its buttons are" << labels;
}

uint32_t Scenario::Pixel(int x, int y) {
  if (impl_->host == nullptr) return 0xFF000000u;
  // Lets the program finish its pending work first, so that the pixel is not read from a
  // half-painted window.
  impl_->host->waitIdle();
  return impl_->host->pixel(x, y);
}

bool Scenario::SavePng(const std::string& path) {
  if (impl_->host == nullptr) return false;
  impl_->host->waitIdle();
  return impl_->host->writePng(path);
}

std::string Scenario::DataDir() const { return impl_->dataDir.string(); }

bool Scenario::FileExists(const std::string& name) const {
  std::error_code ignored;
  // With the error code a path that cannot be examined counts as not existing instead of throwing.
  return fs::exists(impl_->dataDir / name, ignored);
}

// A file that cannot be opened reads as an empty string, so FileExists is needed to tell it from
// an empty file.
std::string Scenario::ReadFile(const std::string& name) const {
  std::ifstream in(impl_->dataDir / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Scenario::Exited() { return impl_->host != nullptr && impl_->host->finished(); }

// Also 0 while the program is still running, so the value means something only once Exited is
// true.
int Scenario::ExitCode() { return impl_->exitCode.load(); }

void Scenario::OnProgramThread(const std::function<void()>& fn) {
  harness::NoteStep("running a function on the program thread");
  impl_->onProgram(fn);
}

}  // namespace tessary::test
