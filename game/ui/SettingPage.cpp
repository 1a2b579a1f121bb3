#include "game/ui/SettingPage.h"

#include "game/services/SoundController.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/OnOffButton.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VolumeSlider.h"

namespace torvik {

SettingPage::SettingPage(UiManager& ui, SoundController* sound) : PageBase("SettingPage"), _ui(ui) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 20}, {1240, 900});
  UiStyle::Title(*this, "SETTINGS", {0.5f, 0.5f}, {0, -350}, {900, 140}, 120);
  SoundButton = &Add<ButtonSound>(true, sound);
  MusicButton = &Add<ButtonSound>(false, sound);
  ButtonViberation = &Add<OnOffButton>("ButtonViberation", IconKind::Vibration, "VIBRATE");
  float x = -360;
  for (eng::Button* b :
       {static_cast<eng::Button*>(SoundButton), static_cast<eng::Button*>(MusicButton),
        static_cast<eng::Button*>(ButtonViberation)}) {
    b->AnchorMin = b->AnchorMax = {0.5f, 0.5f};
    b->Pivot = {0.5f, 0.5f};
    b->Position = {x, -110};
    x += 360;
  }
  ButtonViberation->OnClick.Add([this] {
    _ui.SetIsViberation(!_ui.IsViberation());
    ButtonViberation->SetState(_ui.IsViberation());
  });
  MusicVolume = &Add<VolumeSlider>("MusicVolume", "MUSIC");
  SfxVolume = &Add<VolumeSlider>("SfxVolume", "EFFECTS");
  float y = 120;
  for (VolumeSlider* s : {MusicVolume, SfxVolume}) {
    s->AnchorMin = s->AnchorMax = {0.5f, 0.5f};
    s->Pivot = {0.5f, 0.5f};
    s->Position = {0, y};
    y += 140;
  }
  MusicVolume->OnValueChanged = [](float v) { SoundController::SetBgmVolume(v); };
  SfxVolume->OnValueChanged = [](float v) { SoundController::SetSfxVolume(v); };
  auto& back =
      UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0.5f, 0.5f}, {-540, -350}, 120);
  (void)back;
  WireBackButton();
  DefaultFocus = SoundButton;
}

void SettingPage::Show() {
  ButtonViberation->SetState(_ui.IsViberation());
  SoundButton->ShowState();
  MusicButton->ShowState();
  MusicVolume->SetValue(SoundController::BgmVolume(), false);
  SfxVolume->SetValue(SoundController::SfxVolume(), false);
  PageBase::Show();
}

}  // namespace torvik
