/*
 * Builds the common parts of pages and popups: backdrops, panels, ribbons, texts, buttons and
 * icons. Each builder adds a widget to the given parent, sets its place and look, and returns a
 * reference so the caller can adjust it further. The functions keep no state of their own and lean
 * on one another: a round button is a big button without a label, and a button's label is a title,
 * which is itself a body text. Sizes inside a button derive from its height, so its parts scale
 * together.
 */
#include "game/ui/UiStyle.h"

#include <cctype>

#include "engine/trace/Trace.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

struct Tone {
  Color Top, Bottom, Rim;
};

Tone ToneOf(ButtonTone tone) {
  // No default case: Plain, and a value outside the enum, reach the return below the switch.
  switch (tone) {
    case ButtonTone::Primary:
      return {Color::Hex(0x8BF05A), Color::Hex(0x1E9A3C), Color::Hex(0x0C4A1C)};
    case ButtonTone::Secondary:
      return {Color::Hex(0x6FC3FF), Color::Hex(0x2554C7), Color::Hex(0x0E2466)};
    case ButtonTone::Danger:
      return {Color::Hex(0xFF8A6A), Color::Hex(0xC21F2F), Color::Hex(0x5E0A12)};
    case ButtonTone::Reward:
      return {Color::Hex(0xFFE680), Color::Hex(0xF08A12), Color::Hex(0x7A3A02)};
    case ButtonTone::Plain:
      break;
  }
  return {Color::Hex(0x3A4770), Color::Hex(0x161C30), Color::Hex(0xA9B8E0)};
}
}  // namespace

void UiStyle::TraceClicks(eng::Button& button) {
  // The handler keeps a reference to the button, so the button must stay at its address. Name and
  // the trace switch are read at click time, so a later rename shows in the trace.
  button.OnClick.Add([&button] {
    if (eng::Trace::Global().IsOn()) eng::Trace::Global().Event("button", {{"name", button.Name}});
  });
}

eng::Image& UiStyle::Dimmer(eng::Widget& parent, float alpha) {
  auto& img = parent.Add<eng::Image>();
  img.Name = "Dimmer";
  img.Stretch();
  img.Tint = Color::Hex(0x05070D, alpha);
  // Takes the pointer over the whole parent, so a press beside the popup doesn't reach what lies
  // beneath.
  img.IsRaycastTarget = true;
  return img;
}

eng::Image& UiStyle::Panel(eng::Widget& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& img = parent.Add<eng::Image>();
  img.AnchorMin = img.AnchorMax = anchor;
  img.Pivot = {0.5f, 0.5f};
  img.Position = position;
  img.SizeDelta = size;
  img.Form = eng::Image::Shape::RoundedRect;
  img.CornerRadius = 42;
  img.Tint = Color::Hex(0x1D2640, 0.97f);
  img.HasGradient = true;
  img.GradientBottom = Color::Hex(0x0A0E1A, 0.97f);
  img.OutlineWidth = 5;
  img.OutlineColor = Color::Hex(0x6E7FB0);
  img.IsRaycastTarget = true;
  return img;
}

eng::Image& UiStyle::Ribbon(eng::Widget& parent, Vec2 position, Vec2 size, Color top,
                            Color bottom) {
  auto& img = parent.Add<eng::Image>();
  img.AnchorMin = img.AnchorMax = {0.5f, 0};
  img.Pivot = {0.5f, 0.5f};
  img.Position = position;
  img.SizeDelta = size;
  img.Form = eng::Image::Shape::RoundedRect;
  // Half the height rounds the ends fully: a ribbon 90 high gets a radius of 45.
  img.CornerRadius = size.y * 0.5f;
  img.Tint = top;
  img.HasGradient = true;
  img.GradientBottom = bottom;
  img.OutlineWidth = 4;
  img.OutlineColor = Color::Hex(0x000000, 0.6f);
  return img;
}

eng::Text& UiStyle::Title(eng::Widget& parent, std::string_view text, Vec2 anchor, Vec2 position,
                          Vec2 size, float fontSize, Color tint) {
  // A body text in the title face, outlined and dropping a shadow.
  eng::Text& t = Body(parent, text, anchor, position, size, fontSize, tint);
  t.Face = eng::FontFace::Title;
  t.HasOutline = true;
  t.ShadowColor = Color::Hex(0x000000, 0.55f);
  // Grows with the font to keep the drop in proportion: size 50 gives 3.5.
  t.ShadowOffset = {0, fontSize * 0.07f};
  return t;
}

eng::Text& UiStyle::Body(eng::Widget& parent, std::string_view text, Vec2 anchor, Vec2 position,
                         Vec2 size, float fontSize, Color tint) {
  auto& t = parent.Add<eng::Text>(text);
  t.AnchorMin = t.AnchorMax = anchor;
  t.Pivot = {0.5f, 0.5f};
  t.Position = position;
  t.SizeDelta = size;
  t.FontSize = fontSize;
  t.Tint = tint;
  return t;
}

std::string UiStyle::Upper(std::string_view text) {
  std::string upper(text);
  // The unsigned cast matters: toupper is undefined for a negative char, which bytes above 127 can
  // be. Letters are changed byte by byte, so multi-byte UTF-8 letters are not capitalised.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

eng::Button& UiStyle::BigButton(eng::Widget& parent, std::string_view name, std::string_view label,
                                Vec2 anchor, Vec2 position, Vec2 size, ButtonTone tone, int icon) {
  auto& b = parent.Add<eng::Button>();
  b.Name = std::string(name);
  TraceClicks(b);
  b.AnchorMin = b.AnchorMax = anchor;
  b.Pivot = {0.5f, 0.5f};
  b.Position = position;
  b.SizeDelta = size;
  Tone t = ToneOf(tone);
  b.BackgroundTop = t.Top;
  b.BackgroundBottom = t.Bottom;
  b.CornerRadius = size.y * 0.32f;
  b.OutlineWidth = 5;
  b.OutlineColor = t.Rim;
  // Gloss along the top half.
  auto& gloss = b.Add<eng::Image>();
  // At height 100 the insets of 8 and 55 leave a gloss 37 high.
  gloss.Stretch(14, 8, 14, size.y * 0.55f);
  gloss.Form = eng::Image::Shape::RoundedRect;
  gloss.CornerRadius = size.y * 0.18f;
  gloss.Tint = Color::Hex(0xFFFFFF, 0.32f);
  gloss.HasGradient = true;
  gloss.GradientBottom = Color::Hex(0xFFFFFF, 0.04f);
  const float iconSize = size.y * 0.52f;
  float textShift = 0;
  // A negative icon means none; any other value must be a valid IconKind.
  if (icon >= 0) {
    // With a label, the icon sits 30 in from the left edge and the text moves right to make room.
    // A 400 by 100 button has an icon of 52 centred at x -144, and a text shifted by 28.6 and
    // 318.8 wide. Without a label the icon is centred.
    textShift = label.empty() ? 0 : iconSize * 0.55f;
    Icon(b, static_cast<IconKind>(icon), {0.5f, 0.5f},
         {label.empty() ? 0 : -size.x * 0.5f + iconSize * 0.5f + 30, 0}, iconSize);
  }
  if (!label.empty()) {
    auto& text = Title(b, label, {0.5f, 0.5f}, {textShift, 2},
                       {size.x - 2 * textShift - 24, size.y}, size.y * 0.5f, Color::White());
    // LabelOf finds the text by this name, so the two must match.
    text.Name = "Label";
  }
  return b;
}

eng::Button& UiStyle::RoundButton(eng::Widget& parent, std::string_view name, IconKind icon,
                                  Vec2 anchor, Vec2 position, float size, ButtonTone tone) {
  auto& b =
      BigButton(parent, name, {}, anchor, position, {size, size}, tone, static_cast<int>(icon));
  // Replaces the radius set by BigButton, turning the square into a circle.
  b.CornerRadius = size * 0.5f;
  return b;
}

// Null when the button was built without a label, as round buttons are, so callers must check
// before changing the text.
eng::Text* UiStyle::LabelOf(eng::Button& button) {
  return dynamic_cast<eng::Text*>(button.Find("Label"));
}

PaintedIcon& UiStyle::Icon(eng::Widget& parent, IconKind kind, Vec2 anchor, Vec2 position,
                           float size) {
  auto& icon = parent.Add<PaintedIcon>(kind);
  icon.AnchorMin = icon.AnchorMax = anchor;
  icon.Pivot = {0.5f, 0.5f};
  icon.Position = position;
  icon.SizeDelta = {size, size};
  return icon;
}

}  // namespace torvik
