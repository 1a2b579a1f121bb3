#pragma once
// Where tracked events are kept on this machine: JSON lines appended to one file, which is
// moved aside to "<name>.1" (replacing the older one) once it passes its size cap, so the record
// never grows without bound. A file that cannot be written is reported once and then skipped:
// tracking never stops or slows the game.
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace torvik {

class AnalyticsEventFile {
 public:
  static constexpr std::uintmax_t kDefaultCap = 1u << 20;

  AnalyticsEventFile() = default;
  ~AnalyticsEventFile();
  AnalyticsEventFile(const AnalyticsEventFile&) = delete;
  AnalyticsEventFile& operator=(const AnalyticsEventFile&) = delete;

  // Opens (creating the folder) for appending; false when it cannot.
  bool Open(const std::filesystem::path& path, std::uintmax_t capBytes = kDefaultCap);
  bool IsOpen() const { return _file != nullptr; }
  // One line; a newline is added. False when it was dropped.
  bool Append(std::string_view line);
  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path RotatedPath() const;

 private:
  void Rotate();
  void Close();

  std::FILE* _file = nullptr;
  std::filesystem::path _path;
  std::uintmax_t _cap = kDefaultCap;
  std::uintmax_t _size = 0;
  bool _hasWarned = false;
};

}  // namespace torvik
