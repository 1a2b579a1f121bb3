/*
 * Draws a prize wheel at the angle it is given and works out which segment lies under the fixed
 * pointer at the top. It does not drive the spin: a caller feeds angles to SetRotation, which
 * notices passing segment edges, kicks the pointer and fires OnTick. OnUpdate advances the wheel's
 * own effects, namely the glow and bulb clock, the pointer's recovery and the coin burst. OnDraw
 * and SegmentUnderPointer share one angle convention, so the prize drawn at the top is the one
 * reported.
 */
#include "game/ui/SpinWheel.h"

#include <cmath>
#include <string>

#include "engine/platform/Random.h"
#include "engine/ui/UiPainter.h"

namespace torvik {

namespace {
using eng::Color;
using eng::UiPaint;
using eng::Vec2;
constexpr float kPi = 3.14159265f;
constexpr float kRad = kPi / 180;
// Slice colours, repeated after every four segments.
constexpr std::uint32_t kSlice[] = {0xE8344E, 0xFFB020, 0x2E7CF0, 0x3FBF5A};

// `h` is the radius; `alpha` scales the whole coin so that a flying one can fade out.
void DrawCoin(eng::UiPainter& painter, Vec2 c, float h, float alpha) {
  painter.FillCircle(c, h,
                     UiPaint::Vertical(Color::Hex(0xFFF08A, alpha), Color::Hex(0xE08A12, alpha),
                                       c.y - h, c.y + h));
  painter.Ring(c, h * 0.68f, h * 0.82f, Color::Hex(0xB8620A, 0.85f * alpha));
}

void DrawDiamond(eng::UiPainter& painter, Vec2 c, float h) {
  std::array<Vec2, 5> gem{Vec2{c.x - h, c.y - h * 0.25f}, Vec2{c.x - h * 0.5f, c.y - h * 0.8f},
                          Vec2{c.x + h * 0.5f, c.y - h * 0.8f}, Vec2{c.x + h, c.y - h * 0.25f},
                          Vec2{c.x, c.y + h}};
  painter.FillPolygon(
      gem, UiPaint::Vertical(Color::Hex(0xC9F6FF), Color::Hex(0x2A7BFF), c.y - h, c.y + h));
  painter.Polyline(gem, h * 0.1f, Color::Hex(0x0B2E7A), true);
}
}  // namespace

SpinWheel::SpinWheel() { Name = "SpinWheel"; }

// A missing or empty prize list counts as one segment of 360 degrees, which keeps the divisions by
// this angle valid. Eight prizes give 45.
float SpinWheel::SegmentAngle() const {
  const std::size_t n = Items && !Items->empty() ? Items->size() : 1;
  return 360.f / static_cast<float>(n);
}

// Segment i is centred at the top when the rotation is i * SegmentAngle(), so rounding finds the
// nearest centre. With eight segments, 400 degrees rounds to 9 and wraps to 1.
int SpinWheel::SegmentUnderPointer(float degrees) const {
  const int n = Items && !Items->empty() ? static_cast<int>(Items->size()) : 1;
  const int k = static_cast<int>(std::lround(degrees / SegmentAngle()));
  // C++ keeps the sign in %, so n is added and the remainder taken again. With eight segments, -50
  // degrees rounds to -1 and becomes 7.
  return ((k % n) + n) % n;
}

void SpinWheel::SetRotation(float degrees) {
  _rotation = degrees;
  // Half a segment is added because edges lie midway between centres: with eight segments the
  // count changes at 22.5, 67.5 and so on. Turning backwards changes it too. A step that jumps
  // several edges still gives a single tick.
  const int edge = static_cast<int>(std::floor((degrees + SegmentAngle() / 2) / SegmentAngle()));
  if (edge != _lastEdge) {
    _lastEdge = edge;
    _pointerKick = 1;
    if (OnTick) OnTick();
  }
}

// Restarts the whole coin pool from the centre, including coins still in flight.
void SpinWheel::BurstCoins() {
  eng::Random& random = eng::Random::Global();
  for (Coin& c : _coins) {
    const float a = random.Range(-kPi, kPi);
    const float speed = random.Range(500.f, 1100.f);
    c.Position = {0, 0};
    // Negative y is up. The absolute value and the extra 300 send every coin upwards: angle 0 at
    // speed 500 starts at (0, -800).
    c.Velocity = {std::sin(a) * speed, -std::abs(std::cos(a)) * speed - 300};
    c.Age = 0;
  }
}

void SpinWheel::OnUpdate(float dt) {
  _age += dt;
  // A full kick of 1 dies away in an eighth of a second.
  _pointerKick = std::max(0.f, _pointerKick - dt * 8);
  for (Coin& c : _coins) {
    // A negative age marks an idle coin, which is neither moved nor drawn. A live one returns to
    // that state after 1.4 seconds.
    if (c.Age < 0) continue;
    c.Age += dt;
    c.Velocity.y += 1800 * dt;
    c.Position = c.Position + c.Velocity * dt;
    if (c.Age > 1.4f) c.Age = -1;
  }
}

// Paints from back to front: glow, disc, segments, rim, hub, pointer, coins. The order matters,
// since later shapes cover earlier ones.
void SpinWheel::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  const Vec2 c = r.Center();
  const float scale = WorldScale();
  const float radius = std::min(r.W, r.H) * 0.5f;
  const int n = Items && !Items->empty() ? static_cast<int>(Items->size()) : 1;
  const float seg = SegmentAngle();
  const float glow = 0.5f + 0.5f * std::sin(_age * 2.5f);

  painter.Glow(c, radius * 0.9f, radius * 1.25f, Color::Hex(0xFFC640, 0.35f + 0.2f * glow));
  painter.FillCircle(c, radius,
                     UiPaint::Radial(c, radius, Color::Hex(0x8A4A10), Color::Hex(0x3A1A05)));
  const float inner = radius * 0.86f;
  for (int i = 0; i < n; ++i) {
    // Segment i's centre sits at (rotation - i * seg) clockwise from the top.
    const float centre = (_rotation - static_cast<float>(i) * seg) * kRad;
    painter.Sector(c, 0, inner, centre - seg * kRad / 2, seg * kRad, Color::Hex(kSlice[i % 4]));
    painter.Sector(c, inner * 0.55f, inner, centre - seg * kRad / 2, seg * kRad,
                   Color::Hex(0xFFFFFF, 0.08f));
    // Angles run clockwise from the top with y pointing down, hence (sin, -cos): 0 gives (0, -1)
    // and a quarter turn gives (1, 0).
    const Vec2 dir{std::sin(centre), -std::cos(centre)};
    // One border per segment is enough, as its other edge is the next segment's border.
    painter.Line(
        c, c + Vec2{std::sin(centre - seg * kRad / 2), -std::cos(centre - seg * kRad / 2)} * inner,
        4 * scale, Color::Hex(0xFFF1C2, 0.9f));
    // Without prizes the wheel is still drawn, as one blank slice.
    if (!Items || Items->empty()) continue;
    const CasinoRewardConfig& prize = (*Items)[static_cast<std::size_t>(i)];
    const Vec2 at = c + dir * (inner * 0.68f);
    const float icon = inner * 0.13f;
    const eng::UiRect label{at.x - inner * 0.3f, at.y + icon * 0.9f, inner * 0.6f, icon * 1.3f};
    switch (prize.RewardType) {
      case RewardType::GOLD:
        DrawCoin(painter, at, icon, 1);
        painter.Text(std::to_string(prize.RewardValue), label, icon * 1.2f, Color::White(),
                     eng::FontFace::Title, eng::TextAlign::Center, true);
        break;
      case RewardType::Diamond:
        DrawDiamond(painter, at, icon);
        painter.Text(std::to_string(prize.RewardValue), label, icon * 1.2f, Color::White(),
                     eng::FontFace::Title, eng::TextAlign::Center, true);
        break;
      case RewardType::CHARACTER: {
        // Both a missing callback and a missing texture are allowed; the slice then carries just
        // its label.
        const eng::TextureId tex =
            FighterPicture ? FighterPicture(prize.RewardValue) : eng::kNoTexture;
        if (tex != eng::kNoTexture)
          painter.Picture({at.x - icon * 1.5f, at.y - icon * 1.5f, icon * 3, icon * 3}, tex, {},
                          Color::White());
        painter.Text("HERO", label, icon * 1.1f, Color::Hex(0xFFE066), eng::FontFace::Title,
                     eng::TextAlign::Center, true);
        break;
      }
      case RewardType::RemoveAds:
        painter.Text("NO", {at.x - inner * 0.3f, at.y - icon, inner * 0.6f, icon * 1.6f},
                     icon * 1.4f, Color::White(), eng::FontFace::Title, eng::TextAlign::Center,
                     true);
        painter.Text("ADS", label, icon * 1.2f, Color::White(), eng::FontFace::Title,
                     eng::TextAlign::Center, true);
        break;
    }
  }
  // The rim with its bulbs, lit in turn.
  painter.Ring(c, inner, radius, Color::Hex(0xFFB238));
  painter.Ring(c, radius * 0.97f, radius, Color::Hex(0x7A3A02));
  for (int k = 0; k < 24; ++k) {
    const float a = static_cast<float>(k) * kPi / 12;
    // Even and odd bulbs swap six times a second: at age 0.2 the step is 1, so the odd ones are
    // lit.
    const bool isLit = (k + static_cast<int>(_age * 6)) % 2 == 0;
    const Vec2 at = c + Vec2{std::sin(a), -std::cos(a)} * (radius * 0.93f);
    painter.FillCircle(at, radius * 0.025f,
                       UiPaint::Solid(isLit ? Color::Hex(0xFFFBE0) : Color::Hex(0xB86A10)));
  }
  painter.FillCircle(
      c, radius * 0.14f,
      UiPaint::Radial(c, radius * 0.14f, Color::Hex(0xFFF1A8), Color::Hex(0xE08A12)));
  // The pointer, kicked aside as each edge passes.
  const float kick = _pointerKick * 0.35f;
  // The pointer turns about its base, outside the rim. A full kick is 0.35 radians, about 20
  // degrees, and swings the tip to the left. `tip` itself only supplies the length and the
  // gradient's end.
  const Vec2 tip = c + Vec2{0, -radius * 0.8f};
  const Vec2 base = c + Vec2{0, -radius * 1.08f};
  const Vec2 side{std::cos(kick), std::sin(kick)};
  const Vec2 down{-std::sin(kick), std::cos(kick)};
  const float w = radius * 0.1f;
  std::array<Vec2, 3> pointer{base - side * w, base + side * w, base + down * (tip.y - base.y)};
  painter.FillPolygon(pointer,
                      UiPaint::Vertical(Color::Hex(0xFFFFFF), Color::Hex(0xFF4D4D), base.y, tip.y));
  painter.Polyline(pointer, 4 * scale, Color::Hex(0x5E0A12), true);
  // Coin positions are offsets from the centre in unscaled units, so they are scaled here. Opacity
  // falls evenly with age: 0.7 of 1.4 seconds leaves half.
  for (const Coin& coin : _coins)
    if (coin.Age >= 0)
      DrawCoin(painter, c + coin.Position * scale, radius * 0.05f,
               std::max(0.f, 1 - coin.Age / 1.4f));
}

}  // namespace torvik
