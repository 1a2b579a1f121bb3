/*
 * Builds a volume track from a groove, a fill, a knob and a percent text, and turns pointer
 * positions into a value from 0 to 1. Drags and clicks go through SetFromPoint into SetValue,
 * which redraws the parts and decides whether OnValueChanged hears of it. With IsLiveWhileDragging
 * off, changes made during a drag are reported once, when it ends.
 */
#include "game/ui/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
constexpr float kTrackLeft = 300, kTrackWidth = 620;
}

VolumeSlider::VolumeSlider(std::string_view name, std::string_view label) {
  Name = std::string(name);
  SizeDelta = {1100, 110};
  PressedScale = 1;
  UiStyle::Title(*this, label, {0, 0.5f}, {140, 0}, {260, 70}, 52, eng::Color::White());
  auto& groove = Add<eng::Image>();
  groove.Place({0, 0.5f}, {kTrackLeft, -16}, {kTrackWidth, 32});
  groove.Form = eng::Image::Shape::RoundedRect;
  groove.CornerRadius = 16;
  groove.Tint = eng::Color::Hex(0x070A12);
  groove.OutlineWidth = 3;
  groove.OutlineColor = eng::Color::Hex(0x6E7FB0);
  _fill = &Add<eng::Image>();
  _fill->Place({0, 0.5f}, {kTrackLeft, -16}, {kTrackWidth, 32});
  _fill->Form = eng::Image::Shape::RoundedRect;
  _fill->CornerRadius = 16;
  _fill->Tint = eng::Color::Hex(0x8BF05A);
  _fill->HasGradient = true;
  _fill->GradientBottom = eng::Color::Hex(0x1E9A3C);
  _fill->Fill = eng::Image::FillMethod::Horizontal;
  _knob = &Add<eng::Image>();
  _knob->Place({0, 0.5f}, {kTrackLeft, 0}, {70, 70});
  _knob->Pivot = {0.5f, 0.5f};
  _knob->Form = eng::Image::Shape::Circle;
  _knob->Tint = eng::Color::Hex(0xFFFFFF);
  _knob->HasGradient = true;
  _knob->GradientBottom = eng::Color::Hex(0xC9D3F0);
  _knob->OutlineWidth = 4;
  _knob->OutlineColor = eng::Color::Hex(0x1A2440);
  _percent = &UiStyle::Title(*this, "100%", {0, 0.5f}, {kTrackLeft + kTrackWidth + 100, 0},
                             {170, 70}, 50, eng::Color::Hex(0xFFE7A8));
  SetValue(1, false);
}

// Rounds to whole hundredths, so a pointer move too small to change the hundredth is not reported.
// At 0.5 the knob sits at 300 + 620 * 0.5 = 610, and a 60 to 120 range shows 90%.
void VolumeSlider::SetValue(float value, bool notify) {
  // Only NaN differs from itself; clamp would let it through.
  if (!(value == value)) value = 0;
  value = std::clamp(std::round(value * 100) / 100, 0.f, 1.f);
  const bool changed = value != _value;
  _value = value;
  _fill->SetFillAmount(value);
  _knob->Position = {kTrackLeft + kTrackWidth * value, 0};
  _percent->SetNumber(static_cast<int>(std::lround(ShownMin + (ShownMax - ShownMin) * value)), "%");
  if (!changed || !notify || !OnValueChanged) return;
  if (_isDragging && !IsLiveWhileDragging) {
    _isHeldBack = true;
    return;
  }
  OnValueChanged(value);
}

void VolumeSlider::SetFromPoint(eng::Vec2 p) {
  const eng::UiRect& r = _fill->Rect();
  // A rect without width would make the division below meaningless.
  if (r.W <= 0) return;
  SetValue((p.x - r.X) / r.W);
}

bool VolumeSlider::OnDragBegin(const eng::PointerEvent& e) {
  // Set before the first SetFromPoint, so that the jump to the pointer is held back too.
  _isDragging = true;
  SetFromPoint(e.Position);
  return true;
}

void VolumeSlider::OnDrag(const eng::PointerEvent& e) { SetFromPoint(e.Position); }

void VolumeSlider::OnDragEnd(const eng::PointerEvent& e) {
  (void)e;
  _isDragging = false;
  // Reports the last value even if the drag came back to where it began.
  if (_isHeldBack && OnValueChanged) OnValueChanged(_value);
  _isHeldBack = false;
}

void VolumeSlider::OnPointerClick(const eng::PointerEvent& e) {
  Button::OnPointerClick(e);
  SetFromPoint(e.Position);
}

}  // namespace torvik
