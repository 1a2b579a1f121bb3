#include "app/Session.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundTable.h"
#include "engine/camera/CameraController.h"
#include "engine/input/GamepadHaptics.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/KeyboardSource.h"
#include "engine/input/ScriptedSource.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/trace/Trace.h"
#include "engine/ui/TouchControlsView.h"
#include "game/art/ArtTextures.h"
#include "game/art/SkinTable.h"
#include "game/art/StageTable.h"
#include "game/boot/GameBoot.h"
#include "game/boot/PlayerBot.h"
#include "game/boot/UiBoot.h"
#include "game/controls/FightControls.h"
#include "game/controls/KeyRemap.h"
#include "game/controls/TouchLayoutFile.h"
#include "game/core/DesktopSettings.h"
#include "game/core/EffectManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/fighters/AnimController.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"
#include "game/replay/FightRecorder.h"
#include "game/replay/ReplayHeader.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsTypes.h"
#include "game/services/LocalAdsAdapter.h"
#include "game/sound/FightSounds.h"
#include "game/sound/GameClips.h"
#include "game/ui/ControlsPage.h"
#include "game/ui/GamePage.h"
#include "game/ui/GameSettings.h"
#include "game/ui/HomePage.h"
#include "game/ui/LoadingPage.h"
#include "game/ui/NotifyManager.h"
#include "game/ui/PopupPage.h"
#include "game/ui/UiControls.h"
#include "game/ui/UiManager.h"

namespace app {

namespace {

torvik::GameMode ParseMode(const std::string& name) {
  if (name == "tournament") return torvik::GameMode::Tournament;
  if (name == "venus") return torvik::GameMode::Venus;
  if (name == "training") return torvik::GameMode::Training;
  return torvik::GameMode::StoryMode;
}

}  // namespace

Session::Session(const RunOptions& options)
    : _options(options), _desktop(std::make_unique<torvik::DesktopSettings>()), _scene(options.Dt) {
  // A run given its own profile keeps its settings file beside it, so tests and a second player
  // never touch the desktop's own.
  _desktop->Load(_options.ProfilePath.empty()
                     ? torvik::DesktopSettings::DefaultPath()
                     : torvik::DesktopSettings::PathBeside(_options.ProfilePath));
}

std::filesystem::path CrashFolder(const RunOptions& options) {
  return options.ProfilePath.empty() ? eng::AppPaths::StateDir()
                                     : std::filesystem::path(options.ProfilePath).parent_path();
}

torvik::UiManager* Session::Ui() { return _world ? _world->Ui : nullptr; }

torvik::GameSettings* Session::Settings() {
  torvik::UiManager* ui = Ui();
  return ui ? &ui->Settings() : nullptr;
}

void Session::SetReplay(const torvik::ReplayHeader& header) {
  _replayRng = header.Rng;
  _replayClock = header.Clock;
  _replayStage = header.Stage;
  _replayAds = header.AdNetwork;
}

Session::~Session() {
  torvik::EffectManager::TextureLookup = nullptr;
  eng::Trace::Global().Close();
}

void Session::AttachRenderer(eng::Renderer& renderer) {
  _renderer = &renderer;
  _art = std::make_unique<torvik::FighterArt>(torvik::SkinTable::Default());
  _artTextures = std::make_unique<torvik::ArtTextures>(
      renderer.Textures(), *_art,
      torvik::ArtTextures::PixelsPerUnitFor(renderer.GetWindow().OutputSize().Height));
  torvik::ArtTextures* textures = _artTextures.get();
  torvik::EffectManager::TextureLookup = [textures](std::string_view name) {
    return textures->Get(name);
  };
}

bool Session::Boot(std::string& error) {
  // The scenery is baked on demand; a bad stage table would otherwise show as missing pictures.
  if (!torvik::StageTable::DefaultError().empty()) {
    error = torvik::StageTable::DefaultError();
    return false;
  }
  // Likewise the skins: without them every fighter is drawn as nothing, which says nothing.
  if (_renderer && !torvik::SkinTable::DefaultError().empty()) {
    error = torvik::SkinTable::DefaultError();
    return false;
  }
  _input = &_scene.AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
  // Before anything names a control: scripts and the bot resolve names when they are made.
  if (!torvik::FightControls::Register(_input->Controls())) {
    error = "the fight's controls could not be registered";
    return false;
  }
  // The menu keys come after the fight's, so a script may press "Back" or "Pause" too.
  torvik::UiControls::Register(_input->Controls());
  eng::ScriptedSource* script = nullptr;
  if (!_options.ScriptPath.empty()) {
    script = &_input->AddSource(std::make_unique<eng::ScriptedSource>(_input->Controls()));
    _script = script;
    if (auto err = script->Load(_options.ScriptPath)) {
      error = err->ToString();
      return false;
    }
    // A replay's clock starts where the recorded fight found it; its steps count from there.
    if (_replayClock) {
      _scene.Time().SetState(*_replayClock);
      script->SetOrigin(_replayClock->UnscaledTime);
    }
    // A headless run of a recording stops where the recorded run stopped.
    script->OnEnd = [this] {
      _isScriptEnded = true;
      if (_options.Headless) Finish();
    };
  }
  _haptics = std::make_unique<eng::NullHaptics>();
  _canvas = &_scene.AddSystem(std::make_unique<eng::UiCanvas>(), {eng::FramePhase::Animation});
  if (!_options.Headless && _options.ReplayPath.empty()) {
    torvik::TouchLayoutFile touchFile;
    std::vector<std::string> errors;
    if (!torvik::TouchLayoutFile::Load(torvik::FightControls::TouchLayoutPath(), _input->Controls(),
                                       touchFile, errors)) {
      error = errors.empty() ? torvik::FightControls::TouchLayoutPath() + ": unreadable"
                             : errors.front();
      return false;
    }
    auto& keys =
        _input->AddSource(std::make_unique<eng::KeyboardSource>(torvik::FightControls::Keys()));
    torvik::UiControls::BindKeys(keys, _input->Controls());
    _keyboard = &keys;
    _touch = &_input->AddSource(std::make_unique<eng::TouchControls>(touchFile.Layout));
    _touch->Hide();  // the fight shows them when it starts
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      eng::Log::Warn(std::string("gamepads unavailable: ") + SDL_GetError());
    // SDL knows most pads; a player's own mappings (from a mapping tool) add to them.
    const std::filesystem::path mappings = eng::AppPaths::ConfigDir() / "gamecontrollerdb.txt";
    std::error_code noFile;
    if (std::filesystem::exists(mappings, noFile)) {
      const int added = SDL_GameControllerAddMappingsFromFile(mappings.c_str());
      if (added < 0)
        eng::Log::Warn("gamepad mappings " + mappings.string() + ": " + SDL_GetError());
      else
        eng::Log::Info("gamepad mappings: " + std::to_string(added) + " from " + mappings.string());
    }
    auto& pads =
        _input->AddSource(std::make_unique<eng::GamepadSource>(torvik::FightControls::Pad()));
    _pads = &pads;
    ApplyKeys();
    pads.OpenAttached();
    _haptics = std::make_unique<eng::GamepadHaptics>(pads);
    _touchView = &_canvas->Root().Add<eng::TouchControlsView>(*_touch);
    touchFile.Style(*_touchView);
    // A desktop starts on its keyboard, or on the pad already plugged in; a touch or a click on
    // the on-screen buttons turns to them.
    _touchView->Device().Set(pads.PadCount() > 0 ? eng::InputDevice::Gamepad
                                                 : eng::InputDevice::Keyboard);
  }

  eng::Trace& trace = eng::Trace::Global();
  trace.SetClock(&_scene.Time());
  if (!_options.TracePath.empty() && !trace.Open(_options.TracePath, error)) return false;
  trace.Event("run_started", {{"seed", _options.Seed}, {"dt", _options.Dt}});
  eng::Random::Global().Seed(_options.Seed);
  eng::LocalClock::Global().SetOffset(std::chrono::seconds(_options.ClockOffset));
  // A profile named on the command line that is not ours is refused rather than moved: the
  // player pointed at that file on purpose.
  _store = _options.ProfilePath.empty()
               ? std::make_unique<eng::SettingsStore>()
               : std::make_unique<eng::SettingsStore>(std::filesystem::path(_options.ProfilePath),
                                                      eng::SettingsStore::ForeignFile::Refuse);
  if (!_store->Refusal().empty()) {
    error = "--profile " + _store->Refusal();
    return false;
  }
  if (!_options.Headless) StartAudio();
  // --- game hook: the fight scene (the gallery shows art only) ---
  if (!_options.Gallery) {
    torvik::GameBootOptions game;
    game.Fighter = _options.Fighter;
    // A story level: the one asked for, else the one last selected.
    game.StoryLevel = _options.Level > 0 ? _options.Level : 0;
    // The window opens on the start-up pages unless a level is asked for; a headless run
    // fights at once, unless it asks for a menu screen. The pages bind the HUD before the fight
    // starts, so it sees the level's opening (the boss warning).
    const std::string& screen = _options.Screen;
    const bool isMenuScreen =
        screen == "home" || screen == "levels" || screen == "fighters" || screen == "tournament" ||
        screen == "settings" || screen == "controls" || screen == "loading" || screen == "toast" ||
        screen == "notice" || screen == "interstitial" || screen == "video" || screen == "versus" ||
        screen == "daily" || screen == "spin" || screen == "howto" || screen == "tutorial" ||
        screen == "debug" || screen == "select";
    game.StartFight =
        _options.Level > 0 || !_options.Mode.empty() || (_options.Headless && !isMenuScreen);
    game.Mode = ParseMode(_options.Mode);
    game.SkeletonCacheDir = eng::AppPaths::CacheDir();
    torvik::UiBootOptions pages;
    pages.Touch = _touch;
    pages.Audio = _audio.get();
    pages.Sounds = _sounds.get();
    pages.FightSounds = _fightSounds.get();
    pages.Desktop = _desktop.get();
    if (_artTextures) {
      torvik::ArtTextures* textures = _artTextures.get();
      pages.PictureLookup = [textures](std::string_view name) { return textures->Get(name); };
    }
    torvik::ParseAdsFill(_options.Ads, pages.Ads);
    // A replay that kept the ad network's outcomes answers its network from them.
    pages.IsAdsAnswered = _replayAds.has_value();
    // A run with its own profile keeps its tracked events beside it.
    if (!_options.ProfilePath.empty())
      pages.EventsPath = std::filesystem::path(_options.ProfilePath).parent_path() / "events.jsonl";
    game.Pages = &pages;
    game.OnBuilt = [this](torvik::GameController& gc) { HookFights(gc); };
    if (_options.Autoplay) {
      const torvik::PlayerBot* played =
          &_input->AddSource(std::make_unique<torvik::PlayerBot>(_input->Controls()));
      // Where the bot's time went: the balance lab sums it per level.
      AddSummary([played](nlohmann::ordered_json& out) {
        nlohmann::ordered_json& seconds = out["bot"];
        for (int i = 0; i < torvik::PlayerBot::kActivityCount; ++i) {
          const auto a = static_cast<torvik::PlayerBot::Activity>(i);
          seconds[torvik::PlayerBot::ActivityName(a)] =
              std::round(played->SecondsIn(a) * 1000.0) / 1000.0;
        }
        // The guarding seconds again, split by what the guard answered.
        for (int i = 0; i < torvik::PlayerBot::kGuardCauseCount; ++i) {
          const auto c = static_cast<torvik::PlayerBot::GuardCause>(i);
          seconds[torvik::PlayerBot::GuardCauseName(c)] =
              std::round(played->GuardSecondsFor(c) * 1000.0) / 1000.0;
        }
      });
    }
    auto world = std::make_shared<torvik::GameWorld>();
    if (!torvik::GameBoot::Build(_scene, _store.get(), &_input->Controls(), game, *world, error))
      return false;
    torvik::UiManager* ui = world->Ui;
    if (script && ui)
      script->OnTap = [this, ui](const std::string& name) {
        // A script's taps are no clicks of the canvas: a recording of the fight keeps them here.
        if (_recorder) _recorder->NoteTap(name);
        ui->Tap(name);
      };
    if (script && ui && ui->Ads && ui->Ads->Adapter())
      script->OnAd = [ads = ui->Ads->Adapter()](const std::string& text) {
        torvik::AdsType type = torvik::AdsType::NUM;
        torvik::AdOutcome outcome = torvik::AdOutcome::NUM;
        if (torvik::ParseAdOutcome(text, type, outcome))
          ads->Answer(type, outcome);
        else
          eng::Log::Warn("script: \"ad\" step \"" + text + "\" is no outcome of the ad network");
      };
    if (ui && !screen.empty() && !ui->OpenScreen(screen, error)) return false;
    if (ui) ui->OnQuit = [this] { Finish(); };
    if (ui && isMenuScreen) ui->IsFirstPlayAllowed = false;
    // In a window the home page leans with the mouse or the right stick.
    if (ui && ui->HomePage && !_options.Headless) ui->HomePage->Source = &_tilt;
    if (torvik::LevelManager* story = world->Story) {
      // A headless run of one level ends with the win or the final loss, unless a script or a
      // screen carries it on through the popups.
      // A tournament bout is written into the bracket first, so the summary and the next run
      // see the round it decided.
      if (_options.Headless && _options.ScriptPath.empty() && screen.empty()) {
        torvik::PopupPage* popup = ui ? ui->PopupPage : nullptr;
        story->Seams.OnLevelCompleted = [this, popup] {
          if (popup) popup->RecordBoutNow(true);
          Finish();
        };
        story->Seams.OnGameOver = [this, popup] {
          if (popup) popup->RecordBoutNow(false);
          Finish();
        };
      }
    }
    AddSummary([world](nlohmann::ordered_json& out) { world->WriteSummary(out); });
    _world = world;
    if (ui) {
      torvik::GameSettings& settings = ui->Settings();
      settings.ApplyAll();
      for (const std::string& assignment : _options.Sets)
        if (!settings.SetFromText(assignment, error)) return false;
      if (ui->ControlsPage)
        ui->ControlsPage->OnKeysChanged = [this, ui] {
          ApplyKeys();
          ui->BindingsChanged();
        };
      if (_touchView) ui->SetDeviceInUse(_touchView->Device().Current());
      // The player hears once of a crash of an earlier run, and where its report is.
      if (!_options.Headless)
        if (auto report = eng::CrashReporter::TakeNewReport(CrashFolder(_options))) {
          eng::Log::Warn("the last run crashed; its report is " + report->string());
          if (ui->NotifyManager)
            ui->NotifyManager->ShowNotify("Crash report saved: " + report->filename().string());
        }
    }
  }
  // --- end of game hook ---
  // A fight recorded from the middle of a tick begins with that tick's controls held: taken once
  // now, they read as held on the first tick as they did then, not as pressed anew.
  if (_replayClock) _input->Poll(_replayClock->UnscaledTime, 0);
  WireWorld();
  // Begun inside a tick, the fight saw the rest of that tick: so does its replay.
  if (_replayStage != eng::Scene::TickStage::Idle) _scene.FinishTick(_replayStage);
  return true;
}

// Before the first fight: a replay puts the generator where the recorded fight found it; a
// window (or --record) keeps every fight as a replay.
void Session::HookFights(torvik::GameController& gc) {
  HookRecorder(gc);
  HookSkinRelease(gc);
  HookTextPreparation(gc);
}

void Session::HookTextPreparation(torvik::GameController& gc) {
  if (!_renderer) return;
  // The HUD's growing texts get their glyphs as the fight starts, not one size at a time while
  // the combo climbs (a glyph atlas that fills up mid-fight makes every glyph again).
  gc.Seams.FightStarting = [this, before = std::move(gc.Seams.FightStarting)] {
    const float scale = _renderer->ScreenScale();
    for (const torvik::GamePage::GrowingText& t : torvik::GamePage::GrowingTexts())
      _renderer->Texts().Prepare(t.Text, eng::FontFace::Title, true,
                                 static_cast<int>(std::floor(t.MinSize * scale)),
                                 static_cast<int>(std::ceil(t.MaxSize * scale)));
    if (before) before();
  };
}

void Session::HookSkinRelease(torvik::GameController& gc) {
  if (!_artTextures) return;
  // Browsing the fighters bakes every body shown; the fight keeps only the skins on screen as it
  // starts and the one the player fights with (the rest bake again if drawn again).
  gc.Seams.FightStarting = [this, &gc, before = std::move(gc.Seams.FightStarting)] {
    std::vector<int> kept = _artTextures->SkinsShownIn(_scene);
    for (const auto& index : {gc.Seams.CurPlayerIndex, gc.Seams.TournamentPlayerIndex}) {
      const int i = index ? index() : -1;
      if (gc.CharacterInfors && i >= 0 && i < static_cast<int>(gc.CharacterInfors->size()))
        if (auto skin =
                _art->SkinOf((*gc.CharacterInfors)[static_cast<std::size_t>(i)].Attackment.Than))
          kept.push_back(*skin);
    }
    _artTextures->ReleaseSkinsExcept(kept);
    if (before) before();
  };
}

void Session::HookRecorder(torvik::GameController& gc) {
  torvik::LocalAdsAdapter* ads =
      torvik::AdsManager::Instance ? torvik::AdsManager::Instance->Adapter() : nullptr;
  if (_replayRng) {
    gc.Seams.FightStarting = [this, ads] {
      if (!_replayRng) return;
      eng::Random::Global().SetState(*_replayRng);
      _replayRng.reset();
      // Before the start draws its interstitial, as the recorder took it.
      if (ads && _replayAds) ads->SetState(*_replayAds);
    };
    return;
  }
  if (_options.RecordDir.empty() && _options.Headless) return;
  torvik::FightRecorder::Options record;
  record.Folder = _options.RecordDir.empty() ? eng::AppPaths::StateDir() / "replays"
                                             : std::filesystem::path(_options.RecordDir);
  record.Version = GameVersion();
  record.Seed = _options.Seed;
  record.Dt = _options.Dt;
  record.Ads = _options.Ads;
  record.Desktop = _desktop.get();
  _recorder = std::make_unique<torvik::FightRecorder>(std::move(record), *_input, _canvas, gc,
                                                      _store.get(), ads);
}

// Connects the fight to what this run has: the renderer's art, the on-screen controls, the
// gamepads' rumble and the sound.
void Session::WireWorld() {
  if (_artTextures) _artTextures->Provide(_scene);
  if (!_world || !_world->Controller) return;
  torvik::GameController& gc = *_world->Controller;
  // The kid's body is smaller than a fighter's: its pictures are baked at its own size.
  if (_artTextures && _world->Player && _world->Player->AnimController)
    if (eng::SkeletonAnimation* kid = _world->Player->AnimController->KidAnim)
      if (auto* r = kid->GetGameObject().GetComponent<eng::SkeletonRenderer>())
        _artTextures->FitBody(*r, kid->GetSkeleton().Data());
  gc.HapticsDevice = _haptics.get();
  if (_renderer && _world->Camera) {
    eng::CameraController* camera = _world->Camera;
    eng::Scene* scene = &_scene;
    torvik::ArtTextures* textures = _artTextures.get();
    SetPresenter([camera, scene, textures](eng::Renderer& r) {
      // The fight sees its own frame whatever the window's shape; the picture only shows more
      // around it. The scenery follows the camera at rest, so a new fight's camera (or a new
      // window size) gets layers drawn texel for texel; zooms in between draw them scaled.
      const auto out = r.GetWindow().OutputSize();
      if (textures) {
        eng::PerspectiveCamera rest = camera->Camera();
        rest.FieldOfView = camera->StartFieldOfView();
        textures->FitSceneryCamera(rest.SeenIn(out.Width, out.Height), out.Width, out.Height);
      }
      r.Render(*scene, camera->Camera().SeenIn(out.Width, out.Height));
    });
  }
}

// The player's keys and pad buttons over the defaults and the menu's; again whenever the
// controls page changes them.
void Session::ApplyKeys() {
  // What a hand-written file gets wrong is said once and dropped, so the controls page, the
  // legend and the how-to card show what the keys and buttons really do.
  std::vector<std::string> faults =
      torvik::KeyRemap::Resolve(eng::InputDevice::Keyboard, _desktop->Keys);
  for (std::string& fault :
       torvik::KeyRemap::Resolve(eng::InputDevice::Gamepad, _desktop->PadButtons))
    faults.push_back(std::move(fault));
  if (_keyboard) {
    _keyboard->ResetToDefaults();
    torvik::UiControls::BindKeys(*_keyboard, _input->Controls());
    torvik::KeyRemap::Apply(*_keyboard, _desktop->Keys);
  }
  if (_pads) {
    _pads->ResetToDefaults();
    torvik::UiControls::BindPad(*_pads, _input->Controls());
    torvik::KeyRemap::Apply(*_pads, _desktop->PadButtons);
  }
  for (const std::string& fault : faults) eng::Log::Warn(_desktop->Path().string() + ": " + fault);
}

void Session::StartAudio() {
  _clips = std::make_unique<eng::ClipLibrary>(
      torvik::GameClips::LoadOrCreateLibrary(eng::AppPaths::CacheDir()));
  _audio = std::make_unique<eng::AudioSystem>(*_clips);
  _audio->SetMuted(_options.Mute);
  _sounds = std::make_unique<eng::SoundTable>();
  std::string error;
  std::string path = eng::AppPaths::GameDataDir().string() + "/audio/sounds.json";
  if (!eng::SoundTable::Load(path, *_clips, *_sounds, error)) {
    eng::Log::Warn("sounds: " + error);
    _sounds.reset();
    return;
  }
  _fightSounds = std::make_unique<torvik::FightSounds>(*_audio, *_sounds);
}

}  // namespace app

namespace app {

void Session::Present(eng::Renderer& renderer) {
  renderer.BeginFrame(eng::Color::Hex(0x1B2233));
  // A fight opens behind its loading page, which hides the world whole: the first frame shows
  // the page alone, so the window has it at once, and the fight's pictures (scenery, skins) are
  // baked on the next frame, behind the page, while its bar fills.
  const torvik::UiManager* ui = Ui();
  const bool isWorldHidden = !_hasPresented && ui && ui->LoadingPage &&
                             ui->LoadingPage->IsShown() && ui->LoadingPage->Alpha >= 1;
  _hasPresented = true;
  if (_presenter && !isWorldHidden) _presenter(renderer);
  if (_canvas) {
    _uiList.Clear();
    _canvas->Draw(_uiList);
    renderer.Draw(_uiList, eng::PerspectiveCamera{});
  }
}

void Session::SetViewSize(int width, int height) {
  if (_canvas) _canvas->SetViewSize(width, height);
  if (_touch) _touch->SetViewSize(width, height);
}

void Session::Tick() {
  // A recorded pointer's click came between ticks: so it comes again, before the tick it preceded.
  if (_script) _script->RunClicksDue(_scene.Time().UnscaledTime() + _scene.Time().FixedTick());
  _scene.Tick();
}

void Session::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    SetViewSize(event.window.data1, event.window.data2);
    if (_artTextures && _renderer)
      _artTextures->FitOutputHeight(_renderer->GetWindow().OutputSize().Height);
  }
  if (_audio) _audio->HandleEvent(event);
  if (event.type == SDL_WINDOWEVENT) {
    const auto what = event.window.event;
    if (torvik::UiManager* ui = Ui()) {
      // A hidden window is a browser tab in the background: the fight pauses as for a lost
      // focus.
      if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED ||
          what == SDL_WINDOWEVENT_HIDDEN)
        ui->SetWindowFocus(false);
      else if (what == SDL_WINDOWEVENT_FOCUS_GAINED)
        ui->SetWindowFocus(true);
    }
    if (what == SDL_WINDOWEVENT_FOCUS_LOST && _canvas) _canvas->CancelPointers();
  }
  if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) {
    const bool added = event.type == SDL_CONTROLLERDEVICEADDED;
    eng::Trace::Global().Event("device",
                               {{"change", added ? "added" : "removed"}, {"kind", "gamepad"}});
    if (torvik::UiManager* ui = Ui())
      if (ui->NotifyManager)
        ui->NotifyManager->ShowNotify(added ? "Gamepad connected" : "Gamepad disconnected");
  }
  if (_touchView && _touchView->NoteInput(event))
    if (torvik::UiManager* ui = Ui()) ui->SetDeviceInUse(_touchView->Device().Current());
  // A key, pad button or trigger pressed while the controls page waits for one is the new one,
  // nothing else. A taken trigger still moves on the pad, but drives nothing until let go.
  if (torvik::UiManager* ui = Ui(); ui && ui->ControlsPage) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat &&
        ui->ControlsPage->TakeKey(event.key.keysym.scancode))
      return;
    const int press = _pads                                    ? _pads->PressOf(event)
                      : event.type == SDL_CONTROLLERBUTTONDOWN ? event.cbutton.button
                                                               : eng::PadInput::kNone;
    if (press != eng::PadInput::kNone && ui->ControlsPage->TakePad(press)) {
      if (_pads) _pads->HandleTaken(event);
      return;
    }
  }
  if (_eventHandler && _eventHandler(event)) return;
  // The interface takes the pointers that land on its widgets; the rest reach the controls.
  if (_canvas && _canvas->HandleEvent(event)) return;
  if (_input) _input->HandleEvent(event);
}

}  // namespace app
