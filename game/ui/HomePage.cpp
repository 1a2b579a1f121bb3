/*
 * Builds the title page in the constructor and binds each button to a handler, then keeps it
 * current from three sides. Show reads the profile again, so locks and the fighter's look follow
 * progress made elsewhere. The mode buttons meet in ButtonGoClick, which hides this page and picks
 * the next one or starts the fight. OnUpdate turns the tilt into the eased `_lean`, and OnDraw
 * shifts every layer of the scene by it. Pages and services reached through `_ui` may be null and
 * are tested before use.
 */
#include "game/ui/HomePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingManager.h"
#include "game/ui/ActiveDebug.h"
#include "game/ui/ButtonCountDown.h"
#include "game/ui/ButtonGift.h"
#include "game/ui/CasinoPage.h"
#include "game/ui/CharacterPage.h"
#include "game/ui/DebugPage.h"
#include "game/ui/LevelPage.h"
#include "game/ui/LocalCountDown.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/SettingPage.h"
#include "game/ui/TiltSource.h"
#include "game/ui/TournamentPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

struct ModeButton {
  const char* Name;
  const char* Label;
  // Offset of the button's centre from the middle of the page in reference pixels, growing
  // downwards.
  float Y;
  ButtonTone Tone;
};

// A range of peaks across the page, leaning by `lean` (reference pixels) for the tilt.
void Peaks(eng::UiPainter& painter, const eng::UiRect& r, float baseY, float height, int count,
           float lean, Color top, Color bottom, float seed) {
  std::array<Vec2, 34> pts;
  // Each peak needs a valley before it, plus one closing valley: 7 peaks give 15 outline points.
  // The cap of 15 peaks gives 31, and the two bottom corners make 33, which still fits the array
  // of 34; raise both together.
  const std::size_t n = static_cast<std::size_t>(std::clamp(count, 2, 15)) * 2 + 1;
  // The outline overshoots the page by 200 on each side so that leaning doesn't bare an edge. On a
  // page 1080 high the nearest range shifts by at most 160 * 1.25 = 200.
  const float step = (r.W + 400) / static_cast<float>(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const float x = r.X - 200 + lean + static_cast<float>(i) * step;
    const float jag = 0.5f + 0.5f * std::sin(static_cast<float>(i) * 1.7f + seed);
    // Odd points are summits, 0.55 to 1 of the height above the base; even ones are valleys, at
    // most 0.2 above it. As `jag` depends only on the index and the seed, a range keeps its shape
    // from frame to frame.
    pts[i] = {x, i % 2 == 1 ? baseY - height * (0.55f + 0.45f * jag) : baseY - height * 0.2f * jag};
  }
  // Two corners at the bottom of the page close the outline into a solid shape.
  pts[n] = {pts[n - 1].x, r.Y + r.H};
  pts[n + 1] = {pts[0].x, r.Y + r.H};
  painter.FillPolygon(std::span<const Vec2>(pts.data(), n + 2),
                      eng::UiPaint::Vertical(top, bottom, baseY - height, r.Y + r.H));
}

}  // namespace

HomePage::HomePage(UiManager& ui) : PageBase("HomePage"), _ui(ui) {
  IsRaycastTarget = true;
  // Without a skeleton Figure stays null, and DressFigure then does nothing.
  if (_ui.FighterSkeleton) {
    // The player's fighter, large, idling on the left over its own glow.
    auto& glow = Add<eng::Image>();
    glow.Place({0.27f, 0.62f}, {0, 0}, {760, 760});
    glow.Pivot = {0.5f, 0.5f};
    glow.Form = eng::Image::Shape::Circle;
    glow.Tint = Color::Hex(0xFF9A3A, 0.16f);
    Figure = &Add<eng::SkeletonImage>(_ui.FighterSkeleton);
    Figure->Name = "HomeFighter";
    Figure->Place({0.27f, 0.66f}, {0, 0}, {700, 700});
    Figure->Pivot = {0.5f, 0.5f};
    Figure->Origin = {0.5f, 0.95f};
    Figure->PixelsPerUnit = 300;
    Figure->Textures = _ui.AttachmentTextures;
  }
  auto& title =
      UiStyle::Title(*this, "TORVIK", {0.5f, 0}, {0, 150}, {1600, 260}, 240, Color::Hex(0xFFD23A));
  title.ShadowColor = Color::Hex(0xB3260B);
  title.ShadowOffset = {0, 16};
  UiStyle::Title(*this, "FIGHTERS", {0.5f, 0}, {0, 330}, {1600, 130}, 110, Color::White());
  // Tapping the title in the debug pattern opens the debug page.
  auto& gesture = Add<ActiveDebug>();
  gesture.Place({0.5f, 0}, {0, 150}, {900, 260});
  // The page is looked up when the gesture fires, so it may be created after this one.
  gesture.OnActivate = [&ui] {
    if (ui.DebugPage) ui.DebugPage->ActiveDebug();
  };

  // The order matters: the buttons are assigned by position below, and the first one gets the play
  // icon. Rows are 145 apart for buttons 130 high, which leaves a gap of 15.
  const std::array<ModeButton, 4> modes{{{"ButtonStory", "STORY", -70, ButtonTone::Primary},
                                         {"ButtonVersus", "VERSUS", 75, ButtonTone::Secondary},
                                         {"ButtonTour", "TOURNAMENT", 220, ButtonTone::Secondary},
                                         {"ButtonTraining", "TRAINING", 365, ButtonTone::Plain}}};
  std::array<eng::Button*, 4> made{};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const ModeButton& m = modes[i];
    made[i] = &UiStyle::BigButton(*this, m.Name, m.Label, {0.72f, 0.5f}, {0, m.Y}, {620, 130},
                                  m.Tone, i == 0 ? static_cast<int>(IconKind::Play) : -1);
  }
  ButtonStory = made[0];
  ButtonVernus = made[1];
  ButtonTour = made[2];
  ButtonTraining = made[3];
  ButtonStory->OnClick.Add([this] { ButtonStorClick(); });
  ButtonVernus->OnClick.Add([this] { ButtonVersusClick(); });
  ButtonTour->OnClick.Add([this] { ButtonTourClick(); });
  ButtonTraining->OnClick.Add([this] { ButtonTrainingClick(); });
  for (eng::Button* b : made) UiStyle::TraceClicks(*b);

  auto& setting =
      UiStyle::RoundButton(*this, "ButtonSetting", IconKind::Gear, {1, 1}, {-110, -110}, 140);
  setting.OnClick.Add([this] { ButtonSettingClick(); });
  ButtonFreeVoSo =
      &UiStyle::BigButton(*this, "ButtonFreeVoSo", "FREE +10", {0, 1}, {230, -110}, {380, 130},
                          ButtonTone::Reward, static_cast<int>(IconKind::Video));
  ButtonFreeVoSo->OnClick.Add([this] { ButtonFreeVoSoClick(); });
  // One free-coins video at a time: the button rests a while after paying.
  FreeCoinsCountDown = &ButtonFreeVoSo->Add<ButtonCountDown>(*ButtonFreeVoSo);
  ButtonCharacter = &UiStyle::BigButton(*this, "ButtonCharacter", "FIGHTERS", {0, 1}, {230, -260},
                                        {380, 130}, ButtonTone::Secondary);
  ButtonCharacter->OnClick.Add([this] { ButtonCharacterClick(); });
  UiStyle::TraceClicks(*ButtonCharacter);
  ButtonFreeGift = &Add<ButtonGift>(ui);
  // The rewards sit in the top corners, clear of the fighter and the mode buttons.
  ButtonFreeGift->Place({0, 0}, {230, 230}, {300, 300});
  ButtonSpin =
      &UiStyle::BigButton(*this, "ButtonSpin", "LUCKY SPIN", {1, 0}, {-230, 200}, {300, 120},
                          ButtonTone::Secondary, static_cast<int>(IconKind::Wheel));
  ButtonSpin->OnClick.Add([this] { ButtonSpinClick(); });
  SpinNotify = &UiStyle::Icon(*ButtonSpin, IconKind::Star, {1, 0}, {-10, 10}, 64);
  SpinNotify->Name = "SpinNotify";
  DefaultFocus = ButtonStory;
}

// Takes a level counted from 1 while the records count from 0, so level 5 asks for record 4.
// Without a profile every mode is closed.
bool HomePage::IsModeOpen(int storyLevel) {
  const GameData* profile = GameData::Instance;
  return profile && profile->LevelUnlock.IsOpen(storyLevel - 1);
}

// Colours and clothes are brought up to date before the base class shows the page, so it doesn't
// appear with stale ones. The fighter is dressed on every call, whatever IsNeedUpdate holds.
void HomePage::Show() {
  _ui.HideCoinBar();
  if (_ui.Ads) _ui.Ads->ShowBanner();
  UpdateButtonState();
  DressFigure();
  IsNeedUpdate = false;
  PageBase::Show();
  ButtonFreeGift->Check();
  UpdateNotify();
}

void HomePage::ButtonSpinClick() {
  if (_ui.CasinoPage) _ui.CasinoPage->Show();
}

// The star needs both a spin countdown and that countdown being done; with no countdown it is
// hidden.
void HomePage::UpdateNotify() {
  SpinNotify->SetActive(_ui.SpinCountDown && _ui.SpinCountDown->Done());
}

void HomePage::DressFigure() {
  if (!Figure) return;
  const GameData* profile = GameData::Instance;
  // The empty list has to be ruled out here, because the clamp below would otherwise get an upper
  // bound of -1, under its lower one.
  if (!profile || !profile->CharacterInfors || profile->CharacterInfors->Items.empty()) return;
  const auto& fighters = profile->CharacterInfors->Items;
  // An index outside the list falls back to the nearest fighter: with 3 fighters, 7 becomes 2.
  const int index = std::clamp(profile->CurPlayerIndex(), 0, static_cast<int>(fighters.size()) - 1);
  GameHelper::SetCharacterAttackments(Figure->GetSkeleton(),
                                      fighters[static_cast<std::size_t>(index)].Attackment);
  Figure->GetState().SetAnimation("idle", true);
  Figure->GetState().Update(0);
}

// Both outcomes set every colour, so a button greyed on an earlier visit turns blue once its level
// opens.
void HomePage::UpdateButtonState() {
  // A locked mode stays pressable (it tells what it needs) but looks greyed out.
  for (auto [button, level] :
       {std::pair{ButtonVernus, kVersusLevel}, std::pair{ButtonTour, kTournamentLevel}}) {
    const bool isOpen = IsModeOpen(level);
    button->BackgroundTop = isOpen ? Color::Hex(0x4FA8FF) : Color::Hex(0x6B7080);
    button->BackgroundBottom = isOpen ? Color::Hex(0x1D5FC4) : Color::Hex(0x3A3E4A);
    if (eng::Text* label = UiStyle::LabelOf(*button))
      label->Tint = isOpen ? Color::White() : Color::Hex(0xC0C4CE);
  }
}

void HomePage::ButtonStorClick() { ButtonGoClick(GameMode::StoryMode); }

// The lock is tested here and in ButtonTourClick, not in ButtonGoClick, so code calling that one
// directly skips it. A refusal leaves the home page showing.
void HomePage::ButtonVersusClick() {
  if (!IsModeOpen(kVersusLevel)) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("You need to pass level 5 in story mode");
    return;
  }
  ButtonGoClick(GameMode::Venus);
}

void HomePage::ButtonTourClick() {
  if (!IsModeOpen(kTournamentLevel)) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("You need to pass level 10 in story mode");
    return;
  }
  ButtonGoClick(GameMode::Tournament);
}

void HomePage::ButtonTrainingClick() { ButtonGoClick(GameMode::Training); }

// Stores the mode first, so it is set before any other page or fight takes over. Story goes to the
// level map; the other modes try the tournament bracket, then the fighter choice, and start the
// fight directly only when neither applies.
void HomePage::ButtonGoClick(GameMode mode) {
  if (_ui.Controller) _ui.Controller->GameMode = mode;
  Hide();
  if (mode == GameMode::StoryMode) {
    if (_ui.LevelPage) {
      _ui.LevelPage->Show();
      return;
    }
    // With no map to choose from, the story resumes at the current level's index, or at the first
    // level when none is set.
    _ui.StartStoryLevel(FightLevel::Current ? FightLevel::Current->CurLevelIndex() : 0);
    return;
  }
  // A tournament under way goes to its bracket; a new one, like every other bout, starts with
  // the choice of the fighter.
  const GameData* p = GameData::Instance;
  const bool isStarted = p && p->TournamentUnlock.IsStarted;
  // The bracket also opens for a new tournament when there is no page to choose a fighter on.
  if (mode == GameMode::Tournament && _ui.TournamentPage &&
      (isStarted || !_ui.SelectCharacterPage)) {
    _ui.TournamentPage->Show();
    return;
  }
  if (_ui.SelectCharacterPage) {
    _ui.SelectCharacterPage->ShowFor(mode);
    return;
  }
  // Reached only when no page stands between home and the fight, so the banner that Show put up is
  // taken down here.
  if (_ui.Ads) _ui.Ads->HideBanner();
  _ui.StartMode(mode);
}

void HomePage::ButtonCharacterClick() {
  // Tested before hiding, or the player would be left without a page.
  if (!_ui.CharacterPage) return;
  Hide();
  _ui.CharacterPage->Show();
}

// Home isn't hidden here, nor for the lucky spin, so it is still shown behind these pages.
void HomePage::ButtonSettingClick() {
  if (_ui.SettingPage) _ui.SettingPage->Show();
}

// Runs its checks from the cheapest refusal on: a resting button ignores the press silently, while
// a missing video is reported to the player. The events are sent before the video starts, so they
// count videos asked for, not videos watched to the end.
void HomePage::ButtonFreeVoSoClick() {
  if (FreeCoinsCountDown && !FreeCoinsCountDown->CanUse) return;
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  if (_ui.Tracking) {
    _ui.Tracking->TrackEvent("Ads", "Reward", "FreeCoin");
    _ui.Tracking->TrackEvent("watch_video", "free_gold", "1");
  }
  // The callback uses this page, which must therefore still exist when the video ends. A video
  // that earns no reward returns early and starts no countdown, so the player can try again at
  // once.
  _ui.Ads->ShowRewardVideo([this](bool isRewarded) {
    if (!isRewarded) return;
    if (_ui.NotifyManager) _ui.NotifyManager->ShowRewardVoSo();
    if (FreeCoinsCountDown) FreeCoinsCountDown->ActiveCountDown();
  });
}

void HomePage::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  _age += dt;
  // Without a source Tilt keeps its last value, so it can also be set from outside.
  if (Source) Tilt = Source->ReadTilt();
  // The layers ease towards the tilt, with a slow sway of their own when nothing tilts them.
  const Vec2 target{Tilt.x + std::sin(_age * 0.35f) * 0.25f, Tilt.y + std::sin(_age * 0.5f) * 0.1f};
  // Each frame closes a share of the remaining gap: about 0.067 at 60 frames a second. The cap of
  // 1 is reached from 0.25 s on, so a long frame lands on the target instead of overshooting it.
  const float k = std::min(1.f, dt * 4.f);
  _lean = {_lean.x + (target.x - _lean.x) * k, _lean.y + (target.y - _lean.y) * k};
}

void HomePage::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  // Sizes and shifts below are written for a page 1080 high; at 540 they halve. Layers are painted
  // from back to front, so their order decides what covers what.
  const float s = r.H / 1080;
  // Night sky, a moon, three ranges of peaks that lean further the nearer they stand.
  painter.FillRect(
      r, eng::UiPaint::Vertical(Color::Hex(0x2A3F8A), Color::Hex(0x0B1024), r.Y, r.Y + r.H));
  // Depth comes from the factor on the lean: 10 for the stars, 20 for the moon, then 40, 90 and
  // 160 for the peaks.
  const Vec2 moon{r.X + r.W * 0.14f - _lean.x * 20 * s, r.Y + r.H * 0.2f - _lean.y * 10 * s};
  painter.Glow(moon, 80 * s, 220 * s, Color::Hex(0xFFE9B0, 0.25f));
  painter.FillCircle(moon, 85 * s, eng::UiPaint::Solid(Color::Hex(0xFFF1C9)));
  // Positions come from the index alone, so the stars need no storage and stay put. The fractional
  // parts scatter them: star 1 stands at 0.618 of the width and 0.45 * 0.414 = 0.186 of the
  // height. The index also offsets the twinkle, whose opacity runs from 0 to 0.8, so they don't
  // blink together.
  for (int i = 0; i < 40; ++i) {
    const float x = r.X + r.W * std::fmod(static_cast<float>(i) * 0.6180339f, 1.f);
    const float y = r.Y + r.H * 0.45f * std::fmod(static_cast<float>(i) * 0.4142136f, 1.f);
    const float twinkle = 0.4f + 0.4f * std::sin(_age * 2 + static_cast<float>(i));
    painter.FillCircle({x - _lean.x * 10 * s, y}, 3 * s,
                       eng::UiPaint::Solid(Color::Hex(0xFFFFFF, twinkle)));
  }
  Peaks(painter, r, r.Y + r.H * 0.62f, 330 * s, 7, -_lean.x * 40 * s, Color::Hex(0x3B4C8C),
        Color::Hex(0x1D2650), 0.3f);
  Peaks(painter, r, r.Y + r.H * 0.78f, 260 * s, 9, -_lean.x * 90 * s, Color::Hex(0x27305E),
        Color::Hex(0x141A38), 2.1f);
  Peaks(painter, r, r.Y + r.H * 0.95f, 150 * s, 12, -_lean.x * 160 * s, Color::Hex(0x141A33),
        Color::Hex(0x080B18), 4.4f);
  // The ground the fighter stands on.
  painter.FillRect({r.X, r.Y + r.H * 0.9f, r.W, r.H * 0.1f},
                   eng::UiPaint::Solid(Color::Hex(0x080B18)));
}

}  // namespace torvik
