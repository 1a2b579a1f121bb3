/*
 * Feeds level JSON as text to LevelCatalog::ParseLevel and checks the record, errors and warnings
 * that come back. Errors refuse a level and leave the caller's record untouched, while warnings
 * let it load, in one case with a corrected value. Most cases go through a fixture that silences
 * the log and gathers the results of a parse in one struct. The big tables hold one fault per row,
 * so each row can demand exactly one message. The last tests check how many enemies a level
 * counts, from a record built by hand and from a parsed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/MatchInfor.h"
#include "game/levels/LevelCatalog.h"

namespace torvik {
namespace {

// Serves as a label here, since the text to parse is passed separately. Each message must contain
// it, so that the reader knows which file to open.
constexpr const char* kSource = "data/levels/level_09.json";
// Six backgrounds make 0 to 5 the valid indexes; the tests use 5 as the last good one and 6 as the
// first bad one.
constexpr int kBackgrounds = 6;

struct Parsed {
  bool IsOk = false;
  LevelInfor Level;
  std::vector<std::string> Errors;
  std::vector<std::string> Warnings;
};

class LevelParseTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so silence is switched on for each test and off again
  // in TearDown, which also runs after a failed assertion.
  void SetUp() override { eng::Log::SetSilent(true); }
  void TearDown() override { eng::Log::SetSilent(false); }

  // Each call starts with a fresh result, so messages from an earlier parse never mix with this
  // one. Tests about room on the map pass their own area; the rest use the default one.
  static Parsed Parse(const std::string& text, const LevelPlayArea& area = {}) {
    Parsed p;
    p.IsOk =
        LevelCatalog::ParseLevel(text, kSource, kBackgrounds, area, p.Level, p.Errors, p.Warnings);
    return p;
  }
};

// Puts each message on a line of its own, for use in failure output.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// Fields missing from a file keep these values, so changing a default quietly changes each level
// that leaves the field out. This test makes such a change visible.
TEST_F(LevelParseTest, RecordDefaults) {
  const EnemyInfor e;
  EXPECT_EQ(e.Type, EType::Enemy1);
  EXPECT_EQ(e.Speed, 1.f);
  EXPECT_EQ(e.Hp, 3);
  EXPECT_EQ(e.Delay, 0.f);
  EXPECT_EQ(e.PlayerIndex, -1);
  EXPECT_FALSE(e.IsWait);
  EXPECT_FALSE(e.IsBoss);
  EXPECT_EQ(e.UltimateType, EUltimate::SurjaBlue);

  const WaveInfor w;
  EXPECT_TRUE(w.FoldOut);
  EXPECT_TRUE(w.Enemies.empty());

  const LevelInfor l;
  EXPECT_EQ(l.BackgroundIndex, 0);
  EXPECT_TRUE(l.Waves.empty());
  EXPECT_EQ(l.MapSurjaType, MapSurjaType::NormalSurja);
  EXPECT_EQ(l.DelayFirstTimeSurja, 5.f);
  EXPECT_EQ(l.DelayTimeFireOrb, 8.f);
  EXPECT_EQ(l.DelayFirstTimeFireOrb, 5.f);
  EXPECT_EQ(l.AmountBulletOfBigBoss, 2);
  EXPECT_EQ(l.BigBossType, BigBossType::Monkey);
  EXPECT_EQ(l.DelaySpitFire, 3.f);
  EXPECT_EQ(l.DelayFirstSpitFire, 5.f);
  EXPECT_EQ(l.MinBarrelFireRate, 5.f);
  EXPECT_EQ(l.MaxBarrelFireRate, 5.f);
  EXPECT_EQ(l.FireBulletFallDirrect, eng::Vec3(0, 0, 0));
  // Everything else starts as false or 0.
  EXPECT_FALSE(l.IsSpikeTrapMap || l.IsNgoiSanMap || l.IsMoveFrom2Side || l.IsGay ||
               l.IsFireBullet || l.IsBarrel || l.IsMeoBay || l.IsIceMap || l.IsEnemyFastMove ||
               l.IsSurjaMap || l.IsFireOrbMap || l.IsStick || l.IsBigBoss || l.IsSlowMap ||
               l.IsSpitFire || l.IsBigBall || l.IsRollBarrel);
  EXPECT_EQ(l.AmoundOfSpikeTrap + l.SoNhomTrenMap + l.SoLuongMoiNhom + l.NumEnemyMoveFromSide +
                l.DelaySpawnMoveFromSide + l.NumGay + l.NumOfFireBulletsFallingAtTheSameTime +
                l.NumberOfNormalBarrel + l.NumberOfRedBarrel + l.NumberOfBlueBarrel +
                l.SurjaDirect + l.FireOrbDirect + l.AmountOfStick + l.MinAmountSpitFire +
                l.MaxAmountSpitFire,
            0);
  EXPECT_EQ(l.DelayBetween2FireBulletFalling + l.DelayTimeSurja, 0.f);

  const EnemyLevel row;
  EXPECT_EQ(row, (EnemyLevel{"", 0, 0, 0, 0, 0}));
  const MatchInfor match;
  EXPECT_EQ(match.CharacterWin, 0);
  EXPECT_EQ(match.CharacterWinIndex, 0);

  const BackgroundItemInfor item;
  EXPECT_EQ(item.Scale, eng::Vec3(1, 1, 1));
  EXPECT_EQ(item.Color, eng::Color::White());
  EXPECT_EQ(item.DrawMode, SpriteDrawMode::Simple);
  EXPECT_EQ(BackgroundScrollItemInfor{}.ScrollSpeed, 0.f);
}

TEST_F(LevelParseTest, EmptyObjectAndEmptyEntryReadAsDefaults) {
  const Parsed p = Parse(R"({"Waves": [{"Enemies": [{}]}]})");
  ASSERT_TRUE(p.IsOk) << Joined(p.Errors);
  LevelInfor expected;
  // FoldOut is missing from the text as well and comes back as true, its default.
  expected.Waves.push_back({true, {EnemyInfor{}}});
  EXPECT_EQ(p.Level, expected);
}

// Every field with a value unlike its default, so a field read into the wrong member shows.
TEST_F(LevelParseTest, EveryFieldIsReadIntoItsOwnMember) {
  // Enumerations are written as numbers counted from 0, so Type 7 is Enemy8 and BigBossType 3 is
  // Skith. The second entry gives only three fields and so also shows defaults beside values that
  // were read.
  const Parsed p = Parse(R"({
    "BackgroundIndex": 5,
    "Waves": [{"FoldOut": false, "Enemies": [
      {"Type": 7, "Speed": 2.5, "Hp": 9, "Delay": 1.25, "PlayerIndex": 4, "IsWait": true,
       "IsBoss": false, "UltimateType": 6},
      {"Type": 9, "IsBoss": true, "UltimateType": 9}]}],
    "IsSpikeTrapMap": true, "AmoundOfSpikeTrap": 3,
    "IsNgoiSanMap": true, "SoNhomTrenMap": 2, "SoLuongMoiNhom": 4,
    "IsMoveFrom2Side": true, "NumEnemyMoveFromSide": 5, "DelaySpawnMoveFromSide": 7,
    "IsGay": true, "NumGay": 11,
    "IsFireBullet": true, "NumOfFireBulletsFallingAtTheSameTime": 6,
    "DelayBetween2FireBulletFalling": 2.5, "FireBulletFallDirrect": [0.5, -2, 0.25],
    "IsBarrel": true, "NumberOfNormalBarrel": 1, "NumberOfRedBarrel": 2, "NumberOfBlueBarrel": 3,
    "IsMeoBay": true, "IsIceMap": true, "IsEnemyFastMove": true,
    "IsSurjaMap": true, "MapSurjaType": 1, "DelayTimeSurja": 9.5, "DelayFirstTimeSurja": 4.5,
    "SurjaDirect": 2,
    "IsFireOrbMap": true, "DelayTimeFireOrb": 7.5, "DelayFirstTimeFireOrb": 3.5, "FireOrbDirect": 1,
    "IsStick": true, "AmountOfStick": 8,
    "IsBigBoss": true, "AmountBulletOfBigBoss": 12, "BigBossType": 3,
    "IsSlowMap": true,
    "IsSpitFire": true, "DelaySpitFire": 1.5, "DelayFirstSpitFire": 6.5, "MinAmountSpitFire": 2,
    "MaxAmountSpitFire": 4,
    "IsBigBall": true,
    "IsRollBarrel": true, "MinBarrelFireRate": 4.25, "MaxBarrelFireRate": 8.75
  })");
  ASSERT_TRUE(p.IsOk) << Joined(p.Errors);
  LevelInfor e;
  e.BackgroundIndex = 5;
  // The fractions used, such as 2.5, 1.25 and 8.75, are exact in binary, so the whole record can
  // be compared with == and needs no tolerance.
  e.Waves.push_back(
      {false,
       {EnemyInfor{EType::Enemy8, 2.5f, 9, 1.25f, 4, true, false, EUltimate::FireGreen},
        EnemyInfor{EType::Enemy10, 1, 3, 0, -1, false, true, EUltimate::FireYellow}}});
  e.IsSpikeTrapMap = true;
  e.AmoundOfSpikeTrap = 3;
  e.IsNgoiSanMap = true;
  e.SoNhomTrenMap = 2;
  e.SoLuongMoiNhom = 4;
  e.IsMoveFrom2Side = true;
  e.NumEnemyMoveFromSide = 5;
  e.DelaySpawnMoveFromSide = 7;
  e.IsGay = true;
  e.NumGay = 11;
  e.IsFireBullet = true;
  e.NumOfFireBulletsFallingAtTheSameTime = 6;
  e.DelayBetween2FireBulletFalling = 2.5f;
  // The direction points down (y is -2), so it is kept as written and not replaced.
  e.FireBulletFallDirrect = {0.5f, -2, 0.25f};
  e.IsBarrel = true;
  e.NumberOfNormalBarrel = 1;
  e.NumberOfRedBarrel = 2;
  e.NumberOfBlueBarrel = 3;
  e.IsMeoBay = e.IsIceMap = e.IsEnemyFastMove = true;
  e.IsSurjaMap = true;
  e.MapSurjaType = MapSurjaType::FrizzeLaser;
  e.DelayTimeSurja = 9.5f;
  e.DelayFirstTimeSurja = 4.5f;
  e.SurjaDirect = 2;
  e.IsFireOrbMap = true;
  e.DelayTimeFireOrb = 7.5f;
  e.DelayFirstTimeFireOrb = 3.5f;
  e.FireOrbDirect = 1;
  e.IsStick = true;
  e.AmountOfStick = 8;
  e.IsBigBoss = true;
  e.AmountBulletOfBigBoss = 12;
  e.BigBossType = BigBossType::Skith;
  e.IsSlowMap = true;
  e.IsSpitFire = true;
  e.DelaySpitFire = 1.5f;
  e.DelayFirstSpitFire = 6.5f;
  e.MinAmountSpitFire = 2;
  e.MaxAmountSpitFire = 4;
  e.IsBigBall = true;
  e.IsRollBarrel = true;
  e.MinBarrelFireRate = 4.25f;
  e.MaxBarrelFireRate = 8.75f;
  EXPECT_EQ(p.Level, e);
}

struct BadLevel {
  const char* Name;
  // A plain pointer that owns nothing: the generated texts below must outlive the table and stay
  // unchanged while it is in use.
  const char* Text;
  std::vector<std::string> Fragments;  // each must appear in the one error
};

TEST_F(LevelParseTest, MalformedLevelsAreRefusedWithFilePathAndValue) {
  // A wave of 100,000 enemies: refused at once instead of loading (and playing) for ever.
  std::string crowd = R"({"Waves": [{"Enemies": [)";
  // The comma goes before each item but the first, which keeps the list valid JSON. The refusal is
  // then about its length and not its syntax.
  for (int i = 0; i < 100000; ++i) crowd += i ? ",{}" : "{}";
  crowd += "]}]}";
  std::string manyWaves = R"({"Waves": [)";
  // Seventeen waves are one more than the limit of 16, so this row tests the edge itself.
  for (int i = 0; i < 17; ++i) manyWaves += i ? ",{}" : "{}";
  manyWaves += "]}";
  // Paths in messages name each step from the root and count from 0, so /Waves/0/Enemies/1/Type is
  // the second entry of the first wave. Each row has one fault, as the loop insists on a single
  // error. Rows with a limit also look for the allowed range in the message, and most look for the
  // offending value.
  const std::vector<BadLevel> cases = {
      {"number too large for a double",
       R"({"DelayTimeSurja": 5e555})",
       {"not valid JSON", "5e555"}},
      {"wave of a crowd", crowd.c_str(), {"/Waves/0/Enemies", "100000 items", "more than the 32"}},
      {"too many waves", manyWaves.c_str(), {"/Waves", "17 items", "more than the 16"}},
      {"count beyond a level",
       R"({"NumberOfRedBarrel": 100000})",
       {"/NumberOfRedBarrel", "100000"}},
      {"broken json", "{\n  \"Waves\": [\n", {"line 3", "not valid JSON"}},
      {"root not an object", "[1, 2]", {"/: expected an object", "[1,2]"}},
      {"enemy kind too high",
       R"({"Waves": [{"Enemies": [{"Type": 1}, {"Type": 10}]}]})",
       {"/Waves/0/Enemies/1/Type", "enemy kind 10 does not exist", "EType is 0 to 9"}},
      {"enemy kind negative",
       R"({"Waves": [{}, {"Enemies": [{"Type": -1}]}]})",
       {"/Waves/1/Enemies/0/Type", "enemy kind -1"}},
      {"enemy kind by name",
       R"({"Waves": [{"Enemies": [{"Type": "Enemy3"}]}]})",
       {"/Waves/0/Enemies/0/Type", "integer value of EType", "\"Enemy3\""}},
      {"big boss kind",
       R"({"IsBigBoss": true, "BigBossType": 4})",
       {"/BigBossType", "big boss kind 4 does not exist", "0 to 3"}},
      {"background missing",
       R"({"BackgroundIndex": 6, "IsBigBall": true})",
       {"/BackgroundIndex", "background 6 does not exist", "0 to 5"}},
      {"ultimate kind",
       R"({"Waves": [{"Enemies": [{"IsBoss": true, "UltimateType": 10}]}]})",
       {"/Waves/0/Enemies/0/UltimateType", "ultimate 10"}},
      {"beam kind", R"({"IsSurjaMap": true, "MapSurjaType": 2})", {"/MapSurjaType", "2"}},
      {"bool as string", R"({"IsIceMap": "yes"})", {"/IsIceMap", "true or false", "\"yes\""}},
      {"int as fraction",
       R"({"AmoundOfSpikeTrap": 2.5})",
       {"/AmoundOfSpikeTrap", "expected an integer", "2.5"}},
      {"negative count",
       R"({"SoLuongMoiNhom": -3})",
       {"/SoLuongMoiNhom", "must be 0 to 999", "-3"}},
      {"negative delay",
       R"({"Waves": [{"Enemies": [{"Delay": -1}]}]})",
       {"/Waves/0/Enemies/0/Delay", "0 or more", "-1"}},
      {"float as string", R"({"DelayTimeSurja": "9"})", {"/DelayTimeSurja", "a number", "\"9\""}},
      {"short vector",
       R"({"FireBulletFallDirrect": [0, -1]})",
       {"/FireBulletFallDirrect", "[x, y, z]", "[0,-1]"}},
      {"waves not a list", R"({"Waves": {"Enemies": []}})", {"/Waves", "expected an array"}},
      {"wave not an object", R"({"Waves": [3]})", {"/Waves/0", "expected an object", "3"}},
      {"unknown level field", R"({"IsIceMpa": true})", {"/IsIceMpa", "unknown field"}},
      {"unknown entry field",
       R"({"Waves": [{"Enemies": [{"Dealy": 1}]}]})",
       {"/Waves/0/Enemies/0/Dealy", "unknown field"}},
  };
  for (const BadLevel& c : cases) {
    SCOPED_TRACE(c.Name);
    LevelInfor untouched;
    // A value other than the default, so a parser that cleared the record before refusing the
    // level would be caught as well as one that filled it halfway.
    untouched.BackgroundIndex = 4;
    std::vector<std::string> errors, warnings;
    LevelInfor out = untouched;
    EXPECT_FALSE(
        LevelCatalog::ParseLevel(c.Text, kSource, kBackgrounds, {}, out, errors, warnings));
    // Exactly one error: a fault must not set off follow-up messages, and the list of 100,000
    // entries must not produce one for each item.
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find(kSource), std::string::npos) << errors[0];
    for (const std::string& f : c.Fragments)
      EXPECT_NE(errors[0].find(f), std::string::npos) << "'" << f << "' not in: " << errors[0];
    EXPECT_EQ(out, untouched) << "a refused level must leave the record alone";
  }
}

TEST_F(LevelParseTest, EveryFaultOfAFileIsListed) {
  // Three separate faults: background 9 of six, enemy kind 12, and the number 1 where true or
  // false is needed. Reading goes on after the first, so an editor can mend them all in one pass.
  const Parsed p = Parse(R"({"BackgroundIndex": 9, "Waves": [{"Enemies": [{"Type": 12}]}],
                             "IsStick": 1})");
  EXPECT_FALSE(p.IsOk);
  EXPECT_EQ(p.Errors.size(), 3u) << Joined(p.Errors);
}

struct WarnCase {
  const char* Name;
  const char* Text;
  // When fragments are given, exactly one warning must appear and contain them all.
  std::vector<std::string> Fragments;  // empty: no warning expected
  LevelPlayArea Area{};
};

TEST_F(LevelParseTest, WarningsForLevelsThatWouldStallHangOrFlood) {
  const char* wave = R"("Waves": [{"Enemies": [{}]}])";
  // Adds one ordinary wave to the fields under test; without it, the warning about a level with
  // nothing to fight would join the one expected.
  const auto with = [&](const std::string& fields) {
    return "{" + std::string(wave) + ", " + fields + "}";
  };
  // The JSON travels beside the case as a std::string because with() builds it on the spot, and a
  // plain pointer into that text would dangle. The falling fire rows about direction set a delay
  // of 3 to keep the every-frame warning out, while the row about that warning leaves the delay at
  // 0 and gives a good direction. For the spikes, 26 fit and 27 do not, and 30 pass once the area
  // is wider. Counts of features that are off draw no warning.
  const std::vector<std::pair<WarnCase, std::string>> cases = {
      {{"last entry waits", "", {"/Waves/0/Enemies/1/IsWait", "last entry"}},
       R"({"Waves": [{"Enemies": [{"IsWait": true}, {"IsWait": true}]}]})"},
      {{"waiting mid entry is fine", "", {}},
       R"({"Waves": [{"Enemies": [{"IsWait": true}, {}]}]})"},
      {{"empty wave", "", {"/Waves/1/Enemies", "no entries"}},
       R"({"Waves": [{"Enemies": [{}]}, {"Enemies": []}]})"},
      {{"nothing to fight", "", {"/Waves", "no waves, no big boss and no big ball"}}, "{}"},
      {{"big boss alone is a fight", "", {}}, R"({"IsBigBoss": true})"},
      {{"big ball alone is a fight", "", {}}, R"({"IsBigBall": true})"},
      {{"fire falls sideways", "", {"/FireBulletFallDirrect", "[1, 0, 0]", "[0, -1, 0]"}},
       with(R"("IsFireBullet": true, "DelayBetween2FireBulletFalling": 3,
               "FireBulletFallDirrect": [1, 0, 0])")},
      {{"fire falls up", "", {"/FireBulletFallDirrect", "[0, 0.5, 0]"}},
       with(R"("IsFireBullet": true, "DelayBetween2FireBulletFalling": 3,
               "FireBulletFallDirrect": [0, 0.5, 0])")},
      {{"no falling fire, direction unused", "", {}},
       with(R"("FireBulletFallDirrect": [0, 0, 0])")},
      {{"falling fire every frame", "", {"/DelayBetween2FireBulletFalling", "every frame"}},
       with(R"("IsFireBullet": true, "FireBulletFallDirrect": [0, -1, 0])")},
      {{"spikes fit", "", {}}, with(R"("IsSpikeTrapMap": true, "AmoundOfSpikeTrap": 26)")},
      {{"spikes too many", "", {"/AmoundOfSpikeTrap", "27 spike traps", "at most 26"}},
       with(R"("IsSpikeTrapMap": true, "AmoundOfSpikeTrap": 27)")},
      {{"spikes off, count unused", "", {}}, with(R"("AmoundOfSpikeTrap": 99)")},
      {{"fire traps in the boss arena", "", {"/MaxAmountSpitFire", "17 fire traps", "at most 16"}},
       R"({"IsBigBoss": true, "IsSpitFire": true, "MinAmountSpitFire": 1, "MaxAmountSpitFire": 17})"},
      {{"a wider map makes room", "", {}, LevelPlayArea{20, 9, 1, -1}},
       with(R"("IsSpikeTrapMap": true, "AmoundOfSpikeTrap": 30)")},
      {{"spit fire range reversed", "", {"/MinAmountSpitFire", "above MaxAmountSpitFire"}},
       with(R"("IsSpitFire": true, "MinAmountSpitFire": 3, "MaxAmountSpitFire": 2)")},
      {{"rolling barrel range reversed", "", {"/MinBarrelFireRate", "above MaxBarrelFireRate"}},
       with(R"("IsRollBarrel": true, "MinBarrelFireRate": 6, "MaxBarrelFireRate": 5)")},
  };
  for (const auto& [c, text] : cases) {
    SCOPED_TRACE(c.Name);
    const Parsed p = Parse(text, c.Area);
    // A warned level must still load; only errors refuse it.
    ASSERT_TRUE(p.IsOk) << Joined(p.Errors);
    // Rows without fragments are the harmless neighbours of the faulty ones and must stay silent,
    // so that a rule which grows too broad is noticed.
    if (c.Fragments.empty()) {
      EXPECT_TRUE(p.Warnings.empty()) << Joined(p.Warnings);
      continue;
    }
    ASSERT_EQ(p.Warnings.size(), 1u) << Joined(p.Warnings);
    EXPECT_NE(p.Warnings[0].find(kSource), std::string::npos);
    for (const std::string& f : c.Fragments)
      EXPECT_NE(p.Warnings[0].find(f), std::string::npos)
          << "'" << f << "' not in: " << p.Warnings[0];
  }
}

TEST_F(LevelParseTest, FireThatDoesNotFallIsReplacedByStraightDown) {
  const Parsed p = Parse(R"({"Waves": [{"Enemies": [{}]}], "IsFireBullet": true,
      "DelayBetween2FireBulletFalling": 2, "FireBulletFallDirrect": [0.3, 0, 0]})");
  // The given y is 0, so the fire would never come down. The whole direction is replaced, and the
  // sideways 0.3 goes with it.
  ASSERT_TRUE(p.IsOk);
  EXPECT_EQ(p.Level.FireBulletFallDirrect, eng::Vec3(0, -1, 0));

  // The same sideways part with y at -1 does fall, so a slanted direction is left as it is.
  const Parsed kept = Parse(R"({"Waves": [{"Enemies": [{}]}], "IsFireBullet": true,
      "DelayBetween2FireBulletFalling": 2, "FireBulletFallDirrect": [0.3, -1, 0]})");
  EXPECT_EQ(kept.Level.FireBulletFallDirrect, eng::Vec3(0.3f, -1, 0));
}

TEST_F(LevelParseTest, WarningsAndErrorsGoToTheLog) {
  std::vector<std::pair<eng::LogLevel, std::string>> lines;
  // The sink receives lines even though the fixture has silenced the log. It is given a view of
  // the message, so the text is copied into the list.
  eng::Log::SetSink([&](eng::LogLevel level, std::string_view m) { lines.emplace_back(level, m); });
  // The only entry is also the last one, so its IsWait gives one warning.
  Parse(R"({"Waves": [{"Enemies": [{"IsWait": true}]}]})");
  // This level has no waves either, yet only the error is logged: a refused level does not add the
  // warning about having nothing to fight.
  Parse(R"({"BigBossType": 8})");
  // The sink holds a reference to the local list, so it is removed before the assertions, which
  // may leave the test early.
  eng::Log::SetSink({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, eng::LogLevel::Warn);
  EXPECT_NE(lines[0].second.find("/Waves/0/Enemies/0/IsWait"), std::string::npos);
  EXPECT_EQ(lines[1].first, eng::LogLevel::Error);
  EXPECT_NE(lines[1].second.find("/BigBossType"), std::string::npos);
}

TEST(LevelTotalEnemies, CountsWaveEntriesSittingGroupsAndSidePairs) {
  LevelInfor l;
  // Three and two entries make 5, the base for the sums below.
  l.Waves = {WaveInfor{true, std::vector<EnemyInfor>(3)},
             WaveInfor{true, std::vector<EnemyInfor>(2)}};
  l.SoNhomTrenMap = 2;
  l.SoLuongMoiNhom = 4;
  l.NumEnemyMoveFromSide = 3;
  // Counts of features that are switched off bring nobody.
  EXPECT_EQ(LevelCatalog::TotalEnemies(l), 5);
  // Two groups of four add 8, so 5 becomes 13.
  l.IsNgoiSanMap = true;
  EXPECT_EQ(LevelCatalog::TotalEnemies(l), 13);
  // The count applies to each side, so 3 adds 6 and 13 becomes 19.
  l.IsMoveFrom2Side = true;
  EXPECT_EQ(LevelCatalog::TotalEnemies(l), 19);
  // The big boss is not counted.
  l.IsBigBoss = true;
  EXPECT_EQ(LevelCatalog::TotalEnemies(l), 19);
  // A negative count places nobody and so counts nobody.
  l.NumEnemyMoveFromSide = -2;
  // The sides now add 0, leaving 5 + 8 = 13; plain arithmetic would have taken 4 away and given 9.
  EXPECT_EQ(LevelCatalog::TotalEnemies(l), 13);
  EXPECT_EQ(LevelCatalog::TotalEnemies(LevelInfor{}), 0);
}

// The same level as above, read from text this time, so the parser and the count are checked
// together. The entry with IsBoss is part of a wave and counts like the others, unlike the big
// boss of a level.
TEST(LevelTotalEnemies, SameCountFromAParsedFixture) {
  // This test does not use the fixture, so it has to silence the log itself and switch it back on.
  eng::Log::SetSilent(true);
  LevelInfor l;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(LevelCatalog::ParseLevel(
      R"({"Waves": [{"Enemies": [{}, {"Type": 2}, {"Type": 4, "IsBoss": true}]},
                    {"Enemies": [{}, {}]}],
          "IsNgoiSanMap": true, "SoNhomTrenMap": 2, "SoLuongMoiNhom": 4,
          "IsMoveFrom2Side": true, "NumEnemyMoveFromSide": 3, "DelaySpawnMoveFromSide": 5})",
      kSource, kBackgrounds, {}, l, errors, warnings));
  eng::Log::SetSilent(false);
  EXPECT_EQ(LevelCatalog::TotalEnemies(l), 19);
}

}  // namespace
}  // namespace torvik
