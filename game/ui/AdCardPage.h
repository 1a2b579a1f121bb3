#pragma once
// How the local ad network shows its ads: our own full-screen cards and a banner strip.
// An interstitial card advertises one of the game's modes or fighters and can be closed after
// two seconds; a rewarded "video" card counts down five seconds on a ring, then pays, and can
// be closed at any time (early: no reward). The banner is a strip along the bottom edge. All of
// it runs on real time, over everything else.
#include "game/services/AdsTypes.h"
#include "game/ui/PageBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace torvik {

class AdCardPage : public eng::Widget, public IAdCardPresenter {
 public:
  static constexpr float kVideoSeconds = 5;
  static constexpr float kCloseAfterSeconds = 2;

  AdCardPage();

  void ShowAdCard(AdsType type, AdCardEvents events) override;
  void AbortAdCard() override;
  bool IsAdCardShown() const override;
  void SetBannerVisible(bool isVisible) override;
  bool IsBannerShown() const;

  PageBase& Card() { return *_card; }
  // The player closes the card (its close button, the back key).
  void ButtonCloseClick();

 protected:
  void OnUpdate(float dt) override;

 private:
  PageBase* _card = nullptr;
  eng::Widget* _banner = nullptr;
  eng::Text* _title = nullptr;
  eng::Text* _line = nullptr;
  eng::Text* _countdown = nullptr;
  eng::Image* _ring = nullptr;
  eng::Button* _close = nullptr;
  AdsType _type = AdsType::Interstitial;
  AdCardEvents _events;
  float _age = 0;
  bool _hasPaid = false;
  int _shown = 0;
};

}  // namespace torvik
