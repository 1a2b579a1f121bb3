#pragma once
// Base of every full-screen page and popup: shown with a short pop (scale and fade on real
// time, so a paused fight does not hold it), hidden at once, and a back action that the back
// button, the Escape key, the gamepad's B and a "ButtonBack" child all reach. A page also keeps
// the keyboard and gamepad focus among its buttons: the arrows move it to the nearest button in
// that direction, Enter or A presses it, and a ring shows where it is.
#include <functional>
#include <string_view>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace torvik {

class PageBase : public eng::CanvasGroup {
 public:
  static constexpr float kPopSeconds = 0.22f;

  explicit PageBase(std::string_view name);

  // The back key reaches ButtonBackClick while this is the topmost page.
  bool UseEscToBack = false;
  // Takes the focus and the menu keys while it is the topmost page shown; overlays that only
  // inform (the toast, the HUD) are not modal.
  bool IsModal = true;
  // The tweens of the pop; none shows the page at once.
  eng::TweenManager* Tweens = nullptr;
  // The button focused when the page is shown; null: the first one found.
  eng::Button* DefaultFocus = nullptr;

  virtual void Show();
  virtual void Hide();
  virtual void ButtonBackClick() {}
  bool IsShown() const { return IsActive(); }
  // Real seconds since the page (or its current content) came up.
  float ShownSeconds() const { return _shownAge; }
  void RestartShownTime() { _shownAge = 0; }

  eng::Button* Focused() const { return _focused; }
  void Focus(eng::Button* button);
  // Moves the focus to the nearest usable button whose centre lies towards `direction`
  // (screen axes, y down); stays put when there is none.
  void MoveFocus(eng::Vec2 direction);
  // Presses the focused button; false when nothing was pressed.
  bool PressFocused();
  // Every button of the page a player can press now, in child order.
  void CollectButtons(std::vector<eng::Button*>& out) const;
  // A button the keys never focus (a tap area that is only for pointers).
  void SkipFocus(eng::Button& button) { _unfocusable.push_back(&button); }

 protected:
  // Wires a direct child named "ButtonBack" to ButtonBackClick; derived pages call it once
  // their children exist.
  void WireBackButton();
  void OnDrawOver(eng::UiPainter& painter) override;
  void OnUpdate(float dt) override;

 private:
  void EnsureFocus();

  eng::Button* _focused = nullptr;
  float _ringAge = 0;
  float _shownAge = 0;
  mutable std::vector<eng::Button*> _scratch;
  std::vector<eng::Button*> _unfocusable;
};

}  // namespace torvik
