/*
 * Checks the animation JSON in the data folder, both as data and as poses. The data tests look at
 * structure, required names, event times, loop ends and slot placements. The pose tests feed a
 * document to `PoseEval`, turn the bones into a few measured points (soles, fists, crown) and
 * compare those with tolerances in world units. Each test loads its own documents through
 * `LoadAnim`, so no test depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "game/art/FighterArt.h"
#include "game/art/PartBox.h"
#include "game/art/PoseEval.h"

namespace torvik {
namespace {

using Json = nlohmann::json;

// Parses with exceptions off, so malformed text comes back as a discarded value and a recorded
// failure. The expectations do not stop the caller, which goes on with whatever is returned.
Json LoadAnim(const std::string& file) {
  std::ifstream in(std::string(TORVIK_DATA_DIR) + "/anim/" + file);
  EXPECT_TRUE(in.good()) << file;
  Json doc = Json::parse(in, nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << file << " is not valid JSON";
  return doc;
}

// Every name a fighter skeleton is asked to play, by form and by the moves that name them.
const std::vector<std::string>& FighterNames() {
  // Built once on the first call and shared afterwards; the numbered attack names are appended by
  // the loops instead of being spelled out.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"walk_01",
                                  "idle",
                                  "hit_knock",
                                  "hit_knock_fall",
                                  "die",
                                  "guard",
                                  "dash_forward",
                                  "charge",
                                  "fireball_attack_01",
                                  "fireball_attack_02",
                                  "combo_skill",
                                  "pick_up",
                                  "stand_up",
                                  "hit_01",
                                  "hit_02",
                                  "hit_03",
                                  "candy_hit_transform",
                                  "candy_to_normal",
                                  "freeze",
                                  "teleport",
                                  "weapon_walk",
                                  "weapon_idle",
                                  "weapon_hit_knock",
                                  "weapon_hit_knock_fall",
                                  "weapon_die",
                                  "weapon_guard",
                                  "weapon_dash_forward",
                                  "weapon_combo_skill",
                                  "weapon_stand_up",
                                  "weapon_hit_01",
                                  "weapon_hit_02",
                                  "weapon_hit_03",
                                  "walk_02",
                                  "walk_stick",
                                  "torvik_skill",
                                  "monkey_skill",
                                  "freeze_01",
                                  "freeze_02",
                                  "freeze_03",
                                  "walk_to_sit_01",
                                  "walk_to_sit_02",
                                  "walk_to_sit_03",
                                  "sit_loop",
                                  "ultimate_wave",
                                  "ultimate_fire",
                                  "ultimate_storm",
                                  "skill_01_blue"};
    for (int i = 1; i <= 4; ++i) {
      n.push_back("weapon_basic_attack_0" + std::to_string(i));
      n.push_back("monkey_basic_attack_0" + std::to_string(i));
    }
    // Numbers are padded to two digits: 9 gives "basic_attack_09" and 10 gives "basic_attack_10".
    for (int i = 1; i <= 12; ++i)
      n.push_back((i < 10 ? "basic_attack_0" : "basic_attack_") + std::to_string(i));
    return n;
  }();
  return names;
}

const std::vector<std::string> kKidNames = {"torvikkid_idle",
                                            "torvik_kid_hit_knock",
                                            "torvik_kid_die",
                                            "torvik_kid_guard",
                                            "torvik_kid_dash_forward",
                                            "torvik_kid_charge",
                                            "torvik_kid_combo_skill",
                                            "torvik_kid_stand_up",
                                            "torvik_kid_hit_01",
                                            "torvik_kid_hit_02",
                                            "torvik_kid_hit_03",
                                            "torvik_hitcandy_hit_transform",
                                            "torvik_kid_candy_to_normal",
                                            "torvik_kid_freeze"};

// Holds names from both skeletons; the loop test skips those a file does not have, so a missing
// loop is caught by the name test, not there.
const std::set<std::string> kLoops = {
    "idle",           "walk_01",          "walk_02",          "walk_stick",  "guard",
    "charge",         "sit_loop",         "weapon_idle",      "weapon_walk", "weapon_guard",
    "torvikkid_idle", "torvik_kid_guard", "torvik_kid_charge"};

// Matches the plain, "weapon_" and "monkey_" basic attacks by substring. "fireball_attack_01"
// contains "attack_" too, so it is ruled out by name and must then carry no events at all.
bool IsAttack(const std::string& name) {
  return name.find("attack_") != std::string::npos && name.find("fireball") == std::string::npos;
}

// Being a set, this tells only whether an event occurs: three "Multi Hit" entries become one.
// Callers that need a number count the array themselves. An animation without events gives an
// empty set.
std::set<std::string> EventNames(const Json& anim) {
  std::set<std::string> s;
  if (anim.contains("events")) {
    for (const auto& e : anim["events"]) s.insert(e["name"].get<std::string>());
  }
  return s;
}

void CheckSkeleton(const Json& doc, const std::string& file) {
  // A fatal assertion in a void helper leaves only the helper, so the calling test still goes on
  // to its next file. A discarded document fails here, before anything indexes into it.
  ASSERT_TRUE(doc.contains("bones") && doc.contains("slots") && doc.contains("animations")) << file;
  std::set<std::string> bones;
  for (const auto& b : doc["bones"]) {
    const std::string name = b["name"];
    // Only bones already read are in the set, so a parent must be listed before its children. A
    // bone that names itself as parent fails as well, because its own name is inserted afterwards.
    if (b.contains("parent")) {
      EXPECT_TRUE(bones.count(b["parent"])) << file << ": bone " << name << " before its parent";
    }
    EXPECT_TRUE(bones.insert(name).second) << file << ": bone " << name << " twice";
  }
  FighterArt art(SkinTable::Default());
  std::set<std::string> slots;
  for (const auto& s : doc["slots"]) {
    EXPECT_TRUE(bones.count(s["bone"])) << file << ": slot " << s["name"] << " on a missing bone";
    EXPECT_TRUE(slots.insert(s["name"]).second) << file << ": slot " << s["name"] << " twice";
    // A null attachment is allowed and means the slot names no picture; any other value must be
    // one the art knows.
    if (!s["attachment"].is_null()) {
      EXPECT_TRUE(art.IsKnown(s["attachment"].get<std::string>())) << s["attachment"];
    }
  }
  for (const auto& [name, anim] : doc["animations"].items()) {
    const std::string where = file + ": " + name;
    // A missing duration reads as 0 and fails the lower bound instead of throwing.
    const double duration = anim.value("duration", 0.0);
    EXPECT_GE(duration, 0.2) << where;
    EXPECT_LE(duration, 3.0) << where;
    auto checkKeys = [&](const Json& keys, const std::string& what) {
      // Starting below zero lets a first key at time 0 pass the strict comparison. Times 0, 0.1,
      // 0.1 fail at the third key, since equal times are refused too.
      double last = -1;
      for (const auto& k : keys) {
        const double t = k["time"];
        EXPECT_GT(t, last) << where << " " << what << ": keys out of order or repeated";
        EXPECT_LE(t, duration + 1e-6) << where << " " << what << ": key after the end";
        last = t;
        // The curve is optional, but one that is given must be among the three names.
        if (k.contains("curve")) {
          const std::string c = k["curve"];
          EXPECT_TRUE(c == "linear" || c == "smooth" || c == "stepped") << where << " curve " << c;
        }
      }
    };
    if (anim.contains("bones")) {
      for (const auto& [bone, tl] : anim["bones"].items()) {
        EXPECT_TRUE(bones.count(bone)) << where << ": unknown bone " << bone;
        for (const auto& [kind, keys] : tl.items()) checkKeys(keys, bone + "." + kind);
      }
    }
    if (anim.contains("slots")) {
      for (const auto& [slot, tl] : anim["slots"].items()) {
        EXPECT_TRUE(slots.count(slot)) << where << ": unknown slot " << slot;
        for (const auto& [kind, keys] : tl.items()) checkKeys(keys, slot + "." + kind);
      }
    }
    // Events obey the same rule as keys, so two events of one animation can't share a time:
    // simultaneous blows need slightly different times.
    if (anim.contains("events")) checkKeys(anim["events"], "events");
  }
}

TEST(AnimContentTest, EverySkeletonIsWellFormed) {
  for (const char* file : {"fighter.json", "kid.json", "boss_aura.json", "ice_fx.json"}) {
    SCOPED_TRACE(file);
    CheckSkeleton(LoadAnim(file), file);
  }
}

TEST(AnimContentTest, FighterAndKidHoldEveryNameTheyArePlayedBy) {
  const Json fighter = LoadAnim("fighter.json");
  const Json kid = LoadAnim("kid.json");
  // The kid has to hold the whole fighter list as well as its own names, while the fighter needs
  // only the first list.
  for (const std::string& name : FighterNames()) {
    EXPECT_TRUE(fighter["animations"].contains(name)) << "fighter.json lacks " << name;
    EXPECT_TRUE(kid["animations"].contains(name)) << "kid.json lacks " << name;
  }
  for (const std::string& name : kKidNames)
    EXPECT_TRUE(kid["animations"].contains(name)) << "kid.json lacks " << name;
  EXPECT_TRUE(LoadAnim("boss_aura.json")["animations"].contains("boss_aura"));
  const Json ice = LoadAnim("ice_fx.json");
  EXPECT_TRUE(ice["animations"].contains("ice_spark"));
  EXPECT_TRUE(ice["animations"].contains("ice_dash"));
}

TEST(AnimContentTest, AttacksCarryTheirHitEventsInsideTheMove) {
  for (const char* file : {"fighter.json", "kid.json"}) {
    const Json doc = LoadAnim(file);
    for (const auto& [name, anim] : doc["animations"].items()) {
      const std::set<std::string> events = EventNames(anim);
      const bool isCombo = name.find("combo_skill") != std::string::npos;
      if (IsAttack(name)) {
        EXPECT_TRUE(events.count("Hit")) << file << ": " << name << " has no Hit";
        // The limits below apply to every event of the move, not just "Hit". In a 0.4 s attack,
        // each one must fall after 0.05 s and before 0.4 * 0.75 = 0.3 s.
        const double d = anim["duration"];
        EXPECT_GE(d, 0.3) << name;
        EXPECT_LE(d, 0.6) << name << " is too slow for a basic attack";
        for (const auto& e : anim["events"]) {
          // The blow lands after some anticipation and before the recovery.
          EXPECT_GT(e["time"].get<double>(), 0.05) << name;
          EXPECT_LT(e["time"].get<double>(), d * 0.75) << name;
        }
      }
      if (isCombo) {
        // Counted from the array, because the set of names above folds repeated events into one.
        int multi = 0;
        for (const auto& e : anim["events"]) multi += e["name"] == "Multi Hit";
        EXPECT_GE(multi, 3) << file << ": " << name;
        EXPECT_TRUE(events.count("Hit_Knock_Out")) << file << ": " << name;
      }
      // Everything that is neither a basic attack nor a combo must have no events, and that
      // includes the fireball and ultimate moves.
      if (!IsAttack(name) && !isCombo) {
        EXPECT_TRUE(events.empty()) << file << ": " << name << " would strike without being a blow";
      }
    }
    // Multi-hit basic attack of the pool.
    EXPECT_TRUE(EventNames(doc["animations"]["basic_attack_09"]).count("Multi Hit"));
  }
}

TEST(AnimContentTest, LoopsCloseSeamlessly) {
  for (const char* file : {"fighter.json", "kid.json"}) {
    const Json doc = LoadAnim(file);
    for (const std::string& name : kLoops) {
      if (!doc["animations"].contains(name)) continue;
      const Json& anim = doc["animations"][name];
      const double d = anim["duration"];
      for (const auto& [bone, tl] : anim["bones"].items()) {
        for (const auto& [kind, keys] : tl.items()) {
          const Json& first = keys.front();
          const Json& last = keys.back();
          // The last key must sit at the very end of the animation, so that the values compared
          // below are the ones that meet when the loop wraps.
          EXPECT_NEAR(last["time"].get<double>(), d, 1e-6) << file << ": " << name << " " << bone;
          // Timelines keep their numbers under different fields, and those the first key lacks are
          // skipped. The raw numbers are compared, so a first value of 0 and a last of 360 count
          // as a jump.
          for (const char* f : {"value", "x", "y"}) {
            if (first.contains(f)) {
              EXPECT_NEAR(first[f].get<double>(), last[f].get<double>(), 1e-3)
                  << file << ": " << name << " " << bone << "." << kind << " jumps when it wraps";
            }
          }
        }
      }
    }
  }
}

TEST(AnimContentTest, SlotPlacementsMatchThePictureBoxes) {
  // A placement that disagrees with the art's box stretches the picture off its joint. The kid
  // scales each part evenly, keeping the picture's proportions.
  const std::map<std::string, PartKind> kinds = {{"Torvik_30_tail", PartKind::Tail},
                                                 {"tr", PartKind::Arm},
                                                 {"tr_lo", PartKind::Forearm},
                                                 {"ctr_lo", PartKind::Shin},
                                                 {"ctr2_lo", PartKind::Shin},
                                                 {"tp_lo", PartKind::Forearm},
                                                 {"ctr", PartKind::Leg},
                                                 {"Torvik_11_duoitoc", PartKind::HairTail},
                                                 {"than", PartKind::Body},
                                                 {"ctr2", PartKind::Leg},
                                                 {"dau", PartKind::Head},
                                                 {"weapon_01", PartKind::Weapon},
                                                 {"tp", PartKind::Arm}};
  // Each forearm over its upper arm; each shin under its thigh, so the trousers cover the knee.
  const std::vector<std::string> order = {"Torvik_30_tail",    "tr",   "tr_lo",   "ctr_lo", "ctr",
                                          "Torvik_11_duoitoc", "than", "ctr2_lo", "ctr2",   "dau",
                                          "weapon_01",         "tp",   "tp_lo"};
  for (const char* file : {"fighter.json", "kid.json"}) {
    const Json doc = LoadAnim(file);
    std::vector<std::string> got;
    for (const auto& s : doc["slots"]) {
      got.push_back(s["name"]);
      // A slot name missing from the table makes `at` throw, which fails the test. A new slot
      // therefore needs an entry both here and in the draw order.
      const PartBox box = PartBox::For(kinds.at(s["name"]));
      const Json& p = s["placement"];
      // The scale comes from the width alone, and the height and centre must then agree with it.
      // If the width is half the box's, the scale is 0.5 and the height and both centre
      // coordinates must be halved too.
      const double scale = p["width"].get<double>() / box.Width;
      EXPECT_NEAR(p["height"].get<double>(), box.Height * scale, 2e-3) << file << " " << s["name"];
      EXPECT_NEAR(p["x"].get<double>(), box.CenterX * scale, 2e-3) << file << " " << s["name"];
      EXPECT_NEAR(p["y"].get<double>(), box.CenterY * scale, 2e-3) << file << " " << s["name"];
      // The fighter is the full-size body, so its pictures may not be scaled, not even evenly.
      if (std::string(file) == "fighter.json") {
        EXPECT_NEAR(scale, 1.0, 1e-6) << s["name"];
      }
    }
    // Compares the whole list, so a missing or extra slot fails here just as a swapped pair does.
    EXPECT_EQ(got, order) << file << ": draw order";
  }
}

// Lowest sole point of both legs, world y.
double SoleY(const test::PoseEval& eval, const std::string& anim, double t) {
  auto bones = eval.Bones(anim, t);
  double lowest = 1e9;
  for (const char* shin : {"leg_back_lower", "leg_front_lower"}) {
    // Both ends of the sole are tried, so a tilted foot is measured by its lower end. The result
    // is the lowest of four points, at -0.485 along each shin.
    for (double x : {-0.09, 0.205}) {
      double wx, wy;
      // The sole in the shin's space: the knee sits 0.48 below the hip, the sole 0.965.
      bones[shin].Apply(x * 1.0, -0.965 + 0.48, wx, wy);
      lowest = std::min(lowest, wy);
    }
  }
  return lowest;
}

TEST(AnimContentTest, FeetStayOnTheGround) {
  const Json doc = LoadAnim("fighter.json");
  test::PoseEval eval(doc);
  // Standing moves keep a foot on the floor; nothing sinks through it.
  for (const char* name : {"idle", "walk_02", "guard", "charge", "basic_attack_01",
                           "basic_attack_05", "weapon_idle"}) {
    const double d = doc["animations"][name]["duration"];
    // Steps through the move in tenths, about eleven poses from start to end; what happens between
    // two samples goes unchecked.
    for (double t = 0; t <= d; t += d / 10) {
      // Only the lower foot has to be within 0.035 of the floor, above or below, so the other one
      // may be lifted.
      EXPECT_NEAR(SoleY(eval, name, t), 0.0, 0.035) << name << " at " << t;
    }
  }
  // For the full set of moves the check is one-sided: jumps and falls may leave the floor, but no
  // sole may reach 0.06 below it.
  for (const auto& [name, anim] : doc["animations"].items()) {
    const double d = anim["duration"];
    for (double t = 0; t <= d; t += d / 12) {
      EXPECT_GT(SoleY(eval, name, t), -0.06) << name << " at " << t << " sinks into the ground";
    }
  }
  // An empty animation name stands for the setup pose, which is held to a tighter limit than the
  // moves.
  EXPECT_NEAR(SoleY(eval, "", 0), 0.0, 0.02) << "setup pose";
}

// Where the fists and the crown of the head are, relative to the hips' ground point: what a
// player reads a pose by.
struct Silhouette {
  // Index 0 is the front arm, 1 the back arm and 2 the head. X is measured from the hips and Y
  // from the ground, so sliding the whole body sideways changes nothing, while lifting it does.
  double X[3], Y[3];
};

// Gives 0 for a missing bone or one without a length; the measured point then falls on the bone's
// own origin.
double BoneLength(const Json& doc, const std::string& bone) {
  for (const auto& b : doc["bones"]) {
    if (b["name"] == bone) return b.value("length", 0.0);
  }
  return 0;
}

Silhouette SilhouetteAt(const Json& doc, const test::PoseEval& eval, const std::string& anim,
                        double t) {
  auto bones = eval.Bones(anim, t);
  Silhouette s{};
  int i = 0;
  // Arms hang down their bone, the head grows up along its own.
  for (const char* arm : {"arm_front", "arm_back"})
    bones[arm].Apply(0, -BoneLength(doc, arm), s.X[i], s.Y[i]), ++i;
  bones["head"].Apply(0, BoneLength(doc, "head"), s.X[i], s.Y[i]);
  double hx, hy;
  bones["hips"].Apply(0, 0, hx, hy);
  // Only X is made relative to the hips; Y keeps its world height.
  for (double& x : s.X) x -= hx;
  return s;
}

// The largest move of any of the three points between two poses.
double Apart(const Silhouette& a, const Silhouette& b) {
  double d = 0;
  // One moved point is enough to set poses apart: if two stay put and the third shifts by 0.3
  // across and 0.4 up, the result is 0.5.
  for (int i = 0; i < 3; ++i) d = std::max(d, std::hypot(a.X[i] - b.X[i], a.Y[i] - b.Y[i]));
  return d;
}

// Returns the time of the first "Hit", or -1 when there is none. "Multi Hit" is a different name
// and is not matched.
double HitTime(const Json& anim) {
  for (const auto& e : anim["events"]) {
    if (e["name"] == "Hit") return e["time"];
  }
  return -1;
}

TEST(AnimContentTest, TheApesBlowsLandOnPosesOfTheirOwn) {
  const Json doc = LoadAnim("fighter.json");
  test::PoseEval eval(doc);
  // The ape's own stance is where every blow starts from.
  const Silhouette stance = SilhouetteAt(doc, eval, "monkey_basic_attack_01", 0);
  std::vector<Silhouette> hits;
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "monkey_basic_attack_0" + std::to_string(i);
    const Json& anim = doc["animations"][name];
    int hitCount = 0;
    // Exactly one "Hit" is required because the pose is sampled at the first one; a second blow
    // would go unmeasured.
    for (const auto& e : anim["events"]) hitCount += e["name"] == "Hit";
    EXPECT_EQ(hitCount, 1) << name;
    const double d = anim["duration"];
    EXPECT_GE(d, 0.4) << name;
    EXPECT_LE(d, 0.6) << name;
    hits.push_back(SilhouetteAt(doc, eval, name, HitTime(anim)));
    // A heavy blow throws a fist or the head well away from where it rested.
    EXPECT_GT(Apart(hits.back(), stance), 0.5) << name << " lands close to the stance";
  }
  for (size_t a = 0; a < hits.size(); ++a) {
    // Starting at `a + 1` compares each pair once: six comparisons for the four blows.
    for (size_t b = a + 1; b < hits.size(); ++b) {
      EXPECT_GT(Apart(hits[a], hits[b]), 0.4)
          << "monkey_basic_attack_0" << a + 1 << " and _0" << b + 1 << " land alike";
    }
  }
  // The ground-pound is the heaviest: it leaves the floor before it lands.
  double highest = -1;
  // `SoleY` reports the lower foot, so a height above 0.2 means both feet are off the floor.
  // Sampling stops before the hit; without a "Hit" event the loop never runs and the check fails
  // on the starting -1.
  const Json& pound = doc["animations"]["monkey_basic_attack_04"];
  for (double t = 0; t < HitTime(pound); t += 0.01)
    highest = std::max(highest, SoleY(eval, "monkey_basic_attack_04", t));
  EXPECT_GT(highest, 0.2);
}

TEST(AnimContentTest, FrozenPosesDifferFromIdleAndFromEachOther) {
  for (const char* file : {"fighter.json", "kid.json"}) {
    const Json doc = LoadAnim(file);
    test::PoseEval eval(doc);
    // Distances scale with the body: the kid is about two thirds of the fighter.
    const double size = std::string(file) == "kid.json" ? 0.6 : 1.0;
    const Silhouette idle = SilhouetteAt(doc, eval, "idle", 0);
    std::vector<Silhouette> frozen;
    for (const char* name : {"freeze", "freeze_01", "freeze_02", "freeze_03"}) {
      const Json& anim = doc["animations"][name];
      EXPECT_FALSE(anim.contains("slots"))
          << file << ": " << name << " colours itself; the game tints frozen fighters";
      // The first half is left for the pose to form. The hold is judged from two samples, the
      // middle and the end, which must agree almost exactly.
      const double d = anim["duration"];
      // Locked: the held pose does not move once the ice has set.
      const Silhouette set = SilhouetteAt(doc, eval, name, d * 0.5);
      EXPECT_LT(Apart(set, SilhouetteAt(doc, eval, name, d)), 1e-6) << file << ": " << name;
      EXPECT_GT(Apart(set, idle), 0.5 * size) << file << ": " << name << " is close to idle";
      frozen.push_back(set);
    }
    for (size_t a = 0; a < frozen.size(); ++a) {
      for (size_t b = a + 1; b < frozen.size(); ++b) {
        EXPECT_GT(Apart(frozen[a], frozen[b]), 0.7 * size)
            << file << ": frozen poses " << a << " and " << b << " look alike";
      }
    }
  }
}

TEST(AnimContentTest, TeleportVanishesToADotWithoutStretching) {
  const Json doc = LoadAnim("fighter.json");
  const Json& scale = doc["animations"]["teleport"]["bones"]["hips"]["scale"];
  double smallest = 1e9, widest = 0, tallest = 0;
  for (const auto& k : scale) {
    const double sx = k["x"], sy = k["y"];
    // Takes the larger axis of each key, so the body counts as gone only when both are small: a
    // key of 0.05 by 0.8 counts as 0.8.
    smallest = std::min(smallest, std::max(sx, sy));
    widest = std::max(widest, sx);
    tallest = std::max(tallest, sy);
    EXPECT_GT(sx, 0) << "mirrored at " << k["time"];
    // Limits how uneven a key may be: 0.05 by 0.15 has a ratio of 3 and passes, while 0.05 by 0.2
    // has 4 and fails.
    EXPECT_LT(std::max(sx, sy) / std::min(sx, sy), 3.5) << "a sliver at " << k["time"];
  }
  EXPECT_LE(smallest, 0.06) << "never gone";
  EXPECT_LE(widest, 1.25);
  EXPECT_LE(tallest, 1.12);
  // The last key must be back at full size on both axes, or the move would end with a shrunken or
  // stretched body.
  EXPECT_NEAR(scale.back()["x"].get<double>(), 1.0, 1e-6);
  EXPECT_NEAR(scale.back()["y"].get<double>(), 1.0, 1e-6);
}

TEST(AnimContentTest, FighterAndKidStandTheirHeights) {
  auto headTop = [](const Json& doc) {
    test::PoseEval eval(doc);
    // Heights are taken in the setup pose, so no animation's crouch or stretch affects them.
    auto bones = eval.Bones("", 0);
    Json dau;
    for (const auto& s : doc["slots"])
      if (s["name"] == "dau") dau = s["placement"];
    // Dividing the placement width by 0.74 gives the head's scale. A width of 0.74 puts the point
    // 0.375 up the head bone, and a width of 0.37 puts it at 0.1875.
    double x, y;
    // The skull top sits at 0.375 of the full-size head, above the neck.
    bones["head"].Apply(0, 0.375 * dau["width"].get<double>() / 0.74, x, y);
    return y;
  };
  // The fighter's crown may lie between 1.82 and 1.98, the kid's between 1.15 and 1.35, so the two
  // ranges can't overlap.
  EXPECT_NEAR(headTop(LoadAnim("fighter.json")), 1.9, 0.08);
  EXPECT_NEAR(headTop(LoadAnim("kid.json")), 1.25, 0.1);
}

}  // namespace
}  // namespace torvik
