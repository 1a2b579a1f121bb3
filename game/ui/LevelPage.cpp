#include "game/ui/LevelPage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiPainter.h"
#include "game/core/GameConfig.h"
#include "game/levels/LevelManager.h"
#include "game/profile/GameData.h"
#include "game/ui/HomePage.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/ThongBaoPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

constexpr float kTop = 150;     // the title bar above the map
constexpr float kMargin = 260;  // before the first node and after the last

// Where node k stands on the map (its centre, in map coordinates): a winding path.
Vec2 NodeCentre(int k, float mapHeight) {
  const float x = kMargin + static_cast<float>(k) * LevelPage::kSpacing;
  const float y = mapHeight * 0.52f + std::sin(static_cast<float>(k) * 0.85f) * mapHeight * 0.24f;
  return {x, y};
}

// A row of rounded hills across the whole width, shifted by `offset` and repeating every `span`.
void Hills(eng::UiPainter& painter, const eng::UiRect& r, float baseY, float height, float span,
           float offset, Color top, Color bottom) {
  std::array<Vec2, 42> pts;
  const float start = -std::fmod(offset, span) - span;
  for (std::size_t i = 0; i < 40; ++i) {
    const float x = r.X + start + static_cast<float>(i) * span / 8;
    const float t = (x - r.X + offset) / span * 6.2831853f;
    pts[i] = {x, baseY - height * (0.55f + 0.45f * std::sin(t) * std::sin(t * 0.37f + 1.3f))};
  }
  pts[40] = {pts[39].x, r.Y + r.H};
  pts[41] = {pts[0].x, r.Y + r.H};
  painter.FillPolygon(pts, eng::UiPaint::Vertical(top, bottom, baseY - height, r.Y + r.H));
}

}  // namespace

LevelPage::LevelPage(UiManager& ui) : PageBase("LevelPage"), _ui(ui) {
  Instance = this;
  UseEscToBack = true;
  IsRaycastTarget = true;
  Scroll = &Add<eng::ScrollView>();
  Scroll->Name = "LevelScroll";
  Scroll->IsHorizontal = true;
  Scroll->IsVertical = false;
  // The map is a band of the reference screen's height below the title bar, the width of the
  // page and centred in what is left of its height: the whole page on a landscape screen, the
  // middle of a portrait one, with sky above it and ground below.
  Scroll->AnchorMin = {0, 0.5f};
  Scroll->AnchorMax = {1, 0.5f};
  Scroll->Pivot = {0.5f, 0.5f};
  Scroll->Position = {0, kTop / 2};
  Scroll->SizeDelta = {0, 1080 - kTop};
  // The title bar keeps its height along the top, however tall the page.
  auto& bar = Add<eng::Image>();
  bar.Place({0.5f, 0}, {0, 0}, {0, kTop});
  bar.AnchorMin.x = 0;
  bar.AnchorMax.x = 1;
  bar.HasGradient = true;
  bar.Tint = Color::Hex(0x27355E);
  bar.GradientBottom = Color::Hex(0x141B33);
  UiStyle::Title(*this, "STORY", {0.5f, 0}, {0, kTop / 2}, {900, 130}, 110);
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0, 0}, {90, kTop / 2}, 110);
  WireBackButton();
}

// A level whose record brings a big boss is drawn as a boss node.
bool LevelPage::IsBigBossLevel(int levelIndex) {
  const LevelManager* level = LevelManager::Instance();
  if (!level || !level->Levels || levelIndex < 0) return false;
  const auto& levels = *level->Levels;
  const auto i = static_cast<std::size_t>(levelIndex);
  return i < levels.size() && levels[i].IsBigBoss;
}

LevelPage::~LevelPage() {
  if (Instance == this) Instance = nullptr;
}

void LevelPage::Build() {
  _isInited = true;
  const float mapHeight = 1080 - kTop;
  const int count = GameConfig::MaxLevelIndex;
  eng::Widget& content = Scroll->Content();
  content.Place({0, 0}, {0, 0},
                {kMargin * 2 + static_cast<float>(count - 1) * kSpacing, mapHeight});
  const GameData* profile = GameData::Instance;
  for (int k = 0; k < count; ++k) {
    auto& item = content.Add<LevelItemUi>();
    const Vec2 c = NodeCentre(k, mapHeight);
    item.Place({0, 0}, {c.x - LevelItemUi::kSize / 2, c.y - LevelItemUi::kSize / 2},
               {LevelItemUi::kSize, LevelItemUi::kSize});
    item.isBossLevel = IsBigBossLevel(k);
    item.Init(k);
    item.OnClick.Add([this, &item] { OnLevelClick(item); });
    UiStyle::TraceClicks(item);
    Levels.push_back(&item);
  }
  // The heads of the fighters a level grants; a later fighter naming the same level wins it.
  if (profile && profile->CharacterInfors) {
    const auto& fighters = profile->CharacterInfors->Items;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const int level = fighters[i].LevelUnlock;
      if (level <= 0 || level > count) continue;
      LevelItemUi& item = *Levels[static_cast<std::size_t>(level - 1)];
      item.CharacterUnlockIndex = static_cast<int>(i);
      if (_ui.PictureLookup) item.FighterHead = _ui.PictureLookup(fighters[i].Attackment.Dau);
    }
  }
  UpdateInfors();
}

void LevelPage::OnLevelMapNeedsUpdate() {
  IsNeedUpdate = true;
  _isNewLevelOpened = true;
}

void LevelPage::Show() {
  const bool isFirst = !_isInited;
  if (!_isInited) Build();
  if (!isFirst && IsNeedUpdate) UpdateInfors();
  IsNeedUpdate = false;
  DefaultFocus = Levels.empty() ? nullptr : Levels[static_cast<std::size_t>(_markerIndex)];
  PageBase::Show();
  _ui.ShowCoinBar();
  RunAppearAnim();
  // Placed on the first update, once the page has its size.
  _isScrollPending = true;
}

void LevelPage::ApplyScroll() {
  _isScrollPending = false;
  if (Levels.empty()) return;
  // The map opens where the player left it; only a level just opened brings it to the marker,
  // so the next fight is in view.
  if (_isNewLevelOpened) {
    CentreOn(_markerIndex);
    StoreScroll();
  } else {
    const float stored = _ui.Store ? _ui.Store->GetFloat(kScrollKey, 0) : _storedScroll;
    Scroll->SetOffset({std::clamp(stored, 0.f, 1.f) * Scroll->MaxOffset().x, 0});
  }
  _isNewLevelOpened = false;
  // The keys start on the marker when it is in view, else on the node in the middle of the view,
  // so the first key press never throws the map elsewhere.
  const float view = Scroll->Rect().W / std::max(Scroll->WorldScale(), 1e-3f);
  const float left = Scroll->Offset().x;
  const float markerX = kMargin + static_cast<float>(_markerIndex) * kSpacing;
  int focus = _markerIndex;
  if (markerX < left + kSpacing * 0.5f || markerX > left + view - kSpacing * 0.5f)
    focus = std::clamp(static_cast<int>(std::lround((left + view * 0.5f - kMargin) / kSpacing)), 0,
                       static_cast<int>(Levels.size()) - 1);
  DefaultFocus = Levels[static_cast<std::size_t>(focus)];
  Focus(nullptr);
  _lastFocus = DefaultFocus;
}

void LevelPage::Hide() {
  if (IsShown() && _isInited) StoreScroll();
  PageBase::Hide();
}

void LevelPage::StoreScroll() {
  _storedScroll = HorizontalPosition();
  if (_ui.Store) _ui.Store->SetFloat(kScrollKey, _storedScroll);
}

void LevelPage::CentreOn(int k) {
  // Centred when the map can be scrolled so far.
  const float view = Scroll->Rect().W / std::max(Scroll->WorldScale(), 1e-3f);
  const float x = kMargin + static_cast<float>(k) * kSpacing - view * 0.5f;
  Scroll->SetOffset({std::clamp(x, 0.f, Scroll->MaxOffset().x), 0});
}

void LevelPage::ButtonBackClick() {
  Hide();
  if (_ui.HomePage) _ui.HomePage->Show();
}

void LevelPage::UpdateInfors() {
  for (LevelItemUi* item : Levels) item->UpdateState();
  PlaceMarker();
}

void LevelPage::RunAppearAnim() {
  const int current = FightLevel::Current ? FightLevel::Current->CurLevelIndex() : 0;
  for (std::size_t k = 0; k < Levels.size(); ++k) {
    LevelItemUi* item = Levels[k];
    item->Scale = 0;
    if (!Tweens) {
      item->Scale = 1;
      continue;
    }
    Tweens->KillTarget(item);
    const float delay = static_cast<float>(std::abs(current - static_cast<int>(k))) / 20.f;
    Tweens->Float(0.f, 1.f, 0.3f, [item](float v) { item->Scale = v; })
        .SetTarget(item)
        .SetDelay(delay)
        .SetEase(eng::Ease::OutBack)
        .SetUnscaled(true);
  }
  PlaceMarker();
}

void LevelPage::PlaceMarker() {
  const GameData* profile = GameData::Instance;
  int firstClosed = static_cast<int>(Levels.size());
  for (std::size_t k = 0; k < Levels.size(); ++k)
    if (!profile || !profile->LevelUnlock.IsOpen(static_cast<int>(k))) {
      firstClosed = static_cast<int>(k);
      break;
    }
  _markerIndex = std::clamp(firstClosed - 1, 0, std::max(0, static_cast<int>(Levels.size()) - 1));
}

float LevelPage::HorizontalPosition() const {
  const float max = Scroll->MaxOffset().x;
  return max > 0 ? std::clamp(Scroll->Offset().x / max, 0.f, 1.f) : 0.f;
}

void LevelPage::OnLevelClick(LevelItemUi& item) {
  if (item.Index >= GameConfig::MaxLevelIndex) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowComingSoon();
    return;
  }
  StoreScroll();
  if (_ui.Story) _ui.Story->SetCurLevelIndex(item.Index);
  if (eng::Trace::Global().IsOn())
    eng::Trace::Global().Event("level_selected",
                               {{"level", item.Index + 1}, {"open", item.IsOpen()}});
  if (item.CharacterUnlockIndex <= 0 || !_ui.ThongBaoPage) {
    EnterLevel(item);
    return;
  }
  LevelItemUi* target = &item;
  _ui.ThongBaoPage->ShowPopup(item.CharacterUnlockIndex, [this, target] { EnterLevel(*target); });
}

void LevelPage::EnterLevel(LevelItemUi& item) {
  const GameData* profile = GameData::Instance;
  if (!profile || !profile->LevelUnlock.IsOpen(item.Level)) return;
  PlaceMarker();
  Hide();
  // The fighter is chosen before every fight.
  if (_ui.SelectCharacterPage)
    _ui.SelectCharacterPage->ShowFor(GameMode::StoryMode, item.Level);
  else
    _ui.StartStoryLevel(item.Level);
}

void LevelPage::FollowFocus() {
  eng::Button* focused = Focused();
  if (focused == _lastFocus) return;
  _lastFocus = focused;
  for (std::size_t k = 0; k < Levels.size(); ++k)
    if (Levels[k] == focused) {
      // Keep the focused node in view.
      CentreOn(static_cast<int>(k));
      return;
    }
}

void LevelPage::OnDrawOver(eng::UiPainter& painter) {
  // The marker: a glow round the highest open level and an arrow bobbing over it.
  if (!Levels.empty() && Scroll) {
    const eng::UiRect& a = Levels[static_cast<std::size_t>(_markerIndex)]->Rect();
    const eng::UiRect& view = Scroll->Rect();
    const Vec2 c{a.X + a.W * 0.5f, a.Y + a.H * 0.5f};
    if (c.x > view.X - a.W && c.x < view.X + view.W + a.W) {
      painter.Glow(c, a.W * 0.42f, a.W * 0.62f, Color::Hex(0xFFF2A0, 0.55f));
      const float bob = std::sin(_age * 5.f) * a.W * 0.05f;
      const bool hasHead =
          Levels[static_cast<std::size_t>(_markerIndex)]->FighterHead != eng::kNoTexture;
      const float tipY = (hasHead ? a.Y - a.H * 0.65f : a.Y) - a.H * 0.04f + bob;
      const float w = a.W * 0.16f;
      const std::array<Vec2, 3> arrow{Vec2{c.x - w, tipY - w * 1.3f},
                                      Vec2{c.x + w, tipY - w * 1.3f}, Vec2{c.x, tipY}};
      painter.FillPolygon(arrow, eng::UiPaint::Solid(Color::Hex(0xFF5A36)));
    }
  }
  PageBase::OnDrawOver(painter);
}

void LevelPage::OnUpdate(float dt) {
  if (_isScrollPending) ApplyScroll();
  PageBase::OnUpdate(dt);
  _age += dt;
  FollowFocus();
}

void LevelPage::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  // The scenery is laid out on the map's band (the title bar's height above the map included),
  // which is the whole page on a landscape screen; the ground runs on to the page's bottom.
  eng::UiRect band = r;
  if (Scroll) {
    const eng::UiRect& map = Scroll->Rect();
    const float top = kTop * map.H / (1080 - kTop);
    band = {r.X, map.Y - top, r.W, map.H + top};
  }
  const float s = band.H / 1080;
  const eng::UiRect ground{band.X, band.Y, band.W, r.Y + r.H - band.Y};
  const float offset = Scroll ? Scroll->Offset().x * s : 0.f;
  // The scenery follows the map at its own depth: far peaks slowly, the near ground with it.
  painter.FillRect(r, eng::UiPaint::Vertical(Color::Hex(0x6FB6F0), Color::Hex(0xF6D9A6), band.Y,
                                             band.Y + band.H * 0.7f));
  painter.FillCircle({band.X + band.W * 0.8f - offset * 0.05f, band.Y + band.H * 0.26f}, 90 * s,
                     eng::UiPaint::Solid(Color::Hex(0xFFF1C2, 0.9f)));
  Hills(painter, ground, band.Y + band.H * 0.52f, 260 * s, 1400 * s, offset * 0.2f,
        Color::Hex(0x7C8FC0), Color::Hex(0x9FB0D6));
  Hills(painter, ground, band.Y + band.H * 0.68f, 200 * s, 1000 * s, offset * 0.5f,
        Color::Hex(0x4F9A5A), Color::Hex(0x3C7A45));
  Hills(painter, ground, band.Y + band.H * 0.9f, 180 * s, 700 * s, offset, Color::Hex(0x3E7B3C),
        Color::Hex(0x24502A));

  // The dots of the path, lit between two open levels.
  for (std::size_t k = 0; k + 1 < Levels.size(); ++k) {
    const eng::UiRect& a = Levels[k]->Rect();
    const eng::UiRect& b = Levels[k + 1]->Rect();
    const Vec2 pa{a.X + a.W * 0.5f, a.Y + a.H * 0.5f}, pb{b.X + b.W * 0.5f, b.Y + b.H * 0.5f};
    if (std::max(pa.x, pb.x) < r.X - 50 || std::min(pa.x, pb.x) > r.X + r.W + 50) continue;
    const bool isLit = Levels[k]->IsOpen() && Levels[k + 1]->IsOpen();
    for (int d = 1; d <= 4; ++d) {
      const float t = static_cast<float>(d) / 5;
      const Vec2 p{pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t};
      painter.FillCircle(p, 14 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.3f)));
      painter.FillCircle(p, 10 * s,
                         eng::UiPaint::Solid(isLit ? Color::Hex(0xFFE27A) : Color::Hex(0xC9CCD6)));
    }
  }
}

}  // namespace torvik
