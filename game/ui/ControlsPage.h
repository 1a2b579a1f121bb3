#pragma once
// The controls popup, from the settings page: each fight button with the keys that drive it.
// Pressing a row waits for the next key, which becomes that button's; a key taken from another
// button is said so on the page, and a button left without keys shows NONE in red. Reset
// brings back the default keys. Kept in the desktop settings file; Escape cancels a wait, and
// Back closes the page.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ui/PageBase.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace torvik {

class DesktopSettings;

class ControlsPage : public PageBase {
 public:
  explicit ControlsPage(DesktopSettings* desktop);

  // The keys changed: the runner rebinds its keyboard (null: nothing to rebind).
  std::function<void()> OnKeysChanged;

  void Show() override;
  void ButtonBackClick() override;
  // Waiting for a key for the row of that button ("" when not waiting).
  const std::string& Waiting() const { return _waiting; }
  void StartWaiting(const std::string& button);
  // A key pressed while waiting; true when the page took it.
  bool TakeKey(SDL_Scancode key);
  void ResetKeys();
  // The text a row shows ("ATTACK  J / SPACE"), for tests.
  std::string RowText(const std::string& button) const;
  std::string Message() const;

 private:
  void Refresh();
  void Changed();

  DesktopSettings* _desktop;
  std::vector<std::pair<std::string, eng::Button*>> _rows;
  eng::Text* _message = nullptr;
  std::string _waiting;
};

}  // namespace torvik
