// One printed page from StartDoc to EndDoc: a 15 x 15 grid (16 lines each
// way) and 80 lines of clue text, to the PDF file printer and, when run
// next to a CUPS server (tests/cups/with_cupsd.sh), to its "Capture"
// queue up to the server's acceptance of the job. Peak memory is reported
// above the idle size of a process that has its screen fonts loaded.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "win/gdi/font_mapper.h"
#include "win/printers/printers.h"
#include "win/windows.h"

namespace {

// VmRSS or VmHWM of this process, in kilobytes.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field) + 1);
  }
  return 0;
}

long idleKb = 0;
std::string folder;

void PrintPage(HDC dc) {
  DOCINFO doc{sizeof(DOCINFO), "Crossword", nullptr};
  if (StartDoc(dc, &doc) <= 0) return;
  StartPage(dc);
  constexpr int kSquares = 15, kSquare = 80, kBoxX = 600, kBoxY = 157;
  for (int k = 0; k <= kSquares; ++k) {
    MoveTo(dc, kBoxX + k * kSquare, kBoxY);
    LineTo(dc, kBoxX + k * kSquare, kBoxY + kSquares * kSquare);
    MoveTo(dc, kBoxX, kBoxY + k * kSquare);
    LineTo(dc, kBoxX + kSquares * kSquare, kBoxY + k * kSquare);
  }
  LOGFONT lf{};
  lf.lfHeight = -42;  // 10 points at 300 dpi
  std::strcpy(lf.lfFaceName, "Liberation Serif");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  for (int line = 0; line < 80; ++line) {
    const std::string clue = std::to_string(line + 1) + ". A clue of moderate length, like most (" +
                             std::to_string(3 + line % 9) + ")";
    TextOut(dc, (line / 40) * 1200, 1500 + (line % 40) * 40, clue.c_str(),
            static_cast<int>(clue.size()));
  }
  SelectObject(dc, old);
  DeleteObject(font);
  EndPage(dc);
  EndDoc(dc);
}

void Report(benchmark::State& state) {
  state.counters["peak_kb_above_idle"] = static_cast<double>(StatusKb("VmHWM:") - idleKb);
}

void BM_PdfFileJob(benchmark::State& state) {
  for (auto _ : state) {
    HDC dc = CreateDC("tessypdf", "PDF", "PDF:", nullptr);
    PrintPage(dc);
    DeleteDC(dc);
    state.PauseTiming();
    std::filesystem::remove(folder + "/Crossword.pdf");
    state.ResumeTiming();
  }
  Report(state);
}
BENCHMARK(BM_PdfFileJob)->Unit(benchmark::kMillisecond);

void BM_CupsJobUntilAccepted(benchmark::State& state) {
  if (!std::getenv("TESSARY_CUPS_CAPTURE")) {
    state.SkipWithError("needs the private CUPS server: tests/cups/with_cupsd.sh");
    return;
  }
  for (auto _ : state) {
    HDC dc = CreateDC("tessycups", "Capture", "CUPS:", nullptr);
    PrintPage(dc);
    DeleteDC(dc);
  }
  Report(state);
}
BENCHMARK(BM_CupsJobUntilAccepted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/tessary-print-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  folder = pattern;
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
  win::printers::RegisterPrinterDrivers();
  // Idle: the font configuration and a screen font loaded, as in the program.
  win::gdi::LoadFontconfig();
  LOGFONT lf{};
  lf.lfHeight = 16;
  win::gdi::RealizeFont(lf);
  idleKb = StatusKb("VmRSS:");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
