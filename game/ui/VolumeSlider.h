#pragma once
// A volume from 0 to 1 as a track with a knob: drag it or tap along it; with the focus on it
// the left and right keys step it by a tenth. It is a button so that the page's focus reaches
// it; a click does nothing else.
#include <functional>
#include <string_view>

#include "engine/ui/Button.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace torvik {

class VolumeSlider : public eng::Button {
 public:
  static constexpr float kStep = 0.1f;

  VolumeSlider(std::string_view name, std::string_view label);

  std::function<void(float)> OnValueChanged;
  // The percents the ends of the track show (a setting from 60% to 120%).
  float ShownMin = 0, ShownMax = 100;
  // False holds OnValueChanged back until a drag ends, for a value that moves the slider itself
  // (the interface scale).
  bool IsLiveWhileDragging = true;
  float Value() const { return _value; }
  // Clamped to 0..1; tells OnValueChanged when it changed and `notify` is set.
  void SetValue(float value, bool notify = true);
  void Step(int direction) { SetValue(_value + kStep * static_cast<float>(direction)); }

 protected:
  bool HandlesDrag() const override { return true; }
  bool OnDragBegin(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnDragEnd(const eng::PointerEvent& e) override;
  void OnPointerClick(const eng::PointerEvent& e) override;

 private:
  void SetFromPoint(eng::Vec2 p);

  float _value = 1;
  bool _isDragging = false, _isHeldBack = false;
  eng::Image* _fill = nullptr;
  eng::Image* _knob = nullptr;
  eng::Text* _percent = nullptr;
};

}  // namespace torvik
