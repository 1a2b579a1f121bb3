/*
 * Turns loaded level data into Markdown text. Table walks the levels once, gathering wave sizes,
 * enemy kinds and bosses for each row, and asks Features for the feature cell and
 * LevelCatalog::TotalEnemies for the count; PacingTable prints the enemy delays, and
 * GeneratedSection joins both. The functions keep no state, so the same input gives the same text.
 */
#include "game/levels/CampaignPlan.h"

#include <cstdio>
#include <set>

#include "game/levels/LevelCatalog.h"

namespace torvik {
namespace {

// Indexed by the number of BigBossType, so the order must follow that enum and each value below
// kBigBossTypeCount needs an entry.
const char* kBigBossNames[] = {"Monkey", "Pudra", "Kradd", "Skith"};

// The enum counts from 0 and the names from 1, so value 0 reads Enemy1.
std::string KindName(EType type) { return "Enemy" + std::to_string(static_cast<int>(type) + 1); }

// The %g format drops trailing zeros: 3.0 gives "3s" and 2.5 gives "2.5s".
std::string Seconds(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%gs", value);
  return text;
}

// The separator goes in only before a second or later item, so a list with no items stays empty
// and callers can test for that to print "-".
void Add(std::string& list, const std::string& item) {
  if (!list.empty()) list += ", ";
  list += item;
}

}  // namespace

// The order of the checks fixes the order of the words. Each count or delay is printed only if its
// switch is on, so leftover numbers of a switched-off feature do not show.
std::string CampaignPlan::Features(const LevelInfor& l) {
  std::string f;
  const auto n = [](int v) { return std::to_string(v); };
  if (l.IsSpikeTrapMap) Add(f, "spike traps x" + n(l.AmoundOfSpikeTrap));
  if (l.IsNgoiSanMap) Add(f, "sitting " + n(l.SoNhomTrenMap) + "x" + n(l.SoLuongMoiNhom));
  if (l.IsMoveFrom2Side)
    Add(f, "side walkers " + n(l.NumEnemyMoveFromSide) + " pairs every " +
               Seconds(static_cast<float>(l.DelaySpawnMoveFromSide)));
  if (l.IsFireBullet)
    Add(f, "falling fire " + n(l.NumOfFireBulletsFallingAtTheSameTime) + " every " +
               Seconds(l.DelayBetween2FireBulletFalling));
  if (l.IsBarrel)
    Add(f, "barrels " + n(l.NumberOfNormalBarrel) + " plain/" + n(l.NumberOfRedBarrel) + " fire/" +
               n(l.NumberOfBlueBarrel) + " ice");
  if (l.IsIceMap) Add(f, "ice floor");
  if (l.IsEnemyFastMove) Add(f, "fast enemies");
  if (l.IsSurjaMap)
    Add(f, std::string(l.MapSurjaType == MapSurjaType::NormalSurja ? "energy beams"
                                                                   : "freezing laser") +
               " every " + Seconds(l.DelayTimeSurja));
  if (l.IsFireOrbMap) Add(f, "fire orbs every " + Seconds(l.DelayTimeFireOrb));
  if (l.IsStick) Add(f, "sticks x" + n(l.AmountOfStick));
  if (l.IsSlowMap) Add(f, "slow map");
  if (l.IsSpitFire) Add(f, "fire traps x" + n(l.MaxAmountSpitFire));
  if (l.IsBigBall) Add(f, "big fire ball");
  if (l.IsRollBarrel)
    Add(f, "rolling barrels every " + Seconds(l.MinBarrelFireRate) + "-" +
               Seconds(l.MaxBarrelFireRate));
  return f.empty() ? "-" : f;
}

std::string CampaignPlan::Table(const std::vector<LevelInfor>& levels,
                                const std::vector<BackgroundInfor>& backgrounds) {
  std::string out =
      "| Level | Background | Waves (entries) | Enemy kinds | Features | Boss | Enemies |\n"
      "|---|---|---|---|---|---|---|\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelInfor& l = levels[i];
    const int bg = l.BackgroundIndex;
    // An index outside the list is shown as its raw number, such as "#7", instead of reading past
    // the end.
    const std::string background = bg >= 0 && bg < static_cast<int>(backgrounds.size())
                                       ? backgrounds[bg].Name
                                       : "#" + std::to_string(bg);

    std::string waves;
    // The set drops repeats and sorts by enum value, so the kinds come out in the same order
    // whatever order they spawn in.
    std::set<int> kinds;
    std::string boss;
    for (std::size_t w = 0; w < l.Waves.size(); ++w) {
      if (w > 0) waves += "+";
      waves += std::to_string(l.Waves[w].Enemies.size());
      for (const EnemyInfor& e : l.Waves[w].Enemies) {
        kinds.insert(static_cast<int>(e.Type));
        if (e.IsBoss) Add(boss, KindName(e.Type) + " (wave " + std::to_string(w + 1) + ")");
      }
    }
    // Waves of 3, 4 and 5 entries give "3 (3+4+5)".
    waves = l.Waves.empty() ? "-" : std::to_string(l.Waves.size()) + " (" + waves + ")";
    std::string kindList;
    for (int k : kinds) Add(kindList, KindName(static_cast<EType>(k)));
    if (kindList.empty()) kindList = "-";
    if (l.IsBigBoss) {
      const int b = static_cast<int>(l.BigBossType);
      // The big boss follows any wave bosses in the same cell; a type outside the name table
      // prints "?".
      Add(boss,
          std::string("big boss ") + (b >= 0 && b < kBigBossTypeCount ? kBigBossNames[b] : "?"));
    }
    if (boss.empty()) boss = "-";

    out += "| " + std::to_string(i + 1) + " | " + background + " | " + waves + " | " + kindList +
           " | " + Features(l) + " | " + boss + " | " +
           std::to_string(LevelCatalog::TotalEnemies(l)) + " |\n";
  }
  return out;
}

std::string CampaignPlan::PacingTable(const std::vector<EnemyLevel>& rows) {
  std::string out =
      "| Kind | DelayUltimate | DelayNormalSkill | DelayDash | DelayIdle | IdleTime |\n"
      "|---|---|---|---|---|---|\n";
  for (const EnemyLevel& r : rows) {
    out += "| " + r.LevelName + " | " + Seconds(r.DelayUltimate) + " | " +
           Seconds(r.DelayNormalSkill) + " | " + Seconds(r.DelayDash) + " | " +
           Seconds(r.DelayIdle) + " | " + Seconds(r.IdleTime) + " |\n";
  }
  return out;
}

std::string CampaignPlan::GeneratedSection(const std::vector<LevelInfor>& levels,
                                           const std::vector<BackgroundInfor>& backgrounds,
                                           const std::vector<EnemyLevel>& rows) {
  // Both tables end with a newline, so one more makes the blank line that keeps Markdown from
  // joining them.
  return Table(levels, backgrounds) + "\n" + PacingTable(rows);
}

}  // namespace torvik
