#include "game/ui/GamePage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/camera/CameraController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"
#include "game/ui/PowerBar.h"

namespace torvik {

namespace {

using eng::Color;
using eng::Image;
using eng::Text;
using eng::Vec2;
using eng::Widget;

Image& Panel(Widget& parent, Vec2 anchor, Vec2 position, Vec2 size, Color top, Color bottom,
             float radius) {
  Image& img = parent.Add<Image>();
  img.Place(anchor, position, size);
  img.Form = Image::Shape::RoundedRect;
  img.CornerRadius = radius;
  img.Tint = top;
  img.HasGradient = true;
  img.GradientBottom = bottom;
  return img;
}

Image& Bar(Widget& parent, Vec2 position, Vec2 size, Color top, Color bottom, bool fromRight) {
  Image& img = Panel(parent, {0, 0}, position, size, top, bottom, size.y * 0.5f);
  img.Fill = Image::FillMethod::Horizontal;
  img.Origin = fromRight ? Image::FillOrigin::Right : Image::FillOrigin::Left;
  return img;
}

Text& Label(Widget& parent, std::string_view s, Vec2 anchor, Vec2 position, Vec2 size, float font,
            eng::TextAlign align, Color tint) {
  Text& t = parent.Add<Text>(s);
  t.Place(anchor, position, size);
  t.FontSize = font;
  t.Face = eng::FontFace::Title;
  t.Align = align;
  t.HasOutline = true;
  t.Tint = tint;
  t.ShadowColor = Color::Hex(0x000000, 0.45f);
  return t;
}

// The parts of a band across the screen: its group's height, the strip's and its edge lines'.
struct BandSize {
  float Group, Strip, Edge;
};

// A band across the whole screen, `y` from the middle: a gradient strip between two bright edge
// lines, in a group that fades as one.
eng::CanvasGroup& Band(Widget& parent, const char* name, float y, BandSize size, Color top,
                       Color bottom, Color edgeTop, Color edgeBottom) {
  auto& band = parent.Add<eng::CanvasGroup>();
  band.Name = name;
  band.Place({0.5f, 0.5f}, {0, y}, {1920, size.Group});
  band.Pivot = {0.5f, 0.5f};
  Panel(band, {0.5f, 0.5f}, {0, 0}, {1920, size.Strip}, top, bottom, 0);
  for (float sign : {-1.f, 1.f})
    Panel(band, {0.5f, 0.5f}, {0, sign * size.Strip * 0.5f}, {1920, size.Edge}, edgeTop, edgeBottom,
          0);
  return band;
}

Image& Circle(Widget& parent, Vec2 anchor, Vec2 position, float size, Color top, Color bottom) {
  Image& img = parent.Add<Image>();
  img.Place(anchor, position, {size, size});
  img.Form = Image::Shape::Circle;
  img.Tint = top;
  img.HasGradient = true;
  img.GradientBottom = bottom;
  return img;
}

// The resume arrow shown on the pause button while the fight is paused.
class PlayIcon : public Widget {
 protected:
  void OnDraw(eng::UiPainter& painter) override {
    const eng::UiRect& r = Rect();
    std::array<Vec2, 3> points{Vec2{r.X + r.W * 0.2f, r.Y}, Vec2{r.X + r.W, r.Y + r.H * 0.5f},
                               Vec2{r.X + r.W * 0.2f, r.Y + r.H}};
    painter.FillPolygon(points, eng::UiPaint::Solid(Color::White()));
  }
};

}  // namespace

GamePage::BossBarView GamePage::BuildBossBar(Widget& parent, const char* name, float width,
                                             Color panel, Color outline, Color fillTop,
                                             Color fillBottom) {
  BossBarView v;
  const float length = width - 190;  // the bar, left of the portrait
  v.Bar = &parent.Add<Widget>();
  v.Bar->Name = name;
  v.Bar->Place({1, 0}, {-28, 22}, {width, 150});
  Image& back =
      Panel(*v.Bar, {0, 0}, {0, 30}, {width - 80, 96}, panel, Color::Hex(0x0E0407, panel.a), 24);
  back.OutlineWidth = 3;
  back.OutlineColor = outline;
  v.Name = &Label(*v.Bar, "BOSS", {0, 0}, {width - 470, 34}, {300, 32}, 30, eng::TextAlign::Right,
                  Color::Hex(0xFFB0A6));
  Bar(*v.Bar, {20, 68}, {length, 32}, Color::Hex(0x2A0C10), Color::Hex(0x160507), true)
      .SetFillAmount(1);
  v.Trail = &Bar(*v.Bar, {20, 68}, {length, 32}, Color::Hex(0xFFF3D6), Color::Hex(0xE8B9A0), true);
  v.Fill = &Bar(*v.Bar, {20, 68}, {length, 32}, fillTop, fillBottom, true);
  Panel(*v.Bar, {0, 0}, {32, 72}, {length - 24, 8}, Color::Hex(0xFFFFFF, 0.3f),
        Color::Hex(0xFFFFFF, 0.04f), 4);
  // The boss's ki has no meter of its own: a caption says the number is ki, so "100%" beside a
  // part-drained HP bar is not read as its health.
  Label(*v.Bar, "KI LEVEL", {0, 0}, {24, 34}, {110, 30}, 24, eng::TextAlign::Left,
        Color::Hex(0x9BE8FF));
  v.Ki = &Label(*v.Bar, "100%", {0, 0}, {130, 30}, {150, 36}, 30, eng::TextAlign::Left,
                Color::Hex(0x9BE8FF));
  Circle(*v.Bar, {1, 0}, {0, 0}, 150, outline, Color::Hex(0x8A0E1E));
  Circle(*v.Bar, {1, 0}, {-10, 10}, 130, Color::Hex(0x4A1020), Color::Hex(0x1A050B));
  v.Avatar = &v.Bar->Add<Image>();
  v.Avatar->Place({1, 0}, {-16, 16}, {118, 118});
  v.Avatar->SetActive(false);
  v.Letter = &Label(*v.Bar, "!", {1, 0}, {-10, 10}, {130, 130}, 90, eng::TextAlign::Center,
                    Color::Hex(0xFFD0C8));
  return v;
}

namespace {

// Moves a lagging bar towards the value it follows: a hit leaves a pale chunk that drains away.
void Follow(Image& trail, float target, float dt) {
  float v = trail.FillAmount();
  if (v <= target) {
    trail.SetFillAmount(target);
    return;
  }
  trail.SetFillAmount(std::max(target, v - dt * 0.6f));
}

}  // namespace

GamePage::GamePage() : _self(std::make_shared<GamePage*>(this)) {
  Name = "GamePage";
  // Room for any head picture's name: the badge turns to the ape's in the middle of a fight.
  _avatarName.reserve(48);
  Stretch();
  Build();
  HidePopups();
  ShowProgressBar(false);
  EndAnim();
  _group->SetActive(false);
}

GamePage::~GamePage() { *_self = nullptr; }

int GamePage::KiPercent(float fraction) {
  if (!(fraction == fraction)) return 0;  // not a number
  return static_cast<int>(fraction * 100) * 2;
}

void GamePage::Build() {
  _group = &Add<eng::CanvasGroup>();
  _group->Name = "Hud";
  _group->IsBlockingRaycasts = true;

  // A full-screen flash under everything else of the HUD.
  _flash = &_group->Add<Image>();
  _flash->Name = "ScreenFlash";
  _flash->Stretch();
  _flash->Tint = Color::Clear();
  _flash->SetActive(false);

  // Player plate, top-left: avatar badge over the end of the bars.
  Widget& plate = _group->Add<Widget>();
  plate.Name = "PlayerPlate";
  plate.Place({0, 0}, {28, 22}, {720, 170});
  Panel(plate, {0, 0}, {80, 30}, {620, 110}, Color::Hex(0x141A2B, 0.82f),
        Color::Hex(0x070A12, 0.82f), 26)
      .OutlineWidth = 3;
  static_cast<Image&>(plate.Child(0)).OutlineColor = Color::Hex(0x5C6B94, 0.9f);
  _playerName = &Label(plate, "", {0, 0}, {176, 28}, {300, 38}, 34, eng::TextAlign::Left,
                       Color::Hex(0xFFE7A8));
  // HP: dark groove, pale trail, green fill and a gloss line.
  Bar(plate, {170, 66}, {450, 34}, Color::Hex(0x2A0C10), Color::Hex(0x160507), false)
      .SetFillAmount(1);
  _hpTrail = &Bar(plate, {170, 66}, {450, 34}, Color::Hex(0xFFF3D6), Color::Hex(0xE8B9A0), false);
  _hpFill = &Bar(plate, {170, 66}, {450, 34}, Color::Hex(0x9BFF6A), Color::Hex(0x1FA844), false);
  _hpFill->Name = "HpProgress";
  Panel(plate, {0, 0}, {182, 70}, {426, 9}, Color::Hex(0xFFFFFF, 0.35f),
        Color::Hex(0xFFFFFF, 0.05f), 4);
  Panel(plate, {0, 0}, {170, 66}, {450, 34}, Color::Clear(), Color::Clear(), 17).OutlineWidth = 3;
  static_cast<Image&>(plate.Child(plate.ChildCount() - 1)).OutlineColor =
      Color::Hex(0x000000, 0.7f);
  // The HP as a number at the bar's end, readable on a phone without judging the fill.
  _hpText = &Label(plate, "", {0, 0}, {440, 64}, {170, 38}, 34, eng::TextAlign::Right,
                   Color::Hex(0xFFFFFF));
  _hpText->Name = "TxtHp";
  // Ki: blue meter with its doubled reading beside it, styled as a power level: a "KI LEVEL"
  // caption and a number that warms from blue to gold as the meter fills, so a full bar and
  // "200%" read as the same thing.
  Bar(plate, {170, 108}, {260, 20}, Color::Hex(0x0B1A33), Color::Hex(0x050C1A), false)
      .SetFillAmount(1);
  _kiFill = &Bar(plate, {170, 108}, {260, 20}, Color::Hex(0x7FE9FF), Color::Hex(0x2264FF), false);
  _kiFill->Name = "KiProgress";
  // A notch at half the pool, where the reading passes 100%: the meter reads as two levels, so
  // half a bar and "100%" agree at a glance.
  Panel(plate, {0, 0}, {298, 102}, {4, 32}, Color::Hex(0xFFFFFF, 0.85f),
        Color::Hex(0xBFD8FF, 0.85f), 2);
  // Caption and number on the meter's own line, big enough to read at 960x540, where a layout
  // unit is half a pixel.
  Label(plate, "KI LEVEL", {0, 0}, {442, 103}, {110, 30}, 26, eng::TextAlign::Left,
        Color::Hex(0x9BE8FF));
  _kiText = &Label(plate, "100%", {0, 0}, {554, 96}, {140, 44}, 40, eng::TextAlign::Left,
                   Color::Hex(0x9BE8FF));
  _kiText->Name = "TxtKiPercent";
  // Avatar badge: gold ring, dark disc, the fighter's head (or initial).
  Circle(plate, {0, 0}, {0, 4}, 166, Color::Hex(0xFFE27A), Color::Hex(0xC8620E)).OutlineWidth = 0;
  Circle(plate, {0, 0}, {10, 14}, 146, Color::Hex(0x33467A), Color::Hex(0x111833));
  _avatarPicture = &plate.Add<Image>();
  _avatarPicture->Place({0, 0}, {16, 20}, {134, 134});
  _avatarPicture->SetActive(false);
  _avatarLetter =
      &Label(plate, "", {0, 0}, {10, 14}, {146, 146}, 80, eng::TextAlign::Center, Color::White());

  // Pause, top centre.
  _pause = &_group->Add<eng::Button>();
  _pause->Name = "ButtonPause";
  _pause->Place({0.5f, 0}, {0, 22}, {104, 104});
  _pause->BackgroundTop = Color::Hex(0x3A4770, 0.95f);
  _pause->BackgroundBottom = Color::Hex(0x161C30, 0.95f);
  _pause->CornerRadius = 30;
  _pause->OutlineWidth = 4;
  _pause->OutlineColor = Color::Hex(0xA9B8E0);
  _pause->OnClick.Add([this] { ButtonPauseClick(); });
  _pauseBars = &_pause->Add<Widget>();
  _pauseBars->Stretch();
  for (float x : {-15.f, 15.f}) {
    Image& bar = _pauseBars->Add<Image>();
    bar.Place({0.5f, 0.5f}, {x, 0}, {18, 48});
    bar.Form = Image::Shape::RoundedRect;
    bar.CornerRadius = 6;
  }
  _resumeIcon = &_pause->Add<PlayIcon>();
  _resumeIcon->Place({0.5f, 0.5f}, {2, 0}, {44, 50});
  _resumeIcon->SetActive(false);

  // Level progress under the pause button: the bar keeps its 330 units and is drawn larger.
  _progressObj = &_group->Add<Widget>();
  _progressObj->Name = "levelProgressObj";
  _progressObj->Place({0.5f, 0}, {0, 150}, {kProgressLength, 20});
  _progressObj->Scale = 1.45f;
  Panel(*_progressObj, {0, 0}, {-4, -4}, {kProgressLength + 8, 28}, Color::Hex(0x070A12, 0.85f),
        Color::Hex(0x1B2236, 0.85f), 14);
  _progressFill = &Bar(*_progressObj, {0, 0}, {kProgressLength, 20}, Color::Hex(0xFFE680),
                       Color::Hex(0xFF9A1B), false);
  _progressFill->Name = "levelProgressImg";
  _progressFill->SetFillAmount(0);
  _progressIcon = &_progressObj->Add<Widget>();
  _progressIcon->Place({0, 0.5f}, {0, 0}, {34, 34});
  _progressIcon->Pivot = {0.5f, 0.5f};
  Circle(*_progressIcon, {0.5f, 0.5f}, {0, 0}, 34, Color::Hex(0xFFFFFF), Color::Hex(0xFFD06A))
      .OutlineWidth = 5;
  static_cast<Image&>(_progressIcon->Child(0)).OutlineColor = Color::Hex(0xD9620B);
  Circle(*_progressIcon, {0.5f, 0.5f}, {0, 0}, 12, Color::Hex(0xD9620B), Color::Hex(0x8A3400));
  _waveText = &Label(*_progressObj, "", {0.5f, 1}, {0, 46}, {kProgressLength, 36}, 32,
                     eng::TextAlign::Center, Color::Hex(0xFFF1C9));
  _waveText->Name = "TxtWave";

  // Boss bar, top-right, mirrored: it drains towards the avatar. The big boss's bar is the
  // same build, longer and in the colours of a level's climax; the two never show together.
  _boss = BuildBossBar(*_group, "BossHpBar", 640, Color::Hex(0x2B0E14, 0.85f),
                       Color::Hex(0xA8434E, 0.9f), Color::Hex(0xFF7A5C), Color::Hex(0xB3122A));
  _bigBoss = BuildBossBar(*_group, "BigBossHpBar", 760, Color::Hex(0x1E0B2B, 0.9f),
                          Color::Hex(0xE8B84A, 0.95f), Color::Hex(0xFFB347), Color::Hex(0xC8191E));
  _bossBar = _boss.Bar;
  _bossHpFill = _boss.Fill;
  _bossHpTrail = _boss.Trail;
  _bossAvatarPicture = _boss.Avatar;
  _bossKiText = _boss.Ki;
  _bossName = _boss.Name;
  _bossLetter = _boss.Letter;
  _bossHpFill->Name = "BossHpProgress";
  _bossKiText->Name = "TxtBossKiPercent";
  _bigBoss.Fill->Name = "BigBossHpProgress";
  _bigBoss.Ki->Name = "TxtBigBossKiPercent";

  // The warning of a boss coming: a red band across the middle with its name (and the big
  // boss's portrait), flashing, then fading away by itself.
  _warning = &Band(*_group, "WarningBigBoss", -120, {230, 170, 8}, Color::Hex(0x8A0E1E, 0.0f),
                   Color::Hex(0x8A0E1E, 0.75f), Color::Hex(0xFFD23A), Color::Hex(0xFF8A2A));
  _warningText = &Label(*_warning, "WARNING", {0.5f, 0.5f}, {60, -24}, {1000, 100}, 96,
                        eng::TextAlign::Center, Color::Hex(0xFFE9A8));
  _warningText->ShadowOffset = {0, 6};
  _warningText->ShadowColor = Color::Hex(0x5A0008, 0.9f);
  _warningName = &Label(*_warning, "", {0.5f, 0.5f}, {60, 46}, {1000, 48}, 44,
                        eng::TextAlign::Center, Color::Hex(0xFFFFFF));
  Circle(*_warning, {0.5f, 0.5f}, {-420, 0}, 196, Color::Hex(0xFFD23A), Color::Hex(0x8A0E1E));
  _warningPortrait = &_warning->Add<Image>();
  _warningPortrait->Place({0.5f, 0.5f}, {-420, 0}, {176, 176});
  _warningPortrait->Pivot = {0.5f, 0.5f};

  // Combo counter, right of centre, high enough to stay off the fighters' heads (and under the
  // boss bar).
  _comboGroup = &_group->Add<eng::CanvasGroup>();
  _comboGroup->Name = "ShowCombo";
  _comboGroup->Place({1, 0.5f}, {-300, -250}, {420, 150});
  _comboGroup->Pivot = {0.5f, 0.5f};
  Panel(*_comboGroup, {0.5f, 0.5f}, {0, 6}, {400, 92}, Color::Hex(0x000000, 0.0f),
        Color::Hex(0x000000, 0.45f), 46);
  _comboText = &Label(*_comboGroup, "", {0.5f, 0.5f}, {0, -10}, {420, 110}, kComboFontSize,
                      eng::TextAlign::Center, Color::Hex(0xFFD23A));
  Label(*_comboGroup, kComboWord, {0.5f, 0.5f}, {0, 52}, {420, 34}, kComboWordFontSize,
        eng::TextAlign::Center, Color::Hex(0xFFFFFF));
  _comboText->Name = "TxtCombo";
  _comboText->ShadowOffset = {0, 6};
  _comboText->ShadowColor = Color::Hex(0xB3260B, 0.9f);

  // The revive as the ape, announced across the middle.
  _apeBanner = &_group->Add<eng::CanvasGroup>();
  _apeBanner->Name = "ApeBanner";
  _apeBanner->Place({0.5f, 0.5f}, {0, -200}, {1200, 160});
  _apeBanner->Pivot = {0.5f, 0.5f};
  Text& ape = Label(*_apeBanner, "THE APE AWAKENS!", {0.5f, 0.5f}, {0, 0}, {1200, 150}, 120,
                    eng::TextAlign::Center, Color::Hex(0xFFB347));
  ape.ShadowOffset = {0, 8};
  ape.ShadowColor = Color::Hex(0x5A1A00, 0.9f);
  _apeBanner->SetActive(false);

  // The player's ultimate: a dark band sweeps in with the fighter's name.
  // Above the fighters' heads, so the move itself stays in sight.
  _ultBanner = &Band(*_group, "UltimateBanner", -215, {150, 124, 6}, Color::Hex(0x05070F, 0.55f),
                     Color::Hex(0x05070F, 0.85f), Color::Hex(0xFFE27A), Color::Hex(0xFF9A1B));
  _ultName = &Label(*_ultBanner, "", {0.5f, 0.5f}, {0, 0}, {1600, 116}, 100, eng::TextAlign::Center,
                    Color::Hex(0xFFF1C9));
  _ultName->Name = "TxtUltimateName";
  _ultName->ShadowOffset = {0, 7};
  _ultName->ShadowColor = Color::Hex(0xB3260B, 0.9f);
  _ultBanner->SetActive(false);

  // The player knocked out.
  _koBanner = &_group->Add<eng::CanvasGroup>();
  _koBanner->Name = "KnockOutBanner";
  _koBanner->Place({0.5f, 0.5f}, {0, -60}, {1400, 320});
  _koBanner->Pivot = {0.5f, 0.5f};
  Text& ko = Label(*_koBanner, "K.O.", {0.5f, 0.5f}, {0, 0}, {1400, 320}, 300,
                   eng::TextAlign::Center, Color::Hex(0xFF4D4D));
  ko.ShadowOffset = {0, 10};
  ko.ShadowColor = Color::Hex(0x2A0000, 0.9f);
  _koBanner->SetActive(false);

  // Timing meter of the big-ball level, bottom centre: the fill runs up and down, and the
  // ultimate takes the power it stands at.
  _meterGroup = &_group->Add<Widget>();
  _meterGroup->Name = "PowerBar";
  _meterGroup->Place({0.5f, 1}, {0, -150}, {760, 110});
  _meterGroup->Pivot = {0.5f, 0.5f};
  Panel(*_meterGroup, {0, 0}, {0, 34}, {760, 62}, Color::Hex(0x141A2B, 0.85f),
        Color::Hex(0x070A12, 0.85f), 31)
      .OutlineWidth = 3;
  static_cast<Image&>(_meterGroup->Child(0)).OutlineColor = Color::Hex(0xFFB347, 0.9f);
  Bar(*_meterGroup, {16, 46}, {728, 38}, Color::Hex(0x2A1A0C), Color::Hex(0x140A05), false)
      .SetFillAmount(1);
  _meterFill =
      &Bar(*_meterGroup, {16, 46}, {728, 38}, Color::Hex(0xFFE066), Color::Hex(0xFF5A1E), false);
  _meterFill->Name = "PowerBarProgress";
  Panel(*_meterGroup, {0, 0}, {28, 50}, {704, 8}, Color::Hex(0xFFFFFF, 0.35f),
        Color::Hex(0xFFFFFF, 0.04f), 4);
  Label(*_meterGroup, "POWER", {0.5f, 0}, {-120, -6}, {240, 40}, 36, eng::TextAlign::Center,
        Color::Hex(0xFFD23A));
  _meterGroup->SetActive(false);
}

void GamePage::ShowMeter() {
  const bool isShown = _meter && _meter->IsShown();
  if (isShown != _meterGroup->IsActive()) _meterGroup->SetActive(isShown);
  if (isShown) _meterFill->SetFillAmount(_meter->Fill());
}

void GamePage::Bind(GameController& controller, LevelManager* level, const PowerBar* meter) {
  _controller = &controller;
  _meter = meter;
  _level = level;
  std::shared_ptr<GamePage*> self = _self;
  GameController::OnComboValueChanged.push_back([self](int n) {
    if (*self) (*self)->ShowAnim(n);
  });
  GameSeams& seams = controller.Seams;
  seams.ShowBossBar = [self](bool isShown) {
    if (*self) (*self)->ShowBossBar(isShown);
  };
  seams.BossUpdateHp = [self](float f) {
    if (*self) (*self)->BossUpdateHp(f);
  };
  seams.BossUpdateKi = [self](float f) {
    if (*self) (*self)->BossUpdateKi(f);
  };
  seams.ShowGamePage = [self] {
    if (*self) (*self)->Show();
  };
  seams.HideGamePopups = [self] {
    if (*self) (*self)->HidePopups();
  };
  if (PlayerController* p = PlayerController::Of(&controller); p && p->CharacterHp) {
    CharacterHp& hp = *p->CharacterHp;
    UpdateHp(hp.MaxHp > 0 ? hp.CurHp / hp.MaxHp : 0);
    UpdateKi(hp.MaxKi > 0 ? hp.CurKi / hp.MaxKi : 0);
    _hpTrail->SetFillAmount(_hpFill->FillAmount());
    hp.OnHpChanged = [self](float f) {
      if (*self) (*self)->UpdateHp(f);
    };
    hp.OnKiChanged = [self](float f) {
      if (*self) (*self)->UpdateKi(f);
    };
  }
  if (level) {
    LevelSeams& ls = level->Seams;
    ls.ShowProgressBar = [self](bool isShown) {
      if (*self) (*self)->ShowProgressBar(isShown);
    };
    ls.SetProgress = [self](float f) {
      if (*self) (*self)->UpdateProgress(f);
    };
    ls.SetWave = [self, level](int wave) {
      int total = level->CurLevelInfor ? static_cast<int>(level->CurLevelInfor->Waves.size()) : 0;
      if (*self) (*self)->SetWave(wave, total);
    };
    // The level names the boss by its avatar; its look (head and name) comes from the catalogue.
    ls.ShowBossAvatar = [self, level](const std::string& avatar) {
      if (!*self) return;
      // The boss just placed wears its own look; a catalogue entry is the fallback.
      const auto& spawned = level->Spawned();
      for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
        const Enemy& e = **it;
        if (e.CharacterHp && e.CharacterHp->IsShownAsBoss() &&
            e.CharacterInfor.IngameAvatar == avatar) {
          (*self)->SetBossAvatar(e.CharacterInfor.Attackment.Dau, e.CharacterInfor.Name);
          return;
        }
      }
      for (const std::vector<CharacterInfor>* list : {level->CharacterInfors, level->EnemyInfors}) {
        if (!list) continue;
        for (const CharacterInfor& c : *list)
          if (c.IngameAvatar == avatar) {
            (*self)->SetBossAvatar(c.Attackment.Dau, c.Name);
            return;
          }
      }
      (*self)->SetBossAvatar(avatar, {});
    };
    ls.ShowBossWarning = [self] {
      if (*self) (*self)->ShowBossWarning();
    };
    ls.ShowBigBossWarning = [self](const std::string& avatar, const std::string& name) {
      if (*self) (*self)->ShowBigBossWarning(avatar, name);
    };
    ls.ShowBigBossBar = [self](bool isShown) {
      if (*self) (*self)->ShowBigBossBar(isShown);
    };
    ls.BigBossUpdateHp = [self](float f) {
      if (*self) (*self)->BigBossUpdateHp(f);
    };
    ls.BigBossUpdateKi = [self](float f) {
      if (*self) (*self)->BigBossUpdateKi(f);
    };
    // A level already loaded before the page existed: show where it stands.
    if (const LevelInfor* infor = level->CurLevelInfor) {
      if (!infor->IsBigBoss) ShowProgressBar(true);
      int total = static_cast<int>(infor->Waves.size());
      if (total > 0) SetWave(std::min(level->CurWaveIndex + 1, total), total);
    }
  }
}

void GamePage::Show() {
  SetPauseLook(false);
  _comboAge = kComboPopSeconds;
  // A new fight starts clean: no banner or flash left over from the last one.
  _flash->SetActive(false);
  _ultBanner->SetActive(false);
  _koBanner->SetActive(false);
}

void GamePage::HidePopups() {
  _bossBar->SetActive(false);
  _bigBoss.Bar->SetActive(false);
  _warning->SetActive(false);
  _warningAge = kWarningSeconds;
}

void GamePage::UpdateHp(float fraction) { _hpFill->SetFillAmount(fraction); }

void GamePage::UpdateKi(float fraction) {
  _kiFill->SetFillAmount(fraction);
  _kiText->SetNumber(KiPercent(fraction), phantram);
  _kiText->Tint =
      eng::Lerp(Color::Hex(0x9BE8FF), Color::Hex(0xFFD23A), std::clamp(fraction, 0.f, 1.f));
}

void GamePage::ShowBossBar(bool isShown) {
  _bossBar->SetActive(isShown);
  if (isShown) _bossHpTrail->SetFillAmount(_bossHpFill->FillAmount());
}

void GamePage::BossUpdateHp(float fraction) { _bossHpFill->SetFillAmount(fraction); }

void GamePage::BossUpdateKi(float fraction) {
  _bossKiText->SetNumber(KiPercent(fraction), phantram);
}

void GamePage::SetBarAvatar(BossBarView& bar, eng::TextureId tex, std::string_view name) {
  bar.Avatar->Texture = tex;
  bar.Avatar->SetActive(tex != eng::kNoTexture);
  bar.Letter->SetActive(tex == eng::kNoTexture);
  std::string upper(name.empty() ? std::string_view("BOSS") : name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bar.Name->SetText(upper);
}

void GamePage::SetBossAvatar(std::string_view picture, std::string_view name) {
  SetBarAvatar(_boss, AvatarLookup && !picture.empty() ? AvatarLookup(picture) : eng::kNoTexture,
               name);
}

void GamePage::SetBigBossAvatar(std::string_view picture, std::string_view name) {
  SetBarAvatar(_bigBoss, AvatarLookup && !picture.empty() ? AvatarLookup(picture) : eng::kNoTexture,
               name);
}

void GamePage::ShowBigBossBar(bool isShown) {
  _bigBoss.Bar->SetActive(isShown);
  if (isShown) _bigBoss.Trail->SetFillAmount(_bigBoss.Fill->FillAmount());
}

void GamePage::BigBossUpdateHp(float fraction) { _bigBoss.Fill->SetFillAmount(fraction); }

void GamePage::BigBossUpdateKi(float fraction) {
  _bigBoss.Ki->SetNumber(KiPercent(fraction), phantram);
}

const eng::Widget& GamePage::WarningBigBoss() const { return *_warning; }

void GamePage::ShowBossWarning() {
  _warningText->SetText("WARNING");
  _warningName->SetText("A BOSS IS COMING");
  _warningPortrait->SetActive(false);
  _warningAge = 0;
  _warning->SetActive(true);
}

void GamePage::ShowBigBossWarning(std::string_view picture, std::string_view name) {
  SetBigBossAvatar(picture, name);
  ShowBossWarning();
  _warningName->SetText(_bigBoss.Name->String());
  const eng::TextureId tex =
      AvatarLookup && !picture.empty() ? AvatarLookup(picture) : eng::kNoTexture;
  _warningPortrait->Texture = tex;
  _warningPortrait->SetActive(tex != eng::kNoTexture);
}

void GamePage::AnimateWarning(float dt) {
  if (!_warning->IsActive()) return;
  _warningAge += dt;
  if (_warningAge >= kWarningSeconds) {
    _warning->SetActive(false);
    return;
  }
  // In quickly, a few beats of red, out over the last half second: it ends unseen.
  const float in = std::min(1.f, _warningAge / 0.15f);
  const float out = std::min(1.f, (kWarningSeconds - _warningAge) / 0.5f);
  _warning->Alpha = std::min(in, out);
  const float beat = 0.5f + 0.5f * std::cos(_warningAge * 2 * 3.14159f * 2.2f);
  _warningText->Tint = eng::Lerp(eng::Color::Hex(0xFFE9A8), eng::Color::Hex(0xFF4A3A), beat);
  _warning->Scale = 1 + 0.04f * (1 - in);
}

void GamePage::ShowProgressBar(bool isShown) { _progressObj->SetActive(isShown); }

void GamePage::UpdateProgress(float fraction) {
  _progressFill->SetFillAmount(fraction);
  _progressIcon->Position = {_progressFill->FillAmount() * kProgressLength, 0};
}

void GamePage::SetWave(int wave, int totalWave) {
  char buf[32];
  int n = totalWave > 0 ? std::snprintf(buf, sizeof buf, "WAVE %d/%d", wave, totalWave)
                        : std::snprintf(buf, sizeof buf, "WAVE %d", wave);
  _waveText->SetText(std::string_view(buf, static_cast<std::size_t>(std::max(0, n))));
}

void GamePage::ShowAnim(int numCombo) {
  if (!_comboGroup->IsActive()) _comboAlpha = 1;
  _comboText->SetNumber(numCombo, numCombo == 1 ? " HIT" : " HITS");
  _comboGroup->SetActive(true);
  _comboAge = 0;  // restart the pop
}

float GamePage::ComboSize(int count) {
  // A long chain is a big deal: the counter grows with the count, up to half again its size.
  return 1 + 0.5f * std::min(1.f, static_cast<float>(std::max(0, count - 1)) / 20.f);
}

float GamePage::ComboPop(float t) {
  // Out-back: overshoots a little before settling, which reads as a punch.
  return 1 + 0.55f * (1 - t) * (1 - t) - 0.12f * std::sin(t * 3.14159f);
}

std::vector<GamePage::GrowingText> GamePage::GrowingTexts() {
  float low = 1, high = 1;
  for (int i = 0; i <= 100; ++i) {
    low = std::min(low, ComboPop(static_cast<float>(i) / 100));
    high = std::max(high, ComboPop(static_cast<float>(i) / 100));
  }
  low *= ComboSize(1) * 0.98f;  // a little margin for the rounding of sampled poses
  high *= ComboSize(1000) * 1.02f;
  // The counter's letters ("1 HIT", "2 HITS"); its digits come with any line of the font.
  // Damage numbers pop and follow the camera's zoom: their figures at every size in between.
  return {{"1 HITS", kComboFontSize * low, kComboFontSize * high},
          {kComboWord, kComboWordFontSize * low, kComboWordFontSize * high},
          {"-0123456789", kComboWordFontSize * low, kComboFontSize * high}};
}

void GamePage::EndAnim() { _comboGroup->SetActive(false); }

void GamePage::ButtonPauseClick() {
  // The pause popup decides (only a running fight pauses) and keeps the game state Playing.
  if (OnPauseClick) OnPauseClick();
}

void GamePage::SetPauseLook(bool isPaused) {
  _pauseBars->SetActive(!isPaused);
  _resumeIcon->SetActive(isPaused);
}

bool GamePage::IsShown() const { return _group->IsActive(); }

bool GamePage::IsPaused() const { return GameController::GameState == GameState::Pause; }

void GamePage::RefreshPlayerAvatar() {
  PlayerController* player = PlayerController::Of(_controller);
  if (!player) return;
  const CharacterInfor& infor = player->CharacterInfor;
  // Revived as the ape, the badge and the name are the ape's while it lasts.
  static const std::string kApeHead = "Torvik_monkey_dau";
  const std::string& head = player->IsMonkey ? kApeHead : infor.Attackment.Dau;
  if (head == _avatarName && !_playerName->String().empty()) return;
  if (player->IsMonkey && !_avatarName.empty()) {
    _apeBanner->SetActive(true);
    _apeAge = 0;
  }
  _avatarName = head;
  eng::TextureId tex = AvatarLookup && !head.empty() ? AvatarLookup(head) : eng::kNoTexture;
  _avatarPicture->Texture = tex;
  _avatarPicture->SetActive(tex != eng::kNoTexture);
  char initial[2] = {infor.Name.empty() ? 'P' : infor.Name[0], 0};
  _avatarLetter->SetText(tex == eng::kNoTexture ? std::string_view(initial) : std::string_view());
  std::string name = player->IsMonkey ? std::string(kApeName) : infor.Name;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  _playerName->SetText(name.empty() ? std::string_view("PLAYER") : std::string_view(name));
}

void GamePage::Flash(Color color, float alpha) {
  // Flash reduction in the settings tones it down like every other flash of the fight.
  _flashAlpha = alpha * GameController::CurrentFlashStrength();
  _flash->Tint = Color(color.r, color.g, color.b, _flashAlpha);
  _flash->SetActive(_flashAlpha > 0);
}

void GamePage::WatchBigMoments(const PlayerController& player, float dt) {
  const bool isUltimate = player.characterState == CharacterState::Ulitimate;
  if (isUltimate && !_wasUltimate) {
    Flash(Color::White(), 0.75f);
    std::string name = player.IsMonkey ? std::string(kApeName) : player.CharacterInfor.Name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    _ultName->SetText(name);
    _ultBanner->SetActive(!name.empty());
    _ultAge = 0;
  }
  // A blow that breaks the move off takes the name away with it.
  if (!isUltimate && _wasUltimate && _ultBanner->IsActive())
    _ultAge = std::max(_ultAge, kUltimateBannerSeconds - 0.15f);
  _wasUltimate = isUltimate;
  if (player.IsDead && !_wasDead) {
    Flash(Color::Hex(0xFF3A2A), 0.55f);
    _koBanner->SetActive(true);
    _koAge = 0;
    _ultBanner->SetActive(false);
  }
  _wasDead = player.IsDead;

  if (_flash->IsActive()) {
    // Gone in a quarter of a second: a flash, not a fade.
    _flashAlpha = std::max(0.f, _flashAlpha - dt * 3.f);
    _flash->Tint.a = _flashAlpha;
    if (_flashAlpha <= 0) _flash->SetActive(false);
  }
  if (_ultBanner->IsActive()) {
    // Sweeps in from the right, holds while the move builds, fades.
    _ultAge += dt;
    const float in = std::min(1.f, _ultAge / 0.16f);
    _ultName->Position = {420 * (1 - in) * (1 - in), 0};
    _ultBanner->Alpha =
        std::min(in, std::clamp((kUltimateBannerSeconds - _ultAge) / 0.3f, 0.f, 1.f));
    if (_ultAge >= kUltimateBannerSeconds) _ultBanner->SetActive(false);
  }
  if (_koBanner->IsActive()) {
    _koAge += dt;
    const float in = std::min(1.f, _koAge / 0.2f);
    _koBanner->Scale = 1 + 0.8f * (1 - in) * (1 - in);
    _koBanner->Alpha = std::min(in, std::clamp((kKnockOutSeconds - _koAge) / 0.35f, 0.f, 1.f));
    if (_koAge >= kKnockOutSeconds) _koBanner->SetActive(false);
  }
}

void GamePage::OnUpdate(float dt) {
  PlayerController* player = PlayerController::Of(_controller);
  bool isFighting = player && player->GetGameObject().IsActiveInHierarchy() &&
                    GameController::GameState != GameState::None;
  if (isFighting != _group->IsActive()) _group->SetActive(isFighting);
  if (!isFighting) return;
  RefreshPlayerAvatar();
  if (player->CharacterHp) {
    const int hp = std::max(0, static_cast<int>(std::ceil(player->CharacterHp->CurHp)));
    if (hp != _shownHp) {
      _shownHp = hp;
      _hpText->SetNumber(hp);
    }
  }
  ShowMeter();
  Follow(*_hpTrail, _hpFill->FillAmount(), dt);
  if (_bossBar->IsActive()) Follow(*_bossHpTrail, _bossHpFill->FillAmount(), dt);
  if (_bigBoss.Bar->IsActive()) Follow(*_bigBoss.Trail, _bigBoss.Fill->FillAmount(), dt);
  AnimateWarning(dt);
  if (_apeBanner->IsActive()) {
    // The ape's arrival: slams in large, holds, fades.
    _apeAge += dt;
    const float in = std::min(1.f, _apeAge / 0.18f);
    _apeBanner->Scale = 1 + 0.6f * (1 - in) * (1 - in);
    _apeBanner->Alpha = std::clamp((kApeBannerSeconds - _apeAge) / 0.4f, 0.f, 1.f);
    if (_apeAge >= kApeBannerSeconds) _apeBanner->SetActive(false);
  }
  WatchBigMoments(*player, dt);
  // The counter stays up while the combo runs and goes when it falls back to 0.
  if (_comboGroup->IsActive() && GameController::ComboCount() == 0) EndAnim();
  if (_comboGroup->IsActive()) {
    _comboAge = std::min(kComboPopSeconds, _comboAge + dt);
    float t = _comboAge / kComboPopSeconds;
    _comboGroup->Scale = ComboPop(t) * ComboSize(GameController::ComboCount());
    const float want = IsComboOverFighters(*player) ? kComboCoveringAlpha : 1.f;
    const float step = kComboFadePerSecond * dt;
    _comboAlpha = _comboAlpha < want ? std::min(want, _comboAlpha + step)
                                     : std::max(want, _comboAlpha - step);
    _comboGroup->Alpha = _comboAlpha;
  }
}

bool GamePage::IsComboOverFighters(const PlayerController& player) const {
  auto* gc = GameController::Instance;
  const eng::UiCanvas* canvas = _comboGroup->Canvas();
  if (!gc || !gc->Camera() || !canvas) return false;
  // The fight as drawn in the window, in window points.
  const eng::PerspectiveCamera camera =
      gc->Camera()->Camera().SeenIn(canvas->ViewWidth(), canvas->ViewHeight());
  // The counter's box as drawn, scale included, in reference pixels.
  const eng::UiRect& r = _comboGroup->Rect();
  const float s = _comboGroup->Scale;
  const float cx = r.X + r.W * 0.5f, cy = r.Y + r.H * 0.5f;
  const float hw = r.W * 0.5f * s, hh = r.H * 0.5f * s;
  auto covers = [&](const BaseCharacter& c) {
    const eng::WorldRect a = c.DrawnArea();
    const float z = c.GetTransform().Position().z;
    const eng::ScreenPoint lo = camera.WorldToScreen({a.Left, a.Bottom, z});
    const eng::ScreenPoint hi = camera.WorldToScreen({a.Right, a.Top, z});
    if (!lo.IsInFront || !hi.IsInFront) return false;
    const eng::Vec2 p0 = canvas->ViewToReference(lo.Pixel);
    const eng::Vec2 p1 = canvas->ViewToReference(hi.Pixel);
    return std::min(p0.x, p1.x) < cx + hw && std::max(p0.x, p1.x) > cx - hw &&
           std::min(p0.y, p1.y) < cy + hh && std::max(p0.y, p1.y) > cy - hh;
  };
  if (covers(player)) return true;
  if (const FightLevel* level = FightLevel::Current)
    for (const BaseCharacter* boss : level->BigBosses)
      if (boss && !boss->IsDead && covers(*boss)) return true;
  return false;
}

}  // namespace torvik
