// Cost of the settings store: a committed write (WAL, synchronous=NORMAL, one transaction per
// write), a cached read as UI code does every frame, and opening a profile at start-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/AllocCounter.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per benchmark, removed when it ends.
struct TempProfile {
  fs::path Dir;
  TempProfile() {
    // mkdtemp overwrites the six X's in place, so it needs this writable string, which afterwards
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "torvik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    Dir = pattern;
  }
  // Declare a TempProfile before the store that uses it: locals are destroyed in reverse order, so
  // the store goes first and its folder after it.
  ~TempProfile() { fs::remove_all(Dir); }
  fs::path Path() const { return Dir / "profile.db"; }
};

void BM_SetIntCommitted(benchmark::State& state) {
  TempProfile temp;
  eng::SettingsStore store(temp.Path());
  int value = 0;
  // Counting up means no write repeats the stored value; BM_SetIntUnchanged times that other case.
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("TotalCoin", ++value));
}
BENCHMARK(BM_SetIntCommitted);

void BM_SetJsonRecordCommitted(benchmark::State& state) {
  TempProfile temp;
  eng::SettingsStore store(temp.Path());
  std::string record = R"({"Items":[)";
  for (int i = 0; i < 27; ++i) record += R"({"IsUnlock":true,"Star":3},)";
  // The empty object follows the last item's comma and keeps the JSON well formed. The record is
  // 10 + 27 * 27 + 4 = 743 bytes.
  record += "{}]}";
  for (auto _ : state) {
    // Index 12 is the first letter of the first item's key, after the 10-character prefix, a brace
    // and a quote. It becomes 't', then 'T', then 't' again, so the length never changes.
    record[12] = record[12] == 't' ? 'T' : 't';  // a real change each time, not a skipped write
    benchmark::DoNotOptimize(store.SetString("LevelPlayData", record));
  }
  state.counters["bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_SetJsonRecordCommitted);

void BM_SetIntUnchanged(benchmark::State& state) {
  TempProfile temp;
  eng::SettingsStore store(temp.Path());
  // Stores the 5 before timing starts, so even the first timed call finds its value already there.
  store.SetInt("TotalCoin", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("TotalCoin", 5));
}
BENCHMARK(BM_SetIntUnchanged);

// Fills a store with 60 other keys and the three that the callers read, then times `read` alone.
// Allocations are counted from after those writes and divided by the iterations.
template <typename Read>
void CachedRead(benchmark::State& state, Read read) {
  TempProfile temp;
  eng::SettingsStore store(temp.Path());
  for (int i = 0; i < 60; ++i) store.SetInt("key" + std::to_string(i), i);
  store.SetInt("TotalCoin", 1250);
  store.SetFloat("BgmVolume", 0.9f);
  store.SetString("ReviveDay", "12/23/2026");
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(read(store));
  state.counters["allocs/read"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

void BM_GetIntCached(benchmark::State& state) {
  CachedRead(state, [](const eng::SettingsStore& s) { return s.GetInt("TotalCoin"); });
}
BENCHMARK(BM_GetIntCached);

void BM_GetFloatCached(benchmark::State& state) {
  CachedRead(state, [](const eng::SettingsStore& s) { return s.GetFloat("BgmVolume", 1.0f); });
}
BENCHMARK(BM_GetFloatCached);

void BM_GetShortStringCached(benchmark::State& state) {
  // Ten characters fit the in-place buffer of the common std::string implementations, so even a
  // copy of this value needs no heap.
  CachedRead(state, [](const eng::SettingsStore& s) { return s.GetString("ReviveDay"); });
}
BENCHMARK(BM_GetShortStringCached);

void BM_OpenProfile(benchmark::State& state) {
  TempProfile temp;
  {
    // The inner scope destroys this store before timing, so the loop opens a profile that already
    // holds 60 strings of 100 characters. Each iteration pays for opening, one read and closing.
    eng::SettingsStore store(temp.Path());
    for (int i = 0; i < 60; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
  }
  for (auto _ : state) {
    eng::SettingsStore store(temp.Path());
    benchmark::DoNotOptimize(store.GetInt("key0"));
  }
}
BENCHMARK(BM_OpenProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
