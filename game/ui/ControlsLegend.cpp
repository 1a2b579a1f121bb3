/*
 * Draws the fight's strip of key hints in eight fixed slots and keeps the same hints as one line
 * of text. The constructor builds the panel and the empty slots once, and ShowDevice then fills
 * them from ControlHints for the device in use. Nothing here watches the settings, so ShowDevice
 * has to be called again after a rebind.
 */
#include "game/ui/ControlsLegend.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ControlHints.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
// One slot per move across the strip: the key on top, what it does beneath.
constexpr int kSlots = 8;
constexpr float kStripWidth = 1760, kSlotWidth = kStripWidth / kSlots, kStripY = -52;

// Each hint's first key ("J" of "J / SPACE").
std::string FirstKey(const std::string& binding) { return binding.substr(0, binding.find(" / ")); }
}  // namespace

ControlsLegend::ControlsLegend(const DesktopSettings* desktop) : _desktop(desktop) {
  Name = "ControlsLegend";
  Stretch();
  _back = &UiStyle::Panel(*this, {0.5f, 1}, {0, kStripY}, {kStripWidth + 20, 84});
  _back->Tint.a = 0.72f;
  for (int i = 0; i < kSlots; ++i) {
    // Slot centres spread evenly about the strip's middle: 1760 / 8 makes a slot 220 wide, so slot
    // 0 sits at -770 and slot 7 at 770.
    const float x = -kStripWidth / 2 + kSlotWidth * (static_cast<float>(i) + 0.5f);
    Slot slot;
    slot.Key = &UiStyle::Title(*this, "", {0.5f, 1}, {x, kStripY - 13}, {kSlotWidth - 8, 40}, 36,
                               eng::Color::Hex(0xFFD23A));
    slot.Action = &UiStyle::Body(*this, "", {0.5f, 1}, {x, kStripY + 22}, {kSlotWidth - 8, 28}, 22,
                                 eng::Color::Hex(0xC8D2E6));
    _slots.push_back(slot);
  }
  ShowDevice(_device);
}

std::string ControlsLegend::TextFor(eng::InputDevice device, const DesktopSettings* desktop) {
  std::string text;
  for (const ControlHint& hint : ControlHints::For(device, desktop))
    text += (text.empty() ? "" : "     ") + FirstKey(hint.Binding) + "  " + hint.Action;
  return text;
}

void ControlsLegend::ShowDevice(eng::InputDevice device) {
  _device = device;
  const bool isShown = device != eng::InputDevice::Touch;
  _back->SetActive(isShown);
  const std::vector<ControlHint> hints =
      isShown ? ControlHints::For(device, _desktop) : std::vector<ControlHint>{};
  // Walks the slots, not the hints: spare slots are blanked and switched off, and a hint past the
  // eighth gets no slot though TextFor still lists it.
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    const bool has = i < hints.size();
    _slots[i].Key->SetActive(has);
    _slots[i].Action->SetActive(has);
    _slots[i].Key->SetText(has ? FirstKey(hints[i].Binding) : "");
    _slots[i].Action->SetText(has ? hints[i].Action : "");
  }
  _text = isShown ? TextFor(device, _desktop) : "";
}

}  // namespace torvik
