#pragma once
// Builds a fight's scenery from a background definition: three copies of the item group side by
// side (recycled by the group manager as the camera moves), the long loop items spanning all
// three, and, on a big-boss level, the boss's scene mask. Every object comes from the background
// pool and goes back to it when the fight stops.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/background/BackgroundBounds.h"
#include "game/core/BackgroundInfor.h"

namespace eng {
class Transform;
}

namespace torvik {

class BackgroundGroupLoopManager;
class BackgroundSprite;

class BackgroundBuilder : public eng::Component {
 public:
  static inline BackgroundBuilder* Instance = nullptr;
  // Groups are measured for their width; a copy is never recycled closer than this to the view.
  static constexpr float kRecycleMargin = 5;

  // The templates the pool builds from: an item group, a plain item (a background sprite), a
  // scrolling item (a background sprite that scrolls its picture).
  eng::ObjectTemplate BackgroumdGroup;
  eng::ObjectTemplate BackgroundItemPrefab;
  eng::ObjectTemplate BackgroundScrollItemPrefab;
  eng::GameObject* BackgroundContainer = nullptr;  // parent of every built object
  eng::GameObject* InGameMasks = nullptr;          // its children are the big-boss masks
  torvik::BackgroundGroupLoopManager* BackgroundGroupLoopManager = nullptr;
  std::vector<BackgroundInfor> Backgrounds;
  const BackgroundInfor* CurBackgroundInfor = nullptr;

  // Sets up the machinery in a scene: this builder with the group manager on one object
  // "Background", and under it the pool, the container and the masks "Bg1Mask".."Bg{n}Mask"
  // (one per background, all switched off). `camera` is the transform the scenery follows.
  static BackgroundBuilder* AddTo(eng::Scene& scene, eng::Transform* camera,
                                  std::vector<BackgroundInfor> backgrounds);
  // The mask name of a background: "Bg{index + 1}Mask".
  static std::string MaskName(int backgroundIndex);

  // Builds background `backgroundIndex` of the list (after returning any previous one), with
  // its mask on a big-boss level. The camera is left where it is: the level places it. False,
  // with the reason in `error`, for an index outside the list or a group that measures 0 wide.
  bool LoadBackground(int backgroundIndex, bool isBigBoss, std::string& error);
  // The same for a definition outside the list (no mask).
  bool Build(const BackgroundInfor& infor, std::string& error);
  // Returns every background object to the pool and forgets the groups; the masks stay as set.
  void Clear();

  void HideAllInGameMask();
  // Switches on the mask of `backgroundIndex` and off every other.
  void ShowBigBossMask(int backgroundIndex);

  eng::GameObject* CreateBackgroundItem(const BackgroundItemInfor& infor, eng::GameObject* parent);
  eng::GameObject* CreateBackgroundScrollItem(const BackgroundScrollItemInfor& infor,
                                              eng::GameObject* parent);
  eng::GameObject* CreateBackgroundLoopItem(const BackgroundItemInfor& infor,
                                            eng::GameObject* parent, float distance);
  // The box of an object's drawing; when it has no width, the box of its children's drawings
  // (objects on layer 1 left out) and its own position.
  static BackgroundBounds getBounds(const eng::GameObject& obj);
  static BackgroundBounds getRenderBounds(const eng::GameObject& objeto);

  // Problems a definition would show when built: pictures no art has, a first group with no
  // width. Each line names `source`, the path inside it and the value.
  static void Check(const BackgroundInfor& infor, const std::string& source,
                    const std::string& path, std::vector<std::string>& errors);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  eng::GameObject* Take(const eng::ObjectTemplate& recipe, eng::GameObject* parent);
  void Place(const BackgroundItemInfor& infor, eng::GameObject& obj);
  void Paint(const BackgroundItemInfor& infor, BackgroundSprite& render);
  void CreateChildren(const BackgroundItemInfor& infor, eng::GameObject* obj);
};

}  // namespace torvik
