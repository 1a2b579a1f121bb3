/*
 * Runs the showing, hiding and button focus shared by the pages. Show makes the page active and
 * starts a pop tween that writes its alpha and scale; OnUpdate then gives a modal page a focus as
 * soon as a usable button exists, and OnDrawOver rings it. The focus is checked again before a
 * move or a press, since buttons can be disabled or hidden in between.
 */
#include "game/ui/PageBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/trace/Trace.h"

namespace torvik {

namespace {
// Walks depth first in child order and skips an inactive widget with all that is under it.
void Collect(const eng::Widget& w, std::vector<eng::Button*>& out) {
  for (std::size_t i = 0; i < w.ChildCount(); ++i) {
    eng::Widget& c = w.Child(i);
    if (!c.IsActive()) continue;
    if (auto* b = dynamic_cast<eng::Button*>(&c)) {
      if (b->CanInteract()) out.push_back(b);
      continue;  // a button's children are its label and icon
    }
    Collect(c, out);
  }
}
}  // namespace

PageBase::PageBase(std::string_view name) {
  Name = std::string(name);
  // Room for the buttons of a busy page, so focusing one as a popup opens allocates nothing.
  _scratch.reserve(64);
  SetActive(false);
}

// Call it once: a second call would add a second handler, and one press would go back twice.
void PageBase::WireBackButton() {
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (Child(i).Name != "ButtonBack") continue;
    if (auto* b = dynamic_cast<eng::Button*>(&Child(i)))
      b->OnClick.Add([this] { ButtonBackClick(); });
  }
}

void PageBase::Show() {
  // An older pop would go on writing alpha and scale over the values set below.
  if (Tweens) Tweens->KillTarget(this);
  const bool wasShown = IsActive();
  SetActive(true);
  if (!wasShown) {
    _focused = nullptr;
    _shownAge = 0;
    if (eng::Trace::Global().IsOn()) eng::Trace::Global().Event("page_shown", {{"name", Name}});
  }
  if (Tweens && !wasShown) {
    Alpha = 0;
    Scale = 0.92f;
    Tweens
        ->Float(0, 1, kPopSeconds,
                [this](float v) {
                  // OutBack overshoots 1, so the alpha is clamped while the scale may swell a
                  // little past full size; the alpha is full by v = 0.625.
                  Alpha = std::min(1.f, v * 1.6f);
                  Scale = 0.92f + 0.08f * v;
                })
        .SetEase(eng::Ease::OutBack)
        .SetUnscaled()
        .SetTarget(this);
  } else {
    Alpha = 1;
    Scale = 1;
  }
}

void PageBase::Hide() {
  if (Tweens) Tweens->KillTarget(this);
  if (!IsActive()) return;
  SetActive(false);
  _focused = nullptr;
  if (eng::Trace::Global().IsOn()) eng::Trace::Global().Event("page_hidden", {{"name", Name}});
}

void PageBase::CollectButtons(std::vector<eng::Button*>& out) const {
  out.clear();
  Collect(*this, out);
  std::erase_if(out, [this](eng::Button* b) {
    return std::find(_unfocusable.begin(), _unfocusable.end(), b) != _unfocusable.end();
  });
}

void PageBase::Focus(eng::Button* button) {
  _focused = button;
  _ringAge = 0;
}

void PageBase::EnsureFocus() {
  if (_focused && _focused->IsActiveInHierarchy() && _focused->CanInteract()) return;
  CollectButtons(_scratch);
  _focused = nullptr;
  for (eng::Button* b : _scratch)
    if (b == DefaultFocus) _focused = b;
  if (!_focused && !_scratch.empty()) _focused = _scratch.front();
}

void PageBase::MoveFocus(eng::Vec2 direction) {
  EnsureFocus();
  if (!_focused) return;
  // EnsureFocus may have returned early and left an old list in _scratch, so it is filled again.
  CollectButtons(_scratch);
  const eng::Vec2 from = _focused->Rect().Center();
  eng::Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (eng::Button* b : _scratch) {
    if (b == _focused) continue;
    eng::Vec2 d = b->Rect().Center() - from;
    float along = d.x * direction.x + d.y * direction.y;
    // Drops buttons behind or level with the focus. For a move right, one at (200, 0) scores 200
    // and one at (100, 60) scores 100 + 150 = 250, so the first wins.
    if (along <= 1) continue;
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats a shorter hop sideways.
    float score = along + across * 2.5f;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) Focus(best);
}

bool PageBase::PressFocused() {
  EnsureFocus();
  return _focused && _focused->Click();
}

void PageBase::OnUpdate(float dt) {
  _ringAge += dt;
  _shownAge += dt;
  if (IsModal) EnsureFocus();
}

void PageBase::OnDrawOver(eng::UiPainter& painter) {
  if (!IsModal || !_focused || !_focused->IsActiveInHierarchy()) return;
  const eng::UiRect& r = _focused->Rect();
  const float pulse = 0.5f + 0.5f * std::sin(_ringAge * 6.f);
  const float grow = 6 + 4 * pulse;
  // Grows 6 to 10 units on each side: at 6, a 100 by 50 button gets a 112 by 62 ring.
  eng::UiRect ring{r.X - grow, r.Y - grow, r.W + 2 * grow, r.H + 2 * grow};
  const float radius = std::min(ring.W, ring.H) * 0.36f;
  painter.StrokeRoundedRect(ring, radius, 6, eng::Color::Hex(0xFFF27A, 0.75f + 0.25f * pulse));
}

}  // namespace torvik
