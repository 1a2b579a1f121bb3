/*
 * Paints the stick and the buttons from the state the referenced controls report at each draw, so
 * positions and presses are not stored here. What is stored is a look, a charge and a cooldown per
 * button, filled in by the constructor and changed through the setters. OnDraw pairs each button
 * with its stored style by id. Both drawing methods then convert view coordinates to the canvas's
 * reference units and size nearly everything as a fraction of the radius.
 */
#include "engine/ui/TouchControlsView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiCanvas.h"

namespace eng {

namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

const Color kGlass = Color::Hex(0x0E1422);

}  // namespace

// Only a reference to the controls is kept, so they must outlive this view. Style entries are made
// once, from the buttons listed at this moment; a button without an entry ignores the setters and
// is drawn plain.
TouchControlsView::TouchControlsView(const TouchControls& controls) : _controls(controls) {
  Stretch();
  Name = "TouchControls";
  for (const TouchButtonView& b : controls.Buttons()) {
    Style s;
    s.Button = b.Button;
    _styles.push_back(std::move(s));
  }
}

// The result points into the vector, so it holds only while no entries are added or removed. Null
// means the button has no entry.
TouchControlsView::Style* TouchControlsView::StyleOf(ButtonId button) {
  for (Style& s : _styles)
    if (s.Button == button) return &s;
  return nullptr;
}

void TouchControlsView::SetStyle(ButtonId button, TouchButtonStyle style) {
  if (Style* s = StyleOf(button)) s->Look = std::move(style);
}
void TouchControlsView::SetLabel(ButtonId button, std::string_view label) {
  if (Style* s = StyleOf(button)) s->Look.Label.assign(label);
}
void TouchControlsView::SetIcon(ButtonId button, TouchIconDrawer icon) {
  if (Style* s = StyleOf(button)) s->Look.Icon = std::move(icon);
}
void TouchControlsView::SetAccent(ButtonId button, Color accent) {
  if (Style* s = StyleOf(button)) s->Look.Accent = accent;
}
void TouchControlsView::SetCharge(ButtonId button, float amount) {
  // NaN becomes -1 and hides the ring, values above 1 count as full, and negatives pass through
  // unchanged because they mean hidden.
  if (Style* s = StyleOf(button)) s->Charge = std::isnan(amount) ? -1.f : std::min(amount, 1.f);
}

void TouchControlsView::SetCooldown(ButtonId button, float remaining) {
  if (Style* s = StyleOf(button)) s->Cooldown = std::isnan(remaining) ? 0.f : Clamp01(remaining);
}

void TouchControlsView::OnDraw(UiPainter& painter) {
  // Both drawing methods dereference Canvas() without a test of their own, so this check has to
  // come before them.
  if (!_controls.IsVisible() || !IsTouchInUse() || !Canvas()) return;
  DrawStick(painter, _controls.Stick());
  auto buttons = _controls.Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Style* style = nullptr;
    for (const Style& s : _styles)
      if (s.Button == buttons[i].Button) style = &s;
    static const Style kPlain{};
    DrawButton(painter, buttons[i], style ? *style : kPlain);
  }
}

void TouchControlsView::DrawStick(UiPainter& p, const TouchStickView& stick) const {
  const UiCanvas& canvas = *Canvas();
  // The controls measure in view pixels: a radius of 120 at a scale factor of 1.5 becomes 80
  // reference units.
  const float R = stick.Radius / canvas.ScaleFactor();
  const Vec2 base = canvas.ViewToReference(stick.Base);
  const Vec2 knob = canvas.ViewToReference(stick.Knob);
  if (R <= 0) return;
  auto arrows = [&](float alpha) {
    for (int i = 0; i < 4; ++i) {
      // Angle 0 points up and grows clockwise, as y runs downwards: i = 0 gives d = (0, -1) and i
      // = 1 gives (1, 0). The vector n is d turned a quarter and spreads the arrow's base to both
      // sides.
      float a = kPi / 2 * static_cast<float>(i);
      Vec2 d{std::sin(a), -std::cos(a)}, n{-d.y, d.x};
      Vec2 tip = base + d * (R * 0.9f), back = base + d * (R * 0.74f);
      const Vec2 tri[3] = {tip, back + n * (R * 0.11f), back - n * (R * 0.11f)};
      p.FillPolygon(tri, UiPaint::Solid(WithAlpha(Color::White(), alpha)));
    }
  };
  if (!stick.IsActive) {
    if (!IsStickHintShown) return;
    p.FillCircle(base, R * 1.05f, UiPaint::Solid(WithAlpha(kGlass, 0.16f)));
    p.Ring(base, R * 1.0f, R * 1.05f, WithAlpha(Color::White(), 0.24f));
    arrows(0.2f);
    p.FillCircle(base, R * 0.4f, UiPaint::Solid(WithAlpha(Color::White(), 0.14f)));
    p.Ring(base, R * 0.37f, R * 0.4f, WithAlpha(Color::White(), 0.22f));
    return;
  }
  p.FillCircle(base, R * 1.1f,
               UiPaint::Radial(base, R * 1.1f, WithAlpha(kGlass, 0.28f), WithAlpha(kGlass, 0.55f)));
  p.Ring(base, R * 1.04f, R * 1.1f, WithAlpha(Color::White(), 0.5f));
  arrows(0.45f);
  Vec2 offset = knob - base;
  // Near the centre no direction is shown. Further out, atan2 of (x, -y) measures clockwise from
  // straight up, so a push to the right gives a quarter turn.
  if (offset.Length() > R * 0.15f) {
    // The rim lights up on the side the thumb pushes towards.
    float heading = std::atan2(offset.x, -offset.y);
    float strength = std::min(1.f, offset.Length() / R);
    // Starting 0.55 before the heading and sweeping 1.1 centres the arc on it. A knob at half the
    // radius gives an alpha of 0.725, and one at the full radius or beyond 0.95.
    p.Sector(base, R * 1.04f, R * 1.14f, heading - 0.55f, 1.1f,
             WithAlpha(StickAccent, 0.5f + 0.45f * strength));
  }
  const float k = R * 0.46f;
  p.FillCircle(knob + Vec2{0, k * 0.12f}, k * 1.04f,
               UiPaint::Solid(WithAlpha(Color::Black(), 0.3f)));
  p.FillCircle(knob, k,
               UiPaint::Radial(knob - Vec2{0, k * 0.45f}, k * 1.5f, Color::Hex(0xFFFFFF, 0.98f),
                               Color::Hex(0xAFC3D9, 0.98f)));
  p.Ring(knob, k * 0.86f, k, WithAlpha(StickAccent, 0.95f));
  p.Ring(knob, k * 0.5f, k * 0.56f, WithAlpha(Color::Hex(0x7F93AA), 0.5f));
}

void TouchControlsView::DrawButton(UiPainter& p, const TouchButtonView& b,
                                   const Style& style) const {
  const UiCanvas& canvas = *Canvas();
  const Vec2 c = canvas.ViewToReference(b.Center);
  const float fullRadius = b.Radius / canvas.ScaleFactor();
  if (fullRadius <= 0) return;
  const bool pressed = b.IsPressed;
  // The parts below are sized from r, so a press shrinks them together: a radius of 100 becomes 92
  // at the default scale.
  const float r = fullRadius * (pressed ? PressedScale : 1.f);
  const Color accent = style.Look.Accent;
  const Color dark = Mix(kGlass, accent, 0.22f);
  const Color bright = Mix(accent, Color::White(), 0.35f);

  p.FillCircle(c + Vec2{0, r * 0.07f}, r * 1.02f,
               UiPaint::Solid(WithAlpha(Color::Black(), pressed ? 0.2f : 0.32f)));
  if (pressed) p.Glow(c, r * 0.96f, r * 1.38f, WithAlpha(bright, 0.6f));
  // Glass body: a lit centre near the top, darker towards the rim. At rest it lets the fight show
  // through, since the buttons sit over the near right of the strip where fighters stand.
  const Color inner = pressed ? WithAlpha(Mix(accent, Color::White(), 0.15f), 0.95f)
                              : WithAlpha(Mix(dark, accent, 0.45f), 0.55f);
  const Color outer =
      pressed ? WithAlpha(Mix(accent, kGlass, 0.25f), 0.95f) : WithAlpha(dark, 0.6f);
  p.FillCircle(c, r, UiPaint::Radial(c - Vec2{0, r * 0.35f}, r * 1.35f, inner, outer));
  p.Ring(c, r * 0.9f, r, pressed ? Color::Hex(0xFFFFFF, 0.95f) : WithAlpha(accent, 0.95f));
  p.Ring(c, r * 0.86f, r * 0.9f, WithAlpha(Color::Black(), 0.25f));
  // A gloss arc along the upper rim.
  p.Sector(c, r * 0.78f, r * 0.83f, -1.05f, 2.1f,
           WithAlpha(Color::White(), pressed ? 0.4f : 0.24f));

  // Negative draws nothing and 0 draws only the dark track. A charge of 0.25 fills a quarter turn
  // from the top, and a full one changes colour.
  if (style.Charge >= 0) {
    p.Ring(c, r * 1.05f, r * 1.13f, WithAlpha(Color::Black(), 0.45f));
    if (style.Charge > 0)
      p.Sector(c, r * 1.05f, r * 1.13f, 0, 2 * kPi * style.Charge,
               style.Charge >= 1 ? Color::Hex(0xFFE066) : WithAlpha(bright, 0.95f));
  }

  const bool hasLabel = !style.Look.Label.empty();
  const bool isCooling = style.Cooldown > 0;
  const Vec2 iconCentre = c + Vec2{0, hasLabel ? -r * 0.12f : 0.f};
  const float s = r * (hasLabel ? 0.4f : 0.5f);
  const Color ink = pressed ? Mix(accent, kGlass, 0.2f) : Mix(accent, kGlass, 0.45f);
  // The same icon drawn first as its own shadow, a little lower and in translucent black; the ink
  // has zero alpha so the details leave no mark.
  DrawIcon(p, style.Look.Icon, iconCentre + Vec2{0, s * 0.08f}, s, WithAlpha(Color::Black(), 0.3f),
           WithAlpha(Color::Black(), 0.f));
  DrawIcon(p, style.Look.Icon, iconCentre, s, Color::White(), ink);
  // The shade ends at the top while its start advances: 0.25 left covers the last quarter turn. It
  // is drawn after the icon to dim it, and before the label so the text stays clear.
  if (isCooling)  // the part still to recover, shaded, shrinking clockwise like a clock hand
    p.Sector(c, 0, r * 0.9f, 2 * kPi * (1 - style.Cooldown), 2 * kPi * style.Cooldown,
             WithAlpha(kGlass, 0.62f));
  if (hasLabel) {
    // The text size has a floor of 24 units: a radius of 60 would give 18 and is raised to 24. The
    // box stays centred 0.52 r below the middle whatever the size.
    const float size = std::max(24.f, r * 0.3f);
    UiRect box{c.x - r, c.y + r * 0.52f - size * 0.5f, 2 * r, size};
    p.Text(style.Look.Label, box, size, Color::Hex(0xFFFFFF, pressed ? 1.f : 0.92f),
           FontFace::Title, TextAlign::Center, false);
  }
}

void TouchControlsView::DrawIcon(UiPainter& p, const TouchIconDrawer& icon, Vec2 centre, float s,
                                 Color fill, Color ink) {
  // Calling an empty std::function throws, so an unset icon must take the dot branch, which
  // ignores the ink.
  if (icon)
    icon(p, centre, s, fill, ink);
  else
    p.FillCircle(centre, s * 0.3f, UiPaint::Solid(fill));
}

}  // namespace eng
