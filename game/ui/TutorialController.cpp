/*
 * Leads a new player by masking the screen around one button and pressing that button for them. A
 * story win calls HandOffWin, which picks the first step whose flag is unset; Enter returns to the
 * menu and ShowMask starts the hole closing in on its target. OnUpdate moves the hole and follows
 * the target, OnDraw paints the shade around it, and OnClick stores the step as done and passes
 * the press on. Mode, _levelIndex and _isOnMap hold the current step between these calls.
 */
#include "game/ui/TutorialController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "game/core/GameController.h"
#include "game/ui/ButtonGift.h"
#include "game/ui/ControlHints.h"
#include "game/ui/HomePage.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/LevelPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;
constexpr std::string_view kFirstPlay = "t_FirstPlay", kPlayLevel2 = "t_PlayLevel2",
                           kPlayLevel3 = "t_PlayLevel3", kFreeGift = "t_FreeGift";

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

TutorialController::TutorialController(UiManager& ui) : PageBase("TutorialMask"), _ui(ui) {
  Instance = this;
  Stretch();
  ObjMask = &Add<eng::Button>();
  ObjMask->Name = "ButtonTutorial";
  ObjMask->Stretch();
  ObjMask->OnClick.Add([this] { OnClick(); });
  TxtHint = &UiStyle::Title(*this, "", {0.5f, 1}, {0, -230}, {1600, 110}, 84, Color::White());
  DefaultFocus = ObjMask;
}

TutorialController::~TutorialController() {
  // A newer controller may have taken the place already, and it must stay registered.
  if (Instance == this) Instance = nullptr;
}

bool TutorialController::Flag(std::string_view key, bool fallback) const {
  // Without a store the answer is the opposite of the default: FirstPlay is false and the others
  // are true. The walk-through then counts as done, since progress that cannot be kept would bring
  // the same step back after each win.
  return _ui.Store ? _ui.Store->GetInt(key, fallback ? 1 : 0) != 0 : !fallback;
}

void TutorialController::SetFlag(std::string_view key) {
  if (_ui.Store) _ui.Store->SetInt(key, 1);
}

bool TutorialController::FirstPlay() const { return Flag(kFirstPlay, true); }
bool TutorialController::PlayLevel2() const { return Flag(kPlayLevel2, false); }
bool TutorialController::PlayLevel3() const { return Flag(kPlayLevel3, false); }
bool TutorialController::FreeGift() const { return Flag(kFreeGift, false); }

// The steps are tried in a fixed order and the first unset flag wins. Level indices count from 0,
// so index 1 is the level the hint calls LEVEL 2; -1 marks the gift, which has no level.
bool TutorialController::HandOffWin() {
  const GameController* gc = _ui.Controller;
  if (!gc || gc->GameMode != GameMode::StoryMode) return false;
  if (!PlayLevel2())
    Enter(TutorialMode::PlayLevel2, 1);
  else if (!PlayLevel3())
    Enter(TutorialMode::PlayLevel3, 2);
  else if (!FreeGift())
    Enter(TutorialMode::FreeGift, -1);
  else
    return false;
  return true;
}

void TutorialController::Enter(TutorialMode mode, int levelIndex) {
  Mode = mode;
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("tutorial_step", {{"mode", static_cast<int>(mode)}});
  // Called before the pages are looked at, because it decides whether the level map or the home
  // page is on screen.
  _ui.ReturnToMenu();
  HomePage* home = _ui.HomePage;
  if (!home) return;
  // Set before LevelNode is asked for, which reads it.
  _levelIndex = levelIndex;
  // A story win lands on the level map: a level step points at the level's node there, or at the
  // STORY button when the player is home; the gift lives on the home page.
  LevelPage* map = _ui.LevelPage;
  _isOnMap = levelIndex >= 0 && map && map->IsShown() && LevelNode();
  if (_isOnMap) {
    ShowMask(*LevelNode(), 300);
  } else if (levelIndex >= 0) {
    ShowMask(*home->ButtonStory, 300);
  } else {
    if (map && map->IsShown()) {
      map->Hide();
      home->Show();
    }
    ShowMask(*home->ButtonFreeGift, 400);
  }
}

// Starts the hole at the mask's centre, 2000 wide, and lets it shrink to the given size. The end
// point is not set here: OnUpdate takes it from the target in each frame.
void TutorialController::ShowMask(eng::Widget& target, float size) {
  _target = &target;
  _holeFrom = {0, 0};
  _sizeFrom = kOpenSize;
  _sizeTo = size;
  _progress = 0;
  _isClosing = false;
  RefreshHint();
  Show();
}

// Mode and _levelIndex must be set before this runs. With Mode at None the text is left as it is,
// so the hint does not change while the mask opens up again.
void TutorialController::RefreshHint() {
  const std::string press = ControlHints::PressWord(_ui.DeviceInUse(), _ui.Desktop);
  if (Mode == TutorialMode::FreeGift)
    TxtHint->SetText("A FREE GIFT IS WAITING - " + press + " TO OPEN IT");
  else if (Mode != TutorialMode::None)
    TxtHint->SetText("LEVEL " + std::to_string(_levelIndex + 1) + " IS OPEN - " + press +
                     " TO PLAY IT");
}

// Plays the move backwards, from the target out to the full opening. The page stays shown
// meanwhile; OnUpdate hides it at the end.
void TutorialController::HideMask() {
  _holeFrom = _holeTo;
  _sizeFrom = _sizeTo;
  _holeTo = {0, 0};
  _sizeTo = kOpenSize;
  _progress = 0;
  _isClosing = true;
}

LevelItemUi* TutorialController::LevelNode() const {
  LevelPage* map = _ui.LevelPage;
  if (!map || _levelIndex < 0 || _levelIndex >= static_cast<int>(map->Levels.size()))
    return nullptr;
  return map->Levels[static_cast<std::size_t>(_levelIndex)];
}

// A level step takes two presses when it starts on the home page: the first opens the map and
// moves the mask, the second enters the level. The gift, or a level step already on the map, takes
// one.
void TutorialController::OnClick() {
  // Copied because Mode is reset below, before the press is passed on.
  const TutorialMode mode = Mode;
  HomePage* home = _ui.HomePage;
  // A level step's first press opens the map like the player's own would, and the mask moves on
  // to the level's node there.
  const bool isLevelStep = mode == TutorialMode::PlayLevel2 || mode == TutorialMode::PlayLevel3;
  if (isLevelStep && !_isOnMap && home) {
    home->ButtonStorClick();
    if (LevelItemUi* node = LevelNode(); node && _ui.LevelPage->IsShown()) {
      _isOnMap = true;
      ShowMask(*node, 300);
      return;
    }
    // Without a map the story button has already started a level: the step is done.
  }
  std::string_view key;
  if (mode == TutorialMode::FreeGift)
    key = kFreeGift;
  else if (mode == TutorialMode::PlayLevel3)
    key = kPlayLevel3;
  else if (mode == TutorialMode::PlayLevel2)
    key = kPlayLevel2;
  else
    return;
  // The step is stored as done before the press goes through. Mode is None from here on, so a
  // further press during the closing move returns above without doing anything.
  SetFlag(key);
  HideMask();
  Mode = TutorialMode::None;
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("tutorial_step", {{"mode", static_cast<int>(Mode)}});
  // The press goes through as a player's own: the level's node opens it, the gift opens what it
  // shows.
  if (mode == TutorialMode::FreeGift) {
    if (home) home->ButtonFreeGift->OnClick();
  } else if (_isOnMap) {
    if (LevelItemUi* node = LevelNode()) _ui.LevelPage->OnLevelClick(*node);
  }
  // Cleared last, since the branch above still needs to know where the mask was.
  _isOnMap = false;
}

eng::UiRect TutorialController::Hole() const {
  // The move starts fast and slows down. At half progress t is 0.75, so a hole going from 2000 to
  // 300 is already down to 725.
  const float t = EaseOut(std::clamp(_progress, 0.f, 1.f));
  const Vec2 c = _holeFrom + (_holeTo - _holeFrom) * t;
  const float size = _sizeFrom + (_sizeTo - _sizeFrom) * t;
  const float scale = WorldScale();
  // Positions and sizes are kept in reference pixels and scaled here, so a resized window needs no
  // new animation.
  const Vec2 centre = Rect().Center() + c * scale;
  return {centre.x - size * scale / 2, centre.y - size * scale / 2, size * scale, size * scale};
}

void TutorialController::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  _age += dt;
  // The target may move as the page lays out: follow it.
  if (_target && !_isClosing && WorldScale() > 0)
    _holeTo = (_target->Rect().Center() - Rect().Center()) * (1 / WorldScale());
  if (_progress < 1) {
    // Progress grows by dt / 0.5, so the move takes half a second; the clamp makes it end at
    // exactly 1, which the checks on _progress rely on.
    _progress = std::min(1.f, _progress + dt / kMoveSeconds);
    if (_progress >= 1 && _isClosing) {
      _isClosing = false;
      _target = nullptr;
      Hide();
    }
  }
}

void TutorialController::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const eng::UiRect h = Hole();
  const Color shade = Color::Hex(0x05070D, 0.72f);
  // Four panes around the hole, then a soft rim round it.
  painter.FillRect({r.X, r.Y, r.W, std::max(0.f, h.Y - r.Y)}, eng::UiPaint::Solid(shade));
  painter.FillRect({r.X, h.Y + h.H, r.W, std::max(0.f, r.Y + r.H - h.Y - h.H)},
                   eng::UiPaint::Solid(shade));
  painter.FillRect({r.X, h.Y, std::max(0.f, h.X - r.X), h.H}, eng::UiPaint::Solid(shade));
  painter.FillRect({h.X + h.W, h.Y, std::max(0.f, r.X + r.W - h.X - h.W), h.H},
                   eng::UiPaint::Solid(shade));
  // The rim and the hand wait until the hole has settled on its target.
  if (_isClosing || _progress < 1) return;
  const float pulse = 0.5f + 0.5f * std::sin(_age * 5);
  painter.StrokeRoundedRect(h, h.W * 0.12f, 6, Color::Hex(0xFFE066, 0.6f + 0.4f * pulse));
  // A pointing hand below and right of the hole, nudging towards it.
  const float s = h.W * 0.28f;
  // The pulse runs from 0 to 1 and moves the tip up and left. For a hole of 300 s is 84, so the
  // nudge is at most 12.6 pixels.
  const Vec2 tip{h.X + h.W * 0.78f - pulse * s * 0.15f, h.Y + h.H * 0.82f - pulse * s * 0.15f};
  const std::array<Vec2, 3> finger{tip, tip + Vec2{s * 0.55f, s * 0.2f},
                                   tip + Vec2{s * 0.2f, s * 0.55f}};
  painter.FillPolygon(finger, eng::UiPaint::Solid(Color::Hex(0xFFE3C4)));
  painter.FillCircle(tip + Vec2{s * 0.7f, s * 0.7f}, s * 0.45f,
                     eng::UiPaint::Solid(Color::Hex(0xFFE3C4)));
  painter.Ring(tip + Vec2{s * 0.7f, s * 0.7f}, s * 0.4f, s * 0.47f, Color::Hex(0x8A5A3A));
}

}  // namespace torvik
