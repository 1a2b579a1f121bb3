#pragma once
// One day of the daily reward's row: a card with "Day N", the prize's picture and its amount.
// It shows at a glance whether the day is claimed (a tick), today's (lit, raised) or still
// locked (dim, a padlock). Coin and diamond days are this class with their type; a fighter
// day is DailyCharacterItem.
#include <cstdint>

#include "engine/ui/Widget.h"
#include "game/profile/DailyInfor.h"

namespace eng {
class Text;
}

namespace torvik {

class PaintedIcon;
class UiManager;

enum class DailyItemLook : std::int32_t { Claimed = 0, Today = 1, Locked = 2 };

class BaseDailyItem : public eng::Widget {
 public:
  explicit BaseDailyItem(UiManager& ui);
  ~BaseDailyItem() override = default;

  DailyInforItem Infor;
  eng::Text* TxtDay = nullptr;
  eng::Text* TxtContent = nullptr;
  PaintedIcon* Icon = nullptr;

  virtual void InitInfor(const DailyInforItem& infor, int index);
  // Today's day, ready to claim or not.
  void SetSelected();
  // Another day: claimed earlier in this cycle, or still to come.
  void SetNormal(bool isClaimed);
  DailyItemLook Look() const { return _look; }
  // Pays the day (twice the amount for coins and diamonds when doubled) and toasts it.
  virtual void Claim();
  virtual void ClaimX2();

 protected:
  void OnDraw(eng::UiPainter& painter) override;
  void OnDrawOver(eng::UiPainter& painter) override;
  void Pay(bool isDoubled);

  UiManager& _ui;
  DailyItemLook _look = DailyItemLook::Locked;
  PaintedIcon* _mark = nullptr;  // the claimed tick or the padlock
};

}  // namespace torvik
