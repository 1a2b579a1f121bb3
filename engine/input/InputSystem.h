#pragma once
// The scene system that turns the input sources into the named controls, first thing in every
// tick (FramePhase::Input). It owns the controls and the sources; the app passes each platform
// event to HandleEvent between ticks.
//
//   auto& input = scene.AddSystem(std::make_unique<InputSystem>(), {FramePhase::Input});
//   auto& keys = input.AddSource(std::make_unique<KeyboardSource>());
//   ButtonId jump = input.Controls().AddButton("Jump");
//   keys.Bind(SDL_SCANCODE_SPACE, jump);
//   ... input.Controls().IsPressed(jump)
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/InputControls.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Scene.h"

namespace eng {

class InputSystem : public SceneSystem {
 public:
  InputControls& Controls() { return _controls; }
  const InputControls& Controls() const { return _controls; }

  template <class T>
  T& AddSource(std::unique_ptr<T> source) {
    T& ref = *source;
    _sources.push_back(std::move(source));
    return ref;
  }
  void RemoveSource(const InputSource& source);
  template <class T>
  T* GetSource() const {
    for (auto& s : _sources)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Forwards the event to every source; answers true when one of them used it.
  bool HandleEvent(const SDL_Event& event);
  // Lets go of every source's controls; the next tick reports their release.
  void ReleaseAll();

  // Sees every tick's merged frame once the controls took it (a recorder of the run's controls).
  std::function<void(const InputFrame&)> OnFrameApplied;

  void Step(Scene& scene, FramePhase phase) override;
  // The same work as Step, for callers without a scene (tools, tests of one source).
  void Poll(double unscaledTime, float unscaledDelta);

 private:
  InputControls _controls;
  std::vector<std::unique_ptr<InputSource>> _sources;
  InputFrame _frame;
};

}  // namespace eng
