#pragma once
// A daily-reward day that gives a fighter: the fighter's head and name instead of an amount.
// It cannot be doubled.
#include "game/ui/BaseDailyItem.h"

namespace eng {
class Image;
}

namespace torvik {

class DailyCharacterItem : public BaseDailyItem {
 public:
  explicit DailyCharacterItem(UiManager& ui);

  int size = 100;  // the head's width
  eng::Image* ImgIcon = nullptr;

  void InitInfor(const DailyInforItem& infor, int index) override;
  void Claim() override;
  void ClaimX2() override { Claim(); }
};

}  // namespace torvik
