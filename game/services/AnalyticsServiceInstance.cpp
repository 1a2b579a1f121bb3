#include "game/services/AnalyticsServiceInstance.h"

#include <cstdio>

#include "engine/platform/Log.h"

namespace torvik {

bool AnalyticsServiceInstance::IsReady() { return sInstance; }
bool AnalyticsServiceInstance::IsInitializing() { return sIsInitializing; }

void AnalyticsServiceInstance::ChecAndTryInit(const std::filesystem::path& folder,
                                              std::function<void()> callback) {
  if (sInstance) {
    if (callback) callback();
    return;
  }
  if (callback) EventOnInitSuccess.push_back(std::move(callback));
  if (sIsInitializing) return;
  sIsInitializing = true;
  if (_worker.joinable()) _worker.join();
  _worker = std::thread([folder] {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path probe = folder / ".probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    bool isOk = f != nullptr;
    if (f) std::fclose(f);
    std::filesystem::remove(probe, ec);
    std::lock_guard lock(_mutex);
    _hasResult = true;
    _resultOk = isOk;
    _status = isOk ? "Available" : "UnavailableFolder";
  });
}

void AnalyticsServiceInstance::Drain() {
  bool isOk = false;
  std::string status;
  {
    std::lock_guard lock(_mutex);
    if (!_hasResult) return;
    _hasResult = false;
    isOk = _resultOk;
    status = _status;
  }
  if (_worker.joinable()) _worker.join();
  Finish(isOk, status);
}

void AnalyticsServiceInstance::Finish(bool isOk, const std::string& status) {
  sIsInitializing = false;
  if (!isOk) {
    eng::Log::Warn("Could not resolve all local analytics dependencies: " + status);
    return;
  }
  sInstance = true;
  auto callbacks = std::move(EventOnInitSuccess);
  EventOnInitSuccess.clear();
  for (auto& fn : callbacks)
    if (fn) fn();
}

void AnalyticsServiceInstance::ResetStatics() {
  if (_worker.joinable()) _worker.join();
  std::lock_guard lock(_mutex);
  _hasResult = false;
  _resultOk = false;
  _status.clear();
  sInstance = false;
  sIsInitializing = false;
  EventOnInitSuccess.clear();
}

}  // namespace torvik
