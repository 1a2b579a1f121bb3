#pragma once
// Shown once before a new player's first fight: how to move and fight with the device in use
// (keyboard, gamepad or touch screen), with the player's own keys and pad buttons, and a button
// that starts the fight. Picking up another device while it shows turns it to that one.
#include <functional>
#include <vector>

#include "engine/input/DeviceInUse.h"
#include "game/ui/PageBase.h"

namespace eng {
class Text;
}

namespace torvik {

class DesktopSettings;

class HowToFightPage : public PageBase {
 public:
  explicit HowToFightPage(const DesktopSettings* desktop = nullptr);

  eng::Button* ButtonGotIt = nullptr;
  // Runs once when the player is ready.
  std::function<void()> OnClose;

  void Show() override;
  void ButtonGotItClick();
  void ButtonBackClick() override { ButtonGotItClick(); }
  // The device whose controls the card shows; the bindings are read again.
  void ShowDevice(eng::InputDevice device);
  eng::InputDevice Device() const { return _device; }
  // The card's lines as shown ("ATTACK  J / SPACE"), for tests.
  std::vector<std::string> Lines() const;
  std::string DeviceTitle() const;

 private:
  const DesktopSettings* _desktop;
  eng::InputDevice _device = eng::InputDevice::Keyboard;
  eng::Text* _title = nullptr;
  eng::Text* _footer = nullptr;
  std::vector<std::pair<eng::Text*, eng::Text*>> _lines;  // action, binding
};

}  // namespace torvik
