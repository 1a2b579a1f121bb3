#pragma once
// The big words over a fight: "FIGHT!" when the loading screen lifts, the boss warning, the
// "LEVEL CLEAR" overlay between a win and the complete popup (PreComplete) and the "K.O."
// overlay between a final defeat and the game-over popup (PreGameover). It only informs: it
// takes no pointers and no keys.
#include <string_view>

#include "engine/ui/Widget.h"

namespace eng {
class Text;
}

namespace torvik {

class FightBanner : public eng::Widget {
 public:
  FightBanner();

  eng::Widget* PreComplete = nullptr;
  eng::Widget* PreGameover = nullptr;
  eng::Widget* WarningBoss = nullptr;
  eng::Widget* FightStart = nullptr;

  void ShowFight();
  void ShowPreComplete();
  void ShowPreGameover();
  void ShowWarningBoss();
  // Every overlay off (the start of each fight).
  void HidePopups();

 protected:
  void OnUpdate(float dt) override;

 private:
  eng::Widget& Make(std::string_view name, std::string_view text, eng::Color top, eng::Color shadow,
                    float size);
  void Restart(eng::Widget& w);
  float _age = 0;
};

}  // namespace torvik
