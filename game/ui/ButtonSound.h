#pragma once
// The settings page's sound-effects switch (_isButtonSound) or music switch: a press flips the
// switch of the sound controller; turning effects off stops those playing, turning music on
// restarts the track and off stops it. It shows the switch's state whenever it is shown.
#include "game/ui/OnOffButton.h"

namespace torvik {

class SoundController;

class ButtonSound : public OnOffButton {
 public:
  ButtonSound(bool isButtonSound, SoundController* sound);

  bool _isButtonSound;
  void ShowState();
  void Toggle();

 protected:
  void OnUpdate(float dt) override;

 private:
  SoundController* _sound;
};

}  // namespace torvik
