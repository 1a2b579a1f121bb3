#pragma once
// Builds the interface and the services of a game: the canvas (when the scene has none), the
// ad network, tracking, sound, and the UiManager with every page, and connects them to the
// fight's hooks. GameBoot calls it when a run asks for pages.
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/render/TextureId.h"
#include "game/services/AdsTypes.h"

namespace eng {
class AudioSystem;
class InputControls;
class Scene;
class SettingsStore;
class SoundTable;
class TouchControls;
}  // namespace eng

namespace torvik {

struct GameWorld;
class DesktopSettings;
class FightSounds;

struct UiBootOptions {
  eng::TouchControls* Touch = nullptr;  // the on-screen controls; null headless
  eng::AudioSystem* Audio = nullptr;    // null: silent
  const eng::SoundTable* Sounds = nullptr;
  torvik::FightSounds* FightSounds = nullptr;  // the fight's cues; null: silent
  std::function<eng::TextureId(std::string_view)> PictureLookup;
  AdsFill Ads = AdsFill::Fill;
  // Real seconds before the ad network's first requests (its interval is a real network's).
  float AdsFirstDelay = 10;
  float AdsInterval = 30;
  // A replay: the network answers from the recording, not from its timers.
  bool IsAdsAnswered = false;
  DesktopSettings* Desktop = nullptr;  // the desktop settings file; null none
  std::filesystem::path EventsPath;    // empty: the state folder's events.jsonl
  std::string AttributionKey, AttributionAppId;
};

class UiBoot {
 public:
  static void Build(eng::Scene& scene, eng::SettingsStore* store, eng::InputControls* controls,
                    const UiBootOptions& options, GameWorld& world);
  static void ResetStatics();
};

}  // namespace torvik
