/*
 * Formats a float or a double through one shared template, so each Write overload keeps its own
 * type's precision.
 */
#include "engine/data/ShortestNumber.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

template <class T>
char* WriteShortest(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::to_chars(first, last, value);
  return ec == std::errc{} ? end : nullptr;
#else
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  char text[48];
  int length = 0;
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    // Compared in T: the float 0.45 fails as 0.4 and stops at 0.45, though its double value has
    // many more digits. A NaN equals nothing, so it runs through every digit count and keeps the
    // last text.
    if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
  }
  if (length <= 0 || length > last - first) return nullptr;
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return first + length;
#endif
}

}  // namespace

char* ShortestNumber::Write(char* first, char* last, double value) {
  return WriteShortest(first, last, value);
}

char* ShortestNumber::Write(char* first, char* last, float value) {
  return WriteShortest(first, last, value);
}

}  // namespace eng
