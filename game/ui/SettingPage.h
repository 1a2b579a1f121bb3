#pragma once
// The settings popup, over the page that opened it (home or pause): the sound-effects, music
// and vibration switches and the music and effects volumes, each kept in the profile the moment
// it changes. Back closes it.
#include "game/ui/PageBase.h"

namespace torvik {

class ButtonSound;
class OnOffButton;
class SoundController;
class UiManager;
class VolumeSlider;

class SettingPage : public PageBase {
 public:
  SettingPage(UiManager& ui, SoundController* sound);

  ButtonSound* SoundButton = nullptr;
  ButtonSound* MusicButton = nullptr;
  OnOffButton* ButtonViberation = nullptr;
  VolumeSlider* MusicVolume = nullptr;
  VolumeSlider* SfxVolume = nullptr;

  void Show() override;
  void ButtonBackClick() override { Hide(); }

 private:
  UiManager& _ui;
};

}  // namespace torvik
