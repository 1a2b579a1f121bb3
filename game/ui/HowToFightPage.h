#pragma once
// Shown once before a new player's first fight: how to move and fight with the keyboard, a
// gamepad and the touch screen, side by side, and a button that starts the fight.
#include <functional>

#include "game/ui/PageBase.h"

namespace torvik {

class HowToFightPage : public PageBase {
 public:
  HowToFightPage();

  eng::Button* ButtonGotIt = nullptr;
  // Runs once when the player is ready.
  std::function<void()> OnClose;

  void ButtonGotItClick();
  void ButtonBackClick() override { ButtonGotItClick(); }
};

}  // namespace torvik
