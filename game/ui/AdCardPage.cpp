/*
 * Shows the game's own ads in two forms: a banner that is switched on and off, and a full-screen
 * card for one ad at a time. The constructor builds both once, and each showing only changes texts
 * and visibility. ShowAdCard stores the caller's events and restarts the clock, OnUpdate then runs
 * the countdown or the wait for the close button, and ButtonCloseClick or AbortAdCard ends the
 * showing. The stored events belong to the current showing and are dropped when it ends.
 */
#include "game/ui/AdCardPage.h"

#include <array>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
// Holds bare pointers, so the texts must outlive the page; string literals do.
struct CardText {
  const char* Title;
  const char* Line;
};
// Our own ads: the game's modes and fighters.
constexpr std::array<CardText, 4> kCards{{
    {"TOURNAMENT!", "16 FIGHTERS. ONE CHAMPION. ARE YOU READY?"},
    {"NEW FIGHTERS", "UNLOCK MIGHTY FORMS WITH COINS OR VIDEOS"},
    {"TRAINING MODE", "SHARPEN YOUR COMBOS AGAINST ANY RIVAL"},
    {"LUCKY SPIN", "SPIN THE WHEEL EVERY DAY FOR FREE PRIZES"},
}};

// Sends the back action to the owner's close handler, so it obeys the same conditions as the close
// button.
class AdCard : public PageBase {
 public:
  explicit AdCard(AdCardPage& owner) : PageBase("AdCard"), _owner(owner) { UseEscToBack = true; }
  void ButtonBackClick() override { _owner.ButtonCloseClick(); }

 private:
  AdCardPage& _owner;
};
}  // namespace

AdCardPage::AdCardPage() {
  Name = "AdCardPage";
  Stretch();
  _banner = &Add<eng::Widget>();
  _banner->Name = "Banner";
  _banner->Place({0.5f, 1}, {0, 0}, {1000, 90});
  auto& strip = _banner->Add<eng::Image>();
  strip.Stretch();
  strip.Form = eng::Image::Shape::RoundedRect;
  strip.CornerRadius = 18;
  strip.Tint = eng::Color::Hex(0xFFE680);
  strip.HasGradient = true;
  strip.GradientBottom = eng::Color::Hex(0xF08A12);
  strip.OutlineWidth = 4;
  strip.OutlineColor = eng::Color::Hex(0x7A3A02);
  UiStyle::Title(*_banner, "AD  TORVIK TOURNAMENT - FIGHT 16 RIVALS FOR THE CROWN!", {0.5f, 0.5f},
                 {0, 2}, {960, 70}, 40, eng::Color::White());
  _banner->SetActive(false);

  _card = &Add<AdCard>(*this);
  auto& back = _card->Add<eng::Image>();
  back.Stretch();
  back.Tint = eng::Color::Hex(0x2B1457);
  back.HasGradient = true;
  back.GradientBottom = eng::Color::Hex(0x070312);
  back.IsRaycastTarget = true;
  // A tap on the ad itself counts as a click on it; the card stays.
  auto& body = UiStyle::BigButton(*_card, "ButtonAdBody", {}, {0.5f, 0.5f}, {0, 0}, {1700, 600},
                                  ButtonTone::Plain);
  body.BackgroundTop = body.BackgroundBottom = eng::Color::Clear();
  body.OutlineWidth = 0;
  body.Child(0).SetActive(false);
  body.PressedScale = 1;
  // Reads _events at the time of the tap, so this one handler, added once, serves every later
  // showing.
  body.OnClick.Add([this] {
    if (_events.OnClicked) _events.OnClicked();
  });
  _card->SkipFocus(body);
  UiStyle::Title(*_card, "AD", {0, 0}, {90, 70}, {120, 70}, 56, eng::Color::Hex(0xFFE680));
  _title = &UiStyle::Title(*_card, "", {0.5f, 0.5f}, {0, -200}, {1700, 230}, 220,
                           eng::Color::Hex(0xFFD23A));
  _line = &UiStyle::Title(*_card, "", {0.5f, 0.5f}, {0, 0}, {1700, 90}, 70, eng::Color::White());
  // A revive's video opens mid-fight: its texts change without a trip to the heap.
  _line->Reserve(96);
  _ring = &_card->Add<eng::Image>();
  _ring->Place({0.5f, 0.5f}, {0, 220}, {230, 230});
  _ring->Pivot = {0.5f, 0.5f};
  _ring->Form = eng::Image::Shape::Circle;
  _ring->Tint = eng::Color::Hex(0xFFD23A);
  _ring->Fill = eng::Image::FillMethod::Radial360;
  _ring->Origin = eng::Image::FillOrigin::Top;
  auto& hole = _ring->Add<eng::Image>();
  hole.Stretch(22, 22, 22, 22);
  hole.Form = eng::Image::Shape::Circle;
  hole.Tint = eng::Color::Hex(0x1A0B38);
  _countdown =
      &UiStyle::Title(*_ring, "5", {0.5f, 0.5f}, {0, 4}, {200, 150}, 130, eng::Color::White());
  _close = &UiStyle::RoundButton(*_card, "ButtonCloseAd", IconKind::Close, {1, 0}, {-90, 90}, 120,
                                 ButtonTone::Plain);
  _close->OnClick.Add([this] { ButtonCloseClick(); });
  _card->DefaultFocus = _close;
}

// Every call moves to the next text, video or not: calls 0 to 3 take cards 0 to 3 and call 4
// starts again at card 0. A video uses up its turn although it shows fixed texts.
void AdCardPage::ShowAdCard(AdsType type, AdCardEvents events) {
  _type = type;
  _events = std::move(events);
  _age = 0;
  _hasPaid = false;
  const CardText& text = kCards[static_cast<std::size_t>(_shown++) % kCards.size()];
  const bool isVideo = type == AdsType::RewardedVideo;
  _title->SetText(isVideo ? "WATCH & WIN" : text.Title);
  _line->SetText(isVideo ? "YOUR REWARD ARRIVES WHEN THE TIMER ENDS" : text.Line);
  _ring->SetActive(isVideo);
  // The previous video may have left the ring partly or fully drained.
  _ring->SetFillAmount(1);
  _countdown->SetNumber(static_cast<int>(kVideoSeconds));
  // A video can be closed from the start, but leaving before the timer ends brings no OnRewarded.
  // Other ads get the button later, from OnUpdate.
  _close->SetActive(isVideo);
  _card->Show();
}

// Clears the events before hiding, so the showing ends without OnClosed.
void AdCardPage::AbortAdCard() {
  _events = {};
  _card->Hide();
}

bool AdCardPage::IsAdCardShown() const { return _card->IsShown(); }

void AdCardPage::SetBannerVisible(bool isVisible) { _banner->SetActive(isVisible); }

bool AdCardPage::IsBannerShown() const { return _banner->IsActive(); }

void AdCardPage::ButtonCloseClick() {
  // While the close button is hidden, the back action does nothing either.
  if (!_card->IsShown() || !_close->IsActive()) return;
  // The events are taken out before the callback runs, so OnClosed may show another card at once
  // without its new events being wiped here.
  auto events = std::move(_events);
  // A moved-from object need not be empty, hence the explicit reset.
  _events = {};
  _card->Hide();
  if (events.OnClosed) events.OnClosed();
}

void AdCardPage::OnUpdate(float dt) {
  if (!_card->IsShown()) return;
  _age += dt;
  if (_type != AdsType::RewardedVideo) {
    if (_age >= kCloseAfterSeconds) _close->SetActive(true);
    return;
  }
  // Clamped at zero because a long frame can overshoot the end.
  const float left = std::max(0.f, kVideoSeconds - _age);
  _ring->SetFillAmount(left / kVideoSeconds);
  // Rounds up, so 2.3 s left reads as 3 and zero appears only when the time is over.
  _countdown->SetNumber(static_cast<int>(std::ceil(left)));
  // The time stays at zero until the card closes, so _hasPaid keeps the reward to one per showing.
  if (left <= 0 && !_hasPaid) {
    _hasPaid = true;
    _line->SetText("REWARD EARNED! CLOSE TO COLLECT");
    _countdown->SetText("OK");
    if (_events.OnRewarded) _events.OnRewarded();
  }
}

}  // namespace torvik
