#pragma once
// What every fuzz target checks besides "no crash, no sanitizer report": an input that is refused
// is refused with a message that starts with the name of the file, as an author would see it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline const std::string kSource = "fuzz.json";

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void ExpectLocated(bool isOk, const std::string& error) {
  if (isOk) return;
  if (error.rfind(kSource, 0) != 0) {
    std::fprintf(stderr, "refused without naming the file: '%s'\n", error.c_str());
    std::abort();
  }
}

inline void ExpectLocated(bool isOk, const std::vector<std::string>& errors) {
  if (isOk) return;
  if (errors.empty()) {
    std::fprintf(stderr, "refused without a message\n");
    std::abort();
  }
  for (const std::string& error : errors) ExpectLocated(false, error);
}

}  // namespace fuzz
