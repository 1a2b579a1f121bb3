#include "game/ui/HomePage.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FightLevel.h"
#include "game/core/GameConfig.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingManager.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SettingPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;
}  // namespace

HomePage::HomePage(UiManager& ui) : PageBase("HomePage"), _ui(ui) {
  IsRaycastTarget = true;
  auto& title =
      UiStyle::Title(*this, "TORVIK", {0.5f, 0}, {0, 200}, {1600, 260}, 280, Color::Hex(0xFFD23A));
  title.ShadowColor = Color::Hex(0xB3260B);
  title.ShadowOffset = {0, 18};
  UiStyle::Title(*this, "FIGHTERS", {0.5f, 0}, {0, 380}, {1600, 140}, 130, Color::White());

  UiStyle::Panel(*this, {0.5f, 0.5f}, {0, 150}, {900, 150});
  auto& prev = UiStyle::RoundButton(*this, "ButtonPrevLevel", IconKind::Back, {0.5f, 0.5f},
                                    {-370, 150}, 110, ButtonTone::Secondary);
  prev.OnClick.Add([this] { StepLevel(-1); });
  TxtLevel =
      &UiStyle::Title(*this, "LEVEL 1", {0.5f, 0.5f}, {0, 152}, {560, 120}, 100, Color::White());
  TxtLevel->Name = "TxtLevel";
  auto& next = UiStyle::RoundButton(*this, "ButtonNextLevel", IconKind::Play, {0.5f, 0.5f},
                                    {370, 150}, 110, ButtonTone::Secondary);
  next.OnClick.Add([this] { StepLevel(1); });
  ButtonPlay = &UiStyle::BigButton(*this, "ButtonPlay", "PLAY", {0.5f, 0.5f}, {0, 340}, {560, 170},
                                   ButtonTone::Primary, static_cast<int>(IconKind::Play));
  ButtonPlay->OnClick.Add([this] { ButtonPlayClick(); });
  auto& setting =
      UiStyle::RoundButton(*this, "ButtonSetting", IconKind::Gear, {1, 1}, {-110, -110}, 140);
  setting.OnClick.Add([this] { ButtonSettingClick(); });
  ButtonFreeVoSo =
      &UiStyle::BigButton(*this, "ButtonFreeVoSo", "FREE +10", {0, 1}, {230, -110}, {380, 130},
                          ButtonTone::Reward, static_cast<int>(IconKind::Video));
  ButtonFreeVoSo->OnClick.Add([this] { ButtonFreeVoSoClick(); });
  DefaultFocus = ButtonPlay;
}

int HomePage::OpenLevelCount() const {
  const GameData* profile = GameData::Instance;
  int open = 1;
  if (profile)
    while (open < GameConfig::MaxLevelIndex && profile->LevelUnlock.IsOpen(open)) ++open;
  return open;
}

void HomePage::Show() {
  // Open on the level last played, kept within the levels that are open.
  _levelIndex = FightLevel::Current ? FightLevel::Current->CurLevelIndex() : 0;
  RefreshLevel();
  _ui.HideCoinBar();
  if (_ui.Ads) _ui.Ads->ShowBanner();
  PageBase::Show();
}

void HomePage::StepLevel(int direction) {
  _levelIndex += direction;
  RefreshLevel();
}

void HomePage::RefreshLevel() {
  _levelIndex = std::clamp(_levelIndex, 0, OpenLevelCount() - 1);
  TxtLevel->SetText("LEVEL " + std::to_string(_levelIndex + 1));
}

void HomePage::ButtonPlayClick() {
  Hide();
  if (_ui.Ads) _ui.Ads->HideBanner();
  _ui.StartStoryLevel(_levelIndex);
}

void HomePage::ButtonSettingClick() {
  if (_ui.SettingPage) _ui.SettingPage->Show();
}

void HomePage::ButtonFreeVoSoClick() {
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  if (_ui.Tracking) {
    _ui.Tracking->TrackEvent("Ads", "Reward", "FreeCoin");
    _ui.Tracking->TrackEvent("watch_video", "free_gold", "1");
  }
  _ui.Ads->ShowRewardVideo([this](bool isRewarded) {
    if (isRewarded && _ui.NotifyManager) _ui.NotifyManager->ShowRewardVoSo();
  });
}

void HomePage::OnDraw(eng::UiPainter& painter) {
  // A night-blue sky with speed lines behind the title, until the home scenery comes.
  const eng::UiRect& r = Rect();
  painter.FillRect(
      r, eng::UiPaint::Vertical(Color::Hex(0x2A4A9A), Color::Hex(0x0B1024), r.Y, r.Y + r.H));
  for (int i = 0; i < 14; ++i) {
    float y = r.Y + r.H * (0.08f + 0.065f * static_cast<float>(i));
    float len = r.W * (0.18f + 0.05f * static_cast<float>((i * 7) % 5));
    float x = i % 2 == 0 ? r.X + r.W * 0.02f : r.X + r.W * 0.98f - len;
    painter.Line({x, y}, {x + len, y}, 6, Color::Hex(0xFFFFFF, 0.05f));
  }
}

}  // namespace torvik
