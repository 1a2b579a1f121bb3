#pragma once
// One thing painted into a stage picture: a shape and the values of its parameters, read from
// the stage table and checked there, so painting never meets a missing or wrong value.

#include <string_view>
#include <vector>

#include "game/art/Rgb.h"
#include "game/art/StageShapes.h"

namespace torvik {

class StageItem {
 public:
  StageItem() = default;
  explicit StageItem(const StageShape& shape);

  const StageShape& Shape() const { return *_shape; }
  // The values by parameter name; a name the shape does not have is a fault of this program
  // and reads as 0 (black).
  double Number(std::string_view key) const;
  int Count(std::string_view key) const { return static_cast<int>(Number(key)); }
  bool Flag(std::string_view key) const { return Number(key) != 0.0; }
  const Rgb& Color(std::string_view key) const;

  void SetNumber(int param, double value) { _numbers[static_cast<size_t>(param)] = value; }
  void SetColor(int param, const Rgb& value) { _colors[static_cast<size_t>(param)] = value; }

 private:
  const StageShape* _shape = nullptr;
  std::vector<double> _numbers;  // one per parameter of the shape
  std::vector<Rgb> _colors;
};

}  // namespace torvik
