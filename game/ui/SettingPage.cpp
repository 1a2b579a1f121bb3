/*
 * Lays out the settings popup and ties its controls to game settings by name. AddSwitch and
 * AddSlider create a control, install the handler that writes its setting, and record the pair in
 * _switches or _sliders. Show walks those two lists to bring the controls in line with the stored
 * values before the page appears. The two sound buttons stay outside the lists and refresh
 * themselves through ShowState.
 */
#include "game/ui/SettingPage.h"

#include "game/services/SoundController.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/ControlsPage.h"
#include "game/ui/GameSettings.h"
#include "game/ui/OnOffButton.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VolumeSlider.h"

namespace torvik {
namespace {

constexpr float kSwitchScale = 0.72f;
constexpr float kSwitchSpacing = 250;
constexpr float kSwitchY = -190;
constexpr float kFirstSliderY = 40, kSliderSpacing = 118;

}  // namespace

SettingPage::SettingPage(UiManager& ui, SoundController* sound) : PageBase("SettingPage"), _ui(ui) {
  UseEscToBack = true;
  UiStyle::Dimmer(*this);
  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 20}, {1700, 980});
  UiStyle::Title(*this, "SETTINGS", {0.5f, 0.5f}, {0, -390}, {900, 140}, 120);
  SoundButton = &Add<ButtonSound>(true, sound);
  MusicButton = &Add<ButtonSound>(false, sound);
  ButtonViberation = &AddSwitch("ButtonViberation", IconKind::Vibration, "VIBRATE", "vibration");
  ButtonFlash = &AddSwitch("ButtonFlash", IconKind::Flash, "LESS FLASH", "flash_reduction");
  ButtonFullscreen =
      &AddSwitch("ButtonFullscreen", IconKind::Fullscreen, "FULLSCREEN", "fullscreen");
  ButtonVsync = &AddSwitch("ButtonVsync", IconKind::Vsync, "VSYNC", "vsync");
  // Six switches centred on the page: starting 2.5 spacings left of the middle puts them at x
  // -625, -375, -125, 125, 375 and 625. A seventh would need a new start value.
  float x = -2.5f * kSwitchSpacing;
  for (eng::Button* b :
       {static_cast<eng::Button*>(SoundButton), static_cast<eng::Button*>(MusicButton),
        static_cast<eng::Button*>(ButtonViberation), static_cast<eng::Button*>(ButtonFlash),
        static_cast<eng::Button*>(ButtonFullscreen), static_cast<eng::Button*>(ButtonVsync)}) {
    b->AnchorMin = b->AnchorMax = {0.5f, 0.5f};
    b->Pivot = {0.5f, 0.5f};
    b->Position = {x, kSwitchY};
    b->RestScale = b->Scale = kSwitchScale;
    x += kSwitchSpacing;
  }
  MusicVolume = &AddSlider("MusicVolume", "MUSIC", "music_volume");
  SfxVolume = &AddSlider("SfxVolume", "EFFECTS", "effects_volume");
  ShakeStrength = &AddSlider("ShakeStrength", "SHAKE", "shake_strength");
  UiScale = &AddSlider("UiScale", "UI SIZE", "ui_scale");
  // The page itself grows or shrinks with this one: a drag applies it once, when let go.
  UiScale->IsLiveWhileDragging = false;
  // Rows follow the order of the AddSlider calls, at y 40, 158, 276 and 394.
  float y = kFirstSliderY;
  for (const SliderRow& row : _sliders) {
    VolumeSlider* s = row.Slider;
    s->AnchorMin = s->AnchorMax = {0.5f, 0.5f};
    s->Pivot = {0.5f, 0.5f};
    s->Position = {0, y};
    y += kSliderSpacing;
  }
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0.5f, 0.5f}, {-760, -390}, 120);
  auto& controls = UiStyle::BigButton(*this, "ButtonControls", "CONTROLS", {0.5f, 0.5f},
                                      {620, -390}, {360, 110}, ButtonTone::Secondary);
  // The controls page is looked up at the click, so it need not exist yet when this page is built.
  controls.OnClick.Add([this] {
    if (_ui.ControlsPage) _ui.ControlsPage->Show();
  });
  WireBackButton();
  DefaultFocus = SoundButton;
}

// The handler keeps `setting` as a view without copying the text, so callers must pass strings
// that outlive the page, such as the literals used here.
OnOffButton& SettingPage::AddSwitch(std::string_view name, IconKind icon, std::string_view label,
                                    std::string_view setting) {
  OnOffButton& b = Add<OnOffButton>(name, icon, label);
  b.OnClick.Add([this, &b, setting] {
    GameSettings& settings = _ui.Settings();
    settings.Set(setting, settings.IsOn(setting) ? 0 : 1);
    // Reads the value back instead of assuming the toggle took, so the button shows what the
    // settings really hold.
    b.SetState(settings.IsOn(setting));
  });
  _switches.push_back({&b, setting});
  return b;
}

VolumeSlider& SettingPage::AddSlider(std::string_view name, std::string_view label,
                                     std::string_view setting) {
  // The slider works in 0 to 1 and the setting in whole numbers between ShownMin and ShownMax.
  // With a range of 50 to 150, a position of 0.25 stores 50 + 100 * 0.25 = 75. A name that Find
  // does not know leaves the slider's own default range.
  VolumeSlider& s = Add<VolumeSlider>(name, label);
  if (const GameSettings::Entry* e = GameSettings::Find(setting)) {
    s.ShownMin = static_cast<float>(e->Min);
    s.ShownMax = static_cast<float>(e->Max);
  }
  s.OnValueChanged = [this, &s, setting](float v) {
    _ui.Settings().Set(setting,
                       static_cast<int>(std::lround(s.ShownMin + (s.ShownMax - s.ShownMin) * v)));
  };
  _sliders.push_back({&s, setting});
  return s;
}

void SettingPage::Show() {
  GameSettings& settings = _ui.Settings();
  for (const SwitchRow& row : _switches) row.Button->SetState(settings.IsOn(row.Setting));
  SoundButton->ShowState();
  MusicButton->ShowState();
  for (const SliderRow& row : _sliders) {
    VolumeSlider& s = *row.Slider;
    // The inverse of the slider handler's mapping: 75 in a range of 50 to 150 gives 0.25. An empty
    // range yields 0 instead of dividing by zero.
    const float span = s.ShownMax - s.ShownMin;
    s.SetValue(span > 0 ? (static_cast<float>(settings.Get(row.Setting)) - s.ShownMin) / span : 0,
               false);
  }
  PageBase::Show();
}

}  // namespace torvik
