#include "app/LabRun.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace app {

std::string LabRun::Name() const {
  std::string n = Mode;
  if (Level > 0) n += "-L" + std::to_string(Level);
  if (Fighter >= 0) n += "-F" + std::to_string(Fighter);
  return n + "-S" + std::to_string(Seed);
}

std::vector<std::string> LabRun::Args(double seconds, const std::string& tracePath) const {
  std::vector<std::string> a = {"--headless", "--autoplay", "--seed", std::to_string(Seed)};
  if (Mode == "story") {
    a.insert(a.end(), {"--level", std::to_string(Level)});
  } else {
    a.insert(a.end(), {"--mode", Mode});
  }
  if (Fighter >= 0) a.insert(a.end(), {"--fighter", std::to_string(Fighter)});
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", seconds);
  a.insert(a.end(), {"--seconds", buf, "--trace", tracePath});
  return a;
}

bool LabRun::ReadSummary(const std::string& text, std::string& error) {
  const nlohmann::json s = nlohmann::json::parse(text, nullptr, false);
  if (s.is_discarded() || !s.is_object() || !s.contains("level") || !s["level"].is_object() ||
      !s.contains("player") || !s["player"].is_object()) {
    error = "no run summary on stdout";
    return false;
  }
  const nlohmann::json& level = s["level"];
  const nlohmann::json& player = s["player"];
  IsWon = level.value("completed", false);
  IsLost = level.value("game_over", false);
  WinTime = IsWon ? level.value("completed_at", 0.0) : 0.0;
  Seconds = s.value("seconds", 0.0);
  HpLeft = player.value("hp", 0.f);
  MaxHp = player.value("max_hp", 0.f);
  PlayedFighter = player.value("fighter", -1);
  Killed = level.value("killed", 0);
  Total = level.value("total", 0);
  TimeIn.clear();
  if (auto bot = s.find("bot"); bot != s.end() && bot->is_object())
    for (const auto& [activity, seconds] : bot->items())
      if (seconds.is_number()) TimeIn[activity] = seconds.get<double>();
  IsDone = true;
  return true;
}

std::string LabRun::DamageSourceName(const std::string& attacker, int source) {
  // Enemies are traced by id; what tells their attacks apart is the damage source.
  if (attacker.rfind("Enemy#", 0) == 0) {
    switch (source) {
      case 1:
        return "ultimate";
      case 2:
        return "skill";
      default:
        return "blows";
    }
  }
  return attacker;
}

void LabRun::ReadTrace(std::istream& trace) {
  std::string line;
  auto isPlayer = [](const nlohmann::json& e, const char* key) {
    auto it = e.find(key);
    return it != e.end() && it->is_string() && *it == "Player";
  };
  bool isFightOver = false;  // samples after the win are the banner and the popup, not play
  double lull = 0;
  // The foes the current big move has reached, each counted once.
  std::set<std::string> reached;
  bool isInUltimate = false;
  // The player's own hits, and those of its projectiles ("PlayerBullet").
  auto isPlayers = [](const nlohmann::json& e) {
    auto it = e.find("attacker");
    return it != e.end() && it->is_string() && it->get<std::string>().rfind("Player", 0) == 0;
  };
  while (std::getline(trace, line)) {
    // Most lines are other events; only these few are parsed.
    const bool isHit = line.find("\"event\":\"hit\"") != std::string::npos;
    const bool isDeath = !isHit && line.find("\"event\":\"death\"") != std::string::npos;
    const bool isRevive = !isHit && line.find("\"event\":\"player_revived\"") != std::string::npos;
    const bool isUltimate =
        !isHit && line.find("\"event\":\"ultimate_start\"") != std::string::npos;
    const bool isUltimateEnd =
        !isHit && line.find("\"event\":\"ultimate_end\"") != std::string::npos;
    const bool isField = !isHit && line.find("\"event\":\"field\"") != std::string::npos;
    // Wave, map and big-boss spawns all carry the HP they came with.
    const bool isSpawn =
        !isHit && (line.find("enemy_spawned\"") != std::string::npos ||
                   line.find("\"event\":\"big_boss_spawned\"") != std::string::npos);
    // Only the player's blows and big moves reach a big boss.
    const bool isBossHit = !isHit && line.find("\"event\":\"big_boss_hit\"") != std::string::npos;
    const bool isComplete =
        !isHit && line.find("\"event\":\"level_complete\"") != std::string::npos;
    if (isComplete) isFightOver = true;
    if (!isHit && !isDeath && !isRevive && !isUltimate && !isUltimateEnd && !isField && !isSpawn &&
        !isBossHit)
      continue;
    const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded() || !e.is_object()) continue;
    if (isField) {
      if (isFightOver) continue;
      FieldSeconds += 1;
      const int alive = e.value("alive", 0), seen = e.value("seen", 0), near = e.value("near", 0);
      EmptySeconds += alive == 0;
      UnseenSeconds += alive > 0 && seen == 0 && near == 0;
      FarSeconds += seen > 0 && near == 0;
      lull = near == 0 ? lull + 1 : 0;
      LongestLull = std::max(LongestLull, lull);
    } else if (isSpawn) {
      FoeHp += e.value("hp", 0.0);
    } else if (isBossHit ||
               (isHit && isPlayers(e) && !isPlayer(e, "target") && !e.value("stopped", false))) {
      const double damage = e.value("damage", 0.0), after = e.value("hp", 0.0);
      const double took = after < 0 ? std::max(0.0, damage + after) : damage;
      if (isBossHit || isPlayer(e, "attacker")) DamageDealt += took;
      // The melee big move's blow is traced as a plain one: what lands while it runs is the big
      // move's. A big boss's hit names its source.
      const int source = isBossHit ? (e.value("source", "") == "UltimateDam"      ? 1
                                      : e.value("source", "") == "NormalSkillDam" ? 2
                                                                                  : 0)
                                   : e.value("source", 0);
      const bool isBigMove =
          source == 1 || (isInUltimate && source == 0 && (isBossHit || isPlayer(e, "attacker")));
      DealtBy[isBigMove ? "ultimate" : source == 2 ? "ki_blast" : "blows"] += took;
      const std::string target = isBossHit ? "BigBoss" : e.value("target", "");
      if (isBigMove && reached.insert(target).second) ++UltimateFoes;
    } else if (isRevive) {
      ++Revives;
    } else if (isDeath && isPlayer(e, "fighter")) {
      ++Deaths;
    } else if (isUltimate && isPlayer(e, "fighter")) {
      ++Ultimates;
      reached.clear();
      isInUltimate = true;
    } else if (isUltimateEnd && isPlayer(e, "fighter")) {
      isInUltimate = false;
    } else if (isHit && isPlayer(e, "target") && !e.value("stopped", false)) {
      // A guarded hit costs no HP; it is traced with the damage it would have dealt. A killing
      // blow costs what HP was left (the big ball's is a hundred thousand).
      const double damage = e.value("damage", 0.0), after = e.value("hp", 0.0);
      DamageTaken[DamageSourceName(e.value("attacker", "none"), e.value("source", 0))] +=
          after < 0 ? std::max(0.0, damage + after) : damage;
    }
  }
}

double LabRun::SecondsPerKill() const {
  const double fought = IsWon ? WinTime : Seconds;
  return Killed > 0 ? fought / Killed : -1;
}

std::string LabRun::ResultText() const {
  if (!Fault.empty()) return "fault";
  if (!IsDone) return "not run";
  if (IsWon) return "won@" + std::to_string(static_cast<int>(std::lround(WinTime))) + "s";
  // How far a run that was not won got: enemies beaten of the level's count.
  const std::string progress =
      Total > 0 ? " " + std::to_string(Killed) + "/" + std::to_string(Total) : "";
  return (IsLost ? "lost" : "unfinished") + progress;
}

}  // namespace app
