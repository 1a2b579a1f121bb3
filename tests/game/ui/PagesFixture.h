#pragma once
// A booted story fight with every page, popup and local service, on a hand-made level, and the
// helpers the flow tests share: kill the player, close whatever ad card is up, run until a
// popup shows.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "../GameHarness.h"
#include "game/boot/UiBoot.h"
#include "game/core/GameController.h"
#include "game/core/LevelInfor.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/PlayerController.h"
#include "game/levels/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/AdCardPage.h"
#include "game/ui/PopupPage.h"
#include "game/ui/UiManager.h"

namespace torvik::testing {

inline EnemyInfor Entry(float delay) {
  EnemyInfor e;
  e.Delay = delay;
  return e;
}

inline LevelInfor OneWave(std::vector<EnemyInfor> entries) {
  LevelInfor l;
  l.Waves.push_back(WaveInfor{true, std::move(entries)});
  return l;
}

class PagesFight {
 public:
  // `levels` replace the campaign; the fight starts on the first one unless `isStarted` is off.
  explicit PagesFight(AdsFill fill = AdsFill::Fill, std::vector<LevelInfor> levels = {},
                      bool isStarted = true)
      : PagesFight(fill, std::move(levels), isStarted, {}, false) {}
  // A game that goes through its start-up (home page or first play) on the profile in `dir`.
  static std::unique_ptr<PagesFight> StartUp(const std::filesystem::path& dir) {
    return std::unique_ptr<PagesFight>(new PagesFight(AdsFill::None, {}, false, dir, true));
  }

  UiManager& ui() { return *h.World().Ui; }
  PopupPage& popup() { return *ui().PopupPage; }
  GameController& gc() { return *h.World().Controller; }
  LevelManager& lm() { return *h.World().Story; }
  AdsManager& ads() { return *ui().Ads; }
  PopupGroup group() { return popup().CurrentGroup(); }

  bool RunUntilPlaying(double seconds = 3) {
    return h.RunUntil([] { return GameController::GameState == GameState::Playing; }, seconds);
  }
  bool RunUntilRewardReady(double seconds = 10) {
    return h.RunUntil([&] { return ads().IsRewardAvailable(); }, seconds);
  }
  // Blows until the player is down (a player just revived or knocked down shrugs them off).
  bool KillPlayer() {
    PlayerController& p = h.Player();
    return h.RunUntil(
        [&] {
          if (!p.IsDead)
            p.TakeDam(1e6f, true, p.GetTransform().Position(), &p.GetTransform(),
                      DamSource::NormalDam);
          return p.IsDead;
        },
        6);
  }
  // Runs until `done`, closing every ad card once its close button is there.
  bool RunThroughAds(const std::function<bool()>& done, double seconds = 15) {
    return h.RunUntil(
        [&] {
          if (ui().AdCards->IsAdCardShown()) h.Tap("ButtonCloseAd");
          return done();
        },
        seconds);
  }
  bool RunUntilGroup(PopupGroup g, double seconds = 15) {
    return RunThroughAds([&] { return group() == g; }, seconds);
  }

  UiBootOptions pages;
  GameHarness h;

 private:
  PagesFight(AdsFill fill, std::vector<LevelInfor> levels, bool isStarted,
             const std::filesystem::path& dir, bool isStartUpShown)
      : pages(PagesFor(fill)), h(Options(pages), 1, 1.f / 60.f, dir) {
    if (levels.empty()) levels.push_back(OneWave({Entry(60)}));
    _levels = std::move(levels);
    ui().IsStartUpShown = isStartUpShown;
    lm().Levels = &_levels;
    if (isStarted) ui().StartStoryLevel(0);
    h.Tick();
  }
  static UiBootOptions PagesFor(AdsFill fill) {
    UiBootOptions o;
    o.Ads = fill;
    o.AdsFirstDelay = 0;  // the network answers within seconds, not the real 10 s
    o.AdsInterval = 5;
    return o;
  }
  static GameBootOptions Options(const UiBootOptions& pages) {
    GameBootOptions o;
    o.StoryLevel = 1;
    o.StartFight = false;
    o.Pages = &pages;
    return o;
  }
  std::vector<LevelInfor> _levels;
};

}  // namespace torvik::testing
