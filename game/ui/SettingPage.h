#pragma once
// The settings popup, over the page that opened it (home or pause): the sound-effects, music,
// vibration, flash-reduction, fullscreen and vsync switches, and the music and effects volumes,
// the screen-shake strength and the interface scale. Each change goes through the game's
// settings, so it is applied and saved the moment it is made. Back closes it.
#include <string_view>
#include <vector>

#include "game/ui/PageBase.h"
#include "game/ui/PaintedIcon.h"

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
  OnOffButton* ButtonFlash = nullptr;
  OnOffButton* ButtonFullscreen = nullptr;
  OnOffButton* ButtonVsync = nullptr;
  VolumeSlider* MusicVolume = nullptr;
  VolumeSlider* SfxVolume = nullptr;
  VolumeSlider* ShakeStrength = nullptr;
  VolumeSlider* UiScale = nullptr;

  void Show() override;
  void ButtonBackClick() override { Hide(); }

 private:
  // A switch bound to a setting by name.
  OnOffButton& AddSwitch(std::string_view name, IconKind icon, std::string_view label,
                         std::string_view setting);
  // A slider bound to a percent setting by name, over the setting's range.
  VolumeSlider& AddSlider(std::string_view name, std::string_view label, std::string_view setting);

  struct SwitchRow {
    OnOffButton* Button;
    std::string_view Setting;
  };
  struct SliderRow {
    VolumeSlider* Slider;
    std::string_view Setting;
  };
  UiManager& _ui;
  std::vector<SwitchRow> _switches;
  std::vector<SliderRow> _sliders;
};

}  // namespace torvik
