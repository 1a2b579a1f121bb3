/*
 * Draws a bolt as nine straight segments, with a wide glow and a thin core picture for each.
 * Trigger starts a countdown in _left; while it runs, OnUpdate places the pieces along the current
 * line between the two ends and now and then picks a new zigzag. The offsets are stored apart from
 * the positions, so the bolt can follow moving ends without losing its shape.
 */
#include "game/bosses/LightningBolt.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/EffectManager.h"

namespace torvik {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

eng::SpriteRenderer* Piece(eng::GameObject& parent, const char* name, eng::Color tint,
                           float sorting) {
  eng::GameObject* o = parent.GetScene().CreateObject(name, &parent);
  auto* s = o->AddComponent<eng::SpriteRenderer>();
  // The pivot sits on the piece's starting edge, halfway up, so Layout can put it at a segment's
  // start and turn it about that point.
  s->Pivot = {0, 0.5f};
  s->Tint = tint;
  s->IsAdditive = true;
  s->SortingOffset = sorting;
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup("bb_bolt");
  return s;
}
}  // namespace

LightningBolt* LightningBolt::Build(eng::GameObject& root) {
  eng::Scene& scene = root.GetScene();
  auto* bolt = root.AddComponent<LightningBolt>();
  bolt->StartObject = &scene.CreateObject("Start", &root)->GetTransform();
  bolt->EndObject = &scene.CreateObject("End", &root)->GetTransform();
  for (int i = 0; i < Segments; ++i) {
    const auto k = static_cast<std::size_t>(i);
    bolt->Glow[k] = Piece(root, "Glow", eng::Color::Hex(0x7A5CFF, 0.85f), -0.02f);
    bolt->Core[k] = Piece(root, "Core", eng::Color::Hex(0xF4F0FF), -0.03f);
  }
  return bolt;
}

// A bolt disabled in mid-flash comes back dark instead of resuming the old flash.
void LightningBolt::OnEnabled() {
  _left = 0;
  Show(false);
}

void LightningBolt::Trigger() {
  _left = FlashSeconds;
  _crackle = 0;
  Jitter();
  Layout();
  Show(true);
}

void LightningBolt::Jitter() {
  eng::Random& r = eng::Random::Global();
  // Zero at both ends keeps the zigzag joined to the start and end objects; the eight joints
  // between them are random.
  _offsets.front() = _offsets.back() = 0;
  for (std::size_t i = 1; i < _offsets.size() - 1; ++i) _offsets[i] = r.Range(-Jag, Jag);
}

void LightningBolt::Show(bool isShown) {
  for (int i = 0; i < Segments; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (Glow[k]) Glow[k]->GetGameObject().SetActive(isShown);
    if (Core[k]) Core[k]->GetGameObject().SetActive(isShown);
  }
}

void LightningBolt::Layout() {
  if (!StartObject || !EndObject) return;
  const eng::Vec3 a = StartObject->Position();
  const eng::Vec3 b = EndObject->Position();
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length < 1e-4f) return;
  // Across the line, as long as the bolt: the zigzag's size follows the bolt's.
  const float nx = -dy, ny = dx;
  // For a bolt from (0, 0) to (10, 0), joint 3 with an offset of 0.05 lies at about (3.33, 0.5).
  auto point = [&](std::size_t i) {
    const float t = static_cast<float>(i) / Segments;
    return eng::Vec3{a.x + dx * t + nx * _offsets[i], a.y + dy * t + ny * _offsets[i], a.z};
  };
  for (std::size_t i = 0; i < static_cast<std::size_t>(Segments); ++i) {
    const eng::Vec3 p = point(i), q = point(i + 1);
    const float sx = q.x - p.x, sy = q.y - p.y;
    const float l = std::sqrt(sx * sx + sy * sy);
    const float angle = std::atan2(sy, sx) * kDegreesPerRadian;
    for (auto* s : {Glow[i], Core[i]}) {
      if (!s) continue;
      const bool isGlow = s == Glow[i];
      // The extra 6 percent of length makes neighbouring pieces overlap, which covers the gaps at
      // the bends.
      s->Size = {l * 1.06f, isGlow ? 0.42f : 0.12f};
      eng::Transform& t = s->GetTransform();
      t.SetPosition(p);
      t.SetRotation(angle);
    }
  }
}

void LightningBolt::OnUpdate() {
  if (_left <= 0) return;
  const float dt = GetScene().Time().DeltaTime();
  _left -= dt;
  if (_left <= 0) {
    Show(false);
    return;
  }
  _crackle += dt;
  // At 60 frames a second this is reached on the third frame, at 0.05 seconds, and the surplus is
  // dropped.
  if (_crackle >= CrackleSeconds) {
    _crackle = 0;
    Jitter();
  }
  Layout();
}

}  // namespace torvik
