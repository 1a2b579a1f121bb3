/*
 * Builds a day card once and then only restyles it. InitInfor fills in the day's data, then
 * SetSelected or SetNormal picks the look, and the two draw methods read that look every time they
 * paint. Claim and ClaimX2 both end in Pay, which reads the stored Infor, so InitInfor has to run
 * before either of them.
 */
#include "game/ui/BaseDailyItem.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/PaintedIcon.h"
#include "game/ui/RewardGrant.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
}  // namespace

BaseDailyItem::BaseDailyItem(UiManager& ui) : _ui(ui) {
  SizeDelta = {230, 330};
  TxtDay = &UiStyle::Title(*this, "DAY 1", {0.5f, 0}, {0, 42}, {220, 60}, 54);
  TxtDay->Name = "Day";
  Icon = &UiStyle::Icon(*this, IconKind::Coin, {0.5f, 0.5f}, {0, 0}, 120);
  Icon->Name = "Icon";
  TxtContent = &UiStyle::Title(*this, "x0", {0.5f, 1}, {0, -52}, {220, 64}, 60, Color::White());
  TxtContent->Name = "Content";
  _mark = &Add<PaintedIcon>(IconKind::Lock);
  _mark->Place({1, 0}, {-40, 40}, {64, 64});
}

// `index` counts from zero, so index 0 reads "DAY 1". A type other than GEM gets the coin picture,
// matching Pay, which pays coins for it. The look is left alone here.
void BaseDailyItem::InitInfor(const DailyInforItem& infor, int index) {
  Infor = infor;
  Name = "Day " + std::to_string(index + 1);
  TxtDay->SetText("DAY " + std::to_string(index + 1));
  TxtContent->SetText("x" + std::to_string(infor.Reward));
  Icon->Kind = infor.Type == DailyType::GEM ? IconKind::Diamond : IconKind::Coin;
}

void BaseDailyItem::SetSelected() {
  _look = DailyItemLook::Today;
  _mark->SetActive(false);
  Scale = 1.08f;
  TxtContent->Tint = Color::Hex(0xFFE066);
}

// Sets back everything SetSelected changed (mark, scale, text tint), so a card that was today's
// can become an ordinary one again.
void BaseDailyItem::SetNormal(bool isClaimed) {
  _look = isClaimed ? DailyItemLook::Claimed : DailyItemLook::Locked;
  _mark->SetActive(true);
  _mark->Kind = isClaimed ? IconKind::Check : IconKind::Lock;
  _mark->Tint = isClaimed ? Color::Hex(0x7EF0A0) : Color::Hex(0xD8DEEE);
  Scale = 1;
  TxtContent->Tint = Color::White();
}

void BaseDailyItem::Pay(bool isDoubled) {
  // The doubling happens here, before the grant: a day of 100 pays 100 through Claim and 200
  // through ClaimX2, and the toast names that same amount.
  const int amount = isDoubled ? Infor.Reward * 2 : Infor.Reward;
  std::string toast;
  if (Infor.Type == DailyType::GEM) {
    RewardGrant::Diamonds("daily", amount, isDoubled);
    toast = "You got " + std::to_string(amount) + " diamond";
  } else {
    RewardGrant::Coins("daily", amount, isDoubled);
    toast = "You got " + std::to_string(amount) + " coins";
  }
  // The reward is granted by now, so without a notify manager only the message is lost.
  if (_ui.NotifyManager) _ui.NotifyManager->ShowNotify(toast);
}

void BaseDailyItem::Claim() { Pay(false); }

void BaseDailyItem::ClaimX2() { Pay(true); }

void BaseDailyItem::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const float radius = r.W * 0.14f;
  if (_look == DailyItemLook::Today)
    painter.Glow(r.Center(), r.W * 0.45f, r.W * 0.95f, Color::Hex(0xFFD23A, 0.45f));
  // The locked colours are the default; the branches below replace them for the other two looks.
  Color top = Color::Hex(0x3A4E8C), bottom = Color::Hex(0x18214A), rim = Color::Hex(0x7D8FC8);
  if (_look == DailyItemLook::Today) {
    top = Color::Hex(0xFFB238);
    bottom = Color::Hex(0xB8420E);
    rim = Color::Hex(0xFFF1A8);
  } else if (_look == DailyItemLook::Claimed) {
    top = Color::Hex(0x2F7A4A);
    bottom = Color::Hex(0x123A24);
    rim = Color::Hex(0x7EE0A0);
  }
  painter.FillRoundedRect(r, radius, eng::UiPaint::Vertical(top, bottom, r.Y, r.Y + r.H));
  painter.StrokeRoundedRect(r, radius, 5, rim);
}

void BaseDailyItem::OnDrawOver(eng::UiPainter& painter) {
  // Days other than today sit behind a shade, so today's card stands out.
  if (_look == DailyItemLook::Today) return;
  const eng::UiRect& r = Rect();
  // The corner factor must equal the one in OnDraw, or the shade would not fit the card's corners.
  painter.FillRoundedRect(r, r.W * 0.14f, eng::UiPaint::Solid(Color::Hex(0x05070D, 0.4f)));
}

}  // namespace torvik
