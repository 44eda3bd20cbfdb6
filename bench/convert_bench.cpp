// tessary-convert on 1,000 puzzles of 21 x 21, in one process over all the
// files: export each listed puzzle to .puz and to ipuz, and import each of
// those files back into the data folder (replacing, so that the folder and
// its list keep their size). The figure that matters is the time per file,
// with reading, converting and the whole-file writes; goal under 2 ms.
// The grids have the most entries our patterns give (blackened squares on
// every third diagonal), every clue 60 characters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/commands.h"
#include "convert/mapping.h"
#include "files/format.h"

namespace {

constexpr int Size = 21;
constexpr int Files = 1000;

struct Folder {
  std::string home, data, work;
  std::vector<std::string> names;
};

std::string PuzzleFile(int k) {
  PuzzleContent p;
  p.size = Size;
  for (int r = 0; r < Size; r++)
    for (int c = 0; c < Size; c++)
      p.grid += (r + c) % 3 == 2 ? '$' : static_cast<char>('A' + (r * 7 + c + k) % 26);
  const size_t entries = convert::NumberEntries(p.grid, Size).Count();
  for (size_t i = 0; i < entries; i++) {
    std::string clue = "Clue " + std::to_string(i) + " of puzzle " + std::to_string(k) + " ";
    clue.resize(MaxClueLength, 'x');
    p.clues.push_back(clue);
  }
  p.heading1 = "Benchmark puzzle " + std::to_string(k);
  p.heading2 = "by the bench";
  std::string bytes;
  EncodePuzzleFile(p, &bytes);
  return bytes;
}

// A data folder of 1,000 listed puzzles, made once.
const Folder& TheFolder() {
  static Folder folder = [] {
    Folder f;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessary-convert-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    f.home = pattern;
    f.data = f.home + "/tessary";
    f.work = f.home + "/work";
    std::filesystem::create_directories(f.data);
    std::filesystem::create_directories(f.work);
    setenv("XDG_DATA_HOME", f.home.c_str(), 1);
    std::string list;
    for (int k = 0; k < Files; k++) {
      std::string name = "P";
      name += std::to_string(k);
      name += ".txt";
      std::ofstream(f.data + "/" + name, std::ios::binary) << PuzzleFile(k);
      AppendListRecord(std::string(list), name.c_str(), &list);
      f.names.push_back(name);
    }
    std::ofstream(f.data + "/puzzlist.txt", std::ios::binary) << list;
    return f;
  }();
  return folder;
}

void Run(benchmark::State& state, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  if (convert::RunConvert(args, out, err) != convert::ExitOk) {
    state.SkipWithError(err.str().c_str());
  }
}

void Export(benchmark::State& state, const char* extension) {
  const Folder& f = TheFolder();
  for (auto _ : state)
    for (const std::string& name : f.names)
      Run(state, {"export", "--replace", name, f.work + "/" + name + extension});
  state.counters["ms_per_file"] = benchmark::Counter(
      static_cast<double>(Files) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void Import(benchmark::State& state, const char* extension) {
  const Folder& f = TheFolder();
  for (const std::string& name : f.names)
    Run(state, {"export", "--replace", name, f.work + "/" + name + extension});
  for (auto _ : state)
    for (const std::string& name : f.names)
      Run(state, {"import", "--replace", f.work + "/" + name + extension, name});
  state.counters["ms_per_file"] = benchmark::Counter(
      static_cast<double>(Files) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_ExportPuz(benchmark::State& state) { Export(state, ".puz"); }
void BM_ExportIpuz(benchmark::State& state) { Export(state, ".ipuz"); }
void BM_ImportPuz(benchmark::State& state) { Import(state, ".puz"); }
void BM_ImportIpuz(benchmark::State& state) { Import(state, ".ipuz"); }

BENCHMARK(BM_ExportPuz)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExportIpuz)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportPuz)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportIpuz)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
