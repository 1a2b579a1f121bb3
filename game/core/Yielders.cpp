/*
 * Keeps one wait object per distinct delay in a single map shared by all callers.
 */
#include "game/core/Yielders.h"

namespace torvik {

std::map<float, eng::WaitSeconds>& Yielders::Cache() {
  static std::map<float, eng::WaitSeconds> cache;
  return cache;
}

const eng::WaitSeconds& Yielders::Get(float seconds) {
  auto& cache = Cache();
  auto it = cache.find(seconds);
  if (it == cache.end()) it = cache.emplace(seconds, eng::WaitSeconds{seconds}).first;
  return it->second;
}

// References handed out by Get earlier must not be used afterwards.
void Yielders::Clear() { Cache().clear(); }

}  // namespace torvik
