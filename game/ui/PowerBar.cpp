/*
 * Runs the meter as one endless tween that writes the fill, and ends that tween whenever the meter
 * is restarted, frozen, hidden or disabled, since its callback holds a pointer to this component.
 */
#include "game/ui/PowerBar.h"

#include "engine/scene/Scene.h"
#include "engine/trace/Trace.h"

namespace torvik {

void PowerBar::Stop() {
  GetScene().Tweens().Kill(_tween);
  _tween = {};
  _isRunning = false;
}

void PowerBar::Init() {
  Stop();
  _isShown = true;
  _isRunning = true;
  _fill = 0;
  _tween = GetScene()
               .Tweens()
               .Float(0, 1, LoopSeconds, [this](float v) { _fill = v; })
               .SetEase(eng::Ease::InQuad)
               .SetLoops(-1, eng::LoopType::Yoyo)
               .Handle();
}

void PowerBar::Done() {
  // A repeated call leaves here, before tracing the frozen fill again.
  if (!_isRunning) return;
  Stop();
  if (eng::Trace::Global().IsOn()) eng::Trace::Global().Event("power_bar", {{"value", _fill}});
}

void PowerBar::Hide() {
  Stop();
  _isShown = false;
  _isHintShown = false;
}

void PowerBar::OnDisabled() { Stop(); }

}  // namespace torvik
