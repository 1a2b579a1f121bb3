#pragma once
// The named buttons and axes the game reads: pressed this frame, held, released this frame, and
// axis values in [-1, 1]. The state changes only in Apply(), once per tick in the input phase,
// so every reader in a frame sees the same edges.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlId.h"
#include "engine/input/InputFrame.h"

namespace eng {

class InputControls {
 public:
  // Registers a control (ids count up from 0 in registration order); returns the existing id when
  // the name is already a button, an invalid id when the name is an axis or the table is full.
  // The table starts empty: the game registers the controls it reads.
  ButtonId AddButton(std::string_view name);
  AxisId AddAxis(std::string_view name);

  std::optional<ButtonId> FindButton(std::string_view name) const;
  std::optional<AxisId> FindAxis(std::string_view name) const;
  int ButtonCount() const { return static_cast<int>(_buttonNames.size()); }
  int AxisCount() const { return static_cast<int>(_axisNames.size()); }
  std::string_view ButtonName(ButtonId id) const;
  std::string_view AxisName(AxisId id) const;

  bool IsPressed(ButtonId id) const { return Valid(id) && _pressed[id.Index]; }
  bool IsHeld(ButtonId id) const { return Valid(id) && _held[id.Index]; }
  bool IsReleased(ButtonId id) const { return Valid(id) && _released[id.Index]; }
  float Axis(AxisId id) const { return Valid(id) ? _axes[id.Index] : 0.f; }

  // Convenience lookups by name; an unknown name reads as not pressed / 0.
  bool IsPressed(std::string_view name) const;
  bool IsHeld(std::string_view name) const;
  bool IsReleased(std::string_view name) const;
  float Axis(std::string_view name) const;

  // Takes the merged view of this tick and derives the edges against the previous tick.
  void Apply(const InputFrame& frame);
  // Everything up, no edges (a new scene, a restart).
  void Reset();

 private:
  bool Valid(ButtonId id) const { return id.Index >= 0 && id.Index < ButtonCount(); }
  bool Valid(AxisId id) const { return id.Index >= 0 && id.Index < AxisCount(); }

  std::vector<std::string> _buttonNames;
  std::vector<std::string> _axisNames;
  std::array<bool, InputFrame::kMaxButtons> _held{};
  std::array<bool, InputFrame::kMaxButtons> _pressed{};
  std::array<bool, InputFrame::kMaxButtons> _released{};
  std::array<float, InputFrame::kMaxAxes> _axes{};
};

}  // namespace eng
