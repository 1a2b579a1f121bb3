// The enemies' decisions: the weighted lottery, and for each recipe the candidate list it builds
// in a few fighter situations (distance, attack slot, ki, timers), with the rolls rigged.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EnemyTestWorld.h"
#include "engine/camera/CameraController.h"
#include "engine/platform/Random.h"
#include "game/core/GameConfig.h"
#include "game/core/GameController.h"
#include "game/enemies/Boss1Input.h"
#include "game/enemies/Boss2Input.h"
#include "game/enemies/Boss3Input.h"
#include "game/enemies/Boss4Input.h"
#include "game/enemies/Boss5Input.h"
#include "game/enemies/Boss6Input.h"
#include "game/enemies/Boss7Input.h"
#include "game/enemies/Enemy1Input.h"
#include "game/enemies/Enemy3Input.h"
#include "game/enemies/Enemy4Input.h"
#include "game/enemies/Enemy5Input.h"
#include "game/enemies/Enemy6Input.h"
#include "game/enemies/EnemyInput.h"
#include "game/enemies/EnemyKraddInputAction.h"
#include "game/enemies/FightView.h"
#include "game/enemies/TournamentEnemyInputAction.h"
#include "game/enemies/TournamentInfor.h"
#include "game/fighters/CharacterHp.h"
#include "game/fighters/PlayerController.h"

namespace torvik::testing {
namespace {

using S = CharacterState;
using List = std::vector<CharacterState>;

// Indexed by the enumerator's number, so the names must stand in the order of CharacterState; a
// state added there needs its name at the same place here. They are spelled as the enumerators
// are.
const char* Name(S s) {
  static const char* names[] = {
      "Ulitimate", "AttackCombo", "Dash",      "NormalSkill",  "BlockDam",       "Tele",     "Idle",
      "Moving",    "Hit",         "Knockdown", "StrongAttack", "CounterPrepare", "KiUp",     "None",
      "Jump",      "TeleAttack",  "Knockout2", "PickUp",       "MoveToTarget",   "WalkStick"};
  return names[static_cast<int>(s)];
}
// Turns a list into text such as "{Moving, Idle}", so that a failed comparison prints names
// instead of numbers. The separator is added once something follows the opening brace, and an
// empty list gives "{}".
std::string Show(const List& l) {
  std::string out = "{";
  for (S s : l) out += std::string(out.size() > 1 ? ", " : "") + Name(s);
  return out + "}";
}

// Where the fighter stands and what it holds; the player stands at the origin.
struct Situation {
  float Dx = 3;  // enemy x minus player x
  float Dy = 0;
  float CamX = 0;
  bool Slot = false;
  // Half of the 100 that SetUp sets as the maximum, and exactly the ultimate's cost of 50, so a
  // recipe that checks the cost alone can afford it by default.
  float Ki = 50;
  // Seconds since each timer was last written.
  double SinceCombo = 100, SinceIdle = 100, SinceJump = 100, SinceTele = 100, SinceSkill = 100,
         SinceUlt = 100, SinceDash = 100;
  // Used by the Boss7Input cases, whose chances depend on it: 60 s alive gives a = 30.
  float ActiveTime = 0;
  bool Hurt = false;
};

// Every recipe under its own name, rolls rigged to RiggedRoll::Value.
eng::TaskRegistry RiggedRecipes() {
  // A tree text finds its task by these names, so a recipe must be registered here before a case
  // can use it. Rigged replaces the random roll with a value the test sets.
  eng::TaskRegistry r;
  r.Register<Rigged<Enemy1Input>>("Enemy1Input");
  r.Register<Rigged<Enemy3Input>>("Enemy3Input");
  r.Register<Rigged<Enemy4Input>>("Enemy4Input");
  r.Register<Rigged<Enemy5Input>>("Enemy5Input");
  r.Register<Rigged<Enemy6Input>>("Enemy6Input");
  r.Register<Rigged<EnemyInput>>("EnemyInput");
  r.Register<Rigged<EnemyKraddInputAction>>("EnemyKraddInputAction");
  r.Register<Rigged<Boss1Input>>("Boss1Input");
  r.Register<Rigged<Boss2Input>>("Boss2Input");
  r.Register<Rigged<Boss3Input>>("Boss3Input");
  r.Register<Rigged<Boss4Input>>("Boss4Input");
  r.Register<Rigged<Boss5Input>>("Boss5Input");
  r.Register<Rigged<Boss6Input>>("Boss6Input");
  r.Register<Rigged<Boss7Input>>("Boss7Input");
  r.Register<Rigged<TournamentEnemyInputAction>>("TournamentEnemyInputAction");
  return r;
}

// Holds one booted fight and sets up the foe so that each recipe finds the numbers it reads.
// Decide then runs a single decision in a given situation and returns the candidate list. The
// world is not ticked between decisions, so time does not pass unless a test places the timers
// elsewhere.
class Decisions : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& foe = world.Foe();
    // The round row that TournamentEnemyInputAction takes its chances and delays from. The eight
    // chances all differ, so mixing up two of them can show. With a roll of 35, Moving at 70 and
    // Combo at 40 pass, while Tele at 20, Idle at 15 and Dash at 10 do not.
    auto* row = foe.GetGameObject().AddComponent<TournamentInfor>();
    row->Data.Combo = 40;
    row->Data.NormalSkill = 30;
    row->Data.Block = 50;
    row->Data.Tele = 20;
    row->Data.Dash = 10;
    row->Data.Ultimate = 60;
    row->Data.Moving = 70;
    row->Data.Idle = 15;
    row->Data.ComboDelay = 2;
    row->Data.NormalSkillDelay = 4;
    row->Data.TeleDelay = 6;
    row->Data.DashDelay = 3;
    row->Data.UltimateDelay = 8;
    row->Data.IdleDelay = 1;
    // The boundary cases lean on these delays: an idle of exactly 3 s, an ultimate of 20, a blast
    // of 8 and a dash of 5. Changing one here means changing the cases that sit on it.
    foe.EnemyLevel.DelayIdle = 3;
    foe.EnemyLevel.DelayUltimate = 20;
    foe.EnemyLevel.DelayNormalSkill = 8;
    foe.EnemyLevel.DelayDash = 5;
    foe.EnemyLevel.IdleTime = 1;
    // Spaced so that 15 ki pays for the blast at 10 but not for the dash at 20 or the ultimate at
    // 50.
    foe.CharacterInfor.UltimateKi = 50;
    foe.CharacterInfor.NormalSkillKi = 10;
    foe.CharacterInfor.DashKi = 20;
    // With 100 as the maximum, ki reads as a percentage. A third is 33.3, which is why 33 leads to
    // charging and 34 does not.
    foe.CharacterHp->MaxKi = 100;
    // The camera's half-width decides "inside the camera"; the cases assume about 6 units.
    ASSERT_GT(GameConfig::CamWidth, 5.f);
    ASSERT_LT(GameConfig::CamWidth, 7.f);
  }

  // Writes each field of the situation, even those at their defaults, because the foe is shared by
  // the cases in a test and would otherwise carry values over from the one before.
  void Place(const Situation& s) {
    auto& foe = world.Foe();
    world.Harness.Player().SetPosition({0, 0, 0});
    foe.SetPosition({s.Dx, s.Dy, 0});
    // Set directly and not followed by a tick, so the camera cannot move back to the fighters
    // before the decision is made.
    GameController::Instance->Camera()->Camera().Position.x = s.CamX;
    foe.IsInAttack = s.Slot;
    foe.CharacterHp->CurKi = s.Ki;
    // Timers hold the moment they were last written, so an age is subtracted from the present
    // time. The default age of 100 s is longer than the longest delay in SetUp, 20 s, and lets a
    // case name only the timers it cares about.
    double now = foe.Now();
    foe.LastTimeCombo = now - s.SinceCombo;
    foe.LastTimeIdle = now - s.SinceIdle;
    foe.LastTimeJump = now - s.SinceJump;
    foe.LastTimeTele = now - s.SinceTele;
    foe.LastTimeNormalSkill = now - s.SinceSkill;
    foe.LastTimeUltimtate = now - s.SinceUlt;
    foe.LastTimeDash = now - s.SinceDash;
    foe.ActiveTime = s.ActiveTime;
    foe.IsTakeDam = s.Hurt;
    // Serves as a marker: none of the expected lists contains Hit, so a state that is still Hit
    // afterwards means that no decision was taken.
    foe.characterState = S::Hit;
  }

  // One decision of `recipe` (a tree text's task, with optional fields) in situation `s`.
  List Decide(const std::string& recipe, const Situation& s, int roll, const char* fields = "{}",
              eng::TaskStatus* status = nullptr) {
    // Must be set before the tick below, which is when the recipe rolls. The same value answers
    // each of its rolls, so 0 lets through what depends on chance and 99 leaves mainly what is
    // certain.
    RiggedRoll::Value = roll;
    Place(s);
    eng::TreeLoader loader(registry);
    // Builds a tree of one node, the recipe itself, so nothing else in an enemy's tree can
    // influence the outcome.
    auto asset = loader.Parse(
        R"({"root": {"type": "Task", "name": ")" + recipe + R"(", "fields": )" + fields + "}}",
        recipe);
    EXPECT_TRUE(asset.IsOk()) << asset.Error;
    eng::BehaviorTree tree(asset.Asset);
    // The tree is new for each decision and needs its foe before the first tick, as the recipes
    // read distance, ki and timers from it.
    tree.SetOwner<BaseEnemy>(&world.Foe());
    eng::TaskStatus st = tree.Tick();
    if (status) *status = st;
    // The recipe is the root, so its candidates can be read straight from it. They are returned as
    // a copy because the tree ends with this function. A root of another type gives an empty list.
    auto* input = dynamic_cast<BaseEnemyInput*>(&tree.Root());
    return input ? input->listActionCanDo : List{};
  }

  EnemyTestWorld world;
  eng::TaskRegistry registry = RiggedRecipes();
};

// One row of the table. Why is printed on failure, and Fields is JSON for the task's own fields,
// such as IsBigBoss, which is empty in most rows.
struct Case {
  const char* Why;
  const char* Recipe;
  Situation At;
  int Roll;
  List Expected;
  const char* Fields = "{}";
};

// Covers the two things that vary most, distance and attack slot; the rest keeps the defaults of
// Situation.
Situation At(float dx, bool slot) {
  Situation s;
  s.Dx = dx;
  s.Slot = slot;
  return s;
}
// Takes the situation by value and returns the altered copy, so a row can write its changes in
// place.
template <class F>
Situation With(Situation s, F change) {
  change(s);
  return s;
}

// Compares the whole list, including order and repeats, since a repeated state is an extra ticket
// in the draw: EnemyInput's three Idle entries triple its weight. A recipe that appends nothing
// still shows {Idle}, which the draw supplies.
TEST_F(Decisions, EachRecipeBuildsItsCandidateList) {
  // Rows often come in pairs on either side of a limit. Enemy1Input strikes at roll 80 and not at
  // 81; Enemy3Input does not blast 0.25 units inside the edge of the view, but does at 0.75.
  const Case cases[] = {
      // Enemy1Input: it acts only with a slot; idle and ultimate compare at least (equal passes).
      {"slot, in reach, combo long ago: strikes 81 in 100",
       "Enemy1Input",
       At(1, true),
       80,
       {S::AttackCombo, S::Idle}},
      {"slot, in reach, roll 81 misses the strike", "Enemy1Input", At(1, true), 81, {S::Idle}},
      {"slot, not yet in striking position: walks",
       "Enemy1Input",
       At(3, true),
       0,
       {S::Moving, S::Idle}},
      {"slot, combo under 3 s ago: walks",
       "Enemy1Input",
       With(At(1, true), [](Situation& s) { s.SinceCombo = 2; }),
       0,
       {S::Moving, S::Idle}},
      {"no slot, far: nothing, so the draw gives Idle", "Enemy1Input", At(8, false), 0, {S::Idle}},
      {"idle timer exactly at its delay passes",
       "Enemy1Input",
       With(At(1, false),
            [](Situation& s) {
              // Exactly the DelayIdle of SetUp. Enemy1Input compares with at least, so Idle is in;
              // Enemy3Input is given the same age further down and leaves it out.
              s.SinceIdle = 3;
              s.Ki = 100;
            }),
       0,
       {S::Idle, S::Ulitimate}},
      {"idle timer just short of its delay",
       "Enemy1Input",
       With(At(1, false),
            [](Situation& s) {
              // One 64th of a second less than 3, a fraction that binary numbers hold exactly, so
              // rounding cannot push it onto the limit.
              s.SinceIdle = 2.984375;
              s.Ki = 100;
            }),
       0,
       {S::Ulitimate}},
      // Enemy3Input.
      {"near with a slot, every roll passing",
       "Enemy3Input",
       At(3, true),
       0,
       {S::Moving, S::Idle, S::Jump, S::NormalSkill, S::AttackCombo}},
      {"near with a slot, roll 99: only the sure ones",
       "Enemy3Input",
       At(3, true),
       99,
       {S::Idle, S::Jump}},
      {"far, low ki: walks and charges",
       "Enemy3Input",
       With(At(8, false), [](Situation& s) { s.Ki = 33; }),
       0,
       {S::Moving, S::Idle, S::KiUp, S::Moving}},
      {"ki 34 of 100 is a third or more: no charge",
       "Enemy3Input",
       With(At(8, false), [](Situation& s) { s.Ki = 34; }),
       0,
       {S::Moving, S::Idle, S::Moving}},
      {"timers exactly at their delays do not pass",
       "Enemy3Input",
       With(At(3, false),
            [](Situation& s) {
              // Enemy3Input asks for more than the delay, so at exactly 3 s and 5 s neither Idle
              // nor Jump gets a ticket and just the walk remains.
              s.SinceIdle = 3;
              s.SinceJump = 5;
            }),
       0,
       {S::Moving}},
      {"full ki, under 1 unit: ultimate ticket, no blast",
       "Enemy3Input",
       With(At(0.5f, true), [](Situation& s) { s.Ki = 100; }),
       0,
       {S::Moving, S::Idle, S::Jump, S::Ulitimate, S::AttackCombo}},
      {"full ki out of the view: no ultimate ticket, no blast",
       "Enemy3Input",
       With(At(0.5f, true),
            [](Situation& s) {
              // Full ki alone would earn the ultimate ticket, as the row before shows. The camera
              // at -7 puts the foe 7.5 units from its centre, beyond the half-width of under 7,
              // and the ticket is gone while the strike stays.
              s.Ki = 100;
              s.CamX = -7;
            }),
       0,
       {S::Moving, S::Idle, S::Jump, S::AttackCombo}},
      {"far out of the view: no blast though the roll passed",
       "Enemy3Input",
       With(At(3, true), [](Situation& s) { s.CamX = -7; }),
       0,
       {S::Moving, S::Idle, S::Jump, S::AttackCombo}},
      {"at the edge of the view, half its body out: no blast yet",
       "Enemy3Input",
       With(At(3, true), [](Situation& s) { s.CamX = 3 - (FightView::HalfViewWidth() - 0.25f); }),
       0,
       {S::Moving, S::Idle, S::Jump, S::AttackCombo}},
      {"just inside the edge of the view: blasts",
       "Enemy3Input",
       With(At(3, true), [](Situation& s) { s.CamX = 3 - (FightView::HalfViewWidth() - 0.75f); }),
       0,
       {S::Moving, S::Idle, S::Jump, S::NormalSkill, S::AttackCombo}},
      // Enemy4Input: walks only within 5; its far band is a target exactly 5 away.
      {"within 5 with a slot",
       "Enemy4Input",
       At(3, true),
       0,
       {S::Moving, S::AttackCombo, S::NormalSkill, S::Idle}},
      {"exactly 5 with a slot: the far band's blast",
       "Enemy4Input",
       At(5, true),
       0,
       {S::NormalSkill}},
      {"beyond 5: nothing to do but the draw's Idle", "Enemy4Input", At(6, true), 0, {S::Idle}},
      // Enemy5Input and its sibling.
      {"slot: strike, blast, then the sure teleport",
       "Enemy5Input",
       At(3, true),
       0,
       {S::AttackCombo, S::NormalSkill, S::Moving, S::Idle, S::Tele}},
      {"no slot, roll 99", "Enemy5Input", At(3, false), 99, {S::Idle, S::Tele}},
      {"teleported exactly 5 s ago: not yet",
       "Enemy5Input",
       With(At(3, false), [](Situation& s) { s.SinceTele = 5; }),
       0,
       {S::Moving, S::Idle}},
      {"as a big boss it strikes without a slot",
       "Enemy5Input",
       At(3, false),
       0,
       {S::AttackCombo, S::NormalSkill, S::Moving, S::Idle, S::Tele},
       R"({"IsBigBoss": true})"},
      {"a draw below 30 gives an ultimate ticket",
       "EnemyKraddInputAction",
       At(3, false),
       0,
       {S::Ulitimate, S::Moving, S::Idle, S::Tele}},
      {"a draw of 99 gives none below full ki",
       "EnemyKraddInputAction",
       At(3, false),
       99,
       {S::Idle, S::Tele}},
      {"full ki always gives one",
       "EnemyKraddInputAction",
       With(At(3, false), [](Situation& s) { s.Ki = 100; }),
       99,
       {S::Ulitimate, S::Idle, S::Tele}},
      // Enemy6Input: the gunner's bands.
      {"beyond 9: walks", "Enemy6Input", At(10, true), 0, {S::Moving, S::Idle}},
      // The blasting band lies past the edge of a view centred on the player: these shooters
      // stand in sight with the player near a wall, the view off its centre.
      {"6 to 9 with a slot, in sight: blasts",
       "Enemy6Input",
       With(At(7, true), [](Situation& s) { s.CamX = 5; }),
       0,
       {S::NormalSkill, S::Idle}},
      {"exactly 9 with a slot, in sight: still the blasting band",
       "Enemy6Input",
       With(At(9, true), [](Situation& s) { s.CamX = 7; }),
       0,
       {S::NormalSkill, S::Idle}},
      {"6 to 9 with a slot, out of sight: idles", "Enemy6Input", At(7, true), 0, {S::Idle}},
      {"6 to 9 without a slot: idles", "Enemy6Input", At(7, false), 0, {S::Idle}},
      {"under 6 with a slot",
       "Enemy6Input",
       At(3, true),
       0,
       {S::Moving, S::AttackCombo, S::NormalSkill, S::Idle}},
      {"idle exactly at its delay passes here",
       "Enemy6Input",
       With(At(3, false), [](Situation& s) { s.SinceIdle = 3; }),
       0,
       {S::Moving, S::Idle}},
      {"idle short of its delay",
       "Enemy6Input",
       With(At(3, false), [](Situation& s) { s.SinceIdle = 2.5; }),
       0,
       {S::Moving}},
      // EnemyInput: no rolls, no slot; three idle tickets.
      {"in reach with ki for everything",
       "EnemyInput",
       At(1, false),
       99,
       {S::AttackCombo, S::Moving, S::Idle, S::Idle, S::Idle, S::Ulitimate, S::NormalSkill,
        S::Dash}},
      {"low ki: charge, and only the cheap blast",
       "EnemyInput",
       With(At(3, false), [](Situation& s) { s.Ki = 15; }),
       99,
       {S::Moving, S::KiUp, S::Idle, S::Idle, S::Idle, S::NormalSkill}},
      {"5 or more away in line: walks", "EnemyInput", At(8, false), 99, {S::Moving}},
      {"out of line for ranged moves",
       "EnemyInput",
       With(At(1, false), [](Situation& s) { s.Dy = 0.4f; }),
       99,
       {S::AttackCombo, S::Moving, S::Idle, S::Idle, S::Idle}},
      {"timers exactly at their delays pass",
       "EnemyInput",
       With(At(1, false),
            [](Situation& s) {
              // The last four ages equal the delays from SetUp, 20, 3, 8 and 5. EnemyInput lets
              // equality pass, so the list is the same as with timers long expired.
              s.SinceCombo = 2;
              s.SinceUlt = 20;
              s.SinceIdle = 3;
              s.SinceSkill = 8;
              s.SinceDash = 5;
            }),
       99,
       {S::AttackCombo, S::Moving, S::Idle, S::Idle, S::Idle, S::Ulitimate, S::NormalSkill,
        S::Dash}},
      // Boss1Input family.
      {"far with a slot: dash, blast, ultimate",
       "Boss1Input",
       At(3, true),
       0,
       {S::Moving, S::Idle, S::Dash, S::NormalSkill, S::Ulitimate}},
      {"in reach with a slot: strike",
       "Boss3Input",
       At(1, true),
       0,
       {S::Moving, S::Idle, S::Dash, S::AttackCombo}},
      {"roll 31 passes only the walk", "Boss6Input", At(1, true), 31, {S::Moving}},
      {"outside the camera: only the walk", "Boss1Input", At(8, true), 0, {S::Moving}},
      {"combo 4 s ago exactly: no walk",
       "Boss1Input",
       With(At(8, true), [](Situation& s) { s.SinceCombo = 4; }),
       0,
       {S::Idle}},
      {"blast 6 s and ultimate 9 s ago: Boss1 is ready",
       "Boss1Input",
       With(At(3, true),
            [](Situation& s) {
              // The next row gives Boss2Input the same ages, position and roll, so the missing
              // blast and ultimate there come from that recipe's longer delays alone.
              s.SinceSkill = 6;
              s.SinceUlt = 9;
            }),
       0,
       {S::Moving, S::Idle, S::Dash, S::NormalSkill, S::Ulitimate}},
      {"... Boss2 is not",
       "Boss2Input",
       With(At(3, true),
            [](Situation& s) {
              s.SinceSkill = 6;
              s.SinceUlt = 9;
            }),
       0,
       {S::Moving, S::Idle, S::Dash}},
      {"Boss5 strikes every 3 s at any roll",
       "Boss5Input",
       With(At(1, true), [](Situation& s) { s.SinceCombo = 3.5; }),
       99,
       {S::AttackCombo}},
      // Boss4Input.
      {"in reach with a slot",
       "Boss4Input",
       At(1, true),
       0,
       {S::Moving, S::Idle, S::AttackCombo, S::Tele}},
      {"far with a slot",
       "Boss4Input",
       At(3, true),
       0,
       {S::Moving, S::Idle, S::NormalSkill, S::Ulitimate, S::Tele}},
      {"outside the camera", "Boss4Input", At(8, true), 0, {S::Moving, S::Tele}},
      // Boss7Input: a = half its seconds alive.
      {"60 s alive, roll 80: walk 80 and combo 90 pass, dash 40 fails",
       "Boss7Input",
       With(At(1, true), [](Situation& s) { s.ActiveTime = 60; }),
       80,
       {S::Moving, S::AttackCombo}},
      {"60 s alive, roll 81",
       "Boss7Input",
       With(At(1, true), [](Situation& s) { s.ActiveTime = 60; }),
       81,
       {S::AttackCombo}},
      {"70 s alive: the combo always passes",
       "Boss7Input",
       With(At(1, true), [](Situation& s) { s.ActiveTime = 70; }),
       99,
       {S::AttackCombo}},
      {"teleported a moment ago: the 0 s delay passes",
       "Boss7Input",
       With(At(8, false), [](Situation& s) { s.SinceTele = 0.015625; }),
       5,
       {S::Moving, S::Tele}},
      // TournamentEnemyInputAction: the round row, no slot.
      {"far: everything of the row",
       "TournamentEnemyInputAction",
       At(3, false),
       0,
       {S::Moving, S::Idle, S::Dash, S::Ulitimate, S::NormalSkill, S::Tele}},
      {"near, draws below 30 let ultimate and blast in",
       "TournamentEnemyInputAction",
       At(1, false),
       0,
       {S::Moving, S::Idle, S::Dash, S::Ulitimate, S::NormalSkill, S::AttackCombo, S::Tele}},
      {"near, roll 35",
       "TournamentEnemyInputAction",
       At(1, false),
       35,
       {S::Moving, S::AttackCombo}},
  };
  // The rows share one foe and can run in any order, since Decide places the full situation each
  // time.
  for (const Case& c : cases) {
    List got = Decide(c.Recipe, c.At, c.Roll, c.Fields);
    EXPECT_EQ(Show(got), Show(c.Expected)) << c.Recipe << ": " << c.Why;
  }
}

// Runs each recipe on a foe that is taking damage. One group must fail and leave the state alone,
// the other must decide as usual. Among the bosses listed, Boss4Input is the one that fails.
TEST_F(Decisions, HurtFightersDecideOnlyWhereTheRecipeSaysSo) {
  const std::map<std::string, bool> failsWhenHurt = {{"Enemy1Input", true},
                                                     {"Enemy3Input", true},
                                                     {"Enemy4Input", true},
                                                     {"Enemy5Input", true},
                                                     {"Enemy6Input", true},
                                                     {"EnemyInput", true},
                                                     {"EnemyKraddInputAction", true},
                                                     {"Boss4Input", true},
                                                     {"Boss1Input", false},
                                                     {"Boss2Input", false},
                                                     {"Boss3Input", false},
                                                     {"Boss5Input", false},
                                                     {"Boss6Input", false},
                                                     {"Boss7Input", false},
                                                     {"TournamentEnemyInputAction", false}};
  // Near, with a slot and a roll of 0, each of these recipes has something to choose when unhurt,
  // so a Failure comes from the hurt flag and not from a lack of options.
  Situation hurt = At(3, true);
  hurt.Hurt = true;
  for (const auto& [recipe, fails] : failsWhenHurt) {
    eng::TaskStatus status{};
    Decide(recipe, hurt, 0, "{}", &status);
    if (fails) {
      EXPECT_EQ(status, eng::TaskStatus::Failure) << recipe;
      EXPECT_EQ(world.Foe().characterState, S::Hit) << recipe << " must leave the state alone";
    } else {
      EXPECT_EQ(status, eng::TaskStatus::Success) << recipe;
      // A decision always ends by writing the drawn state over the marker that Place left, which
      // is how deciding during a hit becomes visible.
      EXPECT_NE(world.Foe().characterState, S::Hit) << recipe << " decides during the hit";
    }
  }
}

// Sweeps twelve recipes over six distances, with and without a slot, at three rolls: 432
// decisions. The tournament row gives Block a chance of 50, so rolls of 0 and 50 would let a guard
// in if that recipe used it.
TEST_F(Decisions, NoRecipeEverChoosesToGuard) {
  const char* recipes[] = {"Enemy1Input",
                           "Enemy3Input",
                           "Enemy4Input",
                           "Enemy5Input",
                           "Enemy6Input",
                           "EnemyInput",
                           "EnemyKraddInputAction",
                           "Boss1Input",
                           "Boss2Input",
                           "Boss4Input",
                           "Boss7Input",
                           "TournamentEnemyInputAction"};
  // Picked to fall into the different bands: striking reach, the middle range, Enemy4Input's limit
  // at exactly 5, Enemy6Input's blasting band from 6 to 9, and beyond it.
  const float distances[] = {0.5f, 1, 3, 5, 7, 10};
  for (const char* recipe : recipes)
    for (float d : distances)
      for (bool slot : {false, true})
        for (int roll : {0, 50, 99}) {
          List got = Decide(recipe, At(d, slot), roll);
          for (S s : got) EXPECT_NE(s, S::BlockDam) << recipe << " at " << d;
          // Checks the state that was drawn as well as the list, so a guard set without a ticket
          // would be found too.
          EXPECT_NE(world.Foe().characterState, S::BlockDam);
        }
}

// A decision that appends Moving twice and Jump once, with the game's own generator.
class TwoToOne : public BaseEnemyInput {
 protected:
  // A chance of 100 passes on each roll and a delay of -1 has run out whatever the timer says, so
  // each tick yields the same three tickets. The list has to be cleared first, because one task
  // object is ticked thousands of times and would pile them up.
  eng::TaskStatus OnUpdate() override {
    listActionCanDo.clear();
    AddMoving(100);
    AddMoving(100);
    AddJump(100, -1);
    return CommonDraw();
  }
};

// Counts, over many decisions, how often one operation appends.
class OneOperation : public BaseEnemyInput {
 public:
  // Static because the registry creates the task from the tree text, so the test switches the
  // operation here and not on an object. 0 stands for walking, other values for teleporting.
  static inline int Which = 0;

 protected:
  eng::TaskStatus OnUpdate() override {
    listActionCanDo.clear();
    // One operation per decision makes the drawn state a direct sign of the roll: if it fails, the
    // list is empty and the draw gives Idle instead.
    if (Which == 0)
      AddMoving(10);
    else
      AddTele(5, 0);
    return CommonDraw();
  }
};

// Leaves the rolls to the real generator and checks the draw itself: a state with two tickets out
// of three should come up two times in three.
TEST_F(Decisions, TheLotteryWeighsAStateByHowOftenItWasAppended) {
  eng::TaskRegistry r;
  r.Register<TwoToOne>("TwoToOne");
  eng::TreeLoader loader(r);
  auto asset = loader.Parse(R"({"root": {"type": "Task", "name": "TwoToOne"}})", "lottery");
  ASSERT_TRUE(asset.IsOk()) << asset.Error;
  eng::BehaviorTree tree(asset.Asset);
  tree.SetOwner<BaseEnemy>(&world.Foe());
  // A fixed seed makes the counts the same on each run, so the test cannot fail by chance now and
  // then.
  eng::Random::Global().Seed(42);
  int moving = 0, jump = 0;
  const int n = 6000;
  for (int i = 0; i < n; ++i) {
    tree.Tick();
    if (world.Foe().characterState == S::Moving) ++moving;
    if (world.Foe().characterState == S::Jump) ++jump;
  }
  // No third state may turn up, which also shows that both operations added their tickets on each
  // tick.
  EXPECT_EQ(moving + jump, n);
  // Two tickets against one: 4000 expected, three standard deviations are about 110.
  EXPECT_NEAR(moving, 4000, 110);
  // The same tolerance seen as a ratio: 4110 against 1890 is about 2.17.
  EXPECT_NEAR(static_cast<double>(moving) / jump, 2.0, 0.17);
}

// Rolls run from 0 to 99 and pass when they are at or below the percent, so a chance of 10 covers
// the eleven rolls 0 to 10 and comes to 0.11. In the same way 5 comes to 0.06.
TEST_F(Decisions, ARollPassesAtOrBelowItsPercent) {
  eng::TaskRegistry r;
  r.Register<OneOperation>("OneOperation");
  eng::TreeLoader loader(r);
  auto asset = loader.Parse(R"({"root": {"type": "Task", "name": "OneOperation"}})", "rolls");
  ASSERT_TRUE(asset.IsOk()) << asset.Error;
  eng::BehaviorTree tree(asset.Asset);
  tree.SetOwner<BaseEnemy>(&world.Foe());
  // Puts the last teleport one 64th of a second in the past, so the delay of 0 has run out and the
  // roll alone decides whether Tele is appended.
  world.Foe().LastTimeTele = world.Foe().Now() - 0.015625;
  struct Expect {
    int Which;
    S State;
    double Rate;  // appends per decision
  };
  for (Expect e : {Expect{0, S::Moving, 0.11}, Expect{1, S::Tele, 0.06}}) {
    OneOperation::Which = e.Which;
    // Seeded anew for each operation, so the second result does not depend on how many numbers the
    // first one used.
    eng::Random::Global().Seed(7);
    int hits = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
      tree.Tick();
      if (world.Foe().characterState == e.State) ++hits;
    }
    // The tolerance is smaller than the 0.01 that parts "at or below" from "below", so a rate of
    // 0.10 would fail against 0.11. It is still over three standard deviations for 20000
    // decisions, about 0.0022 each.
    EXPECT_NEAR(static_cast<double>(hits) / n, e.Rate, 0.0075) << Name(e.State);
  }
}

}  // namespace
}  // namespace torvik::testing
