#pragma once
// The shapes a stage picture is painted from: each has a name the stage table uses, the
// parameters an item of it may set (with their defaults) and the painting itself, done with a
// `Pen` in picture space. Which shapes a stage's layers hold, in what order and with which
// colours is data (data/art/stages.json); how a pine tree or a torii is drawn is here.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/art/Pen.h"
#include "game/art/Rgb.h"

namespace torvik {

class StageItem;

enum class ShapeParamKind : int32_t { Number = 0, Count = 1, Flag = 2, Color = 3 };

struct ShapeParam {
  std::string_view Key;
  ShapeParamKind Kind = ShapeParamKind::Number;
  bool IsRequired = false;
  double Default = 0.0;  // numbers, counts and flags (0 or 1) left out of the item
};

// The picture being painted: world units, x 0..W left to right, y 0..H bottom to top.
struct StageCanvas {
  Pen& P;
  double W = 1.0;
  double H = 1.0;
  double Px = 1.0;  // one pixel in world units

  // Outlines are sized in pixels of the picture, so far layers keep as crisp a line as near ones.
  void Ink(double pixels, double alpha = 1.0) const { P.StrokeInk(pixels * Px, alpha); }
  void FillInk(const Rgb& fill, double pixels, double alpha = 1.0) const {
    P.FillFlatInk(fill, pixels * Px, alpha);
  }
  // Draws `f` at its place and one picture width to each side, so what crosses an edge comes
  // back on the other: every picture tiles without a seam.
  void Wrapped(const std::function<void()>& f) const;
};

using ShapePaint = void (*)(const StageCanvas&, const StageItem&);

struct StageShape {
  std::string_view Name;
  ShapePaint Paint = nullptr;
  std::vector<ShapeParam> Params;

  // Index of the parameter `key`, or -1.
  int ParamIndex(std::string_view key) const;
};

class StageShapes {
 public:
  static const std::vector<StageShape>& All();
  static const StageShape* Find(std::string_view name);
};

}  // namespace torvik
