// Printing and its preview in the page layout dialog, in one program:
//  - the preview repaint of a 21x21 puzzle with 280 clues of 60
//    characters, clue fitting included (goal: under 16 ms, one frame);
//  - PrintPage of a 15x15 puzzle to the PDF file printer, from OK in the
//    Print dialog until the job is over and the file is on disk (goal:
//    under 50 ms);
//  - PrintAll over 1,002 listed puzzles, 167 pages (goal: under 3 s and
//    80 MB peak resident memory, the abort procedure called at least every
//    100 ms so that the cancel box answers).
// The PDF printer is reached through a thin driver of this program that
// hands everything to the built-in one and, at each drawing call, posts a
// message that only the abort procedure's message loop can deliver: the
// gaps between deliveries are the gaps between abort procedure calls.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/single_scenario.h"
#include "files/format.h"
#include "print/print.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "win/gdi/printer_driver.h"

namespace {

using tessary::test::Scenario;
using tessary::test::ScenarioOptions;
using Clock = std::chrono::steady_clock;

// ---- the puzzles ----

std::string Grid(int size, int pattern) {
  std::string grid;
  for (int r = 0; r < size; r++)
    for (int c = 0; c < size; c++)
      grid += (r + c + pattern) % 3 == 2 ? '$' : static_cast<char>('A' + (r * 7 + c) % 26);
  return grid;
}

std::string PuzzleBytes(int size, int pattern, int clueLength) {
  PuzzleContent content;
  content.size = static_cast<int16_t>(size);
  content.grid = Grid(size, pattern);
  const int clues = CountEntries(content.grid, static_cast<int16_t>(size));
  for (int k = 0; k < clues; k++) {
    std::string clue = "Clue " + std::to_string(k + 1) + " of the puzzle, ";
    while (static_cast<int>(clue.size()) < clueLength) clue += "and more ";
    clue.resize(static_cast<size_t>(clueLength));
    content.clues.push_back(clue);
  }
  content.heading1 = "The Sunday Puzzle";
  content.heading2 = "by the whole team";
  content.justify1 = 1;
  std::string bytes;
  EncodePuzzleFile(content, &bytes);
  return bytes;
}

// ---- the PDF printer, watched ----

std::vector<double> deliveries;  // seconds since the job's start
Clock::time_point jobStart;
HWND marker = 0;
bool markerPending = false;

LRESULT MarkerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 1) {
    markerPending = false;
    deliveries.push_back(std::chrono::duration<double>(Clock::now() - jobStart).count());
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HINSTANCE pdfModule = 0;

MODULEPROC PdfEntry(const char* name) {
  if (pdfModule == 0) pdfModule = LoadLibrary("tessypdf.drv");
  return GetProcAddress(pdfModule, name);
}

class WatchedDriver : public win::gdi::PrinterDriver {
 public:
  win::gdi::PrinterDriver& pdf() {
    return *reinterpret_cast<PRINTERDRIVERPROC>(PdfEntry("TessaryPrinterDriver"))();
  }
  bool PageFor(LPCSTR device, LPCSTR port, const DEVMODE* settings,
               win::gdi::PrinterPage& page) override {
    return pdf().PageFor(device, port, settings, page);
  }
  std::unique_ptr<win::gdi::PrintOutput> Open(LPCSTR device, LPCSTR port, LPCSTR docName,
                                              const DEVMODE* settings,
                                              std::string& error) override {
    return pdf().Open(device, port, docName, settings, error);
  }
  void Observe(const win::gdi::PrinterCall&) override {
    if (marker != 0 && !markerPending) {
      markerPending = true;
      PostMessage(marker, WM_USER + 1, 0, 0);
    }
  }
};

win::gdi::PrinterDriver* WatchedDriverProc() {
  static WatchedDriver driver;
  return &driver;
}
int WatchedExtDeviceMode(HWND hwnd, HINSTANCE, DEVMODE* out, LPCSTR device, LPCSTR port,
                         const DEVMODE* in, LPCSTR profile, WORD mode) {
  return reinterpret_cast<EXTDEVICEMODEPROC>(PdfEntry("ExtDeviceMode"))(
      hwnd, pdfModule, out, device, port, in, profile, mode);
}
void WatchedDeviceMode(HWND hwnd, HINSTANCE, LPCSTR device, LPCSTR port) {
  reinterpret_cast<DEVICEMODEPROC>(PdfEntry("DeviceMode"))(hwnd, pdfModule, device, port);
}

// ---- the program ----

std::string pdfPath, scenarioRoot;

int PdfPages(const std::string& pdf) {
  FILE* pipe = popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return 0;
  char line[256];
  int pages = 0;
  while (fgets(line, sizeof line, pipe))
    if (std::strncmp(line, "Pages:", 6) == 0) pages = std::atoi(line + 6);
  pclose(pipe);
  return pages;
}

Scenario& Program() {
  static Scenario* scenario = [] {
    static const BuiltinModuleExport exports[] = {
        {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(&WatchedExtDeviceMode)},
        {"DeviceMode", reinterpret_cast<MODULEPROC>(&WatchedDeviceMode)},
        {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&WatchedDriverProc)},
    };
    RegisterBuiltinModule("watchpdf.drv", exports, 3);
    ScenarioOptions options;
    options.width = 1024;
    options.height = 768;
    std::string list;
    auto add = [&](const std::string& name, const std::string& bytes) {
      options.files.push_back({name, bytes});
      AppendListRecord(list, name.c_str(), &list);
    };
    add("ALPHA.txt", PuzzleBytes(15, 0, 30));
    add("BIG.txt", PuzzleBytes(21, 0, 60));
    for (int k = 1; k <= 1000; k++) {
      char name[16];
      std::snprintf(name, sizeof name, "P%04d.txt", k);
      add(name, PuzzleBytes(8 + k % 14, k % 3, 20));
    }
    options.files.push_back({PuzzleListName, list});
    // Replaced below, once the scenario's folders are known.
    options.winIni = "[windows]\n";
    tessary::test::harness::InScenarioChild() = true;
    auto* s = new Scenario(options);
    const std::string data = s->DataDir();
    const std::string root = data.substr(0, data.rfind("/data/"));
    pdfPath = root + "/bench.pdf";
    scenarioRoot = root;
    std::ofstream(root + "/config/tessary/win.ini")
        << "[windows]\ndevice=PDF,watchpdf," << pdfPath << "\n";
    s->Start();
    s->OnProgramThread([] {
      WNDCLASS wc = {};
      wc.lpfnWndProc = MarkerProc;
      wc.hInstance = hInstance;
      wc.lpszClassName = "BenchMarker";
      RegisterClass(&wc);
      marker = CreateWindow("BenchMarker", "", WS_POPUP, 0, 0, 1, 1, 0, 0, hInstance, nullptr);
    });
    s->Key('M', false, false, true);
    s->Key('P');
    return s;
  }();
  return *scenario;
}

HWND Layout(Scenario& s) {
  HWND dlg = 0;
  s.OnProgramThread([&] { dlg = GetParent(GetFocus()); });
  return dlg;
}

void Choose(Scenario& s, HWND dlg, const char* name) {
  s.OnProgramThread([&] {
    const HWND combo = GetDlgItem(dlg, IdPuzzleChoice);
    SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), PointerToLParam(name));
    SendMessage(dlg, WM_COMMAND, IdPuzzleChoice, MAKELONG(combo, CBN_SELCHANGE));
  });
}

// Starts a print with the button; the Print dialog is then up and idle.
void OpenPrintDialog(Scenario& s, HWND dlg, int button) {
  HWND item = 0;
  s.OnProgramThread([&] { item = GetDlgItem(dlg, button); });
  s.ClickWindow(item);
}

void BM_PreviewRepaint21(benchmark::State& state) {
  Scenario& s = Program();
  const HWND dlg = Layout(s);
  Choose(s, dlg, "BIG.txt");
  int clues = 0;
  s.OnProgramThread([&] { clues = PreviewedPuzzle().numAcross + PreviewedPuzzle().numDown; });
  if (clues != 280) {
    state.SkipWithError("the 21x21 puzzle is not previewed");
    return;
  }
  for (auto _ : state) {
    std::chrono::duration<double> took{};
    s.OnProgramThread([&] {
      const auto start = Clock::now();
      InvalidateRect(dlg, &PreviewPaperRect(), TRUE);
      UpdateWindow(dlg);
      took = Clock::now() - start;
    });
    state.SetIterationTime(took.count());
  }
  state.counters["clues"] = clues;
}
BENCHMARK(BM_PreviewRepaint21)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PrintPage15ToPdf(benchmark::State& state) {
  Scenario& s = Program();
  const HWND dlg = Layout(s);
  Choose(s, dlg, "ALPHA.txt");
  for (auto _ : state) {
    std::remove(pdfPath.c_str());
    OpenPrintDialog(s, dlg, IdPrintPuzzle);
    const auto start = Clock::now();
    s.Key(VK_RETURN);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (s.MessageBoxShown() || access(pdfPath.c_str(), F_OK) != 0) {
      state.SkipWithError("the page was not printed");
      return;
    }
  }
}
BENCHMARK(BM_PrintPage15ToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

void BM_PrintAll1002(benchmark::State& state) {
  Scenario& s = Program();
  const HWND dlg = Layout(s);
  int count = 0;
  s.OnProgramThread([&] {
    count = static_cast<int>(SendDlgItemMessage(dlg, IdPuzzleChoice, CB_GETCOUNT, 0, 0));
  });
  double maxGap = 0, seconds = 0;
  long before = 0, peak = 0;
  for (auto _ : state) {
    std::remove(pdfPath.c_str());
    OpenPrintDialog(s, dlg, IdPrintAll);
    // The peak is measured from here: the kernel's high-water mark is reset.
    std::ofstream("/proc/self/clear_refs") << "5";
    before = StatusKb("VmRSS:");
    deliveries.clear();
    s.OnProgramThread([] { jobStart = Clock::now(); });
    const auto start = Clock::now();
    s.Key(VK_RETURN);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    peak = StatusKb("VmHWM:");
    double last = deliveries.empty() ? 0 : deliveries.front();
    for (double at : deliveries) {
      maxGap = std::max(maxGap, at - last);
      last = at;
    }
    if (s.MessageBoxShown() || access(pdfPath.c_str(), F_OK) != 0) {
      state.SkipWithError("the answers were not printed");
      return;
    }
  }
  state.counters["puzzles"] = count;
  state.counters["pages"] = PdfPages(pdfPath);
  state.counters["abort_calls"] = static_cast<double>(deliveries.size());
  state.counters["max_abort_gap_ms"] = maxGap * 1000;
  state.counters["rss_before_MB"] = before / 1024.0;
  state.counters["peak_rss_MB"] = peak / 1024.0;
}
BENCHMARK(BM_PrintAll1002)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The program's thread still runs, so the process leaves without its
  // exit handlers; the thousand puzzle files go first.
  std::error_code ignored;
  if (!scenarioRoot.empty()) std::filesystem::remove_all(scenarioRoot, ignored);
  std::fflush(stdout);
  _exit(0);
}
