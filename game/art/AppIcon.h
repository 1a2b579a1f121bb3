#pragma once
// The game's desktop icon: the first fighter's head, baked by the fighter art, on a round
// badge. Written as PNG files at the sizes a desktop looks for.
#include <filesystem>
#include <string>

namespace torvik {

class AppIcon {
 public:
  static constexpr int kSizes[] = {48, 64, 128, 256};

  // One square PNG of `size` pixels; false with the reason in `error`.
  static bool Write(int size, const std::filesystem::path& file, std::string& error);
  // Every size into the icon theme's layout under `folder`: SIZExSIZE/apps/torvik.png.
  static bool WriteAll(const std::filesystem::path& folder, std::string& error);
};

}  // namespace torvik
