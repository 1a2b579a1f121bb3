#pragma once
// Builds a range of bytes (a cache file's body) that ByteReader reads back: values appended as
// their bytes, texts with a 32-bit length before them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class ByteWriter {
 public:
  template <class T>
  void Put(const T& value) {
    _out.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Text(std::string_view text) {
    Put(static_cast<std::uint32_t>(text.size()));
    _out.append(text.data(), text.size());
  }
  void Bytes(const void* data, std::size_t n) { _out.append(static_cast<const char*>(data), n); }
  void Reserve(std::size_t n) { _out.reserve(n); }

  std::string& Out() { return _out; }

 private:
  std::string _out;
};

}  // namespace eng
