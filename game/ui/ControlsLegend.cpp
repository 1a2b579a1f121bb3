#include "game/ui/ControlsLegend.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ControlHints.h"
#include "game/ui/UiStyle.h"

namespace torvik {

ControlsLegend::ControlsLegend(const DesktopSettings* desktop) : _desktop(desktop) {
  Name = "ControlsLegend";
  Stretch();
  _back = &UiStyle::Panel(*this, {0.5f, 1}, {0, -34}, {1720, 52});
  _back->Tint.a = 0.72f;
  _text = &UiStyle::Body(*this, "", {0.5f, 1}, {0, -34}, {1700, 40}, 27, eng::Color::Hex(0xE8EEF8));
  ShowDevice(_device);
}

std::string ControlsLegend::TextFor(eng::InputDevice device, const DesktopSettings* desktop) {
  std::string text;
  for (const ControlHint& hint : ControlHints::For(device, desktop)) {
    const std::string first = hint.Binding.substr(0, hint.Binding.find(" / "));
    text += (text.empty() ? "" : "     ") + first + "  " + hint.Action;
  }
  return text;
}

void ControlsLegend::ShowDevice(eng::InputDevice device) {
  _device = device;
  const bool isShown = device != eng::InputDevice::Touch;
  _back->SetActive(isShown);
  _text->SetActive(isShown);
  _text->SetText(isShown ? TextFor(device, _desktop) : "");
}

std::string ControlsLegend::String() const { return _text->String(); }

}  // namespace torvik
