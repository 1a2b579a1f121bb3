#pragma once
// The player's balances as a pill with the painted coin and diamond, shown on the menus. It
// follows the profile's balances every frame it is shown (a text is rebuilt only when its value
// changes), so every way coins arrive shows at once.
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace torvik {

class TotalCoinBar : public eng::Widget {
 public:
  TotalCoinBar();
  eng::Text* TxtCoin = nullptr;
  eng::Text* TxtDiamond = nullptr;
  void Refresh();

 protected:
  void OnUpdate(float dt) override;

 private:
  long long _coin = -1, _diamond = -1;
};

}  // namespace torvik
