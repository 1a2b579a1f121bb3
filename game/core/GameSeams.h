#pragma once
// What the fight asks of the parts of the game around it (level loading, pages, ads,
// tracking, sound, the profile). Each hook is optional: an empty one does nothing, so a fight
// runs on a plain strip with none of them filled.
#include <functional>
#include <string_view>

#include "game/core/Enums.h"

namespace torvik {

class Enemy;

struct GameSeams {
  // Ads and tracking.
  std::function<void()> ShowInterstitial;
  std::function<void()> HideBanner;
  std::function<void(std::string_view name, std::string_view key, std::string_view value)>
      TrackEvent;
  // Pages: the in-game page, its popups, the on-screen controls, the loading screen (which calls
  // `done` when it completes; without a hook the fight starts at once) and the game-over check.
  std::function<void()> ShowGamePage;
  std::function<void()> HideGamePopups;
  std::function<void(bool isShown)> ShowControls;
  std::function<void(std::function<void()> done)> ShowLoading;
  std::function<void()> CheckGameover;
  // Profile: the fighter index of the profile and of the tournament record, coins.
  std::function<int()> CurPlayerIndex;
  std::function<int()> TournamentPlayerIndex;
  std::function<void(int coins)> AddTotalCoin;
  // Settings.
  std::function<bool()> IsViberation;
  std::function<bool()> IsSoundOn;
  // The HUD's boss bar.
  std::function<void(bool isShown)> ShowBossBar;
  std::function<void(float fraction)> BossUpdateHp;
  std::function<void(float fraction)> BossUpdateKi;
  // Replays: a fight starts (before its first random draw) and a fight has stopped.
  std::function<void()> FightStarting;
  std::function<void()> FightStopped;
  // Sound cues (see FightSound); index is the combo step for Atk.
  std::function<void(int sound, int index)> PlaySound;
};

// Sound cues of the fight, by meaning; the sound issue maps them to clips.
enum class FightSound : std::int32_t {
  Atk = 0,  // with the combo step as index
  Hit = 1,
  Teleport = 2,
  ChargeKiStart = 3,
  HitCoin = 4,
  Counter = 5,
  Surja = 6,  // an ultimate starts
};

}  // namespace torvik
