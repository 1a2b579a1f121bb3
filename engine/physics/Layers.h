#pragma once
// The sixteen collision layers and their names. Layer numbers are what objects carry; names exist
// so that data and code can say "Water" instead of 4. The engine names its built-in layers; the
// game names the layers it uses (SetLayerName).
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 16;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The empty string for an unnamed layer or a number outside 0..15.
  static const std::string& LayerToName(int layer);
  // Names a layer (an empty name clears it); numbers outside 0..15 are ignored.
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names only (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
  // 5 "UI").
  static void ResetNames();
  static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
};

}  // namespace eng
