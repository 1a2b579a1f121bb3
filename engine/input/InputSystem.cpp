/*
 * Merges all sources into one reused frame, applies it to the controls and then calls
 * OnFrameApplied, so a listener finds the controls up to date.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace eng {

void InputSystem::RemoveSource(const InputSource& source) {
  // Destroys the source, so references from AddSource end here.
  std::erase_if(_sources,
                [&](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

bool InputSystem::HandleEvent(const SDL_Event& event) {
  bool used = false;
  // The call comes before the ||, so later sources still see an event already used.
  for (auto& s : _sources) used = s->HandleEvent(event) || used;
  return used;
}

void InputSystem::ReleaseAll() {
  for (auto& s : _sources) s->ReleaseAll();
}

void InputSystem::Step(Scene& scene, FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Unscaled time: a paused game (time scale 0) must still read its menu buttons.
  Poll(scene.Time().UnscaledTime(), scene.Time().UnscaledDeltaTime());
}

void InputSystem::Poll(double unscaledTime, float unscaledDelta) {
  _frame.Clear();
  _frame.Time = unscaledTime;
  _frame.Delta = unscaledDelta;
  for (auto& s : _sources) s->Contribute(_frame);
  _controls.Apply(_frame);
  if (OnFrameApplied) OnFrameApplied(_frame);
}

}  // namespace eng
