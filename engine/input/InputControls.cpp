/*
 * Keeps two name tables, whose positions are the ids, beside fixed arrays of state indexed by the
 * same ids. Apply rewrites the whole state from one merged frame, and the queries only read it.
 * Lookups by name scan the table and then go through the id versions.
 */
#include "engine/input/InputControls.h"

namespace eng {

ButtonId InputControls::AddButton(std::string_view name) {
  if (auto existing = FindButton(name)) return *existing;
  // A name belongs to one table only, and the count limit keeps each id inside the state arrays.
  // The invalid id returned otherwise reads as not pressed.
  if (FindAxis(name) || name.empty() || ButtonCount() >= InputFrame::kMaxButtons) return {};
  _buttonNames.emplace_back(name);
  // The name is already added, so the first button gets 1 - 1 = 0.
  return ButtonId{ButtonCount() - 1};
}

AxisId InputControls::AddAxis(std::string_view name) {
  if (auto existing = FindAxis(name)) return *existing;
  if (FindButton(name) || name.empty() || AxisCount() >= InputFrame::kMaxAxes) return {};
  _axisNames.emplace_back(name);
  return AxisId{AxisCount() - 1};
}

std::optional<ButtonId> InputControls::FindButton(std::string_view name) const {
  for (int i = 0; i < ButtonCount(); ++i)
    if (_buttonNames[i] == name) return ButtonId{i};
  return std::nullopt;
}

std::optional<AxisId> InputControls::FindAxis(std::string_view name) const {
  for (int i = 0; i < AxisCount(); ++i)
    if (_axisNames[i] == name) return AxisId{i};
  return std::nullopt;
}

std::string_view InputControls::ButtonName(ButtonId id) const {
  return Valid(id) ? std::string_view(_buttonNames[id.Index]) : std::string_view();
}

std::string_view InputControls::AxisName(AxisId id) const {
  return Valid(id) ? std::string_view(_axisNames[id.Index]) : std::string_view();
}

bool InputControls::IsPressed(std::string_view name) const {
  auto id = FindButton(name);
  return id && IsPressed(*id);
}

bool InputControls::IsHeld(std::string_view name) const {
  auto id = FindButton(name);
  return id && IsHeld(*id);
}

bool InputControls::IsReleased(std::string_view name) const {
  auto id = FindButton(name);
  return id && IsReleased(*id);
}

float InputControls::Axis(std::string_view name) const {
  auto id = FindAxis(name);
  return id ? Axis(*id) : 0.f;
}

void InputControls::Apply(const InputFrame& frame) {
  for (int i = 0; i < InputFrame::kMaxButtons; ++i) {
    bool down = i < ButtonCount() && frame.Down[i];
    // Both edges need the previous tick's _held, so it is overwritten last. Down for two ticks and
    // then up gives pressed on the first, held on both and released on the third.
    _pressed[i] = down && !_held[i];
    _released[i] = !down && _held[i];
    _held[i] = down;
  }
  for (int i = 0; i < InputFrame::kMaxAxes; ++i) {
    float v = i < AxisCount() ? frame.Axes[i] : 0.f;
    _axes[i] = v < -1.f ? -1.f : (v > 1.f ? 1.f : v);
  }
}

void InputControls::Reset() {
  // A button still down in the next frame counts as a new press.
  _held.fill(false);
  _pressed.fill(false);
  _released.fill(false);
  _axes.fill(0.f);
}

}  // namespace eng
