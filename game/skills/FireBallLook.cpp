/*
 * Creates the child sprites of a fire ball and animates them. Build makes the children under fixed
 * names; Find looks up those names under a root and reads tint and size back from the halo, so the
 * names and the halo's 2.2 factor must agree in both. Reset gathers the trail before a flight,
 * then Step moves everything once per frame.
 */
#include "game/skills/FireBallLook.h"

#include <cmath>
#include <cstdio>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectManager.h"

namespace torvik {

namespace {
eng::SpriteRenderer* Picture(eng::GameObject& o, const char* picture, float size, eng::Color tint,
                             float sorting) {
  auto* s = o.AddComponent<eng::SpriteRenderer>();
  s->Size = {size, size};
  s->Tint = tint;
  s->IsAdditive = true;
  s->SortingOffset = sorting;
  // With no lookup hook set, the sprite gets no texture here.
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup(picture);
  return s;
}
}  // namespace

FireBallLook FireBallLook::Build(eng::GameObject& root, eng::Color tint, float size) {
  eng::Scene& scene = root.GetScene();
  FireBallLook l;
  l.tint = tint;
  l.size = size;
  // Trail first: drawn behind the body at equal depth.
  for (int i = 0; i < kTrail; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Trail%d", i);
    eng::GameObject* t = scene.CreateObject(name, &root);
    // k falls from 0.875 for the first flame to 0.125 for the seventh, so size goes from about
    // 0.89 to 0.51 of the ball's and alpha from about 0.61 to 0.09.
    float k = 1.f - static_cast<float>(i + 1) / (kTrail + 1);
    l.trailRender[static_cast<std::size_t>(i)] =
        Picture(*t, i % 2 ? "fx_glow" : "fx_flame", size * (0.45f + 0.5f * k),
                eng::Color(tint.r, tint.g, tint.b, 0.7f * k), -0.05f);
    l.trail[static_cast<std::size_t>(i)] = &t->GetTransform();
  }
  eng::GameObject* halo = scene.CreateObject("Halo", &root);
  l.halo =
      Picture(*halo, "fx_glow", size * 2.2f, eng::Color(tint.r, tint.g, tint.b, 0.85f), -0.06f);
  eng::GameObject* fig = scene.CreateObject("Figure", &root);
  eng::Color body = eng::Lerp(eng::Color::White(), tint, 0.45f);
  Picture(*fig, "fx_fire_orb", size, body, -0.07f);
  eng::GameObject* core = scene.CreateObject("Core", fig);
  Picture(*core, "fx_glow", size * 0.55f, eng::Color(1, 1, 0.92f, 1), -0.08f);
  l.figure = &fig->GetTransform();
  return l;
}

// A child that is not found leaves its pointer null, which Reset and Step check for.
FireBallLook FireBallLook::Find(eng::GameObject& root) {
  FireBallLook l;
  if (eng::GameObject* f = root.Find("Figure")) l.figure = &f->GetTransform();
  if (eng::GameObject* h = root.Find("Halo")) l.halo = h->GetComponent<eng::SpriteRenderer>();
  for (int i = 0; i < kTrail; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Trail%d", i);
    if (eng::GameObject* t = root.Find(name)) {
      l.trail[static_cast<std::size_t>(i)] = &t->GetTransform();
      l.trailRender[static_cast<std::size_t>(i)] = t->GetComponent<eng::SpriteRenderer>();
    }
  }
  if (l.halo) {
    l.tint = l.halo->Tint;
    // Undoes Build's factor: a halo 4.4 wide gives size 2. Step rescales the halo, so this holds
    // only before the first Step.
    l.size = l.halo->Size.x / 2.2f;
  }
  return l;
}

void FireBallLook::Reset(eng::Vec3 at) {
  // Every path point starts at the same place, so a reused ball does not drag a tail from where it
  // last flew.
  path.fill(at);
  for (eng::Transform* t : trail)
    if (t) t->SetPosition(at);
}

void FireBallLook::Step(eng::Vec3 at, eng::Vec3 direct, float birth, float dt, float time) {
  if (!figure) return;
  // Rolls forward: clockwise when flying right.
  float roll = figure->LocalRotation() - 720.f * dt;
  figure->SetLocalRotation(std::fmod(roll, 360.f));
  // The ball starts at 0.35 of its size, is at 0.675 halfway through its birth and full at 1.
  float grow = 0.35f + 0.65f * birth;
  float flicker = 1.f + 0.08f * std::sin(time * 61.f) + 0.05f * std::sin(time * 23.f);
  figure->SetLocalScale({grow, grow, 1});
  if (halo) halo->Size = eng::Vec2{size * 2.2f, size * 2.2f} * (grow * flicker);
  // The trail keeps the last positions, spaced a little apart so it reads as a tail.
  eng::Vec3 back = direct * -0.12f;
  // Runs from the oldest entry down so each one copies its neighbour before that is overwritten.
  // Every shift adds another 0.12 backwards along a unit direction, so the tail spreads out even
  // while the ball stands still.
  for (int i = kTrail - 1; i > 0; --i)
    path[static_cast<std::size_t>(i)] = path[static_cast<std::size_t>(i - 1)] + back;
  path[0] = at;
  for (int i = 0; i < kTrail; ++i) {
    auto k = static_cast<std::size_t>(i);
    if (!trail[k]) continue;
    eng::Vec3 p = path[k];
    trail[k]->SetPosition({p.x, p.y, at.z});
  }
}

}  // namespace torvik
