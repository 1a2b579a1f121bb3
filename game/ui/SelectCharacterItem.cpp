/*
 * Draws one fighter's row and remembers whether that fighter is open. The drawing uses the state
 * stored by the last UpdateState, so a change in the profile shows only after the next call.
 */
#include "game/ui/SelectCharacterItem.h"

#include "engine/ui/UiPainter.h"
#include "game/core/CharacterInfor.h"
#include "game/profile/GameData.h"
#include "game/ui/PaintedIcon.h"
#include "game/ui/UiStyle.h"

namespace torvik {

using eng::Color;

SelectCharacterItem::SelectCharacterItem() {
  Place({0, 0}, {0, 0}, {kWidth, kHeight});
  Lock = &Add<PaintedIcon>(IconKind::Lock);
  Lock->Name = "Lock";
  Lock->Place({1, 0.5f}, {-60, 0}, {64, 64});
  Lock->Tint = Color::Hex(0xC9CCD6);
}

void SelectCharacterItem::Init(const CharacterInfor& infor, int index, eng::TextureId icon) {
  Infor = &infor;
  Index = index;
  Icon = icon;
  _name = UiStyle::Upper(infor.Name);
  // The widget's name counts from 1 while Index counts from 0.
  Name = std::to_string(index + 1) + ". " + infor.Name;
}

// Reports an open fighter once: the first call that finds it open sets isOrder, and later calls
// return false. The flag passed in only governs the padlock, so a locked fighter drawn without one
// still counts as locked.
bool SelectCharacterItem::UpdateState(bool isLockShown) {
  const GameData* profile = GameData::Instance;
  _isOpen = profile && profile->CharacterUnlock.IsOpen(Index);
  Lock->SetActive(!_isOpen && isLockShown);
  if (!_isOpen || isOrder) return false;
  isOrder = true;
  return true;
}

void SelectCharacterItem::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  // Sizes are written for a row 130 high and scaled to the drawn one: at 65 high, s is 0.5 and the
  // corner radius 13.
  const float s = r.H / kHeight;
  const Color top = _isSelected ? Color::Hex(0xFFD23A) : Color::Hex(0x3A3358);
  const Color bottom = _isSelected ? Color::Hex(0xE08A12) : Color::Hex(0x1F1A33);
  painter.FillRoundedRect(r, 26 * s, eng::UiPaint::Vertical(top, bottom, r.Y, r.Y + r.H));
  painter.StrokeRoundedRect(r, 26 * s, 4 * s,
                            _isSelected ? Color::Hex(0xFFF4C0) : Color::Hex(0x6A6290, 0.8f));
  // The head on its round plate; a locked fighter's head is grey until it opens.
  const eng::Vec2 c{r.X + 70 * s, r.Y + r.H * 0.5f};
  painter.FillCircle(c, 52 * s, eng::UiPaint::Solid(Color::Hex(0x000000, 0.35f)));
  if (Icon != eng::kNoTexture) {
    painter.PushTint(Color::White(), _isOpen ? 1.f : 0.f);
    painter.Picture({c.x - 50 * s, c.y - 50 * s, 100 * s, 100 * s}, Icon, {},
                    _isOpen ? Color::White() : Color::Hex(0x8088A0));
    painter.PopTint();
  }
  painter.Text(_name, {r.X + 136 * s, r.Y, r.W - 250 * s, r.H}, 37 * s,
               _isSelected ? Color::Hex(0x2A1A05) : Color::White(), eng::FontFace::Title,
               eng::TextAlign::Left, !_isSelected);
}

}  // namespace torvik
