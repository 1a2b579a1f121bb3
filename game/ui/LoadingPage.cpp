/*
 * Builds a full-screen cover with a title, a bar and a percentage, then plays it once for each
 * ShowLoading call. Three tweens share the page as their target: bar and number run together, and
 * the fade waits for them. The end of the fade hands control back through the stored callback and
 * hides the page. With no tweens to run on, the same end state and callback come at once, inside
 * the call.
 */
#include "game/ui/LoadingPage.h"

#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiStyle.h"

namespace torvik {

LoadingPage::LoadingPage() : PageBase("LoadingPage") {
  auto& back = Add<eng::Image>();
  back.Stretch();
  back.Tint = eng::Color::Hex(0x1B2A55);
  back.HasGradient = true;
  back.GradientBottom = eng::Color::Hex(0x05070F);
  back.IsRaycastTarget = true;
  UiStyle::Title(*this, "TORVIK", {0.5f, 0.5f}, {0, -250}, {1400, 220}, 230,
                 eng::Color::Hex(0xFFD23A));
  UiStyle::Title(*this, "FIGHTERS", {0.5f, 0.5f}, {0, -80}, {1400, 130}, 120,
                 eng::Color::Hex(0xFFFFFF));
  auto& groove = Add<eng::Image>();
  groove.Place({0.5f, 0.5f}, {0, 170}, {1100, 56});
  groove.Pivot = {0.5f, 0.5f};
  groove.Form = eng::Image::Shape::RoundedRect;
  groove.CornerRadius = 28;
  groove.Tint = eng::Color::Hex(0x070A12);
  groove.OutlineWidth = 4;
  groove.OutlineColor = eng::Color::Hex(0x6E7FB0);
  // The bar grows in from the left edge of its groove.
  Progress = &groove.Add<eng::Image>();
  Progress->Name = "Progress";
  Progress->Stretch(6, 6, 6, 6);
  Progress->Fill = eng::Image::FillMethod::Horizontal;
  Progress->Form = eng::Image::Shape::RoundedRect;
  // The 6 pixel inset leaves a bar 56 - 12 = 44 high, so 22 gives it fully round ends like the
  // groove's 28 of 56.
  Progress->CornerRadius = 22;
  Progress->Tint = eng::Color::Hex(0xFFE680);
  Progress->HasGradient = true;
  Progress->GradientBottom = eng::Color::Hex(0xFF8A12);
  TxtPercent =
      &UiStyle::Title(*this, "0%", {0.5f, 0.5f}, {0, 260}, {400, 90}, 72, eng::Color::White());
  TxtPercent->Name = "TxtPercent";
}

void LoadingPage::ShowLoading(std::function<void()> onComplete) {
  _onComplete = std::move(onComplete);
  Show();
  Alpha = 1;
  Scale = 1;
  // Drops the tweens of an earlier call; its fade would otherwise end first and run the callback
  // just stored above.
  if (Tweens) Tweens->KillTarget(this);
  Progress->SetFillAmount(0);
  TxtPercent->SetText("0%");
  if (!Tweens) {
    Progress->SetFillAmount(1);
    TxtPercent->SetText("100%");
    auto done = std::move(_onComplete);
    if (done) done();
    Hide();
    return;
  }
  Tweens->Float(0, 1, kFillSeconds, [this](float f) { Progress->SetFillAmount(f); })
      .SetTarget(this);
  // The cast cuts the fraction off, so 99.7 still shows 99% and 100% appears only when the tween
  // reaches its end.
  Tweens
      ->Float(0, 100, kFillSeconds,
              [this](float v) { TxtPercent->SetNumber(static_cast<int>(v), "%"); })
      .SetTarget(this);
  Tweens->Float(1, 0, kFadeSeconds, [this](float a) { Alpha = a; })
      .SetDelay(kFillSeconds)
      .SetTarget(this)
      .OnComplete([this] {
        auto done = std::move(_onComplete);
        // A moved-from std::function has an unspecified value, so it is emptied here before the
        // callback runs.
        _onComplete = nullptr;
        if (done) done();
        Hide();
      });
}

}  // namespace torvik
