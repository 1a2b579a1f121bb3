/*
 * Appends lines to a file while counting its bytes in _size, so Append can rotate before a line
 * would pass the cap. Failures to open or write share one warning flag, so only the first is
 * logged.
 */
#include "game/services/AnalyticsEventFile.h"

#include <string>

#include "engine/platform/Log.h"

namespace torvik {

AnalyticsEventFile::~AnalyticsEventFile() { Close(); }

void AnalyticsEventFile::Close() {
  if (_file) std::fclose(_file);
  _file = nullptr;
}

bool AnalyticsEventFile::Open(const std::filesystem::path& path, std::uintmax_t capBytes) {
  Close();
  _path = path;
  // A cap of zero means the default.
  _cap = capBytes > 0 ? capBytes : kDefaultCap;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  _file = std::fopen(path.c_str(), "ab");
  if (!_file) {
    if (!_hasWarned) eng::Log::Warn("analytics: cannot write " + path.string());
    _hasWarned = true;
    return false;
  }
  // Bytes left by earlier runs count towards the cap.
  _size = std::filesystem::file_size(path, ec);
  if (ec) _size = 0;
  return true;
}

std::filesystem::path AnalyticsEventFile::RotatedPath() const {
  std::filesystem::path p = _path;
  p += ".1";
  return p;
}

void AnalyticsEventFile::Rotate() {
  Close();
  std::error_code ec;
  std::filesystem::rename(_path, RotatedPath(), ec);
  _file = std::fopen(_path.c_str(), ec ? "wb" : "ab");  // cannot move it: start it afresh
  _size = 0;
}

bool AnalyticsEventFile::Append(std::string_view line) {
  if (!_file) return false;
  // With a cap of 100 and 90 bytes written, a 9-character line fits exactly with its newline, and
  // a 10-character one rotates first. An empty file takes a line of any length, since rotating
  // would gain no room.
  if (_size + line.size() + 1 > _cap && _size > 0) Rotate();
  // Rotate may have failed to reopen the file.
  if (!_file) return false;
  bool isOk = std::fwrite(line.data(), 1, line.size(), _file) == line.size() &&
              std::fputc('\n', _file) != EOF && std::fflush(_file) == 0;
  if (!isOk) {
    if (!_hasWarned) eng::Log::Warn("analytics: writing " + _path.string() + " failed");
    _hasWarned = true;
    return false;
  }
  _size += line.size() + 1;
  return true;
}

}  // namespace torvik
