/*
 * Publishes the scene's config through Instance, draws random heights within the ground strip and
 * measures the view. Camera has to be set before creation, otherwise CamWidth keeps its earlier
 * value.
 */
#include "game/core/GameConfig.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/camera/PerspectiveCamera.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Random.h"

namespace torvik {

void GameConfig::NameLayers() {
  eng::Layers::SetLayerName(PlayerLayer, "Player");
  eng::Layers::SetLayerName(EnemyLayer, "Enemy");
}

void GameConfig::OnCreated() {
  Instance = this;
  if (Camera) CamWidth = ComputeCamWidth(*Camera);
}

void GameConfig::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

float GameConfig::GetVerticalRandom() const { return eng::Random::Global().Range(BottomY, TopY); }

float GameConfig::GetVerticalRandomWithPadding(float padding) const {
  return eng::Random::Global().Range(BottomY + padding, TopY - padding);
}

float GameConfig::ComputeCamWidth(const eng::PerspectiveCamera& camera) {
  return -camera.Position.z * std::tan(camera.FieldOfView * 0.5f * 0.017453292f) * camera.Aspect();
}

// "Torvik_{0:00}_tp" with 7 gives "Torvik_07_tp"; a format without the mark is copied as it is,
// and output too long for outSize is cut.
void GameConfig::FormatSkin(const char* format, int number, char* out, int outSize) {
  const char* mark = std::strstr(format, "{0:00}");
  if (!mark) {
    std::snprintf(out, static_cast<std::size_t>(outSize), "%s", format);
    return;
  }
  std::snprintf(out, static_cast<std::size_t>(outSize), "%.*s%02d%s",
                static_cast<int>(mark - format), format, number, mark + 6);
}

}  // namespace torvik
