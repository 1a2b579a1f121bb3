/*
 * Builds the child objects of a beam, finds them again by name, and stretches them to a given
 * length. Build and Find must agree on the names and on which child carries which renderer. Shape
 * then moves the points, and WorldBox derives the hit box from where they stand, so the box
 * follows the last Shape.
 */
#include "game/skills/BeamBody.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectManager.h"

namespace torvik {

namespace {
eng::SpriteRenderer* Picture(eng::GameObject& o, const char* picture, eng::Vec2 size,
                             eng::Color tint, eng::Vec2 pivot, float sortingOffset) {
  auto* s = o.AddComponent<eng::SpriteRenderer>();
  s->Size = size;
  s->Tint = tint;
  s->Pivot = pivot;
  s->IsAdditive = true;
  s->SortingOffset = sortingOffset;
  // Without a lookup the sprite is left without a texture from here.
  if (EffectManager::TextureLookup) s->Texture = EffectManager::TextureLookup(picture);
  return s;
}
eng::Color Hot(eng::Color c) {
  // Lifts each channel towards white: 0 becomes 0.7, 0.5 becomes 0.9, and from 0.75 up it is
  // capped at 1. Alpha is set to 1 whatever the tint had.
  return {std::min(1.f, c.r * 0.4f + 0.7f), std::min(1.f, c.g * 0.4f + 0.7f),
          std::min(1.f, c.b * 0.4f + 0.7f), 1};
}
}  // namespace

BeamBody BeamBody::Build(eng::GameObject& root, eng::Color tint, bool hasOrbHead) {
  eng::Scene& scene = root.GetScene();
  BeamBody b;
  eng::GameObject* start = scene.CreateObject("StartPoint", &root);
  eng::GameObject* mid = scene.CreateObject("MidPoint", &root);
  eng::GameObject* end = scene.CreateObject("EndPoint", &root);
  // The band and its core start where the hands' glow fades.
  b.midRender = Picture(*mid, "fx_beam_mid", {1, b.height}, tint, {0, 0.5f}, -0.06f);
  eng::GameObject* core = scene.CreateObject("Core", mid);
  b.coreRender = Picture(*core, "fx_beam_mid", {1, b.height * 0.42f}, Hot(tint), {0, 0.5f}, -0.07f);
  b.startGlow = Picture(*start, "fx_glow", {1.7f, 1.7f}, tint, {0.5f, 0.5f}, -0.065f);
  eng::GameObject* startCore = scene.CreateObject("StartCore", start);
  // The two small hot glows are not kept in the body, so Shape never resizes them.
  Picture(*startCore, "fx_glow", {0.8f, 0.8f}, Hot(tint), {0.5f, 0.5f}, -0.075f);
  b.endGlow = Picture(*end, hasOrbHead ? "fx_fire_orb" : "fx_beam_cap",
                      {hasOrbHead ? 1.4f : b.endSprWidth * 2, b.height * 1.25f}, tint, {0.5f, 0.5f},
                      -0.065f);
  eng::GameObject* endCore = scene.CreateObject("EndCore", end);
  Picture(*endCore, "fx_glow", {0.9f, 0.9f}, Hot(tint), {0.5f, 0.5f}, -0.075f);
  b.startPoint = &start->GetTransform();
  b.midPoint = &mid->GetTransform();
  b.endPoint = &end->GetTransform();
  return b;
}

BeamBody BeamBody::Find(eng::GameObject& root) {
  BeamBody b;
  eng::GameObject* start = root.Find("StartPoint");
  eng::GameObject* mid = root.Find("MidPoint");
  eng::GameObject* end = root.Find("EndPoint");
  // One missing point leaves the whole body empty; Shape and WorldBox test only `startPoint`,
  // which is therefore set together with the other two.
  if (!start || !mid || !end) return b;
  b.startPoint = &start->GetTransform();
  b.midPoint = &mid->GetTransform();
  b.endPoint = &end->GetTransform();
  b.midRender = mid->GetComponent<eng::SpriteRenderer>();
  if (eng::GameObject* core = mid->Find("Core"))
    b.coreRender = core->GetComponent<eng::SpriteRenderer>();
  b.startGlow = start->GetComponent<eng::SpriteRenderer>();
  b.endGlow = end->GetComponent<eng::SpriteRenderer>();
  return b;
}

void BeamBody::Shape(float length, float pulse) {
  if (!startPoint) return;
  eng::Vec3 s = startPoint->LocalPosition();
  startPoint->SetLocalPosition({0, s.y, 0});
  eng::Vec3 e = endPoint->LocalPosition();
  endPoint->SetLocalPosition({length, e.y, 0});
  // The band starts under the hands' glow, so no edge shows where it leaves them.
  midPoint->SetLocalPosition({0.05f, s.y, 0});
  // The band stops half an end sprite short of the end point. With the default widths, length 5
  // gives 5 - 0.05 - 0.3 = 4.65; very short beams are held at 0 so the size never turns negative.
  float band = std::max(length - 0.05f - endSprWidth * 0.5f, 0.f);
  // Pulse 0 to 1 swings the thickness from 94% to 106% of `height`; the core swings from 36% to
  // 46% of that.
  float thick = height * (0.94f + 0.12f * pulse);
  if (midRender) midRender->Size = {band, thick};
  if (coreRender) coreRender->Size = {band, thick * (0.36f + 0.1f * pulse)};
  if (startGlow) startGlow->Size = eng::Vec2{1.6f, 1.6f} * (0.9f + 0.2f * pulse);
}

void BeamBody::WorldBox(eng::Vec2& center, eng::Vec2& size, float& angleDegrees) const {
  if (!startPoint) {
    center = size = {};
    angleDegrees = 0;
    return;
  }
  eng::Vec2 a = startPoint->Position().XY();
  eng::Vec2 b = endPoint->Position().XY();
  center = (a + b) * 0.5f;
  // The length is measured in world space and so follows the parent's scale, while the thickness
  // is `boxHeight` and does not breathe with the band.
  size = {eng::Vec2::Distance(a, b), boxHeight};
  angleDegrees = startPoint->Rotation();
}

}  // namespace torvik
