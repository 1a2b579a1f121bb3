#pragma once
// The single holder of the interface: every page and popup, the coin bar, the on-screen
// controls, the toast and the ad cards, created into the canvas when the manager is created.
// Before its first frame it shows the home page (or, on the very first launch, starts story
// level 1 at once). Every frame it turns the menu keys into focus moves, presses and the back
// action of the topmost page; during a fight the back and pause keys open the pause popup.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/ControlId.h"
#include "engine/input/DeviceInUse.h"
#include "engine/render/TextureId.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/LocalCountDown.h"

namespace eng {
class AttachmentTextures;
class InputControls;
class SkeletonData;
class SettingsStore;
class TouchControls;
class UiCanvas;
class Widget;
}  // namespace eng

namespace torvik {

class AdCardPage;
class CasinoPage;
class DebugPage;
class HowToFightPage;
class TutorialController;
class DailyRewardPage;
struct Catalog;
class AdsManager;
class CharacterPage;
class PopupNotifyUnlockLevel;
class SelectCharacterPage;
class SelectCharacterUnlockPopup;
class ControlGroup;
class ControlsPage;
class DesktopSettings;
class FightBanner;
class GameSettings;
class GameController;
class PowerBar;
class GamePage;
class HomePage;
class LevelManager;
class LevelPage;
class LoadingPage;
class LoadingPageWithCharacter;
class NotifyManager;
class OnOffButton;
class PageBase;
class PopupPage;
class SettingPage;
class SoundController;
class ThongBaoPage;
class TotalCoinBar;
class TournamentPage;
class TrackingManager;

class UiManager : public eng::Component {
 public:
  // The toast of a profile that stopped taking writes.
  static constexpr std::string_view kCannotSaveText = "Progress cannot be saved right now";
  static inline UiManager* Instance = nullptr;
  static void ResetStatics();
  UiManager();
  ~UiManager() override;

  // Set before the component is created.
  eng::UiCanvas* Canvas = nullptr;
  eng::InputControls* Controls = nullptr;
  eng::SettingsStore* Store = nullptr;
  eng::TouchControls* Touch = nullptr;  // null headless
  GameController* Controller = nullptr;
  LevelManager* Story = nullptr;    // null on the plain strip
  const PowerBar* Meter = nullptr;  // the big-ball level's timing meter
  AdsManager* Ads = nullptr;
  TrackingManager* Tracking = nullptr;
  SoundController* Sound = nullptr;
  DesktopSettings* Desktop = nullptr;  // null: no settings file (the desktop ones unsaved)
  // Pictures by attachment name (fighter heads for the pages); none draws without them.
  std::function<eng::TextureId(std::string_view)> PictureLookup;
  // The fighters' skeleton and their pictures, for the fighters drawn on pages.
  std::shared_ptr<const eng::SkeletonData> FighterSkeleton;
  eng::AttachmentTextures* AttachmentTextures = nullptr;
  // The catalogues (the daily reward's days, the spin's prizes); null: no free rewards.
  const Catalog* Catalogue = nullptr;
  // False when the runner starts a fight itself (--level): no home page, no first-play start.
  bool IsStartUpShown = true;
  // False keeps the first launch on the home page (a picture of a menu page).
  bool IsFirstPlayAllowed = true;

  // The pages, in drawing order (later on top).
  torvik::GamePage* GamePage = nullptr;
  FightBanner* Banner = nullptr;
  torvik::HomePage* HomePage = nullptr;
  torvik::LevelPage* LevelPage = nullptr;
  torvik::CharacterPage* CharacterPage = nullptr;
  torvik::SelectCharacterPage* SelectCharacterPage = nullptr;
  torvik::PopupNotifyUnlockLevel* PopupNotifyUnlockLevel = nullptr;
  torvik::SelectCharacterUnlockPopup* SelectCharacterUnlockPopup = nullptr;
  torvik::TournamentPage* TournamentPage = nullptr;
  torvik::PopupPage* PopupPage = nullptr;
  torvik::SettingPage* SettingPage = nullptr;
  torvik::ControlsPage* ControlsPage = nullptr;
  torvik::ThongBaoPage* ThongBaoPage = nullptr;
  torvik::LoadingPage* LoadingPage = nullptr;
  torvik::LoadingPageWithCharacter* LoadingPageWithCharacter = nullptr;
  TotalCoinBar* ObjTotalCoinBar = nullptr;
  torvik::NotifyManager* NotifyManager = nullptr;
  AdCardPage* AdCards = nullptr;
  torvik::ControlGroup* ControlGroup = nullptr;
  OnOffButton* ButtonViberation = nullptr;
  // The free rewards: their pages and the two countdowns that keep time while the game is shut.
  torvik::DailyRewardPage* DailyRewardPage = nullptr;
  torvik::CasinoPage* CasinoPage = nullptr;
  std::unique_ptr<LocalCountDown> SpinCountDown;
  std::unique_ptr<LocalCountDown> DailyCountDown;
  // The walk-through of a new player: the controls before the first fight, then the mask.
  HowToFightPage* HowToFight = nullptr;
  TutorialController* Tutorial = nullptr;
  // The developer page (live while the stored "isDebug" is on) and how the game closes.
  torvik::DebugPage* DebugPage = nullptr;
  std::function<void()> OnQuit;

  // Every setting by name, saved and traced on change.
  GameSettings& Settings() { return *_settings; }

  bool IsViberation() const { return _isViberation; }
  void SetIsViberation(bool value);
  void ShowControl();
  void HideControl();
  void ShowCoinBar();
  void HideCoinBar();

  // Starts story level `levelIndex` (0-based) from a page: the HUD comes up and the fight
  // loads. On the plain strip it starts the strip's fight.
  void StartStoryLevel(int levelIndex);
  // Starts a bout of a one-on-one mode (tournament, versus, training); a tournament that is
  // over gives way to a new one first.
  void StartMode(GameMode mode);
  // Leaves a fight for the menus: the fight stops, the HUD and popups go, the home page shows.
  void ReturnToMenu();

  // Clicks the shown, usable button of that name on the topmost page that has one (a
  // script's tap, a test); false when there is none.
  bool Tap(std::string_view name);
  // The back key: the topmost page's back, or the pause popup during a fight.
  void Back();
  void PauseKey();
  // The window lost or regained the player's focus (also minimised and restored): out of
  // focus the music is ducked and a running fight opens its pause popup; back in focus the
  // music comes back and the fight stays paused until the player resumes it.
  void SetWindowFocus(bool isFocused);
  bool IsWindowFocused() const { return _isWindowFocused; }
  // The device the player uses now (keyboard, gamepad, touch): the how-to card and the fight's
  // legend show its controls. Traced as device_in_use when it changes.
  void SetDeviceInUse(eng::InputDevice device);
  eng::InputDevice DeviceInUse() const { return _device; }
  // The player's keys or pad buttons changed: what shows them is written again.
  void BindingsChanged();
  // The topmost shown page that takes the menu keys, or null.
  PageBase* TopPage() const;
  // For the run summary: the visible page and popup ("" when none).
  std::string VisiblePage() const;
  std::string VisiblePopup() const;
  // Opens a page or popup for a picture (--screen): home, settings, loading, pause, revive,
  // result, gameover, complete, toast, notice, interstitial, video. Fight screens wait until
  // the fight runs. False with the known names when the name is unknown.
  bool OpenScreen(std::string_view name, std::string& error);

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Build();
  void ReadNavigation();
  void OpenPendingScreen();
  void BuildFreeRewards();

  bool _isViberation = true;
  bool _isWindowFocused = true;
  eng::InputDevice _device = eng::InputDevice::Keyboard;
  std::unique_ptr<GameSettings> _settings;
  eng::ButtonId _back, _pause, _submit, _attack, _dash;
  eng::AxisId _moveX, _moveY;
  int _navX = 0, _navY = 0;
  float _navRepeat = 0;
  std::string _pendingScreen;
  double _pendingSince = -1;
};

}  // namespace torvik
