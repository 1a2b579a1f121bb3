#include "game/ui/CharacterPage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/trace/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingManager.h"
#include "game/ui/HomePage.h"
#include "game/ui/LevelPage.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

constexpr float kPanelX = 0.74f;   // the right-hand panel's centre, as a fraction of the width
constexpr float kFigureX = 0.33f;  // the fighter's column

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

CharacterPage::CharacterPage(UiManager& ui) : PageBase("CharacterPage"), _ui(ui) {
  UseEscToBack = true;
  IsRaycastTarget = true;
  if (_ui.FighterSkeleton) {
    Figure = &Add<eng::SkeletonImage>(_ui.FighterSkeleton);
    Figure->Name = "CharacterFigure";
    Figure->Place({kFigureX, 0.66f}, {0, 0}, {700, 700});
    Figure->Pivot = {0.5f, 0.5f};
    Figure->Origin = {0.5f, 0.93f};
    Figure->PixelsPerUnit = 290;
    Figure->Textures = _ui.AttachmentTextures;
  }
  _title = &UiStyle::Title(*this, "FIGHTERS", {kFigureX, 0}, {0, 75}, {1000, 130}, 96);
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0, 0}, {90, 75}, 110);
  mTxtCharacterName =
      &UiStyle::Title(*this, "", {0.36f, 0}, {0, 215}, {900, 110}, 90, Color::Hex(0xFFD23A));
  auto& prev = UiStyle::RoundButton(*this, "ButtonPrevFighter", IconKind::Back, {kFigureX, 0.58f},
                                    {-300, 0}, 120, ButtonTone::Secondary);
  prev.OnClick.Add([this] { Step(-1); });
  auto& next = UiStyle::RoundButton(*this, "ButtonNextFighter", IconKind::Play, {kFigureX, 0.58f},
                                    {300, 0}, 120, ButtonTone::Secondary);
  next.OnClick.Add([this] { Step(1); });

  UiStyle::Panel(*this, {kPanelX, 0.5f}, {0, 60}, {760, 760});
  ButtonEquip = &UiStyle::BigButton(*this, "ButtonEquip", "EQUIP", {kPanelX, 0.5f}, {0, 250},
                                    {560, 140}, ButtonTone::Primary);
  ButtonEquip->OnClick.Add([this] { ButtonEquitCharacterClick(); });
  ButtonFight =
      &UiStyle::BigButton(*this, "ButtonFight", "FIGHT", {kPanelX, 0.5f}, {0, 250}, {560, 140},
                          ButtonTone::Primary, static_cast<int>(IconKind::Play));
  ButtonFight->OnClick.Add([this] { ButtonFightClick(); });
  BtnTry = &UiStyle::BigButton(*this, "ButtonTry", "TRY ONE FIGHT", {kPanelX, 0.5f}, {0, 390},
                               {480, 100}, ButtonTone::Reward, static_cast<int>(IconKind::Video));
  BtnTry->OnClick.Add([this] { ButtonTryClick(); });
  objButtonUnlockByCoin =
      &UiStyle::BigButton(*this, "ButtonUnlockByCoin", "0", {kPanelX, 0.5f}, {-150, 250},
                          {280, 140}, ButtonTone::Primary, static_cast<int>(IconKind::Coin));
  objButtonUnlockByCoin->OnClick.Add([this] { ButtonUnlockByCoinClick(); });
  txtCoinValue = UiStyle::LabelOf(*objButtonUnlockByCoin);
  objButtonUnlockByReward =
      &UiStyle::BigButton(*this, "ButtonUnlockByReward", "0/0", {kPanelX, 0.5f}, {150, 250},
                          {280, 140}, ButtonTone::Reward, static_cast<int>(IconKind::Video));
  objButtonUnlockByReward->OnClick.Add([this] { ButtonUnlockByAdsClick(); });
  txtRewardValue = UiStyle::LabelOf(*objButtonUnlockByReward);
  TxtRequireLevel =
      &UiStyle::Title(*this, "", {kPanelX, 0.5f}, {0, 250}, {640, 140}, 64, Color::Hex(0xFF8A7A));
  for (eng::Button* b : {ButtonEquip, ButtonFight, BtnTry, objButtonUnlockByCoin,
                         objButtonUnlockByReward, &prev, &next})
    UiStyle::TraceClicks(*b);
  WireBackButton();
}

int CharacterPage::Count() const {
  const GameData* p = GameData::Instance;
  return p && p->CharacterInfors ? static_cast<int>(p->CharacterInfors->Items.size()) : 0;
}

void CharacterPage::ShowBeforeFight(GameMode mode, int levelIndex) {
  _isBeforeFight = true;
  _mode = mode;
  _levelIndex = levelIndex;
  if (_ui.Controller) _ui.Controller->GameMode = mode;
  _title->SetText("CHOOSE YOUR FIGHTER");
  ShowPage();
}

void CharacterPage::Show() {
  _isBeforeFight = false;
  _title->SetText("FIGHTERS");
  ShowPage();
}

void CharacterPage::ShowPage() {
  const GameData* p = GameData::Instance;
  IsNeedUpdate = false;
  ViewInfor(p ? p->CurPlayerIndex() : 0);
  _slide = 0;
  PageBase::Show();
  _ui.ShowCoinBar();
  DefaultFocus = ButtonFight->IsActive()   ? ButtonFight
                 : ButtonEquip->IsActive() ? ButtonEquip
                                           : objButtonUnlockByCoin;
}

void CharacterPage::ButtonBackClick() {
  Hide();
  HomePage::IsNeedUpdate = true;
  // Back before a story fight is back on the map.
  if (_isBeforeFight && _mode == GameMode::StoryMode && _ui.LevelPage) {
    _ui.LevelPage->Show();
    return;
  }
  if (_ui.HomePage) _ui.HomePage->Show();
}

void CharacterPage::ButtonFightClick() {
  GameData* p = GameData::Instance;
  if (!_isBeforeFight || !p || !FighterShop::Equip(*p, _index)) return;
  // The player's own fighter: whatever was tried before is over.
  GameController::IsTrial = false;
  StartFight();
}

void CharacterPage::ButtonTryClick() {
  if (!_isBeforeFight || _mode != GameMode::StoryMode) return;
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  const int index = _index;
  _ui.Ads->ShowRewardVideo([this, index](bool isRewarded) {
    // Only a video watched to its end grants the trial.
    if (!isRewarded || !IsShown()) return;
    GameController::IsTrial = true;
    GameController::PlayerTrialIndex = index;
    if (eng::Trace::Global().IsOn())
      eng::Trace::Global().Event("fighter_unlocked", {{"index", index}, {"how", "trial"}});
    StartFight();
  });
}

void CharacterPage::StartFight() {
  Hide();
  if (_ui.Ads) _ui.Ads->HideBanner();
  if (_mode == GameMode::StoryMode)
    _ui.StartStoryLevel(_levelIndex);
  else
    _ui.StartMode(_mode);
}

void CharacterPage::Step(int direction) {
  const int n = Count();
  if (n <= 0) return;
  _slide -= static_cast<float>(direction);
  ViewInfor(((_index + direction) % n + n) % n);
}

void CharacterPage::UpdateState() { ViewInfor(_index); }

void CharacterPage::ViewInfor(int index) {
  const int n = Count();
  GameData* p = GameData::Instance;
  if (n <= 0 || !p) return;
  const bool isNew = index != _index;
  _index = std::clamp(index, 0, n - 1);
  const CharacterInfor& f = *FighterShop::FighterAt(_index);
  mTxtCharacterName->SetText(Upper(f.Name));
  if (Figure) {
    GameHelper::SetCharacterAttackments(Figure->GetSkeleton(), f.Attackment);
    if (isNew || Figure->GetState().CurrentName().empty()) PlayAttack();
  }
  // Equip only an open fighter; a locked one shows how it opens, or the level it waits for.
  const FighterShop::Offer offer = FighterShop::OfferFor(*p, _index);
  const bool isOpen = offer == FighterShop::Offer::Open;
  ButtonEquip->SetActive(isOpen && !_isBeforeFight);
  ButtonFight->SetActive(isOpen && _isBeforeFight);
  BtnTry->SetActive(!isOpen && _isBeforeFight && _mode == GameMode::StoryMode);
  const bool isEquipped = isOpen && p->CurPlayerIndex() == _index;
  ButtonEquip->IsInteractable = !isEquipped;
  if (eng::Text* label = UiStyle::LabelOf(*ButtonEquip))
    label->SetText(isEquipped ? "EQUIPPED" : "EQUIP");
  const bool isForSale = offer == FighterShop::Offer::ForSale;
  const int price = FighterShop::Price(*p, _index);
  const int videos = FighterShop::VideosNeeded(*p, _index);
  objButtonUnlockByCoin->SetActive(isForSale && price > 0);
  objButtonUnlockByReward->SetActive(isForSale && videos > 0);
  // A fighter sold only one way gets the whole width.
  objButtonUnlockByCoin->Position = {videos > 0 ? -150.f : 0.f, 250};
  objButtonUnlockByReward->Position = {price > 0 ? 150.f : 0.f, 250};
  txtCoinValue->SetText(std::to_string(price));
  txtRewardValue->SetText(std::to_string(FighterShop::VideosWatched(*p, _index)) + "/" +
                          std::to_string(videos));
  TxtRequireLevel->SetActive(offer == FighterShop::Offer::NeedsLevel);
  TxtRequireLevel->SetText("REQUIRE LEVEL " + std::to_string(f.LevelUnlock));
  if (Focused() && !Focused()->IsActive())
    Focus(isOpen ? (_isBeforeFight ? ButtonFight : ButtonEquip) : objButtonUnlockByCoin);
}

void CharacterPage::PlayAttack() {
  const CharacterInfor* f = FighterShop::FighterAt(_index);
  if (!Figure || !f) return;
  auto& state = Figure->GetState();
  _comboIndex = (_comboIndex + 1) % 4;
  if (_comboIndex < static_cast<int>(f->AttackInfors.size()) &&
      state.SetAnimation(f->AttackInfors[static_cast<std::size_t>(_comboIndex)].AnimName, false))
    state.AddAnimation("idle", true);
  else
    state.SetAnimation("idle", true);
  state.Update(0);
}

void CharacterPage::ButtonUnlockByCoinClick() {
  GameData* p = GameData::Instance;
  if (!p) return;
  if (!FighterShop::BuyWithCoins(*p, _index)) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("Not enough coin!");
    return;
  }
  AfterUnlock();
}

void CharacterPage::ButtonUnlockByAdsClick() {
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  const int index = _index;
  _ui.Ads->ShowRewardVideo([this, index](bool isRewarded) {
    GameData* p = GameData::Instance;
    const CharacterInfor* f = FighterShop::FighterAt(index);
    if (!isRewarded || !p || !f) return;
    if (_ui.Tracking) {
      _ui.Tracking->TrackEvent("WatchVideo", "UnlockCharacter_" + f->Name, "1");
      _ui.Tracking->TrackEvent("watch_video", "unlock_character", "1");
    }
    const bool isOpened = FighterShop::CountVideo(*p, index);
    if (index != _index) return;
    if (isOpened)
      AfterUnlock();
    else
      ViewInfor(_index);
  });
}

void CharacterPage::AfterUnlock() {
  const CharacterInfor* f = FighterShop::FighterAt(_index);
  if (!f) return;
  if (_ui.Tracking) _ui.Tracking->TrackEvent("BuyCharacter", "Character", f->Name);
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("You got " + f->Name + "!");
  ViewInfor(_index);
  Focus(_isBeforeFight ? ButtonFight : ButtonEquip);
}

void CharacterPage::ButtonEquitCharacterClick() {
  GameData* p = GameData::Instance;
  if (!p || !FighterShop::Equip(*p, _index)) return;
  HomePage::IsNeedUpdate = true;
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("Equip Done!");
  ViewInfor(_index);
}

void CharacterPage::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  _slide *= std::max(0.f, 1.f - dt * 8.f);
}

void CharacterPage::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const float s = r.H / 1080;
  painter.FillRect(
      r, eng::UiPaint::Vertical(Color::Hex(0x3A2458), Color::Hex(0x0D0A1A), r.Y, r.Y + r.H));
  // The spotlight and the stage the fighter stands on.
  const Vec2 stage{r.X + r.W * kFigureX, r.Y + r.H * 0.9f};
  painter.Glow({stage.x, r.Y + r.H * 0.55f}, 120 * s, 480 * s, Color::Hex(0xFFB45A, 0.18f));
  painter.FillCircle(stage, 260 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.35f)));
}

void CharacterPage::OnDrawOver(eng::UiPainter& painter) {
  DrawDetails(painter);
  PageBase::OnDrawOver(painter);
}

void CharacterPage::DrawDetails(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const float s = r.H / 1080;
  const GameData* p = GameData::Instance;
  const CharacterInfor* f = FighterShop::FighterAt(_index);
  if (!p || !f) return;

  // Stats against the strongest of the catalogue.
  int maxHp = 1, maxDam = 1, maxKi = 1;
  for (const CharacterInfor& c : p->CharacterInfors->Items) {
    maxHp = std::max(maxHp, c.MaxHp);
    maxDam = std::max(maxDam, c.Attack123Dam + c.Attack4Dam);
    maxKi = std::max(maxKi, c.MaxKI);
  }
  struct Stat {
    const char* Label;
    float Fill;
    Color Tint;
  } stats[] = {
      {"HP", static_cast<float>(f->MaxHp) / static_cast<float>(maxHp), Color::Hex(0x4ADE6A)},
      {"DAMAGE", static_cast<float>(f->Attack123Dam + f->Attack4Dam) / static_cast<float>(maxDam),
       Color::Hex(0xFF6A4A)},
      {"KI", static_cast<float>(f->MaxKI) / static_cast<float>(maxKi), Color::Hex(0x4AA8FF)}};
  const float px = r.X + r.W * kPanelX;
  float y = r.Y + r.H * 0.5f - 260 * s;
  for (const Stat& st : stats) {
    painter.Text(st.Label, {px - 320 * s, y - 30 * s, 220 * s, 60 * s}, 48 * s, Color::White(),
                 eng::FontFace::Title, eng::TextAlign::Left, true);
    const eng::UiRect bar{px - 100 * s, y - 18 * s, 420 * s, 36 * s};
    painter.FillRoundedRect(bar, 18 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.5f)));
    eng::UiRect fill = bar;
    fill.W = bar.W * std::clamp(st.Fill, 0.05f, 1.f);
    painter.FillRoundedRect(fill, 18 * s, eng::UiPaint::Solid(st.Tint));
    y += 110 * s;
  }
  const bool isOpen = p->CharacterUnlock.IsOpen(_index);
  painter.Text(isOpen ? (p->CurPlayerIndex() == _index ? "IN USE" : "OPEN") : "LOCKED",
               {px - 320 * s, y - 30 * s, 640 * s, 60 * s}, 52 * s,
               isOpen ? Color::Hex(0xFFD23A) : Color::Hex(0xC0C4CE), eng::FontFace::Title,
               eng::TextAlign::Center, true);

  // The neighbours' heads along the bottom, smaller the further they stand.
  const int n = static_cast<int>(p->CharacterInfors->Items.size());
  for (int d = -3; d <= 3; ++d) {
    const int i = ((_index + d) % n + n) % n;
    const float at = static_cast<float>(d) - _slide;
    const float scale = std::clamp(1.f - std::fabs(at) / 3.f, 0.3f, 1.f);
    const float size = 130 * s * scale;
    const Vec2 c{r.X + r.W * kFigureX + at * 150 * s, r.Y + 320 * s};
    painter.FillCircle(c, size * 0.55f,
                       eng::UiPaint::Solid(d == 0 ? Color::Hex(0xFFD23A) : Color::Hex(0x2A2440)));
    const CharacterInfor& ci = p->CharacterInfors->Items[static_cast<std::size_t>(i)];
    const eng::TextureId head =
        _ui.PictureLookup ? _ui.PictureLookup(ci.Attackment.Dau) : eng::kNoTexture;
    if (head != eng::kNoTexture) {
      painter.PushTint(Color::White(), p->CharacterUnlock.IsOpen(i) ? 1.f : 0.f);
      painter.Picture({c.x - size * 0.5f, c.y - size * 0.5f, size, size}, head, {}, Color::White());
      painter.PopTint();
    }
  }
}

}  // namespace torvik
