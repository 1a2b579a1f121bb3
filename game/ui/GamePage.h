#pragma once
// The in-game HUD: the player's avatar, HP bar and ki meter, the boss bar, the level progress
// with its wave line, the combo counter and the pause button, laid out on the 1920x1080
// reference screen. It only displays what the fight tells it (and pauses on request); it shows
// itself while the player's fighter is out on the field and hides otherwise.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/TextureId.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widget.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace torvik {

class GameController;
class LevelManager;
class PlayerController;
class PowerBar;

class GamePage : public eng::Widget {
 public:
  static constexpr float kProgressLength = 330;  // layout units of the progress bar
  static constexpr float kComboPopSeconds = 0.22f;
  static constexpr float kComboFontSize = 92, kComboWordFontSize = 30;
  static constexpr const char* kComboWord = "COMBO";
  // While the combo counter would cover the player or a big boss it fades to this, so the
  // fight shows through it; it fades back once they are clear.
  static constexpr float kComboCoveringAlpha = 0.25f;
  static constexpr float kComboFadePerSecond = 6;
  // The boss warning flashes this long, then it has faded away.
  static constexpr float kWarningSeconds = 2.6f;
  static constexpr float kApeBannerSeconds = 1.8f;
  static constexpr const char* kApeName = "APE";
  // The player's ultimate: a white flash and the fighter's name swept across the screen.
  static constexpr float kUltimateBannerSeconds = 1.0f;
  // The player knocked out: "K.O." slams in over a red flash, whether a revive follows or not.
  static constexpr float kKnockOutSeconds = 1.5f;

  GamePage();
  ~GamePage() override;

  // Suffix of the ki texts.
  std::string phantram = "%";
  // Picture of an avatar or head by name; none (or kNoTexture) draws a lettered badge.
  std::function<eng::TextureId(std::string_view name)> AvatarLookup;

  // Subscribes to the player's HP and ki, the combo counter, the controller's boss-bar hooks and,
  // when given, the level's progress and wave hooks. Call once; the page must outlive neither.
  void Bind(GameController& controller, LevelManager* level, const PowerBar* meter = nullptr);

  // The ki fraction as the meter reads it: whole percent of the pool, doubled, so a fighter that
  // opens a fight with half its pool reads 100%.
  static int KiPercent(float fraction);

  void Show();
  void HidePopups();
  void UpdateHp(float fraction);
  void UpdateKi(float fraction);
  void ShowBossBar(bool isShown);
  void BossUpdateHp(float fraction);
  void BossUpdateKi(float fraction);
  // The boss's portrait by picture name (its head) and its name over the bar.
  void SetBossAvatar(std::string_view picture, std::string_view name);
  // The big boss's bar: its portrait, name, HP with the draining strip, ki.
  void ShowBigBossBar(bool isShown);
  void BigBossUpdateHp(float fraction);
  void BigBossUpdateKi(float fraction);
  void SetBigBossAvatar(std::string_view picture, std::string_view name);
  // The warnings: a boss of a wave is coming; a big boss is here (with its portrait and name).
  void ShowBossWarning();
  void ShowBigBossWarning(std::string_view picture, std::string_view name);
  void ShowProgressBar(bool isShown);
  void UpdateProgress(float fraction);
  void SetWave(int wave, int totalWave);
  void ShowAnim(int numCombo);
  void EndAnim();
  // Opens the pause popup through OnPauseClick (the popup page sets it).
  void ButtonPauseClick();
  std::function<void()> OnPauseClick;

  // What is on screen, for tests and tools.
  bool IsShown() const;
  bool IsPaused() const;
  const eng::Image& HpProgress() const { return *_hpFill; }
  const eng::Image& KiProgress() const { return *_kiFill; }
  const eng::Text& TxtKiPercent() const { return *_kiText; }
  const eng::Text& TxtHp() const { return *_hpText; }
  const eng::CanvasGroup& ApeBanner() const { return *_apeBanner; }
  const eng::Text& PlayerName() const { return *_playerName; }
  const eng::CanvasGroup& UltimateBanner() const { return *_ultBanner; }
  const eng::Text& TxtUltimateName() const { return *_ultName; }
  const eng::CanvasGroup& KnockOutBanner() const { return *_koBanner; }
  const eng::Image& ScreenFlash() const { return *_flash; }
  // The settled size of the combo counter at `count` hits (1 for a short chain).
  static float ComboSize(int count);
  // The combo counter's pop `t` of the way (0..1) through it: overshoots a little before
  // settling at 1.
  static float ComboPop(float t);
  // A HUD text that changes size during a fight, with its smallest and largest line height in
  // layout units: its glyphs are made at the fight's start at every size between, so the
  // counter growing mid-fight allocates nothing.
  struct GrowingText {
    std::string Text;
    float MinSize, MaxSize;
  };
  static std::vector<GrowingText> GrowingTexts();

  // Whether the combo counter, as laid out now, lies over the player or a big boss.
  bool IsComboOverFighters(const PlayerController& player) const;
  const eng::Widget& BossHpBar() const { return *_bossBar; }
  const eng::Image& BossHpProgress() const { return *_bossHpFill; }
  const eng::Text& TxtBossKiPercent() const { return *_bossKiText; }
  const eng::Text& TxtBossName() const { return *_bossName; }
  const eng::Widget& BigBossHpBar() const { return *_bigBoss.Bar; }
  const eng::Image& BigBossHpProgress() const { return *_bigBoss.Fill; }
  const eng::Text& TxtBigBossKiPercent() const { return *_bigBoss.Ki; }
  const eng::Text& TxtBigBossName() const { return *_bigBoss.Name; }
  const eng::Widget& WarningBigBoss() const;
  const eng::Text& TxtWarningName() const { return *_warningName; }
  const eng::Widget& LevelProgressObj() const { return *_progressObj; }
  const eng::Image& LevelProgressImg() const { return *_progressFill; }
  const eng::Widget& LevelProgressIcon() const { return *_progressIcon; }
  const eng::Text& TxtWave() const { return *_waveText; }
  const eng::Widget& ComboGroup() const { return *_comboGroup; }
  const eng::Text& TxtCombo() const { return *_comboText; }
  eng::Button& PauseButton() { return *_pause; }
  const eng::Widget& PowerBarObj() const { return *_meterGroup; }
  const eng::Image& PowerBarProgress() const { return *_meterFill; }

 protected:
  void OnUpdate(float dt) override;

 private:
  // The parts of a boss bar.
  struct BossBarView {
    eng::Widget* Bar = nullptr;
    eng::Image* Fill = nullptr;
    eng::Image* Trail = nullptr;
    eng::Image* Avatar = nullptr;
    eng::Text* Ki = nullptr;
    eng::Text* Name = nullptr;
    eng::Text* Letter = nullptr;
  };
  static BossBarView BuildBossBar(eng::Widget& parent, const char* name, float width,
                                  eng::Color panel, eng::Color outline, eng::Color fillTop,
                                  eng::Color fillBottom);
  static void SetBarAvatar(BossBarView& bar, eng::TextureId picture, std::string_view name);
  void AnimateWarning(float dt);
  // Starts the flash and banners on the player's ultimate and knock-out, and plays them out.
  void WatchBigMoments(const PlayerController& player, float dt);
  void Flash(eng::Color color, float alpha);

  void Build();
  void RefreshPlayerAvatar();
  void SetPauseLook(bool isPaused);
  void ShowMeter();

  // Hooks handed to the fight hold this, so a page that goes first leaves them harmless.
  std::shared_ptr<GamePage*> _self;
  GameController* _controller = nullptr;
  LevelManager* _level = nullptr;

  eng::CanvasGroup* _group = nullptr;
  eng::Image* _avatarPicture = nullptr;
  eng::Text* _avatarLetter = nullptr;
  eng::Text* _playerName = nullptr;
  eng::Image* _hpFill = nullptr;
  eng::Image* _hpTrail = nullptr;
  eng::Image* _kiFill = nullptr;
  eng::Text* _kiText = nullptr;
  eng::Text* _hpText = nullptr;
  int _shownHp = -1;
  eng::Widget* _bossBar = nullptr;
  eng::Image* _bossHpFill = nullptr;
  eng::Image* _bossHpTrail = nullptr;
  eng::Image* _bossAvatarPicture = nullptr;
  eng::Text* _bossKiText = nullptr;
  eng::Text* _bossName = nullptr;
  eng::Text* _bossLetter = nullptr;
  BossBarView _boss, _bigBoss;
  eng::CanvasGroup* _warning = nullptr;
  eng::Text* _warningText = nullptr;
  eng::Text* _warningName = nullptr;
  eng::Image* _warningPortrait = nullptr;
  float _warningAge = kWarningSeconds;
  eng::CanvasGroup* _apeBanner = nullptr;
  float _apeAge = kApeBannerSeconds;
  eng::Image* _flash = nullptr;
  float _flashAlpha = 0;
  eng::CanvasGroup* _ultBanner = nullptr;
  eng::Text* _ultName = nullptr;
  float _ultAge = kUltimateBannerSeconds;
  eng::CanvasGroup* _koBanner = nullptr;
  float _koAge = kKnockOutSeconds;
  bool _wasUltimate = false;
  bool _wasDead = false;
  eng::Widget* _progressObj = nullptr;
  eng::Image* _progressFill = nullptr;
  eng::Widget* _progressIcon = nullptr;
  eng::Text* _waveText = nullptr;
  eng::CanvasGroup* _comboGroup = nullptr;
  eng::Text* _comboText = nullptr;
  eng::Button* _pause = nullptr;
  eng::Widget* _pauseBars = nullptr;
  eng::Widget* _resumeIcon = nullptr;
  const PowerBar* _meter = nullptr;
  eng::Widget* _meterGroup = nullptr;
  eng::Image* _meterFill = nullptr;

  std::string _avatarName;  // the head picture the player's badge shows
  float _comboAge = kComboPopSeconds;
  float _comboAlpha = 1;
};

}  // namespace torvik
