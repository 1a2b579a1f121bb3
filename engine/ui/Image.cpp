/*
 * Draws a widget as a picture, a nine-sliced picture or a solid shape, reduced to its fill amount.
 * OnDraw chooses the way: nothing when empty, DrawWhole when full, a sector for a radial fill, and
 * otherwise DrawWhole clipped to FilledRect. The radial way uses no gradient, outline or slicing.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace eng {

// NaN compares false with everything, so it would pass both the empty and the full test in OnDraw;
// it is turned into 0 here.
void Image::SetFillAmount(float amount) {
  _fillAmount = std::isnan(amount) ? 0.f : Clamp01(amount);
}

UiRect Image::FilledRect() const {
  UiRect r = Rect();
  switch (Fill) {
    case FillMethod::Horizontal: {
      float w = r.W * _fillAmount;
      // Any origin but Right grows from the left. A quarter of a 200 wide rectangle from the right
      // starts at X + 150.
      return {Origin == FillOrigin::Right ? r.X + r.W - w : r.X, r.Y, w, r.H};
    }
    case FillMethod::Vertical: {
      float h = r.H * _fillAmount;
      return {r.X, Origin == FillOrigin::Top ? r.Y : r.Y + r.H - h, r.W, h};
    }
    default:
      return r;
  }
}

void Image::DrawWhole(UiPainter& painter, const UiRect& r) const {
  if (Texture != kNoTexture) {
    // The texture size divides the borders below, so without one the picture is drawn unsliced.
    if (!HasNineSlice || Slice.TextureWidth <= 0 || Slice.TextureHeight <= 0) {
      painter.Picture(r, Texture, Uv, Tint);
      return;
    }
    // Corners keep their size, edges stretch one way, the middle both ways.
    const float s = Slice.BorderScale * WorldScale();
    const float xs[4] = {r.X, r.X + Slice.Left * s, r.X + r.W - Slice.Right * s, r.X + r.W};
    const float ys[4] = {r.Y, r.Y + Slice.Top * s, r.Y + r.H - Slice.Bottom * s, r.Y + r.H};
    // Borders become shares of the Uv range, not of the whole texture: 16 of 64 pixels is a
    // quarter of the way from U0 to U1.
    const float us[4] = {Uv.U0, Lerp(Uv.U0, Uv.U1, Slice.Left / Slice.TextureWidth),
                         Lerp(Uv.U0, Uv.U1, 1 - Slice.Right / Slice.TextureWidth), Uv.U1};
    const float vs[4] = {Uv.V0, Lerp(Uv.V0, Uv.V1, Slice.Top / Slice.TextureHeight),
                         Lerp(Uv.V0, Uv.V1, 1 - Slice.Bottom / Slice.TextureHeight), Uv.V1};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        UiRect cell = UiRect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
        // A border of 0 leaves a cell with no area, which needs no drawing.
        if (!cell.IsEmpty())
          painter.Picture(cell, Texture, {us[col], vs[row], us[col + 1], vs[row + 1]}, Tint);
      }
    return;
  }
  const UiPaint paint =
      HasGradient ? UiPaint::Vertical(Tint, GradientBottom, r.Y, r.Y + r.H) : UiPaint::Solid(Tint);
  const float outline = OutlineWidth * WorldScale();
  switch (Form) {
    case Shape::Circle: {
      float radius = std::min(r.W, r.H) * 0.5f;
      painter.FillCircle(r.Center(), radius, paint);
      if (outline > 0)
        painter.Ring(r.Center(), std::max(0.f, radius - outline), radius, OutlineColor);
      break;
    }
    case Shape::RoundedRect:
      painter.FillRoundedRect(r, CornerRadius * WorldScale(), paint);
      if (outline > 0)
        painter.StrokeRoundedRect(r, CornerRadius * WorldScale(), outline, OutlineColor);
      break;
    default:
      painter.FillRect(r, paint);
      // Radius 0 gives the frame square corners.
      if (outline > 0) painter.StrokeRoundedRect(r, 0, outline, OutlineColor);
      break;
  }
}

void Image::OnDraw(UiPainter& painter) {
  const UiRect& r = Rect();
  if (r.IsEmpty() || _fillAmount <= 0) return;
  if (Fill == FillMethod::None || _fillAmount >= 1) {
    DrawWhole(painter, r);
    return;
  }
  if (Fill == FillMethod::Radial360) {
    float start = 0;  // the angle of the start edge, 0 = up, clockwise
    switch (Origin) {
      case FillOrigin::Right:
        start = kPi / 2;
        break;
      case FillOrigin::Bottom:
        start = kPi;
        break;
      case FillOrigin::Left:
        start = -kPi / 2;
        break;
      default:
        break;
    }
    // The sign carries the direction: a quarter fill sweeps pi / 2 clockwise or -pi / 2 the other
    // way.
    const float sweep = 2 * kPi * _fillAmount * (IsClockwise ? 1.f : -1.f);
    if (Texture != kNoTexture) {
      painter.SectorPicture(r, start, sweep, Texture, Uv, Tint);
    } else if (Form == Shape::Circle) {
      painter.Sector(r.Center(), 0, std::min(r.W, r.H) * 0.5f, start, sweep, Tint);
    } else {
      painter.SectorPicture(r, start, sweep, kNoTexture, {}, Tint);
    }
    return;
  }
  // The shape is drawn at full size under the clip, so gradient, borders and outline stay put
  // while the amount changes.
  painter.PushClip(FilledRect());
  DrawWhole(painter, r);
  painter.PopClip();
}

}  // namespace eng
