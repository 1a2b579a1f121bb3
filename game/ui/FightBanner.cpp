/*
 * Builds four full-screen word overlays once, then only switches them on and off. Each show call
 * goes through Restart, which activates one overlay and zeroes the single age they all share;
 * OnUpdate then works out size and lifetime from that age. Showing one does not hide the others,
 * so HidePopups is what clears them all.
 */
#include "game/ui/FightBanner.h"

#include <algorithm>
#include <cmath>

#include "engine/trace/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
constexpr float kFightSeconds = 1.1f;
constexpr float kWarningSeconds = 2.2f;
}  // namespace

FightBanner::FightBanner() {
  Name = "FightBanner";
  Stretch();
  FightStart =
      &Make("FightStart", "FIGHT!", eng::Color::Hex(0xFFD23A), eng::Color::Hex(0xB3260B), 300);
  WarningBoss =
      &Make("WarningBoss", "WARNING!", eng::Color::Hex(0xFF5A4A), eng::Color::Hex(0x3A0000), 220);
  PreComplete = &Make("PreComplete", "LEVEL CLEAR", eng::Color::Hex(0xFFE680),
                      eng::Color::Hex(0x8A4A00), 230);
  PreGameover =
      &Make("PreGameover", "K.O.", eng::Color::Hex(0xFF4D4D), eng::Color::Hex(0x2A0000), 340);
  HidePopups();
}

eng::Widget& FightBanner::Make(std::string_view name, std::string_view text, eng::Color top,
                               eng::Color shadow, float size) {
  // OnUpdate reaches the title as Child(1), so the band must be added first and the title second.
  auto& w = Add<eng::Widget>();
  w.Name = std::string(name);
  w.Stretch();
  auto& band = w.Add<eng::Image>();
  band.Place({0.5f, 0.5f}, {0, -40}, {2600, size * 1.25f});
  band.Pivot = {0.5f, 0.5f};
  band.Tint = shadow;
  band.Tint.a = 0.35f;
  auto& t = UiStyle::Title(w, text, {0.5f, 0.5f}, {0, -40}, {1800, size * 1.1f}, size, top);
  t.ShadowColor = eng::Color::Clear();
  return w;
}

void FightBanner::Restart(eng::Widget& w) {
  w.SetActive(true);
  _age = 0;
  if (eng::Trace::Global().IsOn()) eng::Trace::Global().Event("banner", {{"name", w.Name}});
}

void FightBanner::ShowFight() { Restart(*FightStart); }
void FightBanner::ShowPreComplete() { Restart(*PreComplete); }
void FightBanner::ShowPreGameover() { Restart(*PreGameover); }
void FightBanner::ShowWarningBoss() { Restart(*WarningBoss); }

void FightBanner::HidePopups() {
  for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).SetActive(false);
}

void FightBanner::OnUpdate(float dt) {
  _age += dt;
  // A slam: starts big and settles, then the short banners fade on their own.
  const float pop = std::min(1.f, _age / 0.25f);
  // Eases from 1.6 times the size at age 0, through 1.15 at 0.125 s, to 1 from 0.25 s on.
  const float scale = 1 + 0.6f * (1 - pop) * (1 - pop);
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    eng::Widget& w = Child(i);
    if (!w.IsActive()) continue;
    w.Child(1).Scale = scale;
    // A life of 0 means no timeout: PreComplete and PreGameover stay up until HidePopups.
    const float life = &w == FightStart ? kFightSeconds : &w == WarningBoss ? kWarningSeconds : 0;
    if (life > 0 && _age >= life) w.SetActive(false);
    // Replaces the scale set above with one that also swings 5% either way while the warning
    // lasts.
    if (&w == WarningBoss) w.Child(1).Scale = scale * (1 + 0.05f * std::sin(_age * 14));
  }
}

}  // namespace torvik
