#pragma once
// A list of callbacks fired together (a button's OnClick). Callbacks may add or remove callbacks
// of the same list while it fires: removed ones are skipped, added ones fire from the next time.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class UiCallbackList {
 public:
  using Handle = std::uint32_t;

  Handle Add(std::function<void()> callback) {
    Handle h = _next++;
    _entries.push_back({h, std::move(callback)});
    return h;
  }
  void Remove(Handle handle) {
    for (auto& e : _entries)
      if (e.first == handle) e.second = nullptr;
    if (_depth == 0) Compact();
  }
  void Clear() {
    for (auto& e : _entries) e.second = nullptr;
    if (_depth == 0) Compact();
  }
  void Invoke() {
    ++_depth;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
      if (!_entries[i].second) continue;
      // A copy: a callback that adds to the list may move the stored one while it runs.
      std::function<void()> callback = _entries[i].second;
      callback();
    }
    if (--_depth == 0) Compact();
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& e : _entries) n += e.second ? 1 : 0;
    return n;
  }

 private:
  void Compact() {
    std::erase_if(_entries, [](const auto& e) { return !e.second; });
  }
  std::vector<std::pair<Handle, std::function<void()>>> _entries;
  Handle _next = 1;
  int _depth = 0;
};

}  // namespace eng
