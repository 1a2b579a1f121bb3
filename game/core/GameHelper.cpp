/*
 * Helpers that the fight calls for depth, skins, random signs, animation lengths and angles; they
 * keep no state of their own. Dressing a skin and interning its picture names both walk the list
 * in ForEachDressing, so a slot added there reaches both. Dressing ends by setting the body
 * height, which is looked up by the skin's body picture.
 */
#include "game/core/GameHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/NameTable.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CharacterAttackment.h"
#include "game/core/GameConfig.h"
#include "game/core/GameReferences.h"

namespace torvik {

// Whatever z the object had is overwritten: at y = -1.5 it becomes -0.015, at y = 2 it becomes
// 0.02. It has to run again after a move in y.
void GameHelper::OrderByY(eng::Transform& t) {
  eng::Vec3 p = t.Position();
  t.SetPosition({p.x, p.y, p.y / 100.f});
}

namespace {

// Every slot a skin dresses with the picture it puts there, as (slot, picture, clearsWhenEmpty):
// an empty picture clears the slot where clearsWhenEmpty, else is set as it stands. Names with
// the lower-limb suffix are put together on the stack, so dressing touches no heap.
template <typename Visit>
void ForEachDressing(const CharacterAttackment& a, Visit&& visit) {
  visit(std::string_view(GameConfig::AttackmentDau), std::string_view(a.Dau), false);
  visit(std::string_view(GameConfig::AttackmentThan), std::string_view(a.Than), false);
  const std::pair<const char*, const std::string*> limbs[] = {
      {GameConfig::AttackmentTayTrai, &a.TayTrai},
      {GameConfig::AttackmentTayPhai, &a.TayPhai},
      {GameConfig::AttackmentChanTrai, &a.ChanTrai},
      {GameConfig::AttackmentChanPhai, &a.ChanPhai},
  };
  const std::string_view suffix = GameConfig::LowerLimbSuffix;
  // The view returned points into the buffer or the spare string, which the next limb reuses, so a
  // visitor must not keep it. Slot and picture have separate buffers because both views are in use
  // during one visit. A joined name over 96 characters falls back to the spare string.
  auto withSuffix = [&](std::string_view name, std::array<char, 96>& buffer, std::string& spare) {
    if (name.size() + suffix.size() > buffer.size()) {
      spare = std::string(name) + std::string(suffix);
      return std::string_view(spare);
    }
    std::copy(name.begin(), name.end(), buffer.begin());
    std::copy(suffix.begin(), suffix.end(), buffer.begin() + name.size());
    return std::string_view(buffer.data(), name.size() + suffix.size());
  };
  std::array<char, 96> slotBuffer, pictureBuffer;
  std::string slotSpare, pictureSpare;
  for (const auto& [slot, picture] : limbs) {
    visit(std::string_view(slot), std::string_view(*picture), false);
    // A skeleton without elbows and knees has no lower slots; setting them is then a no-op.
    const std::string_view lowerSlot = withSuffix(slot, slotBuffer, slotSpare);
    // An empty picture is passed on empty, without the suffix. With it the name would be the
    // suffix alone, and the slot would be set to that instead of cleared.
    visit(lowerSlot,
          picture->empty() ? std::string_view{} : withSuffix(*picture, pictureBuffer, pictureSpare),
          true);
  }
  visit(std::string_view(GameConfig::AttackmentDuoiToc), std::string_view(a.DuoiToc), true);
  visit(std::string_view(GameConfig::AttackmentDuoi), std::string_view(a.Duoi), true);
}

}  // namespace

void GameHelper::InternAttackmentNames(const CharacterAttackment& a) {
  ForEachDressing(a, [](std::string_view, std::string_view picture, bool) {
    if (!picture.empty()) eng::NameTable::Intern(picture);
  });
}

void GameHelper::SetCharacterAttackments(eng::Skeleton& skeleton, const CharacterAttackment& a) {
  ForEachDressing(a, [&](std::string_view slot, std::string_view picture, bool clearsWhenEmpty) {
    if (picture.empty() && clearsWhenEmpty)
      skeleton.ClearAttachment(slot);
    else
      skeleton.SetAttachment(slot, picture);
  });
  // Runs at every dressing, so a skeleton that wore a tall skin before goes back to 1 when the new
  // skin has no trait.
  const GameReferences::SkinTrait* trait = GameReferences::FindSkinTrait(a.Than);
  SetBodyHeight(skeleton, trait ? trait->Height : 1.f);
}

void GameHelper::SetBodyHeight(eng::Skeleton& skeleton, float height) {
  // The negated test also catches NaN, which `height <= 0` would let through; a zero would divide
  // by zero at the head.
  if (!(height > 0)) height = 1;
  // The root sits between the feet, so the body grows upwards and stays on the ground.
  skeleton.SetBoneProportion("root", {height, height});
  // The inverse cancels the root's stretch: at height 1.25 the head gets 0.8, and 1.25 x 0.8 = 1.
  skeleton.SetBoneProportion("head", {1 / height, 1 / height});
}

float GameHelper::GetRandom1(float min, float max) {
  // Each call takes two draws from the shared generator, size first and then sign. Changing their
  // number or order shifts the draws that follow.
  auto& rng = eng::Random::Global();
  float v = rng.Range(min, max);
  return rng.Range(0, 2) == 1 ? v : -v;
}

float GameHelper::GetAnimationLeng(eng::SkeletonAnimation& animation, std::string_view aniName) {
  // A 1.2 second animation at speed 2 gives 0.6. At speed 0 the plain length is returned, which
  // avoids the division by zero.
  float scale = animation.GetState().TimeScale;
  float d = animation.GetState().Duration(aniName);
  return scale > 0 ? d / scale : d;
}

void GameHelper::DeleteDestroyImmediateAllChilds(eng::GameObject& object) {
  // The front child is taken each time because detaching shortens the list; the count from before
  // the loop bounds it in any case.
  std::size_t n = object.Children().size();
  for (std::size_t i = 0; i < n && !object.Children().empty(); ++i) {
    eng::GameObject* first = object.Children().front();
    first->SetParent(nullptr, true);
    object.GetScene().Destroy(first);
  }
}

float GameHelper::GetRadianAngle(eng::Vec2 v) { return std::atan2(v.y, v.x); }
// The factor is 180 / pi, so the angle runs from -180 to 180 degrees: (0, 1) gives 90.
float GameHelper::GetAngleOfVector(eng::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

}  // namespace torvik
