/*
 * Fills a container with bolts when created, then passes end points and the order to fire on to
 * all of them. A caller sets the ends before Trigger, because a bolt lays itself out from them at
 * the moment it fires.
 */
#include "game/bosses/GroupLightningBoltScript.h"

#include "engine/scene/GameObject.h"
#include "game/bosses/LightningBolt.h"

namespace torvik {

void GroupLightningBoltScript::OnCreated() {
  ListLightnings.clear();
  if (!Container) return;
  eng::GameObject& box = Container->Owner();
  // The first bolt is the pattern; the others are built like it until there are NumLine.
  while (static_cast<int>(box.Children().size()) < NumLine) {
    eng::GameObject* o = GetScene().CreateObject("Bolt", &box);
    LightningBolt::Build(*o);
  }
  // Children without a LightningBolt count towards NumLine above but are left out of the list.
  for (eng::GameObject* child : box.Children())
    if (auto* bolt = child->GetComponent<LightningBolt>()) ListLightnings.push_back(bolt);
  _length = static_cast<int>(ListLightnings.size());
}

void GroupLightningBoltScript::UpdatePosition(eng::Vec3 startPosition, eng::Vec3 endPosition) {
  for (LightningBolt* b : ListLightnings) {
    if (b->StartObject) b->StartObject->SetPosition(startPosition);
    if (b->EndObject) b->EndObject->SetPosition(endPosition);
  }
}

void GroupLightningBoltScript::Trigger() {
  for (LightningBolt* b : ListLightnings) b->Trigger();
}

}  // namespace torvik
