// The message trace: the names of the messages, the setting, and the lines
// written for each message sent, posted and dispatched while it is on.
#include "win/wm/trace.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "win/wm/core/wm_state.h"

namespace win::wm {
namespace {

// Turns message numbers into names and writes a line to stderr for a message handed to a window
// procedure or posted. TracedCall both traces and delivers: it writes its line first, then runs
// the procedure with the nesting depth raised, so messages sent from inside appear below it,
// indented further. TracePost only writes. Both go through the same filter and line writer, which
// looks names up by number and, from WM_USER up, by window class. The level and the depth live in
// the window manager's shared state, not here.
struct Named {
  UINT message;
  const char* name;
};

// Every message of wm.h.
constexpr Named kWindowMessages[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETREDRAW, "WM_SETREDRAW"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_CTLCOLOR, "WM_CTLCOLOR"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_SETFONT, "WM_SETFONT"},
    {WM_GETFONT, "WM_GETFONT"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
    {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
    {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_INITMENU, "WM_INITMENU"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
    {WM_MENUSELECT, "WM_MENUSELECT"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
};

// The controls' and the dialog's own messages, by class. The numbers are
// those of win/controls/controls.h and win/dialogs/dialogs.h, which stand
// above the window manager; a test holds the two in step.
constexpr Named kButtonMessages[] = {
    {WM_USER + 0, "BM_GETCHECK"}, {WM_USER + 1, "BM_SETCHECK"}, {WM_USER + 2, "BM_GETSTATE"},
    {WM_USER + 3, "BM_SETSTATE"}, {WM_USER + 4, "BM_SETSTYLE"},
};
constexpr Named kEditMessages[] = {
    {WM_USER + 0, "EM_GETSEL"},
    {WM_USER + 1, "EM_SETSEL"},
    {WM_USER + 10, "EM_GETLINECOUNT"},
    {WM_USER + 21, "EM_LIMITTEXT"},
};
// A number left out of a table has no name: WM_USER + 4 sent to a list box is traced as 0x0404.
constexpr Named kListBoxMessages[] = {
    {WM_USER + 1, "LB_ADDSTRING"},       {WM_USER + 2, "LB_INSERTSTRING"},
    {WM_USER + 3, "LB_DELETESTRING"},    {WM_USER + 5, "LB_RESETCONTENT"},
    {WM_USER + 6, "LB_SETSEL"},          {WM_USER + 7, "LB_SETCURSEL"},
    {WM_USER + 8, "LB_GETSEL"},          {WM_USER + 9, "LB_GETCURSEL"},
    {WM_USER + 10, "LB_GETTEXT"},        {WM_USER + 11, "LB_GETTEXTLEN"},
    {WM_USER + 12, "LB_GETCOUNT"},       {WM_USER + 13, "LB_SELECTSTRING"},
    {WM_USER + 15, "LB_GETTOPINDEX"},    {WM_USER + 16, "LB_FINDSTRING"},
    {WM_USER + 22, "LB_SETCOLUMNWIDTH"}, {WM_USER + 24, "LB_SETTOPINDEX"},
    {WM_USER + 25, "LB_GETITEMRECT"},
};
constexpr Named kComboBoxMessages[] = {
    {WM_USER + 0, "CB_GETEDITSEL"},    {WM_USER + 1, "CB_LIMITTEXT"},
    {WM_USER + 2, "CB_SETEDITSEL"},    {WM_USER + 3, "CB_ADDSTRING"},
    {WM_USER + 4, "CB_DELETESTRING"},  {WM_USER + 6, "CB_GETCOUNT"},
    {WM_USER + 7, "CB_GETCURSEL"},     {WM_USER + 8, "CB_GETLBTEXT"},
    {WM_USER + 9, "CB_GETLBTEXTLEN"},  {WM_USER + 10, "CB_INSERTSTRING"},
    {WM_USER + 11, "CB_RESETCONTENT"}, {WM_USER + 12, "CB_FINDSTRING"},
    {WM_USER + 13, "CB_SELECTSTRING"}, {WM_USER + 14, "CB_SETCURSEL"},
    {WM_USER + 15, "CB_SHOWDROPDOWN"},
};
constexpr Named kDialogMessages[] = {
    {WM_USER + 0, "DM_GETDEFID"},
    {WM_USER + 1, "DM_SETDEFID"},
};

// Holds a table as a pair of pointers, so that tables of different lengths fit in one array.
struct ClassMessages {
  const char* className;
  const Named* begin;
  const Named* end;
};
// MessageName reaches a class table only through its row here; a new table without a row is never
// searched.
constexpr ClassMessages kClassMessages[] = {
    {"button", std::begin(kButtonMessages), std::end(kButtonMessages)},
    {"edit", std::begin(kEditMessages), std::end(kEditMessages)},
    {"listbox", std::begin(kListBoxMessages), std::end(kListBoxMessages)},
    {"combobox", std::begin(kComboBoxMessages), std::end(kComboBoxMessages)},
    {"#32770", std::begin(kDialogMessages), std::end(kDialogMessages)},
};

// A linear search over the half-open range; null means that the number is not in it.
const char* Find(const Named* begin, const Named* end, UINT message) {
  const Named* found =
      std::find_if(begin, end, [message](const Named& n) { return n.message == message; });
  return found == end ? nullptr : found->name;
}

// The lengths are compared first because a string_view need not end in a zero, and strncasecmp
// must not read past it. Case is ignored, so "ListBox" matches "listbox".
bool SameName(std::string_view a, const char* b) {
  return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// Deeper than this, lines stop moving right (a runaway recursion would
// otherwise write lines of thousands of spaces).
constexpr int kMaxIndent = 40;

void WriteLine(const char* kind, HWND hwnd, const Window* w, UINT message, WPARAM wParam,
               LPARAM lParam) {
  std::string className;
  if (!w) {
    // A handle that finds no window is told apart from handle 0, which names no window at all.
    className = hwnd ? "(no window)" : "(queue)";
  } else if (!w->cls) {
    className = "?";
  } else if (w->cls->name.find(' ') != std::string::npos) {
    // A class name with a space (the program's is "Tessary, V2.0") is
    // quoted, so that the line still splits into its fields.
    className = '"' + w->cls->name + '"';
  } else {
    className = w->cls->name;
  }
  // Declared outside the if below because name may point into it until the line is put together.
  // The mask keeps the number to four digits, so "0x0404" and its zero take 7 of the 8 bytes.
  char number[8];
  const char* name = MessageName(message, w && w->cls ? w->cls->name : std::string_view{});
  if (!name) {
    std::snprintf(number, sizeof number, "0x%04x", message & 0xFFFFu);
    name = number;
  }
  char values[48];
  // The braces around wParam make the compiler refuse a type that unsigned cannot hold in full;
  // lParam is cast because it is signed.
  std::snprintf(values, sizeof values, " wParam=0x%04x lParam=0x%08x\n", unsigned{wParam},
                static_cast<unsigned>(lParam));
  char handle[8];
  std::snprintf(handle, sizeof handle, "0x%04x", unsigned{hwnd});
  // Two spaces a level: depth 3 gives 6 spaces, and depth 40 or more gives 80. The lower bound
  // matters too, as a negative count would turn into a huge string length.
  std::string line(2 * std::clamp(Wm().traceDepth, 0, kMaxIndent), ' ');
  line.append(kind).append(" ").append(className).append(" ").append(handle);
  line.append(" ").append(name).append(values);
  // One write a line, so that lines of the trace and other output never mix.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Off is not told apart from Messages here, so a caller must have ruled it out before asking.
bool Shown(UINT message) { return Wm().traceLevel == TraceLevel::All || !IsChattyMessage(message); }

// Counts one level of nesting while a traced message's handler runs.
class Nested {
 public:
  // Tied to scope, so the depth is restored on every way out of the handler, and the pair stays
  // balanced even if the level changes meanwhile.
  Nested() { ++Wm().traceDepth; }
  ~Nested() { --Wm().traceDepth; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;
};

}  // namespace

// Words are matched exactly, with case and spaces counting: "messages, all" gives Messages and
// reports " all". The reported word is a view into setting and lasts no longer than that string.
TraceLevel TraceLevelFrom(const char* setting, std::string_view* unknownWord) {
  if (unknownWord) *unknownWord = {};
  if (!setting) return TraceLevel::Off;
  bool messages = false, all = false;
  std::string_view rest(setting);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view word = rest.substr(0, comma);
    // Without a comma the rest becomes empty, which ends the loop; substr(0, npos) above has then
    // already taken the whole remainder as the last word.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    if (word == "messages") {
      messages = true;
    } else if (word == "all") {
      all = true;
    } else if (!word.empty() && unknownWord && unknownWord->empty()) {
      *unknownWord = word;
    }
  }
  // Tested first, so "all" wins wherever it stands in the list.
  if (all) return TraceLevel::All;
  return messages ? TraceLevel::Messages : TraceLevel::Off;
}

// The depth is left alone: the handlers running now undo their own count.
void SetMessageTrace(TraceLevel level) { Wm().traceLevel = level; }

TraceLevel MessageTrace() { return Wm().traceLevel; }

const char* MessageName(UINT message, std::string_view className) {
  // Below WM_USER a number means the same for every class, so className is not looked at.
  if (message < WM_USER)
    return Find(std::begin(kWindowMessages), std::end(kWindowMessages), message);
  // The first matching class settles the answer, with no fallback to other tables: WM_USER + 3 is
  // BM_SETSTATE for a button and CB_ADDSTRING for a combo box, but null for an edit control.
  for (const ClassMessages& cls : kClassMessages)
    if (SameName(className, cls.className)) return Find(cls.begin, cls.end, message);
  return nullptr;
}

bool IsChattyMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_TIMER:
      return true;
    default:
      return false;
  }
}

LRESULT TracedCall(const char* kind, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWin(hwnd);
  // A message kept out of the trace is still delivered. It adds no nesting, so whatever its
  // handler sends is indented as if sent from the level above.
  if (!Shown(message)) return w && w->proc ? w->proc(hwnd, message, wParam, lParam) : 0;
  WriteLine(kind, hwnd, w, message, wParam, lParam);
  // Comes after the line is written, so that a message with nobody to receive it still shows in
  // the trace.
  if (!w || !w->proc) return 0;
  Nested nested;
  return w->proc(hwnd, message, wParam, lParam);
}

// Adds no nesting because no handler runs here; the line takes the indent of the handler that is
// posting.
void TracePost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Shown(message)) WriteLine("post", hwnd, FindWin(hwnd), message, wParam, lParam);
}

}  // namespace win::wm
