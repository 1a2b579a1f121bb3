#pragma once
// The look every page and popup shares, in the HUD's style: dark rounded panels with a light
// rim, bold outlined titles in the display font, big gradient buttons with an icon and a label,
// and the dimmed backdrop that keeps a popup's clicks from reaching what lies behind it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PaintedIcon.h"

namespace torvik {

enum class ButtonTone : std::int32_t {
  Primary = 0,    // the way on: green
  Secondary = 1,  // blue
  Danger = 2,     // leave, decline: red
  Reward = 3,     // watch a video: gold
  Plain = 4,      // dark, for small round buttons
};

class UiStyle {
 public:
  // A translucent full-screen shade that takes every pointer.
  static eng::Image& Dimmer(eng::Widget& parent, float alpha = 0.62f);
  // A rounded panel of `size` centred on `position` from `anchor`.
  static eng::Image& Panel(eng::Widget& parent, eng::Vec2 anchor, eng::Vec2 position,
                           eng::Vec2 size);
  // A ribbon behind a title at the top of a panel.
  static eng::Image& Ribbon(eng::Widget& parent, eng::Vec2 position, eng::Vec2 size, eng::Color top,
                            eng::Color bottom);
  static eng::Text& Title(eng::Widget& parent, std::string_view text, eng::Vec2 anchor,
                          eng::Vec2 position, eng::Vec2 size, float fontSize,
                          eng::Color tint = eng::Color::Hex(0xFFE7A8));
  static eng::Text& Body(eng::Widget& parent, std::string_view text, eng::Vec2 anchor,
                         eng::Vec2 position, eng::Vec2 size, float fontSize,
                         eng::Color tint = eng::Color::White());
  // A big button with an optional icon left of its label (IconKind -1: none).
  static eng::Button& BigButton(eng::Widget& parent, std::string_view name, std::string_view label,
                                eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                                ButtonTone tone, int icon = -1);
  // A round button carrying only an icon.
  static eng::Button& RoundButton(eng::Widget& parent, std::string_view name, IconKind icon,
                                  eng::Vec2 anchor, eng::Vec2 position, float size,
                                  ButtonTone tone = ButtonTone::Plain);
  // A name as the titles show it: in capitals.
  static std::string Upper(std::string_view text);
  // Writes a "button" trace event on every click, before the button's own work.
  static void TraceClicks(eng::Button& button);
  // The text of a button built by BigButton (its label), or null.
  static eng::Text* LabelOf(eng::Button& button);
  static PaintedIcon& Icon(eng::Widget& parent, IconKind kind, eng::Vec2 anchor, eng::Vec2 position,
                           float size);
};

}  // namespace torvik
