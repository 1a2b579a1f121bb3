// Simulated speed of the whole headless process, as a bot run or a balance lab pays it: the
// game started as a program, `torvik --headless --level N --autoplay --seed 1 --seconds 120`,
// until it exits (at the win, the final loss, or 120 simulated seconds). Reports simulated
// seconds per wall second (`speed`) and the simulated seconds the level lasted (`simulated`);
// a level the bot wins early has little time to spread the process's start over.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#ifndef TORVIK_EXE
#error "TORVIK_EXE (the game's program) is set by the build"
#endif

namespace {

// The summary line the run prints, or empty when it failed.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (::pclose(pipe) != 0) out.clear();
  }
  return out;
}

void BM_WholeHeadlessProcess(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("torvik_bench_speed_" + std::to_string(::getpid()));
  const std::string profile = (dir / "profile.db").string();
  const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " +
                              std::string(TORVIK_EXE) + " --headless --autoplay --seed 1" +
                              " --seconds 120 --level " + std::to_string(state.range(0)) +
                              " --profile " + profile + " 2>/dev/null";
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const std::string out = Run(command);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto summary = nlohmann::json::parse(out, nullptr, false);
    if (!summary.is_object() || !summary.contains("seconds")) {
      state.SkipWithError("the run failed");
      break;
    }
    simulated += summary["seconds"].get<double>();
  }
  std::filesystem::remove_all(dir);
  if (wall > 0) state.counters["speed"] = simulated / wall;
  state.counters["simulated"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeHeadlessProcess)
    ->DenseRange(1, 27)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
