/*
 * Shows two mirrored fighters under a timed cover and then runs one stored action. The constructor
 * lays out both sides in one loop, ShowLoading dresses the figures and starts the timer, and
 * OnUpdate counts it down. The timer and the action belong together: a new ShowLoading call
 * replaces both, so an action still waiting is dropped.
 */
#include "game/ui/LoadingPageWithCharacter.h"

#include "engine/ui/Image.h"
#include "engine/ui/SkeletonImage.h"
#include "game/core/GameHelper.h"
#include "game/ui/UiStyle.h"

namespace torvik {

LoadingPageWithCharacter::LoadingPageWithCharacter(std::shared_ptr<const eng::SkeletonData> fighter,
                                                   eng::AttachmentTextures* textures)
    : PageBase("LoadingPageWithCharacter") {
  auto& back = Add<eng::Image>();
  back.Stretch();
  back.Tint = eng::Color::Hex(0x4A1420);
  back.HasGradient = true;
  back.GradientBottom = eng::Color::Hex(0x0B1024);
  back.IsRaycastTarget = true;
  for (int side = 0; side < 2; ++side) {
    auto& glow = Add<eng::Image>();
    glow.Place({side == 0 ? 0.27f : 0.73f, 0.62f}, {0, 0}, {620, 620});
    glow.Pivot = {0.5f, 0.5f};
    glow.Form = eng::Image::Shape::Circle;
    glow.Tint = side == 0 ? eng::Color::Hex(0x3A7BFF, 0.35f) : eng::Color::Hex(0xFF4D4D, 0.35f);
    // Without a skeleton Figure1 and Figure2 stay null; the glows, the titles and the timer work
    // all the same.
    if (!fighter) continue;
    auto& figure = Add<eng::SkeletonImage>(fighter);
    figure.Name = side == 0 ? "Figure1" : "Figure2";
    figure.Place({side == 0 ? 0.27f : 0.73f, 0.62f}, {0, 0}, {600, 600});
    figure.Pivot = {0.5f, 0.5f};
    figure.Origin = {0.5f, 0.92f};
    figure.PixelsPerUnit = 260;
    figure.IsFacingLeft = side == 1;  // they face each other
    figure.Textures = textures;
    (side == 0 ? Figure1 : Figure2) = &figure;
  }
  UiStyle::Title(*this, "VS", {0.5f, 0.55f}, {0, 0}, {500, 300}, 300, eng::Color::Hex(0xFFD23A));
  UiStyle::Title(*this, "GET READY", {0.5f, 0}, {0, 140}, {1200, 140}, 120, eng::Color::White());
}

void LoadingPageWithCharacter::ShowLoading(const CharacterAttackment& attackment1,
                                           const CharacterAttackment& attackment2,
                                           std::function<void()> action) {
  Show();
  // Each figure is paired with the address of its look, so the loop copies no attachments.
  for (auto [figure, look] : {std::pair{Figure1, &attackment1}, std::pair{Figure2, &attackment2}}) {
    if (!figure) continue;
    GameHelper::SetCharacterAttackments(figure->GetSkeleton(), *look);
    figure->GetState().SetAnimation("idle", true);
    figure->GetState().Update(0);
  }
  _action = std::move(action);
  _left = kSeconds;
}

void LoadingPageWithCharacter::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  // Zero or less means no countdown is running; without this return a finished page would hide
  // itself again on every update.
  if (_left <= 0) return;
  _left -= dt;  // real time: a bout's loading never waits on the fight's time scale
  if (_left > 0) return;
  Hide();
  // The action is taken out of the member before it runs, so it may call ShowLoading again: the
  // new action and time are then kept, and the Hide above has already happened.
  auto action = std::move(_action);
  _action = nullptr;
  if (action) action();
}

}  // namespace torvik
