#pragma once
// One run of the balance lab: what it asks for (mode, level, fighter, seed) and what the bot
// made of it, read from the run's headless summary and its trace.
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace app {

class LabRun {
 public:
  std::string Mode = "story";  // story, venus or tournament
  int Level = 0;               // story level, 1-based; 0 in a bout
  int Fighter = -1;            // asked for; -1 a fresh profile's fighter
  std::uint64_t Seed = 1;

  bool IsDone = false;  // finished and read (an interrupted lab leaves runs not done)
  bool IsWon = false;
  bool IsLost = false;     // the player fell for good; neither won nor lost: out of time
  double WinTime = 0;      // simulated seconds from the start to the win
  double Seconds = 0;      // simulated seconds the run lasted
  double WallSeconds = 0;  // wall time of the process, start to exit
  float HpLeft = 0, MaxHp = 0;
  int PlayedFighter = -1;     // the fighter the run fought with
  int Killed = 0, Total = 0;  // enemies beaten of the level's count: how far a run got
  int Deaths = 0, Revives = 0, Ultimates = 0;
  // HP the player lost (a killing blow counts the HP that was left), by who or what dealt it:
  // "blows", "ultimate" and "skill" of enemies fighting hand to hand, else the name of the
  // projectile or hazard.
  std::map<std::string, double> DamageTaken;
  // Pacing, from the trace's samples of the field (one a second while the fight goes, up to the
  // win): seconds with no enemy on the field, with enemies but none in view (nor in reach), with
  // enemies in view but none within reach of the player, which three make up the seconds with
  // none in reach; and the longest stretch with none within reach. Big bosses count as enemies.
  double EmptySeconds = 0, UnseenSeconds = 0, FarSeconds = 0, LongestLull = 0;
  double FieldSeconds = 0;  // samples read: the seconds the fight went on
  double DamageDealt = 0;   // HP the player's hits took off enemies (guarded hits take none)
  double FoeHp = 0;         // the hit points of every enemy and big boss the level sent
  // Where the bot's time went (its summary's record): seconds by what the fighter was doing.
  std::map<std::string, double> TimeIn;
  // HP the player's side took off enemies, its ki blasts' included, by the move that dealt it
  // ("blows", "ki_blast", "ultimate"), and how many foes each big move reached.
  std::map<std::string, double> DealtBy;
  int UltimateFoes = 0;  // foes hit by the player's big moves, each foe once a move
  std::string Fault;     // a run that exited badly or wrote on stderr: what happened

  // "story-L22-F0-S3": a file name and a label.
  std::string Name() const;
  // The flags of the headless run, after the binary; `seconds` caps the run.
  std::vector<std::string> Args(double seconds, const std::string& tracePath) const;
  // Reads the JSON summary the run printed; false with a reason when it is not one.
  bool ReadSummary(const std::string& text, std::string& error);
  // Counts the player's deaths, revives and ultimates, the damage taken and dealt, and the
  // pacing in a trace.
  void ReadTrace(std::istream& trace);
  // The result of the docs table: "won@123s", "lost 12/22" or "unfinished 30/48" (enemies
  // beaten of the level's), "fault" or "not run".
  std::string ResultText() const;
  // The name a hit by `attacker` with the game's damage source `source` counts under.
  static std::string DamageSourceName(const std::string& attacker, int source);
  // Simulated seconds of fighting a kill took: the run's length (to the win) over the kills.
  double SecondsPerKill() const;
};

}  // namespace app
