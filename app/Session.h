#pragma once
// One run of the game: the scene with every engine system registered, set up from the command
// line. The window and the headless runner drive the same session.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

union SDL_Event;
namespace eng {
class Renderer;
class AudioSystem;
class ClipLibrary;
class GamepadSource;
class KeyboardSource;
class ScriptedSource;
class SoundTable;
class TouchControlsView;
}  // namespace eng
namespace torvik {
struct GameWorld;
class DesktopSettings;
class GameSettings;
class FighterArt;
class ArtTextures;
class FightSounds;
class UiManager;
class FightRecorder;
class GameController;
struct ReplayHeader;
}  // namespace torvik

#include "app/PointerTilt.h"
#include "app/RunOptions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiCanvas.h"
#include "game/services/AdsTypes.h"

namespace app {

class Session {
 public:
  explicit Session(const RunOptions& options);
  ~Session();

  // Draws through this renderer from now on: the art is baked into its textures. Call it before
  // Boot when the run will be drawn (the window, a headless screenshot).
  void AttachRenderer(eng::Renderer& renderer);
  // Builds everything the run needs; on failure returns false with one line naming the file,
  // the line and what is wrong.
  bool Boot(std::string& error);
  void Tick();
  // Ends early when the game says the run is over (a level completed in a headless run).
  bool IsFinished() const { return _finished; }
  void Finish() { _finished = true; }
  // Plays the recorded fight of `header` (call before Boot; the options are the replay's): its
  // first fight starts with the generator where the recorded one found it.
  void SetReplay(const torvik::ReplayHeader& header);
  // The script reached its "end" step (a replay's recorded fight is over).
  bool IsScriptEnded() const { return _isScriptEnded; }
  // The fights' recorder: in a window that plays no replay, and with --record; else null.
  torvik::FightRecorder* Recorder() { return _recorder.get(); }

  eng::Scene& Scene() { return _scene; }
  eng::SettingsStore& Store() { return *_store; }
  // The desktop settings file, read when the session is made (before a window opens).
  torvik::DesktopSettings& Desktop() { return *_desktop; }
  // Every setting by name; null before Boot and in a run without pages (the gallery).
  torvik::GameSettings* Settings();
  // The pages; null without them.
  torvik::UiManager* Ui();
  eng::InputSystem& Input() { return *_input; }
  // The interface layer drawn over the world (HUD, pages, the on-screen controls).
  eng::UiCanvas& Canvas() { return *_canvas; }
  // The on-screen stick and buttons; null in a headless run.
  eng::TouchControls* Touch() { return _touch; }
  // Vibration for hits: the gamepads' rumble in a window, nothing headless.
  eng::Haptics& Haptics() { return *_haptics; }
  // The window's size in points changed (also called once when the window opens).
  void SetViewSize(int width, int height);
  const RunOptions& Options() const { return _options; }
  // What the game draws for a frame and how it hears window events (the fight, the gallery...).
  // Without a presenter the frame is an empty backdrop.
  using Presenter = std::function<void(eng::Renderer&)>;
  using EventHandler = std::function<bool(const SDL_Event&)>;
  void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }
  void SetEventHandler(EventHandler handler) { _eventHandler = std::move(handler); }
  void Present(eng::Renderer& renderer);
  // Offers an event to the game first, then to the controls.
  void HandleEvent(const SDL_Event& event);

  // Fields the headless summary adds after frames, simulated and wall seconds and the seed.
  void AddSummary(std::function<void(nlohmann::ordered_json&)> contributor) {
    _summary.push_back(std::move(contributor));
  }
  void WriteSummary(nlohmann::ordered_json& out) const {
    for (auto& c : _summary) c(out);
  }

 private:
  void WireWorld();
  void HookFights(torvik::GameController& gc);
  void HookRecorder(torvik::GameController& gc);
  // At each fight's start, the body pictures of skins no longer shown are let go.
  void HookSkinRelease(torvik::GameController& gc);
  void HookTextPreparation(torvik::GameController& gc);
  void StartAudio();
  void ApplyKeys();

  RunOptions _options;
  std::unique_ptr<eng::SettingsStore> _store;
  std::unique_ptr<torvik::DesktopSettings> _desktop;
  eng::InputSystem* _input = nullptr;
  eng::KeyboardSource* _keyboard = nullptr;
  eng::GamepadSource* _pads = nullptr;
  eng::UiCanvas* _canvas = nullptr;
  eng::TouchControls* _touch = nullptr;
  eng::TouchControlsView* _touchView = nullptr;
  eng::DrawList _uiList;
  std::unique_ptr<eng::Haptics> _haptics;
  std::shared_ptr<torvik::GameWorld> _world;
  eng::Renderer* _renderer = nullptr;
  std::unique_ptr<torvik::FighterArt> _art;
  std::unique_ptr<torvik::ArtTextures> _artTextures;
  std::unique_ptr<eng::ClipLibrary> _clips;
  std::unique_ptr<eng::AudioSystem> _audio;
  std::unique_ptr<eng::SoundTable> _sounds;
  std::unique_ptr<torvik::FightSounds> _fightSounds;
  // After everything its objects use: members die in reverse order, so the scene's objects are
  // destroyed (and save what they keep, the countdowns to the store) while the store, the sound
  // and the art still exist.
  eng::Scene _scene;
  std::vector<std::function<void(nlohmann::ordered_json&)>> _summary;
  Presenter _presenter;
  EventHandler _eventHandler;
  bool _finished = false;
  bool _isScriptEnded = false;
  bool _hasPresented = false;
  std::optional<eng::Random::State> _replayRng;
  std::optional<eng::Clock::State> _replayClock;
  eng::Scene::TickStage _replayStage = eng::Scene::TickStage::Idle;
  std::optional<torvik::AdNetworkState> _replayAds;
  eng::ScriptedSource* _script = nullptr;
  PointerTilt _tilt;
  // Last: it saves a fight still going while the scene is whole.
  std::unique_ptr<torvik::FightRecorder> _recorder;
};

// Where crash reports go: the state folder, or beside a profile given on the command line.
std::filesystem::path CrashFolder(const RunOptions& options);
// `replay`: the header of the recorded fight the options play (ReplaySetup); null otherwise.
int RunHeadless(const RunOptions& options, const torvik::ReplayHeader* replay = nullptr);
// --settings: boots without a window, applies any --set, prints the settings as JSON.
int PrintSettings(const RunOptions& options);
int RunWindow(const RunOptions& options, const torvik::ReplayHeader* replay = nullptr);

}  // namespace app
