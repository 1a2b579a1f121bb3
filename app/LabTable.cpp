/*
 * Turns a batch of lab runs into one row per mode, level and fighter, then prints the rows in
 * several formats. The constructor works in two passes: it groups the runs, then adds up each
 * group, takes medians and divides the sums by the number of done runs. The output methods only
 * read the finished rows, so their order does not matter. A negative median stands for no value
 * and comes out as a dash, an empty CSV field or a JSON null. Rows hold pointers into the caller's
 * vector, which must outlive the table and must not reallocate.
 */
#include "app/LabTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <span>

#include "game/boot/PlayerBot.h"

namespace app {
namespace {

// Takes its vector by value because sorting reorders it. {3, 1, 2} gives 2 and {4, 1, 3, 2} gives
// (2 + 3) / 2 = 2.5. An empty set gives -1, which the output methods read as no value.
double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// snprintf stops at the end of the buffer, so a huge value is cut short and does not overrun it.
std::string Fixed(double v, int digits) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Seconds as a whole number, "-" for none.
std::string SecondsText(double s) { return s < 0 ? "-" : Fixed(s, 0) + "s"; }

// Gives "level 22 f0" for a story row and "venus f1" for a bout, where the level says nothing. A
// row whose fighter is still -1 gets no suffix.
std::string RowName(const LabTable::Row& r) {
  std::string n = r.Mode == "story" ? "level " + std::to_string(r.Level) : r.Mode;
  if (r.Fighter >= 0) n += " f" + std::to_string(r.Fighter);
  return n;
}

// The largest sources first, at most `count`: "EnemyBullet 185, blows 40".
std::string TopDamage(const LabTable::Row& r, std::size_t count) {
  std::vector<std::pair<std::string, double>> v(r.Damage.begin(), r.Damage.end());
  // The map hands the sources over sorted by name, and the stable sort keeps that order between
  // equal amounts, so equal data gives equal text.
  std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second > b.second; });
  std::string out;
  for (std::size_t i = 0; i < v.size() && i < count; ++i)
    out += (i ? ", " : "") + v[i].first + " " + Fixed(v[i].second, 0);
  return out.empty() ? "-" : out;
}

// Quotes a field only when it holds a comma, a quote or a line feed, and doubles the quotes inside
// it: a"b becomes "a""b".
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

LabTable::LabTable(const std::vector<LabRun>& runs) {
  for (const LabRun& run : runs) {
    auto it = std::find_if(_rows.begin(), _rows.end(), [&](const Row& r) {
      // Compares the fighter asked for, read from the row's first run. RunsOf[0] exists because a
      // new row gets its run before the next search starts.
      return r.Mode == run.Mode && r.Level == run.Level && r.RunsOf[0]->Fighter == run.Fighter;
    });
    if (it == _rows.end()) {
      _rows.push_back(Row{});
      // push_back may move the rows to new memory and invalidate the old iterator, so it is taken
      // afresh from the end.
      it = _rows.end() - 1;
      it->Mode = run.Mode;
      it->Level = run.Level;
      it->Fighter = run.Fighter;
    }
    // Runs that are not done are kept too: they stay out of the averages, but the JSON and the
    // markdown still list them.
    it->RunsOf.push_back(&run);
  }
  for (Row& r : _rows) {
    // Runs with equal seeds keep their input order. This order also decides which run names the
    // fighter below.
    std::stable_sort(r.RunsOf.begin(), r.RunsOf.end(),
                     [](const LabRun* a, const LabRun* b) { return a->Seed < b->Seed; });
    std::vector<double> wins, hpLeft, perKill;
    double dealt = 0, foes = 0;
    for (const LabRun* run : r.RunsOf) {
      // Counted before the test for done, so a faulty run that never finished still shows in the
      // row.
      if (!run->Fault.empty()) ++r.Faults;
      if (!run->IsDone) continue;
      ++r.Runs;
      // A group that asked for no particular fighter takes the one its first done run played.
      // Grouping is over by now, so a row asked for as -1 stays apart from one asked for as 0 even
      // when both end up showing 0.
      if (r.Fighter < 0) r.Fighter = run->PlayedFighter;
      if (run->IsWon) {
        wins.push_back(run->WinTime);
        hpLeft.push_back(run->HpLeft);
      }
      // The sums below are totals over the done runs until the division at the end of the loop
      // turns them into averages.
      r.Deaths += run->Deaths;
      r.Revives += run->Revives;
      r.Ultimates += run->Ultimates;
      for (const auto& [source, damage] : run->DamageTaken) r.Damage[source] += damage;
      r.EmptySeconds += run->EmptySeconds;
      r.UnseenSeconds += run->UnseenSeconds;
      r.FarSeconds += run->FarSeconds;
      r.FieldSeconds += run->FieldSeconds;
      // A maximum, not a sum, so it is left out of the division by the run count below.
      r.LongestLull = std::max(r.LongestLull, run->LongestLull);
      r.FoeHp += run->FoeHp;
      dealt += run->DamageDealt;
      // A negative figure means the run has no time per kill, and it would pull the median down if
      // it were let in.
      if (run->SecondsPerKill() >= 0) perKill.push_back(run->SecondsPerKill());
      for (const auto& [activity, seconds] : run->TimeIn) r.TimeIn[activity] += seconds;
      for (const auto& [move, damage] : run->DealtBy) r.Dealt[move] += damage;
      foes += run->UltimateFoes;
    }
    r.SecondsPerKill = Median(perKill);
    // This ratio and the next need totals on both sides, so they must come before the averaging.
    // Two runs dealing 600 HP in 120 seconds altogether give 5 per second; once FieldSeconds was
    // divided to 60, the same line would give 10.
    r.DamagePerSecond = r.FieldSeconds > 0 ? dealt / r.FieldSeconds : 0;
    r.FoesPerUltimate = r.Ultimates > 0 ? foes / r.Ultimates : 0;
    r.Wins = static_cast<int>(wins.size());
    r.MedianWin = Median(wins);
    r.WorstWin = wins.empty() ? -1 : *std::max_element(wins.begin(), wins.end());
    r.MedianHpLeft = Median(hpLeft);
    // Without a done run the sums are still zero and stay so, which also avoids dividing by zero.
    if (r.Runs > 0) {
      const double n = r.Runs;
      // Lost and timed-out runs count in the divisor: 3 wins in 4 done runs give 0.75.
      r.WinRate = r.Wins / n;
      r.Deaths /= n;
      r.Revives /= n;
      r.Ultimates /= n;
      for (auto& [source, damage] : r.Damage) damage /= n;
      for (double* v :
           {&r.EmptySeconds, &r.UnseenSeconds, &r.FarSeconds, &r.FieldSeconds, &r.FoeHp})
        *v /= n;
      for (auto& [activity, seconds] : r.TimeIn) seconds /= n;
      for (auto& [move, damage] : r.Dealt) damage /= n;
    }
  }
}

std::vector<std::string> LabTable::Sources() const {
  // The set drops sources that several rows share and sorts the rest, which gives the CSV a fixed
  // column order.
  std::set<std::string> all;
  for (const Row& r : _rows)
    for (const auto& [source, damage] : r.Damage) all.insert(source);
  return {all.begin(), all.end()};
}

std::string LabTable::Text() const {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%-16s %5s %5s %7s %7s %7s %6s %7s %5s  %s\n", "", "wins",
                "rate", "median", "worst", "hp_left", "deaths", "revives", "ults",
                "damage taken per run (largest)");
  out += line;
  for (const Row& r : _rows) {
    const std::string wins = std::to_string(r.Wins) + "/" + std::to_string(r.Runs);
    // The strings behind these c_str() calls are temporaries that live until the end of this
    // statement, so the call must stay one expression.
    std::snprintf(line, sizeof line, "%-16s %5s %4.0f%% %7s %7s %7s %6.2f %7.2f %5.1f  %s%s\n",
                  RowName(r).c_str(), wins.c_str(), r.WinRate * 100,
                  SecondsText(r.MedianWin).c_str(), SecondsText(r.WorstWin).c_str(),
                  r.MedianHpLeft < 0 ? "-" : Fixed(r.MedianHpLeft, 0).c_str(), r.Deaths, r.Revives,
                  r.Ultimates, TopDamage(r, 3).c_str(),
                  r.Faults ? ("  FAULTS: " + std::to_string(r.Faults)).c_str() : "");
    out += line;
  }
  // Where the bot's time went, when the runs say: seconds per run by activity, then what its
  // moves took off the enemies per run and per second spent on them.
  if (std::none_of(_rows.begin(), _rows.end(), [](const Row& r) { return !r.TimeIn.empty(); }))
    return out;
  // These names are looked up in TimeIn as they stand. An activity recorded under a name not
  // listed here is not shown, and a listed one that a row lacks prints as 0.0.
  static constexpr const char* kActivities[] = {"walk",   "attack", "ki_blast", "ultimate", "guard",
                                                "charge", "hurt",   "down",     "wait",     "out"};
  out += "\nseconds per run by activity; damage dealt per run (per second of the move)\n";
  std::snprintf(line, sizeof line, "%-16s", "");
  std::string head = line;
  for (const char* a : kActivities) {
    std::snprintf(line, sizeof line, " %8s", a);
    head += line;
  }
  out += head + "   blows       ki_blast    ultimate    foes/ult\n";
  // Damage and seconds are both per run, so the run count cancels out: 600 HP in 20 seconds prints
  // 600 (30). A move with no recorded time shows a rate of 0.
  auto perSecond = [](const Row& r, const char* move, const char* activity) {
    auto d = r.Dealt.find(move);
    auto t = r.TimeIn.find(activity);
    const double dealt = d == r.Dealt.end() ? 0 : d->second;
    const double seconds = t == r.TimeIn.end() ? 0 : t->second;
    char cell[32];
    std::snprintf(cell, sizeof cell, " %5.0f (%4.0f)", dealt, seconds > 0 ? dealt / seconds : 0);
    return std::string(cell);
  };
  // A row's name, then its seconds per run under each name of the bot's record.
  auto secondsRow = [&](const Row& r, std::span<const char* const> names) {
    // The buffer is shared with the enclosing method, so each piece is copied into the row before
    // the next snprintf overwrites it.
    std::snprintf(line, sizeof line, "%-16s", RowName(r).c_str());
    std::string row = line;
    for (const char* a : names) {
      auto it = r.TimeIn.find(a);
      std::snprintf(line, sizeof line, " %8.1f", it == r.TimeIn.end() ? 0.0 : it->second);
      row += line;
    }
    return row;
  };
  for (const Row& r : _rows) {
    std::string row = secondsRow(r, kActivities);
    row += perSecond(r, "blows", "attack") + perSecond(r, "ki_blast", "ki_blast") +
           perSecond(r, "ultimate", "ultimate");
    std::snprintf(line, sizeof line, " %8.2f\n", r.FoesPerUltimate);
    out += row + line;
  }
  // The guarding seconds, by what the guard answered: the cost of each kind of threat.
  std::array<const char*, torvik::PlayerBot::kGuardCauseCount> causes{};
  out += "\nseconds guarding per run, by what the guard answered\n";
  std::snprintf(line, sizeof line, "%-16s", "");
  head = line;
  for (int i = 0; i < torvik::PlayerBot::kGuardCauseCount; ++i) {
    // The full name is kept because secondsRow uses it as the key into TimeIn; only the heading is
    // shortened.
    causes[static_cast<std::size_t>(i)] =
        torvik::PlayerBot::GuardCauseName(static_cast<torvik::PlayerBot::GuardCause>(i));
    // The column is the cause without the record's "guard_".
    std::snprintf(line, sizeof line, " %8s", causes[static_cast<std::size_t>(i)] + 6);
    head += line;
  }
  out += head + "\n";
  for (const Row& r : _rows) out += secondsRow(r, causes) + "\n";
  return out;
}

std::string LabTable::Csv() const {
  // One list drives both the heading and the cells, so the damage columns line up in each row.
  const std::vector<std::string> sources = Sources();
  std::string out =
      "mode,level,fighter,runs,wins,win_rate,median_win_s,worst_win_s,median_hp_left,"
      "deaths_per_run,revives_per_run,ultimates_per_run,faults";
  for (const std::string& s : sources) out += "," + CsvField("damage_" + s);
  out += "\n";
  // An empty field keeps "no win" apart from a real number, where -1 would spoil sums made from
  // the file.
  auto opt = [](double v) { return v < 0 ? std::string() : Fixed(v, 3); };
  for (const Row& r : _rows) {
    out += r.Mode + "," + std::to_string(r.Level) + "," + std::to_string(r.Fighter) + "," +
           std::to_string(r.Runs) + "," + std::to_string(r.Wins) + "," + Fixed(r.WinRate, 4) + "," +
           opt(r.MedianWin) + "," + opt(r.WorstWin) + "," + opt(r.MedianHpLeft) + "," +
           Fixed(r.Deaths, 4) + "," + Fixed(r.Revives, 4) + "," + Fixed(r.Ultimates, 4) + "," +
           std::to_string(r.Faults);
    for (const std::string& s : sources) {
      // A source that only other rows met counts as 0 here, so the row keeps its full number of
      // columns.
      auto it = r.Damage.find(s);
      out += "," + Fixed(it == r.Damage.end() ? 0.0 : it->second, 3);
    }
    out += "\n";
  }
  return out;
}

nlohmann::ordered_json LabTable::Json() const {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  // A default-made JSON value is null, so the key stays in place when there is no figure.
  auto opt = [](double v) { return v < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(v); };
  for (const Row& r : _rows) {
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const LabRun* run : r.RunsOf) {
      nlohmann::ordered_json one = {{"seed", run->Seed}, {"result", run->ResultText()}};
      // A run that is not done holds only default figures, so it gets just its seed and result,
      // plus a fault if it has one.
      if (run->IsDone) {
        one["won"] = run->IsWon;
        one["lost"] = run->IsLost;
        one["win_s"] = opt(run->IsWon ? run->WinTime : -1);
        one["seconds"] = run->Seconds;
        one["wall_seconds"] = run->WallSeconds;
        one["hp_left"] = run->HpLeft;
        one["max_hp"] = run->MaxHp;
        one["killed"] = run->Killed;
        one["enemies"] = run->Total;
        one["deaths"] = run->Deaths;
        one["revives"] = run->Revives;
        one["ultimates"] = run->Ultimates;
        one["damage_taken"] = run->DamageTaken;
        one["pacing"] = {{"field_s", run->FieldSeconds},
                         {"empty_s", run->EmptySeconds},
                         {"unseen_s", run->UnseenSeconds},
                         {"far_s", run->FarSeconds},
                         {"longest_lull_s", run->LongestLull},
                         {"damage_dealt", run->DamageDealt},
                         {"foe_hp", run->FoeHp}};
        one["time_in"] = run->TimeIn;
        one["dealt_by"] = run->DealtBy;
        one["ultimate_foes"] = run->UltimateFoes;
      }
      if (!run->Fault.empty()) one["fault"] = run->Fault;
      runs.push_back(std::move(one));
    }
    rows.push_back({{"mode", r.Mode},
                    {"level", r.Level},
                    {"fighter", r.Fighter},
                    {"runs", r.Runs},
                    {"wins", r.Wins},
                    {"win_rate", r.WinRate},
                    {"median_win_s", opt(r.MedianWin)},
                    {"worst_win_s", opt(r.WorstWin)},
                    {"median_hp_left", opt(r.MedianHpLeft)},
                    {"deaths_per_run", r.Deaths},
                    {"revives_per_run", r.Revives},
                    {"ultimates_per_run", r.Ultimates},
                    {"damage_per_run", r.Damage},
                    {"time_per_run", r.TimeIn},
                    {"dealt_per_run", r.Dealt},
                    {"foes_per_ultimate", r.FoesPerUltimate},
                    {"faults", r.Faults},
                    {"pacing",
                     {{"field_s", r.FieldSeconds},
                      {"empty_s", r.EmptySeconds},
                      {"unseen_s", r.UnseenSeconds},
                      {"far_s", r.FarSeconds},
                      {"longest_lull_s", r.LongestLull},
                      {"seconds_per_kill", opt(r.SecondsPerKill)},
                      {"damage_per_s", r.DamagePerSecond},
                      {"foe_hp", r.FoeHp}}},
                    {"seeds", std::move(runs)}});
  }
  return rows;
}

std::string LabTable::Markdown() const {
  // front() is only reached from inside the test, which does not run on an empty table, so no rows
  // is a valid case.
  const bool isManyFighters = std::any_of(
      _rows.begin(), _rows.end(), [&](const Row& r) { return r.Fighter != _rows.front().Fighter; });
  const bool isManyModes = std::any_of(_rows.begin(), _rows.end(),
                                       [&](const Row& r) { return r.Mode != _rows.front().Mode; });
  std::string out = isManyModes ? "| Mode | Level |" : "| Level |";
  if (isManyFighters) out += " Fighter |";
  out +=
      " Wins | Median / worst time to win | HP left | Deaths | Revives | Ultimates | "
      "Damage taken per run (largest) | Runs (seed: result) |\n";
  // Nine columns are fixed: level, wins, times, HP left, deaths, revives, ultimates, damage and
  // runs. A column added to the heading must be added here too, or the separator row no longer
  // matches.
  const int columns = 9 + (isManyModes ? 1 : 0) + (isManyFighters ? 1 : 0);
  for (int i = 0; i < columns; ++i) out += "|---";
  out += "|\n";
  for (const Row& r : _rows) {
    out += "| ";
    if (isManyModes) out += r.Mode + " | ";
    out += (r.Level > 0 ? std::to_string(r.Level) : std::string("-")) + " | ";
    if (isManyFighters) out += std::to_string(r.Fighter) + " | ";
    out += std::to_string(r.Wins) + "/" + std::to_string(r.Runs) + " | " +
           SecondsText(r.MedianWin) + " / " + SecondsText(r.WorstWin) + " | " +
           (r.MedianHpLeft < 0 ? std::string("-") : Fixed(r.MedianHpLeft, 0)) + " | " +
           Fixed(r.Deaths, 2) + " | " + Fixed(r.Revives, 2) + " | " + Fixed(r.Ultimates, 1) +
           " | " + TopDamage(r, 3) + " |";
    // Lists the runs in seed order, as in "1: won@123s, 2: lost 12/22".
    for (std::size_t i = 0; i < r.RunsOf.size(); ++i)
      out +=
          (i ? ", " : " ") + std::to_string(r.RunsOf[i]->Seed) + ": " + r.RunsOf[i]->ResultText();
    out += " |\n";
  }
  return out;
}

std::string LabTable::PacingMarkdown() const {
  std::string out =
      "| Level | Fought | No enemy on the field | Enemies out of view | In view, none in reach | "
      "Longest stretch none in reach | Time per kill | Enemy HP sent | Damage dealt per s |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  // Shares of the fought seconds, so levels of any length compare.
  auto share = [](double part, double whole) {
    // 15 of 60 seconds gives "15s (25%)". A row with no sampled seconds shows 0% and is not
    // divided by zero.
    return Fixed(part, 0) + "s (" + Fixed(whole > 0 ? part / whole * 100 : 0, 0) + "%)";
  };
  for (const Row& r : _rows) {
    // A row without a done run has no pacing to show; it would read as a level with zero dead
    // time.
    if (r.Runs == 0) continue;
    // A bout has level 0, so its mode takes the place of the number.
    out += "| " + (r.Level > 0 ? std::to_string(r.Level) : r.Mode) + " | " +
           Fixed(r.FieldSeconds, 0) + "s | " + share(r.EmptySeconds, r.FieldSeconds) + " | " +
           share(r.UnseenSeconds, r.FieldSeconds) + " | " + share(r.FarSeconds, r.FieldSeconds) +
           " | " + Fixed(r.LongestLull, 0) + "s | " +
           (r.SecondsPerKill < 0 ? std::string("-") : Fixed(r.SecondsPerKill, 1) + "s") + " | " +
           Fixed(r.FoeHp, 0) + " | " + Fixed(r.DamagePerSecond, 1) + " |\n";
  }
  return out;
}

}  // namespace app
