#pragma once
// One fault found while reading a data file, worded the same by every loader:
// "file: /json/pointer: what is wrong", or "file: what is wrong" for the file as a whole (it
// cannot be read, or is not JSON). Readers that stop at the first fault throw it; readers that
// list every fault keep its text.
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

class JsonFault : public std::runtime_error {
 public:
  // `message` is a whole message as Text makes it.
  explicit JsonFault(const std::string& message) : std::runtime_error(message) {}
  JsonFault(std::string_view source, std::string_view pointer, std::string_view what)
      : std::runtime_error(Text(source, pointer, what)) {}

  // An empty pointer is the root, shown as "/".
  static std::string Text(std::string_view source, std::string_view pointer, std::string_view what);
};

}  // namespace eng
