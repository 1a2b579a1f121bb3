/*
 * Runs the offer from opening to the callback that lets the caller go on. ShowPopup stores the
 * fighter's index and the callback, then shows either the prices or the level requirement. A coin
 * purchase or the video that completes the count leads to UnlockCharacter, and both that and the
 * close button end in Done, the one place that hides the popup and fires the stored callback. The
 * profile and catalogue are looked up again at each step rather than kept.
 */
#include "game/ui/BuyWhenTrial.h"

#include <string>

#include "engine/platform/Random.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/GameHelper.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingManager.h"
#include "game/ui/FighterFigure.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
constexpr eng::Vec2 kCentre{0.5f, 0.5f};

}  // namespace

BuyWhenTrial::BuyWhenTrial(UiManager& ui) : _ui(ui) {
  Name = "unlockObj";
  Stretch();
  UiStyle::Panel(*this, kCentre, {0, 20}, {1240, 800});
  UiStyle::Ribbon(*this, {0, 0}, {820, 150}, Color::Hex(0x6FC3FF), Color::Hex(0x2554C7));
  // Child(1) is the ribbon, counted by the order of the calls above, so a widget added before it
  // would shift the index. It is re-anchored to the centre so that it sits behind the title below.
  static_cast<eng::Widget&>(Child(1)).AnchorMin = Child(1).AnchorMax = kCentre;
  Child(1).Position = {0, -370};
  UiStyle::Title(*this, "KEEP THIS FIGHTER?", kCentre, {0, -372}, {800, 130}, 80, Color::White());
  // Without a skeleton Figure stays null and the popup works without the picture, which is why
  // later uses test it.
  if (ui.FighterSkeleton) {
    Figure = &Add<eng::SkeletonImage>(ui.FighterSkeleton);
    Figure->Name = "Figure";
    Figure->Place(kCentre, {-300, 40}, {480, 560});
    Figure->Pivot = {0.5f, 0.5f};
    Figure->Origin = {0.5f, 0.95f};
    Figure->PixelsPerUnit = 240;
    Figure->Textures = ui.AttachmentTextures;
    Figure->IsRaycastTarget = true;
  }
  // An invisible button over the same rectangle as the figure: clear background, no outline, label
  // hidden and no shrinking when pressed, so only the fighter is seen to react.
  FigureTap = &UiStyle::BigButton(*this, "ButtonFigure", {}, kCentre, {-300, 40}, {480, 560},
                                  ButtonTone::Plain);
  FigureTap->BackgroundTop = FigureTap->BackgroundBottom = Color::Clear();
  FigureTap->OutlineWidth = 0;
  FigureTap->Child(0).SetActive(false);
  FigureTap->PressedScale = 1;
  FigureTap->OnClick.Add([this] { OnFigureClick(); });
  TxtName = &UiStyle::Title(*this, "", kCentre, {260, -210}, {600, 100}, 80, Color::Hex(0xFFE7A8));
  BtnCoinUnlock =
      &UiStyle::BigButton(*this, "ButtonCoinUnlock", "0", kCentre, {260, -40}, {520, 140},
                          ButtonTone::Primary, static_cast<int>(IconKind::Coin));
  TxtCoin = UiStyle::LabelOf(*BtnCoinUnlock);
  BtnCoinUnlock->OnClick.Add([this] { ButtonCoinClick(); });
  BtnAdsUnlock =
      &UiStyle::BigButton(*this, "ButtonAdsUnlock", "0/0", kCentre, {260, 130}, {520, 140},
                          ButtonTone::Reward, static_cast<int>(IconKind::Video));
  TxtAds = UiStyle::LabelOf(*BtnAdsUnlock);
  BtnAdsUnlock->OnClick.Add([this] { ButtonRewardClick(); });
  // The requirement is only shown: passing the level is the way to it.
  BtnRequireLevelUnlock = &UiStyle::Panel(*this, kCentre, {260, 40}, {520, 200});
  BtnRequireLevelUnlock->Name = "BtnRequireLevelUnlock";
  // "Require" over "Level N": the requirement on two lines.
  UiStyle::Title(*BtnRequireLevelUnlock, "Require", kCentre, {0, -40}, {500, 80}, 64,
                 Color::White());
  TxtRequireLevel = &UiStyle::Title(*BtnRequireLevelUnlock, "", kCentre, {0, 40}, {500, 80}, 64,
                                    Color::Hex(0xFFE680));
  BtnClose = &UiStyle::BigButton(*this, "ButtonCloseUnlock", "NO THANKS", kCentre, {260, 300},
                                 {420, 110}, ButtonTone::Danger);
  BtnClose->OnClick.Add([this] { ButtonCloseClick(); });
  SetActive(false);
}

void BuyWhenTrial::ShowPopup(int characterIndex, std::function<void()> callBackWhenClose) {
  const CharacterInfor* infor = FighterShop::FighterAt(characterIndex);
  if (!infor) {
    // For an unknown fighter the popup never opens, but the callback still runs, or the caller
    // would wait forever.
    if (callBackWhenClose) callBackWhenClose();
    return;
  }
  _index = characterIndex;
  _callBack = std::move(callBackWhenClose);
  // Chosen once for each opening and before PlayAttack, which passes it on for the first move and
  // for every later tap.
  comboIndex = eng::Random::Global().Range(0, 4);
  SetActive(true);
  TxtName->SetText(UiStyle::Upper(infor->Name));
  if (Figure) GameHelper::SetCharacterAttackments(Figure->GetSkeleton(), infor->Attackment);
  // The popup is reused, so all three ways to unlock are hidden before the ones that fit this
  // fighter are turned on.
  BtnCoinUnlock->SetActive(false);
  BtnAdsUnlock->SetActive(false);
  BtnRequireLevelUnlock->SetActive(false);
  PlayAttack();
  // A missing profile is treated like an unmet level. Otherwise each price above zero gets its
  // button: a fighter with 500 coins and 0 videos shows only the coin button.
  if (GameData::Instance &&
      FighterShop::OfferFor(*GameData::Instance, _index) != FighterShop::Offer::NeedsLevel) {
    if (infor->CoinValue > 0) {
      BtnCoinUnlock->SetActive(true);
      TxtCoin->SetNumber(static_cast<long long>(infor->CoinValue));
    }
    if (infor->AdsValue > 0) {
      BtnAdsUnlock->SetActive(true);
      RefreshAds();
    }
  } else {
    BtnRequireLevelUnlock->SetActive(true);
    TxtRequireLevel->SetText("Level " + std::to_string(infor->LevelUnlock));
  }
}

// Shows progress as watched over needed, for example "2/5". If the profile has no entry for the
// fighter, the label stays as it was.
void BuyWhenTrial::RefreshAds() {
  const CharacterInfor* infor = FighterShop::FighterAt(_index);
  GameData* p = GameData::Instance;
  if (!infor || !p || _index >= static_cast<int>(p->CharacterUnlock.Items.size())) return;
  const int watched = p->CharacterUnlock.Items[static_cast<std::size_t>(_index)].NumWatched;
  TxtAds->SetText(std::to_string(watched) + "/" +
                  std::to_string(static_cast<int>(infor->AdsValue)));
}

void BuyWhenTrial::ButtonCoinClick() {
  GameData* p = GameData::Instance;
  if (!p || !FighterShop::FighterAt(_index)) return;
  // A refused purchase leaves the popup open, so the player can still choose videos or close it.
  if (!FighterShop::BuyWithCoins(*p, _index)) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("Not enough coin!");
    return;
  }
  UnlockCharacter();
}

void BuyWhenTrial::ButtonRewardClick() {
  const CharacterInfor* infor = FighterShop::FighterAt(_index);
  if (!infor) return;
  if (!_ui.Ads || !_ui.Ads->IsRewardAvailable()) {
    if (_ui.NotifyManager) _ui.NotifyManager->ShowAdsAreNotAvailable();
    return;
  }
  // The result arrives later, when ShowPopup may have moved `_index` to another fighter. The copy
  // remembers whom the video was for, and a result that no longer matches is dropped.
  const int index = _index;
  _ui.Ads->ShowRewardVideo([this, index](bool isRewarded) {
    const CharacterInfor* f = FighterShop::FighterAt(index);
    GameData* p = GameData::Instance;
    if (!isRewarded || !f || !p || index != _index ||
        index >= static_cast<int>(p->CharacterUnlock.Items.size()))
      return;
    if (_ui.Tracking) {
      _ui.Tracking->TrackEvent("WatchVideo", "UnlockCharacter_" + f->Name, "1");
      _ui.Tracking->TrackEvent("watch_video", "unlock_character", "1");
    }
    // CountVideo returns true when this video completes the requirement; until then only the
    // counter on the button moves.
    if (FighterShop::CountVideo(*p, index))
      UnlockCharacter();
    else
      RefreshAds();
  });
}

void BuyWhenTrial::UnlockCharacter() {
  const CharacterInfor* infor = FighterShop::FighterAt(_index);
  GameData* p = GameData::Instance;
  if (!infor || !p) return;
  if (_ui.Tracking) _ui.Tracking->TrackEvent("BuyCharacter", "Character", infor->Name);
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify("You got " + infor->Name + "!");
  // Only in story mode does the new fighter also become the selected one; in other modes the
  // selection is left as it is.
  if (_ui.Controller && _ui.Controller->GameMode == GameMode::StoryMode)
    p->SetCurPlayerIndex(_index);
  Done();
}

void BuyWhenTrial::ButtonCloseClick() { Done(); }

void BuyWhenTrial::Done() {
  SetActive(false);
  // The callback is taken out and the member cleared before the call. It therefore runs once, and
  // a callback that opens this popup again keeps the new callback it sets.
  auto cb = std::move(_callBack);
  _callBack = nullptr;
  if (cb) cb();
}

void BuyWhenTrial::OnFigureClick() { PlayAttack(); }

void BuyWhenTrial::PlayAttack() {
  // Any fighter's moves, shown on the tried one.
  if (Figure) FighterFigure::PlayAnyFightersMove(*Figure, comboIndex);
}

}  // namespace torvik
