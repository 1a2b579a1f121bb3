#pragma once
// The records of a layered scrolling background as authored in data/backgrounds: plain sprite
// items, items whose texture scrolls by itself, and long loop items. Building and drawing them is
// the background builder's job; these only hold the data.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace torvik {

enum class SpriteDrawMode : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2 };

struct BaseObjectInfor {
  eng::Vec3 Position;        // world position
  eng::Vec3 Scale{1, 1, 1};  // local scale
  eng::Vec3 Angle;           // Euler angles in degrees

  bool operator==(const BaseObjectInfor&) const = default;
};

struct BackgroundItemInfor : BaseObjectInfor {
  std::string Name;
  std::string Sprite;  // picture name; empty means an empty renderer
  eng::Color Color = eng::Color::White();
  int SortingOrder = 0;
  std::string SortingLayerName;
  eng::Vec2 Size;
  SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
  int Layer = 0;  // layer 1 is left out when the group is measured
  std::vector<BackgroundItemInfor> Childs;

  bool operator==(const BackgroundItemInfor&) const = default;
};

struct BackgroundScrollItemInfor : BackgroundItemInfor {
  float ScrollSpeed = 0;  // texture scroll speed

  bool operator==(const BackgroundScrollItemInfor&) const = default;
};

struct BackgroundInfor {
  std::string Name;  // label for authors and logs
  std::vector<BackgroundItemInfor> LoopItems;
  std::vector<BackgroundItemInfor> Items;
  std::vector<BackgroundScrollItemInfor> ScrollItems;

  bool operator==(const BackgroundInfor&) const = default;
};

}  // namespace torvik
