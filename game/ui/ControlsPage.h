#pragma once
// The controls popup, from the settings page: each fight button with the keys and the pad
// button that drive it. Pressing a row waits for the next key or pad button, which becomes that
// button's on its device; one taken from another button is said so on the page, and a button
// left without any shows NONE in red. DEFAULTS brings back the default keys and pad buttons.
// Kept in the desktop settings file; Escape (or the pad's Back or Start) cancels a wait, and
// Back closes the page.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/DeviceInUse.h"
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
  // A key or pad button pressed while waiting; true when the page took it.
  bool TakeKey(SDL_Scancode key);
  // A pad button or trigger, by PadInput's numbering.
  bool TakePad(int input);
  void ResetKeys();
  // The text a row shows ("ATTACK   J / SPACE   PAD A"), for tests.
  std::string RowText(const std::string& button) const;
  std::string Message() const;

 private:
  bool Take(eng::InputDevice device, const std::string& name, bool isCancel);
  void Refresh();
  void Changed();

  DesktopSettings* _desktop;
  struct Row {
    std::string Name;
    eng::Button* Button = nullptr;
    eng::Text* Keys = nullptr;  // the keyboard's column
    eng::Text* Pad = nullptr;   // the gamepad's
  };
  std::vector<Row> _rows;
  eng::Text* _message = nullptr;
  std::string _waiting;
};

}  // namespace torvik
