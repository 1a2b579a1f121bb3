/*
 * Ties an on/off button to the sound controller's static switches, which hold the real setting;
 * the button only mirrors them.
 */
#include "game/ui/ButtonSound.h"

#include "game/services/SoundController.h"

namespace torvik {

ButtonSound::ButtonSound(bool isButtonSound, SoundController* sound)
    : OnOffButton(isButtonSound ? "ButtonSound" : "ButtonMusic",
                  isButtonSound ? IconKind::Sound : IconKind::Music,
                  isButtonSound ? "SOUND" : "MUSIC"),
      _isButtonSound(isButtonSound),
      _sound(sound) {
  OnClick.Add([this] { Toggle(); });
  ShowState();
}

void ButtonSound::ShowState() {
  const bool isOn = _isButtonSound ? SoundController::IsSoundOn() : SoundController::IsMusicOn();
  // Runs on every update, so SetState is called only when the setting really differs from what is
  // shown.
  if (isOn != state) SetState(isOn);
}

// The setting is flipped first and then read back to choose the action. Without a controller
// object the setting still changes; only the immediate stop or start of playback is skipped.
void ButtonSound::Toggle() {
  if (_isButtonSound) {
    SoundController::SetIsSoundOn(!SoundController::IsSoundOn());
    if (!SoundController::IsSoundOn() && _sound) _sound->StopAllSoundEffect();
  } else {
    SoundController::SetIsMusicOn(!SoundController::IsMusicOn());
    if (_sound) {
      if (SoundController::IsMusicOn())
        _sound->PlayBackgroundMusic();
      else
        _sound->StopBackgroundMusic();
    }
  }
  SetState(_isButtonSound ? SoundController::IsSoundOn() : SoundController::IsMusicOn());
}

void ButtonSound::OnUpdate(float dt) {
  OnOffButton::OnUpdate(dt);
  // Picks up a change of the setting made anywhere else.
  ShowState();
}

}  // namespace torvik
