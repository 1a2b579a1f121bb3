#pragma once
// The daily reward: a row of the cycle's days (claimed, today's, locked), today's prize to
// claim, or twice it after a rewarded video (not on a fighter day), and the countdown to the
// next day while today's is taken. A claim moves the day on once and restarts the daily
// countdown before it pays, so a game killed in between never pays the same day twice.
#include <vector>

#include "game/ui/PageBase.h"

namespace eng {
class Text;
}

namespace torvik {

class BaseDailyItem;
class UiManager;

class DailyRewardPage : public PageBase {
 public:
  static constexpr std::string_view kDayKey = "DailyCountDay";

  explicit DailyRewardPage(UiManager& ui);

  std::vector<BaseDailyItem*> Items;
  eng::Button* ButtonClaim = nullptr;
  eng::Button* ButtonClaimX2 = nullptr;
  eng::Text* TxtTime = nullptr;

  void Show() override;
  void ButtonBackClick() override { Hide(); }
  // Today's day (0-based), kept within the cycle whatever the store holds.
  int Today() const;
  void UpdateInfor();
  void ButtonClaimClick();
  void ButtonClaimX2Click();

 protected:
  void OnUpdate(float dt) override;

 private:
  void Build();
  bool IsReady() const;
  // Moves the day on and restarts the countdown; answers the day that was today.
  BaseDailyItem* Advance();

  UiManager& _ui;
  bool _inited = false;
};

}  // namespace torvik
