/*
 * Wires a game's interface and services together in one pass. Two objects are created switched
 * off, given their components and fields, and then switched on, pages before services. After that
 * the controller's and the level's hooks are filled with small lambdas that forward fight events
 * to the pages, ads, tracking and sound. The lambdas hold plain pointers to these components, so
 * the hooks must not be called once the components are gone.
 */
#include "game/boot/UiBoot.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "game/boot/GameAssets.h"
#include "game/boot/GameBoot.h"
#include "game/boot/PlainStripLevel.h"
#include "game/core/GameController.h"
#include "game/levels/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/TrackingManager.h"
#include "game/sound/FightSounds.h"
#include "game/ui/AdCardPage.h"
#include "game/ui/FightBanner.h"
#include "game/ui/GamePage.h"
#include "game/ui/LevelPage.h"
#include "game/ui/LoadingPage.h"
#include "game/ui/PopupPage.h"
#include "game/ui/TutorialController.h"
#include "game/ui/UiManager.h"

namespace torvik {

// Clears what the four service classes keep in statics, which would otherwise carry over from one
// game to the next in the same process.
void UiBoot::ResetStatics() {
  UiManager::ResetStatics();
  AdsManager::ResetStatics();
  TrackingManager::ResetStatics();
  SoundController::ResetStatics();
}

// Needs `world.Controller`, which is dereferenced unchecked; Story, Level and Assets may each be
// null and are tested before use. When both levels are set, Story gets the popup hooks and Level
// only loses its automatic revive.
void UiBoot::Build(eng::Scene& scene, eng::SettingsStore* store, eng::InputControls* controls,
                   const UiBootOptions& options, GameWorld& world) {
  // Reuses the scene's canvas if there is one, so a scene does not end up with two.
  eng::UiCanvas* canvas = scene.GetSystem<eng::UiCanvas>();
  if (!canvas)
    canvas = &scene.AddSystem(std::make_unique<eng::UiCanvas>(), {eng::FramePhase::Animation});
  GameController& gc = *world.Controller;

  eng::GameObject* services = scene.CreateObject("Services");
  // Kept inactive while the fields are set, so the services start with their store, paths and ad
  // options already in place.
  services->SetActive(false);
  auto* tracking = services->AddComponent<TrackingManager>();
  tracking->Store = store;
  tracking->EventsPath = options.EventsPath;
  tracking->AttributionKey = options.AttributionKey;
  tracking->AttributionAppId = options.AttributionAppId;
  auto* sound = services->AddComponent<SoundController>();
  sound->Store = store;
  sound->Audio = options.Audio;
  sound->Sounds = options.Sounds;

  // Inactive for the same reason: the manager needs its canvas, controls and services before it
  // starts.
  eng::GameObject* uiObject = scene.CreateObject("UiManager");
  uiObject->SetActive(false);
  auto* ui = uiObject->AddComponent<UiManager>();
  ui->Canvas = canvas;
  ui->Controls = controls;
  ui->Store = store;
  ui->Touch = options.Touch;
  ui->Controller = &gc;
  ui->Story = world.Story;
  ui->Meter = world.Meter;
  ui->Tracking = tracking;
  ui->Sound = sound;
  ui->Desktop = options.Desktop;
  ui->PictureLookup = options.PictureLookup;
  if (world.Assets) ui->FighterSkeleton = world.Assets->Fighters.Fighter;
  if (world.Assets) ui->Catalogue = &world.Assets->Catalogue;
  ui->AttachmentTextures = &eng::RenderSystem::Of(scene).Attachments();
  // Added to the services object, which is still off, because the ads and the UiManager point at
  // each other: `ui->Ads` is set before the pages start, and the presenter only after.
  auto* ads = services->AddComponent<AdsManager>();
  ads->Store = store;
  ads->Fill = options.Ads;
  ads->IsAnswered = options.IsAdsAnswered;
  ads->_Config.AdsFirstDelayTime = options.AdsFirstDelay;
  ads->_Config.AdsRequestInterval = options.AdsInterval;
  ads->Tracking = tracking;
  ui->Ads = ads;
  // The pages first: the local ad network shows its cards through them.
  uiObject->SetActive(true);
  // Read after the UiManager's activation and before the services', so the ad network has its
  // presenter when it starts.
  ads->Presenter = ui->AdCards;
  services->SetActive(true);
  world.Ui = ui;

  // With pages present a fall is settled by the popup, so neither level may revive the player by
  // itself.
  if (world.Story) world.Story->IsAutoRevive = false;
  if (world.Level) world.Level->IsAutoRevive = false;

  GameSeams& seams = gc.Seams;
  // `done` runs first and the banner is decided afterwards, since the warning is looked up at that
  // moment, not when loading began. `done` may be empty.
  seams.ShowLoading = [ui](std::function<void()> done) {
    ui->LoadingPage->ShowLoading([ui, done] {
      if (done) done();
      // A boss level opens on its own warning; the two banners would cover each other.
      if (!ui->GamePage->WarningBigBoss().IsActive()) ui->Banner->ShowFight();
    });
  };
  seams.ShowControls = [ui](bool isShown) { isShown ? ui->ShowControl() : ui->HideControl(); };
  seams.HideGamePopups = [ui] {
    ui->GamePage->HidePopups();
    ui->Banner->HidePopups();
  };
  seams.ShowInterstitial = [ui] {
    if (ui->Ads) ui->Ads->ShowInterstitial(nullptr, "start");
  };
  seams.HideBanner = [ui] {
    if (ui->Ads) ui->Ads->HideBanner();
  };
  seams.TrackEvent = [tracking](std::string_view name, std::string_view key,
                                std::string_view value) { tracking->TrackEvent(name, key, value); };
  seams.IsViberation = [ui] { return ui->IsViberation(); };
  seams.IsSoundOn = [] { return SoundController::IsSoundOn(); };
  // Without cues the hook is left as it was. With them, the switch is read at every cue, so
  // turning sound off in mid-fight takes effect at the next one.
  if (torvik::FightSounds* cues = options.FightSounds) {
    // The sound switch gates every new effect of the fight.
    seams.PlaySound = [cues](int cue, int index) {
      if (SoundController::IsSoundOn()) cues->Play(cue, index);
    };
  }
  // Fetched after the UiManager was switched on. A defeat goes from the controller's hook to the
  // popup, and comes back to the level's own CheckGameover through OnDefeatFinal.
  PopupPage* popup = ui->PopupPage;
  seams.CheckGameover = [popup] { popup->CheckGameover(); };
  if (world.Story) {
    LevelManager* story = world.Story;
    popup->OnDefeatFinal = [story] { story->CheckGameover(); };
    story->Seams.ShowPreComplete = [ui] { ui->Banner->ShowPreComplete(); };
    story->Seams.OnLevelMapNeedsUpdate = [ui] {
      if (ui->LevelPage) ui->LevelPage->OnLevelMapNeedsUpdate();
    };
    // A new player's first wins hand over to the walk-through instead of the complete popup.
    story->Seams.ShowComplete = [ui, popup] {
      if (ui->Tutorial && ui->Tutorial->HandOffWin()) return;
      popup->ShowComplete();
    };
    // A warning hook set earlier by someone else is kept; the banner is only the default.
    if (!story->Seams.ShowBossWarning)
      story->Seams.ShowBossWarning = [ui] { ui->Banner->ShowWarningBoss(); };
  } else if (world.Level) {
    // The plain strip gets only the final-defeat hook; the complete popup and boss banners are
    // connected for a story level alone.
    PlainStripLevel* strip = world.Level;
    popup->OnDefeatFinal = [strip] { strip->CheckGameover(); };
  }
}

}  // namespace torvik
