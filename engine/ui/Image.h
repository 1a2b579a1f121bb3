#pragma once
// A picture or a solid shape (rectangle, rounded rectangle, circle) with a tint, an optional
// vertical gradient and outline, and a fill amount that shows only part of it: horizontal from
// the left or the right (HP bars), vertical from the bottom or the top, or radial 360 from a
// start edge (cooldowns, ki meters). Pictures may be nine-sliced so panels keep their corners.
#include <cstdint>

#include "engine/render/TextureId.h"
#include "engine/ui/Widget.h"

namespace eng {

class Image : public Widget {
 public:
  enum class FillMethod : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
  // Horizontal uses Left / Right, vertical Bottom / Top; radial starts at the given edge.
  enum class FillOrigin : std::int32_t { Left = 0, Right = 1, Bottom = 2, Top = 3 };
  enum class Shape : std::int32_t { Rect = 0, RoundedRect = 1, Circle = 2 };

  struct NineSlice {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;  // borders in texture pixels
    float TextureWidth = 0, TextureHeight = 0;       // the picture's size in pixels
    float BorderScale = 1;                           // reference pixels per border pixel
  };

  TextureId Texture = kNoTexture;  // none: a solid shape of Tint
  UvRect Uv;
  Color Tint = Color::White();
  Shape Form = Shape::Rect;  // solid shapes only; pictures are rectangles
  float CornerRadius = 0;    // RoundedRect, reference pixels
  bool HasGradient = false;  // solid shapes: Tint at the top, GradientBottom at the bottom
  Color GradientBottom = Color::White();
  float OutlineWidth = 0;  // solid shapes: a frame inside the edge
  Color OutlineColor = Color::Black();
  FillMethod Fill = FillMethod::None;
  FillOrigin Origin = FillOrigin::Left;
  bool IsClockwise = true;  // radial
  bool HasNineSlice = false;
  NineSlice Slice;

  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1; anything that is not a number reads as empty.
  void SetFillAmount(float amount);

  // The part of the rectangle a horizontal or vertical fill shows (the whole rect otherwise).
  UiRect FilledRect() const;

 protected:
  void OnDraw(UiPainter& painter) override;

 private:
  void DrawWhole(UiPainter& painter, const UiRect& r) const;
  float _fillAmount = 1;
};

}  // namespace eng
