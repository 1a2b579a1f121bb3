#pragma once
// What a level asks of the in-game page and its popups; empty hooks do nothing.
#include <functional>
#include <string>

namespace torvik {

struct LevelSeams {
  std::function<void(bool isShown)> ShowProgressBar;
  std::function<void(float fraction)> SetProgress;
  std::function<void(int waveNumber)> SetWave;  // 1-based
  std::function<void()> ShowBossWarning;
  // The big-ball level's timing meter (shown and started, or hidden) and the hint marker over
  // the on-screen controls.
  std::function<void(bool isShown)> ShowPowerBar;
  std::function<void(bool isShown)> ShowHintMarker;
  std::function<void(const std::string& avatar)> ShowBossAvatar;
  // The big boss: its warning with its portrait and name when it is spawned, and its bar.
  std::function<void(const std::string& avatar, const std::string& name)> ShowBigBossWarning;
  std::function<void(bool isShown)> ShowBigBossBar;
  std::function<void(float fraction)> BigBossUpdateHp;
  std::function<void(float fraction)> BigBossUpdateKi;
  std::function<void()> ShowPreComplete;  // the level-complete banner, 2 s after the win
  // The complete popup, 5 s of real time after the win.
  std::function<void()> ShowComplete;
  // Told at once when the level is won and when the player is down for good.
  std::function<void()> OnLevelCompleted;
  std::function<void()> OnGameOver;
  std::function<void()> OnLevelMapNeedsUpdate;
  // Opens a story level in the saved level records; true when it was closed. Without a hook
  // the level manager keeps the records in "LevelPlayData" itself.
  std::function<bool(int levelIndex)> UnlockLevel;
};

}  // namespace torvik
