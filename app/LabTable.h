#pragma once
// The balance lab's results per level (and mode and fighter): win rate, median and worst time to
// win, HP left, deaths, revives, ultimates and damage taken by source, as a terminal table, CSV,
// JSON and the markdown of docs/levels.md; and where the bot's time went and what its moves dealt,
// in the terminal table and the JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/LabRun.h"

namespace app {

class LabTable {
 public:
  struct Row {
    std::string Mode;
    int Level = 0;
    int Fighter = -1;  // the fighter played (the asked one, else what the runs fought with)
    int Runs = 0;      // runs done
    int Wins = 0;
    int Faults = 0;
    double WinRate = 0;        // wins / runs done
    double MedianWin = -1;     // simulated seconds; -1 without a win
    double WorstWin = -1;      // the longest win
    double MedianHpLeft = -1;  // HP at the end of the won runs; -1 without a win
    double Deaths = 0, Revives = 0, Ultimates = 0;  // per run done
    std::map<std::string, double> Damage;           // per run done, by source
    // Pacing per run done (LabRun's figures): seconds with no enemy on the field, with none in
    // view, with none in reach; the longest stretch with none in reach (the worst run's).
    double EmptySeconds = 0, UnseenSeconds = 0, FarSeconds = 0, LongestLull = 0;
    double FieldSeconds = 0;               // the seconds sampled, per run
    double SecondsPerKill = -1;            // median over the runs with a kill
    double DamagePerSecond = 0;            // HP the player took off enemies per second of fighting
    double FoeHp = 0;                      // hit points the level sent, per run
    std::map<std::string, double> TimeIn;  // the bot's seconds per run, by activity
    std::map<std::string, double> Dealt;   // damage dealt per run, by move
    double FoesPerUltimate = 0;            // foes a big move reached, on average
    std::vector<const LabRun*> RunsOf;     // in seed order, done or not
  };

  // Groups the runs by mode, level and fighter, in the order they first appear.
  explicit LabTable(const std::vector<LabRun>& runs);
  const std::vector<Row>& Rows() const { return _rows; }
  // Every damage source any row has, sorted by name: the CSV's columns.
  std::vector<std::string> Sources() const;

  std::string Text() const;
  std::string Csv() const;
  nlohmann::ordered_json Json() const;
  std::string Markdown() const;
  // The pacing table of docs/levels.md: dead time, time per kill, damage dealt against the HP sent.
  std::string PacingMarkdown() const;

 private:
  std::vector<Row> _rows;
};

}  // namespace app
