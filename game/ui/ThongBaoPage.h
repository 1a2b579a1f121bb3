#pragma once
// The notice before a level that grants a fighter: "<name> unlocked when you finish this
// level", with the fighter's head and an OK that goes on. A fighter already open shows nothing
// and goes on at once.
#include <functional>

#include "game/ui/PageBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace torvik {

class UiManager;

class ThongBaoPage : public PageBase {
 public:
  explicit ThongBaoPage(UiManager& ui);

  std::function<void()> OnClose;
  eng::Image* Figure = nullptr;
  eng::Text* TxtContent = nullptr;

  void ShowPopup(int characterIndex, std::function<void()> onClose);
  void ButtonOkClick();
  void ButtonBackClick() override { ButtonOkClick(); }

 private:
  UiManager& _ui;
};

}  // namespace torvik
