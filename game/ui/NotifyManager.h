#pragma once
// The toast line: one short message that pops in near the top of the screen, stays a moment
// and fades, on real time; a new toast replaces the one showing and restarts its time. It also
// carries the small popup that confirms the free coins of a watched video.
#include <string_view>

#include "game/ui/PageBase.h"

namespace eng {
class Text;
}

namespace torvik {

class NotifyManager : public PageBase {
 public:
  static constexpr float kToastSeconds = 2.2f;
  static constexpr int kFreeCoins = 10;

  NotifyManager();

  eng::Text* TxtContent = nullptr;
  eng::Widget* Group = nullptr;
  PageBase* VoSoGroup = nullptr;

  void ShowNotify(std::string_view content);
  void ShowComingSoon() { ShowNotify("Coming Soon!"); }
  void ShowAdsAreNotAvailable() { ShowNotify("Ads are not available!"); }
  void ShowNotify2() { ShowNotify("You don't have enough resources!"); }
  void ShowRewardVoSo();
  // The free-coins popup's close: the coins are granted now, once.
  void ClosePopupNhanVoSo();
  bool IsToastShown() const;

 protected:
  void OnUpdate(float dt) override;

 private:
  float _age = kToastSeconds;
};

}  // namespace torvik
