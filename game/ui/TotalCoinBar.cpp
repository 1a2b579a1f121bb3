/*
 * Draws the coin and diamond balances as two pills and keeps their numbers in step with the
 * profile. OnUpdate calls Refresh, which compares each balance with the last value written and
 * sets the text on a difference.
 */
#include "game/ui/TotalCoinBar.h"

#include "engine/ui/Image.h"
#include "game/profile/GameData.h"
#include "game/ui/UiStyle.h"

namespace torvik {

TotalCoinBar::TotalCoinBar() {
  Name = "ObjTotalCoinBar";
  Place({1, 0}, {-40, 30}, {620, 96});
  // The second pass shifts its pill, icon and text by 320, so the pills start at x 30 and 350.
  for (int i = 0; i < 2; ++i) {
    auto& pill = Add<eng::Image>();
    pill.Place({0, 0}, {static_cast<float>(i) * 320 + 30, 10}, {280, 76});
    pill.Form = eng::Image::Shape::RoundedRect;
    pill.CornerRadius = 38;
    pill.Tint = eng::Color::Hex(0x0A0E1A, 0.82f);
    pill.OutlineWidth = 3;
    pill.OutlineColor = eng::Color::Hex(0x6E7FB0, 0.9f);
    UiStyle::Icon(*this, i == 0 ? IconKind::Coin : IconKind::Diamond, {0, 0.5f},
                  {static_cast<float>(i) * 320 + 36, 0}, 84);
    auto& t = UiStyle::Title(*this, "0", {0, 0.5f}, {static_cast<float>(i) * 320 + 190, 2},
                             {200, 60}, 50, eng::Color::White());
    (i == 0 ? TxtCoin : TxtDiamond) = &t;
  }
  TxtCoin->Name = "TxtCoin";
  TxtDiamond->Name = "TxtDiamond";
  // The remembered values start at -1, so this first call replaces the "0" texts with the
  // balances.
  Refresh();
}

void TotalCoinBar::Refresh() {
  if (GameData::TotalCoin() != _coin) {
    _coin = GameData::TotalCoin();
    TxtCoin->SetNumber(_coin);
  }
  if (TxtDiamond && GameData::TotalDiamond() != _diamond) {
    _diamond = GameData::TotalDiamond();
    TxtDiamond->SetNumber(_diamond);
  }
}

void TotalCoinBar::OnUpdate(float) { Refresh(); }

}  // namespace torvik
