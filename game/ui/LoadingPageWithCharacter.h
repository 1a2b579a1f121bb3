#pragma once
// The screen before a tournament bout: the two fighters of the coming bout, drawn live from
// their skeletons and facing each other over "VS", for two seconds of real time; then it goes and
// the bout begins.
#include <functional>
#include <memory>

#include "game/core/CharacterAttackment.h"
#include "game/ui/PageBase.h"

namespace eng {
class AttachmentTextures;
class SkeletonData;
class SkeletonImage;
}  // namespace eng

namespace torvik {

class LoadingPageWithCharacter : public PageBase {
 public:
  static constexpr float kSeconds = 2;

  LoadingPageWithCharacter(std::shared_ptr<const eng::SkeletonData> fighter,
                           eng::AttachmentTextures* textures);

  eng::SkeletonImage* Figure1 = nullptr;
  eng::SkeletonImage* Figure2 = nullptr;

  void ShowLoading(const CharacterAttackment& attackment1, const CharacterAttackment& attackment2,
                   std::function<void()> action);

 protected:
  void OnUpdate(float dt) override;

 private:
  std::function<void()> _action;
  float _left = 0;
};

}  // namespace torvik
