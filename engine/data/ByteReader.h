#pragma once
// Reads fixed-size values and length-prefixed texts from a range of bytes (a cache file's body),
// failing, and staying failed, at the first read past its end: a reader checks IsOk() once after
// a run of reads instead of after each.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

class ByteReader {
 public:
  ByteReader(const char* data, std::size_t size) : _data(data), _size(size) {}
  explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

  template <class T>
  bool Get(T& out) {
    return Bytes(&out, sizeof out);
  }
  bool Bytes(void* out, std::size_t n) {
    if (!_ok || n > _size - _at) return _ok = false;
    if (n > 0) std::memcpy(out, _data + _at, n);
    _at += n;
    return true;
  }
  // Steps over n bytes, pointing `where` at them.
  bool Skip(std::size_t n, const char*& where) {
    if (!_ok || n > _size - _at) return _ok = false;
    where = _data + _at;
    _at += n;
    return true;
  }
  // A 32-bit length and that many bytes; the view points into the range.
  bool Text(std::string_view& out) {
    std::uint32_t length = 0;
    const char* where = nullptr;
    if (!Get(length) || !Skip(length, where)) return false;
    out = std::string_view(where, length);
    return true;
  }
  // A 32-bit count of records at least `minRecordBytes` long each: a count the rest of the range
  // could not hold fails here, before anything is sized by it.
  bool Count(std::uint32_t& out, std::size_t minRecordBytes) {
    if (!Get(out)) return false;
    if (minRecordBytes > 0 && out > Left() / minRecordBytes) return _ok = false;
    return true;
  }
  // Marks the data as refused (a value out of its range), as a read past the end does.
  bool Fail() { return _ok = false; }

  std::size_t Left() const { return _size - _at; }
  bool IsOk() const { return _ok; }

 private:
  const char* _data;
  std::size_t _size;
  std::size_t _at = 0;
  bool _ok = true;
};

}  // namespace eng
