/*
 * Assembles scenery from pooled objects and lays it out so that it can repeat sideways. AddTo
 * creates the objects and switches them on, which fills in the templates; only then can a
 * background be loaded. LoadBackground sets the masks and passes the definition to Build, which
 * clears the old scenery, spawns three equal groups, measures the first, and moves the outer two
 * by that width. The measured width also sets the group manager's step and limits and the length
 * of the loop items. Check tests a definition from its data alone, without spawning anything.
 */
#include "game/background/BackgroundBuilder.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/art/ScenePainter.h"
#include "game/background/BackgroundAutoScroll.h"
#include "game/background/BackgroundGroupLoop.h"
#include "game/background/BackgroundGroupLoopManager.h"
#include "game/background/BackgroundSprite.h"
#include "game/core/BackgroundPool.h"

namespace torvik {

namespace {

// Measurements leave this layer out: guides and effects that must not widen a group.
constexpr int kUnmeasuredLayer = 1;

// Masks hang in front of the far scenery and behind the stage, wide enough for any camera
// position the play area allows.
constexpr eng::Vec3 kMaskPosition{0, 5, 6};
constexpr eng::Vec2 kMaskSize{96, 26};

// Walks the item and its children, lengthening `where` at each level so that a message points at
// the exact entry. Items without a sprite pass both tests, as they may serve only to hold
// children.
void CheckItem(const BackgroundItemInfor& item, const std::string& where,
               std::vector<std::string>& errors) {
  if (!item.Sprite.empty() && !ScenePainter::Find(item.Sprite))
    errors.push_back(where + "/Sprite: no scenery picture is named \"" + item.Sprite + "\"");
  if (!item.Sprite.empty() && (item.Size.x <= 0 || item.Size.y <= 0))
    errors.push_back(where + "/Size: [" + std::to_string(item.Size.x) + ", " +
                     std::to_string(item.Size.y) + "] must be above 0 on both axes");
  for (std::size_t i = 0; i < item.Childs.size(); ++i)
    CheckItem(item.Childs[i], where + "/Childs/" + std::to_string(i), errors);
}

// The width the first group will measure, from the data alone (no rotation or scale of groups).
void Measure(const BackgroundItemInfor& item, BackgroundBounds& box, bool& hasAny) {
  // Returns before the children are reached, so the whole branch is left out.
  if (item.Layer == kUnmeasuredLayer) return;
  if (!item.Sprite.empty()) {
    // A mirrored item has a negative scale but still covers width, hence the abs. Size 4 at scale
    // -2 gives a half width of 4, so at x = 10 it covers 6 to 14.
    const float hx = item.Size.x * std::abs(item.Scale.x) * 0.5f;
    BackgroundBounds b{{item.Position.x - hx, item.Position.y},
                       {item.Position.x + hx, item.Position.y}};
    // The first box replaces the default one instead of joining it; otherwise the default corners
    // would count as part of the group.
    if (hasAny)
      box.Encapsulate(b);
    else
      box = b;
    hasAny = true;
    // An item with a width of its own stands for its children too; they are measured only below an
    // item that has none.
    if (b.Width() > 0) return;
  }
  for (const BackgroundItemInfor& c : item.Childs) Measure(c, box, hasAny);
}

}  // namespace

// AddTo names the masks with this and ShowBigBossMask finds them by it, so both must keep using
// it. Index 0 gives "Bg1Mask".
std::string BackgroundBuilder::MaskName(int backgroundIndex) {
  return "Bg" + std::to_string(backgroundIndex + 1) + "Mask";
}

BackgroundBuilder* BackgroundBuilder::AddTo(eng::Scene& scene, eng::Transform* camera,
                                            std::vector<BackgroundInfor> backgrounds) {
  eng::GameObject* root = scene.CreateObject("Background");
  root->SetActive(false);  // the hooks run once everything below exists
  eng::GameObject* poolObj = scene.CreateObject("BackgroundPool", root);
  poolObj->AddComponent<BackgroundPool>();
  auto* builder = root->AddComponent<BackgroundBuilder>();
  // The parameter is empty after this move, so the loop below counts the builder's own list.
  builder->Backgrounds = std::move(backgrounds);
  builder->BackgroundContainer = scene.CreateObject("BackgroundContainer", root);
  builder->InGameMasks = scene.CreateObject("InGameMasks", root);
  for (std::size_t i = 0; i < builder->Backgrounds.size(); ++i) {
    eng::GameObject* mask = scene.CreateObject(MaskName(static_cast<int>(i)), builder->InGameMasks);
    mask->GetTransform().SetPosition(kMaskPosition);
    auto* render = mask->AddComponent<BackgroundSprite>();
    const std::string picture = ScenePainter::MaskPictureName(static_cast<int>(i));
    render->SetSprite(picture);
    render->Size = kMaskSize;
    render->SortingOrder = 100;
    mask->SetActive(false);
  }
  // The qualified name is needed: inside this class the bare name means the member pointer, not
  // the type.
  auto* manager = root->AddComponent<torvik::BackgroundGroupLoopManager>();
  manager->SetCameraTransform(camera);
  builder->BackgroundGroupLoopManager = manager;
  // Runs OnCreated, which sets Instance and the templates. The camera and all the builder's
  // pointers must be in place by now.
  root->SetActive(true);
  return builder;
}

void BackgroundBuilder::OnCreated() {
  Instance = this;
  BackgroumdGroup = {"BackgroundGroup",
                     [](eng::GameObject& o) { o.AddComponent<BackgroundGroupLoop>(); }};
  BackgroundItemPrefab = {"BackgroundItem",
                          [](eng::GameObject& o) { o.AddComponent<BackgroundSprite>(); }};
  // The sprite is added first because BackgroundAutoScroll looks it up on its own object in
  // OnCreated.
  BackgroundScrollItemPrefab = {"BackgroundScrollItem", [](eng::GameObject& o) {
                                  o.AddComponent<BackgroundSprite>();
                                  o.AddComponent<BackgroundAutoScroll>();
                                }};
}

void BackgroundBuilder::OnDestroyed() {
  // A newer builder may have taken over Instance; the old one must not clear it.
  if (Instance == this) Instance = nullptr;
}

// Spawns at the origin; the callers that need another place set it afterwards. Null when there is
// no pool, so callers test the result.
eng::GameObject* BackgroundBuilder::Take(const eng::ObjectTemplate& recipe,
                                         eng::GameObject* parent) {
  if (!BackgroundPool::Pool) return nullptr;
  return BackgroundPool::Pool->Spawn(recipe, {0, 0, 0}, parent);
}

// The scale is not set here, because a scrolling item must run its Init between placing and
// scaling.
void BackgroundBuilder::Place(const BackgroundItemInfor& infor, eng::GameObject& obj) {
  obj.SetName(infor.Name);
  obj.GetTransform().SetPosition(infor.Position);
  obj.GetTransform().SetRotation(infor.Angle.z);  // the scenery turns in its own plane only
  obj.SetLayer(infor.Layer);
}

void BackgroundBuilder::Paint(const BackgroundItemInfor& infor, BackgroundSprite& render) {
  if (infor.Sprite.empty()) {
    // A pooled object can still hold the picture of its last use, so an item without one has to
    // clear it.
    render.SetSprite({});
    render.TexturePixelWidth = 0;
    return;
  }
  render.SetSprite(infor.Sprite);
  render.Color = infor.Color;
  render.SortingOrder = infor.SortingOrder;
  render.SortingLayerName = infor.SortingLayerName;
  render.DrawMode = infor.DrawMode;
  render.Size = infor.Size;
  if (const ScenePicture* picture = ScenePainter::Find(infor.Sprite)) {
    render.TileSize = {static_cast<float>(picture->Width), static_cast<float>(picture->Height)};
    // BackgroundAutoScroll divides 1280 by this width: 2560 gives a rate of 0.5, and 0 leaves the
    // rate at 0.
    render.TexturePixelWidth = ScenePainter::AuthoredPixelWidth(*picture);
  } else {
    // With no known picture, one tile fills the whole item.
    render.TileSize = infor.Size;
    render.TexturePixelWidth = 0;
  }
}

// Calls CreateBackgroundItem, which calls this again, so a tree of any depth is built. Children
// are plain items even below a scrolling one.
void BackgroundBuilder::CreateChildren(const BackgroundItemInfor& infor, eng::GameObject* obj) {
  for (const BackgroundItemInfor& child : infor.Childs) CreateBackgroundItem(child, obj);
}

eng::GameObject* BackgroundBuilder::CreateBackgroundItem(const BackgroundItemInfor& infor,
                                                         eng::GameObject* parent) {
  eng::GameObject* obj = Take(BackgroundItemPrefab, parent);
  if (!obj) return nullptr;
  Place(infor, *obj);
  if (auto* render = obj->GetComponent<BackgroundSprite>()) Paint(infor, *render);
  obj->GetTransform().SetLocalScale(infor.Scale);
  CreateChildren(infor, obj);
  return obj;
}

eng::GameObject* BackgroundBuilder::CreateBackgroundScrollItem(
    const BackgroundScrollItemInfor& infor, eng::GameObject* parent) {
  eng::GameObject* obj = Take(BackgroundScrollItemPrefab, parent);
  if (!obj) return nullptr;
  Place(infor, *obj);
  auto* scroll = obj->GetComponent<BackgroundAutoScroll>();
  if (scroll) scroll->Speed = infor.ScrollSpeed;
  // Must come before Init, which takes its rate from the sprite and pixel width set here.
  if (auto* render = obj->GetComponent<BackgroundSprite>()) Paint(infor, *render);
  // Before the scale is applied: a template that stretches its texture by the scale sees the
  // scale the pooled object had.
  if (scroll) scroll->Init();
  obj->GetTransform().SetLocalScale(infor.Scale);
  CreateChildren(infor, obj);
  return obj;
}

// `distance` is the width of one group: for 20 the strip is made 60 wide, in place of the width
// Paint gave it. Children of a loop item are not built.
eng::GameObject* BackgroundBuilder::CreateBackgroundLoopItem(const BackgroundItemInfor& infor,
                                                             eng::GameObject* parent,
                                                             float distance) {
  eng::GameObject* obj = Take(BackgroundItemPrefab, parent);
  if (!obj) return nullptr;
  Place(infor, *obj);
  if (auto* render = obj->GetComponent<BackgroundSprite>()) {
    Paint(infor, *render);
    // One strip under all three groups.
    render->Size = {3 * distance, infor.Size.y};
  }
  obj->GetTransform().SetLocalScale(infor.Scale);
  return obj;
}

// The empty box at the origin means "nothing to measure"; getBounds takes its zero width as the
// sign to look at the children.
BackgroundBounds BackgroundBuilder::getRenderBounds(const eng::GameObject& objeto) {
  const auto* render = objeto.GetComponent<BackgroundSprite>();
  if (!render || objeto.Layer() == kUnmeasuredLayer) return BackgroundBounds::At({0, 0});
  return render->Bounds();
}

// A group has no sprite, so it is measured through its children. Its own position is part of the
// box: a group at 0 whose only child covers 5 to 15 measures 15, not 10.
BackgroundBounds BackgroundBuilder::getBounds(const eng::GameObject& obj) {
  BackgroundBounds box = getRenderBounds(obj);
  if (box.Width() != 0) return box;
  const eng::Vec3 p = obj.GetTransform().Position();
  box = BackgroundBounds::At({p.x, p.y});
  for (const eng::GameObject* child : obj.Children()) {
    // Skipping here keeps the empty origin box of getRenderBounds from being joined in and
    // stretching the result.
    if (child->Layer() == kUnmeasuredLayer) continue;
    if (child->GetComponent<BackgroundSprite>())
      box.Encapsulate(getRenderBounds(*child));
    else
      box.Encapsulate(getBounds(*child));
  }
  return box;
}

void BackgroundBuilder::HideAllInGameMask() {
  if (!InGameMasks) return;
  for (eng::GameObject* mask : InGameMasks->Children()) mask->SetActive(false);
}

// Sets each mask on or off by name, so no call to hide the others is needed first. An index
// without a mask leaves them all off.
void BackgroundBuilder::ShowBigBossMask(int backgroundIndex) {
  if (!InGameMasks) return;
  const std::string name = MaskName(backgroundIndex);
  for (eng::GameObject* mask : InGameMasks->Children()) mask->SetActive(mask->Name() == name);
}

// Groups holds transforms of pooled objects, so it must be emptied along with the despawn, or the
// manager would keep pointers to objects no longer in use.
void BackgroundBuilder::Clear() {
  if (BackgroundPool::Pool) BackgroundPool::Pool->DespawnAll();
  if (BackgroundGroupLoopManager) BackgroundGroupLoopManager->Groups.clear();
  CurBackgroundInfor = nullptr;
}

// An index outside the list returns before Build: the masks are already off, but the scenery that
// stood before remains.
bool BackgroundBuilder::LoadBackground(int backgroundIndex, bool isBigBoss, std::string& error) {
  HideAllInGameMask();
  if (backgroundIndex < 0 || backgroundIndex >= static_cast<int>(Backgrounds.size())) {
    error = "background " + std::to_string(backgroundIndex) + " does not exist (there are " +
            std::to_string(Backgrounds.size()) + ")";
    return false;
  }
  if (isBigBoss) ShowBigBossMask(backgroundIndex);
  if (!Build(Backgrounds[static_cast<std::size_t>(backgroundIndex)], error)) return false;
  return true;
}

// Only the address of `infor` is kept, so the definition must outlive the background built from
// it.
bool BackgroundBuilder::Build(const BackgroundInfor& infor, std::string& error) {
  if (!BackgroundPool::Pool || !BackgroundContainer || !BackgroundGroupLoopManager) {
    error = "the background pool, container or group manager is missing";
    return false;
  }
  // A new background replaces the old one; pieces left out would pile up in the pool's view.
  Clear();
  CurBackgroundInfor = &infor;
  auto& groups = BackgroundGroupLoopManager->Groups;
  // All three copies are built at the same spot, because the width that separates them is known
  // only once one exists.
  for (int copy = 0; copy < 3; ++copy) {
    eng::GameObject* group = Take(BackgroumdGroup, BackgroundContainer);
    if (!group) {
      error = "the background pool gave no group";
      return false;
    }
    groups.push_back(&group->GetTransform());
    for (const BackgroundItemInfor& item : infor.Items) CreateBackgroundItem(item, group);
    for (const BackgroundScrollItemInfor& item : infor.ScrollItems)
      CreateBackgroundScrollItem(item, group);
  }
  const float width = getBounds(groups[0]->Owner()).Width();
  // Written as a negation so that a NaN width is refused as well.
  if (!(width > 0)) {
    // Three copies at one place and a step of 0 would never recycle: show nothing instead.
    Clear();
    error = "background \"" + infor.Name + "\": its item group measures 0 wide";
    return false;
  }
  // Copy 1 stays in the middle: with a width of 20 the groups stand at -20, 0 and 20, and the
  // limits below become -25 and 25.
  groups[0]->Translate({-width, 0, 0});
  groups[2]->Translate({width, 0, 0});
  BackgroundGroupLoopManager->Step = width;
  BackgroundGroupLoopManager->LimitLeft = -kRecycleMargin - width;
  BackgroundGroupLoopManager->LimitRight = width + kRecycleMargin;
  if (eng::Transform* cam = BackgroundGroupLoopManager->CameraTransform())
    BackgroundGroupLoopManager->oldX = cam->Position().x;
  // These come last because they need the width, and they hang on the container so that moving a
  // group does not move them.
  for (const BackgroundItemInfor& item : infor.LoopItems)
    CreateBackgroundLoopItem(item, BackgroundContainer, width);
  return true;
}

// Adds to `errors` and keeps what is already there. Loop items have their pictures and sizes
// checked but are not measured, since they are no part of the repeated group.
void BackgroundBuilder::Check(const BackgroundInfor& infor, const std::string& source,
                              const std::string& path, std::vector<std::string>& errors) {
  const std::string where = source + ": " + path;
  // A generic lambda, because scroll items are of another type than the other two lists.
  const auto list = [&](const auto& items, const char* key) {
    for (std::size_t i = 0; i < items.size(); ++i)
      CheckItem(items[i], where + "/" + key + "/" + std::to_string(i), errors);
  };
  list(infor.LoopItems, "LoopItems");
  list(infor.Items, "Items");
  list(infor.ScrollItems, "ScrollItems");
  // One box runs through both lists, as plain and scrolling items together make up the group's
  // width.
  BackgroundBounds box;
  bool hasAny = false;
  for (const BackgroundItemInfor& item : infor.Items) Measure(item, box, hasAny);
  for (const BackgroundScrollItemInfor& item : infor.ScrollItems) Measure(item, box, hasAny);
  if (!hasAny || !(box.Width() > 0))
    errors.push_back(where + "/Items: the item group measures 0 wide, so its copies would pile up");
}

}  // namespace torvik
