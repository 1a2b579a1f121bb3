// Catalogue files refused at load: each case breaks one thing in a copy of a committed file and
// expects the message to name the place and the fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CatalogFiles.h"

using namespace torvik;
using catalogtest::CatalogFile;
using catalogtest::ReadText;

namespace {

// Each table row goes through one test body: the committed file of the row's kind is read, parsed,
// patched and written back as text, then given to that kind's parser in CatalogLoader, whose
// message is compared with the row. A row without a patch hands over its own text instead. A
// separate test expects the unpatched files to be accepted, since a refusal proves little if the
// file was already refused before the patch. Patch paths point into the committed files by
// position, so reordering entries there can break rows here.
enum class File : std::int32_t { Fighters = 0, Enemies = 1, Ultimates = 2, Tournament = 3 };

// A non-empty Patch wins and Text is then ignored. With both empty the parser gets an empty text,
// which is what the EmptyFile row relies on.
struct BadFile {
  // Ends up in the test's name, so it must be unique within its table and made of letters, digits
  // and underscores, as GoogleTest demands.
  const char* Name;
  File Kind;
  const char* Patch;     // JSON patch applied to the committed file; empty = use Text
  const char* Text;      // whole file text when there is no patch
  // May be only part of the message: LevelNegative stops at "must be a story level", while
  // LevelBeyondTheStory also spells out the range and the value.
  const char* Fragment;  // must appear in the message after "bad.json: "
};

// GoogleTest finds this through the namespace of BadFile, so the two must stay in the same one.
// Without it a failure would print the row as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.Name; }

// Reads the disk again on every call, so each case breaks a fresh copy. ReadText gives empty text
// for a file it cannot open; that text is no JSON, so the test fails instead of passing by
// accident.
std::string Committed(File kind) {
  switch (kind) {
    case File::Fighters:
      return ReadText(CatalogFile("fighters.json"));
    case File::Enemies:
      return ReadText(CatalogFile("enemies.json"));
    case File::Ultimates:
      return ReadText(CatalogFile("ultimates.json"));
    case File::Tournament:
      return ReadText(CatalogFile("tournament.json"));
  }
  return {};
}

// Keeps only the message and drops the parsed data; an empty result means the text was accepted.
// The name passed along is the one the messages must start with, and the text itself comes
// straight from memory.
std::string ErrorOf(File kind, const std::string& text) {
  switch (kind) {
    case File::Fighters:
      return CatalogLoader::ParseCharacterInfors(text, "bad.json").Error;
    case File::Enemies:
      return CatalogLoader::ParseEnemyInfors(text, "bad.json").Error;
    case File::Ultimates:
      return CatalogLoader::ParseUltimateData(text, "bad.json").Error;
    case File::Tournament:
      return CatalogLoader::ParseTournamentData(text, "bad.json").Error;
  }
  // Callers read an empty message as accepted, so a new kind needs its own case here before it
  // joins the loop over the committed files.
  return {};
}

// Holds no state. Both tables are instantiated on this one fixture, so a single test body serves
// all four kinds of file.
class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreRefusedWithTheirPlaceAndFault) {
  const BadFile& c = GetParam();
  std::string text = c.Text;
  // An empty patch has to be skipped, because parsing an empty string as JSON throws.
  if (*c.Patch != '\0') {
    nlohmann::json json = nlohmann::json::parse(Committed(c.Kind));
    // Replacing or removing a path that does not exist throws, so a row whose path has gone stale
    // fails here instead of quietly testing an unbroken file.
    text = json.patch(nlohmann::json::parse(c.Patch)).dump();
  }
  std::string error = ErrorOf(c.Kind, text);
  // Stops the case here, since the two checks below would only repeat the failure on an empty
  // message.
  ASSERT_FALSE(error.empty()) << "accepted";
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" check; a missing prefix gives npos, which is not 0.
  EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(c.Fragment), std::string::npos) << error;
}

// The committed files themselves pass, so every case below fails for its own fault only.
TEST(CommittedFiles, PassTheChecksTheBadCasesBreak) {
  // The list is written by hand, so a new kind of file is covered only once it is added here.
  for (File kind : {File::Fighters, File::Enemies, File::Ultimates, File::Tournament}) {
    // On failure the number tells which file was refused: 2 is ultimates.json.
    EXPECT_EQ(ErrorOf(kind, Committed(kind)), "") << static_cast<int>(kind);
  }
}

// The value is pasted in as raw JSON, so text needs its own quotes while a number does not:
// REPLACE("/Items/3", "5") becomes [{"op":"replace","path":"/Items/3","value":5}]. Both arguments
// must be string literals, because the pieces are joined by the compiler.
#define REPLACE(path, value) R"([{"op":"replace","path":")" path R"(","value":)" value "}]"
// Removing a list entry moves the later ones down by one. Taking the last entry, as with attack 3
// of fighter 5, leaves the others in place and only shortens the list from 4 to 3.
#define REMOVE(path) R"([{"op":"remove","path":")" path R"("}])"
// Adding a key that an object already has would overwrite it, so the rows add keys the loader does
// not know.
#define ADD(path, value) R"([{"op":"add","path":")" path R"(","value":)" value "}]"

// Positions count from 0 but skins from 1, so /Items/6 wears skin 7, and SkinWornTwice, which
// copies the parts of /Items/3 to /Items/4, is told that skin 4 is taken. Several values sit just
// past a limit: 28 after story level 27, 10 after ultimate kind 9. FifteenFighters removes 17, 16
// and 15 in that order because each removal shifts what follows; going upwards, the later paths
// would miss their entries. The last four rows have no patch and give the whole text.
const BadFile kFighterCases[] = {
    {"DamageNotANumber", File::Fighters, REPLACE("/Items/3/AttackInfors/2/Dame", R"("x")"), "",
     R"(/Items/3/AttackInfors/2/Dame: expected an integer, got "x")"},
    {"DamageZero", File::Fighters, REPLACE("/Items/3/AttackInfors/2/Dame", "0"), "",
     "/Items/3/AttackInfors/2/Dame: damage must be above 0, got 0"},
    {"DamageFractional", File::Fighters, REPLACE("/Items/3/AttackInfors/2/Dame", "9.5"), "",
     "/Items/3/AttackInfors/2/Dame: expected an integer, got 9.5"},
    {"DamageBeyondInt", File::Fighters, REPLACE("/Items/3/AttackInfors/2/Dame", "3000000000"), "",
     "/Items/3/AttackInfors/2/Dame: out of the integer range"},
    {"ThreeAttacks", File::Fighters, REMOVE("/Items/5/AttackInfors/3"), "",
     "/Items/5/AttackInfors: has 3 attacks; a fighter needs 4"},
    {"AttacksNotAList", File::Fighters, REPLACE("/Items/5/AttackInfors", "{}"), "",
     "/Items/5/AttackInfors: expected an array, got an object"},
    {"AttackWithoutAnimation", File::Fighters, REPLACE("/Items/3/AttackInfors/1/AnimName", R"("")"),
     "", "/Items/3/AttackInfors/1/AnimName: an attack needs an animation"},
    {"NegativeEndTime", File::Fighters, REPLACE("/Items/3/AttackInfors/0/EndTime", "-0.1"), "",
     "/Items/3/AttackInfors/0/EndTime: must not be negative"},
    {"UltimateTypeTooHigh", File::Fighters, REPLACE("/Items/2/UltimateType", "10"), "",
     "/Items/2/UltimateType: 10 is not a kind of ultimate (0..9)"},
    {"UltimateTypeNegative", File::Fighters, REPLACE("/Items/2/UltimateType", "-1"), "",
     "/Items/2/UltimateType: -1 is not a kind of ultimate"},
    {"UltimateTypeAsName", File::Fighters, REPLACE("/Items/2/UltimateType", R"("FireRed")"), "",
     "/Items/2/UltimateType: expected an integer"},
    {"FirstFighterPriced", File::Fighters, REPLACE("/Items/0/CoinValue", "500"), "",
     "/Items/0: fighter 0 is always open: CoinValue, AdsValue and LevelUnlock must be 0"},
    {"FirstFighterLevelLocked", File::Fighters, REPLACE("/Items/0/LevelUnlock", "2"), "",
     "/Items/0: fighter 0 is always open"},
    {"NoWayToUnlock", File::Fighters, REPLACE("/Items/9/CoinValue", "0"), "",
     "/Items/9: has no way to be unlocked"},
    {"LevelBeyondTheStory", File::Fighters, REPLACE("/Items/4/LevelUnlock", "28"), "",
     "/Items/4/LevelUnlock: must be a story level 1..27 or 0 for none, got 28"},
    {"LevelNegative", File::Fighters, REPLACE("/Items/4/LevelUnlock", "-1"), "",
     "/Items/4/LevelUnlock: must be a story level"},
    {"HalfAVideo", File::Fighters, REPLACE("/Items/2/AdsValue", "2.5"), "",
     "/Items/2/AdsValue: counts whole videos, got 2.5"},
    {"NegativePrice", File::Fighters, REPLACE("/Items/1/CoinValue", "-3"), "",
     "/Items/1/CoinValue: must not be negative"},
    {"SkinNumberOneDigit", File::Fighters,
     REPLACE("/Items/6/Attackment/Than", R"("Torvik_7_than")"), "",
     R"(/Items/6/Attackment/Than: "Torvik_7_than" is not a skin part name "Torvik_NN_than")"},
    {"SkinPartOfAnotherSkin", File::Fighters,
     REPLACE("/Items/6/Attackment/TayPhai", R"("Torvik_08_tp")"), "",
     "/Items/6/Attackment/TayPhai: skin 8 differs from skin 7 of Dau"},
    {"SkinPartWrongSlot", File::Fighters,
     REPLACE("/Items/6/Attackment/ChanPhai", R"("Torvik_07_tp")"), "",
     "/Items/6/Attackment/ChanPhai: \"Torvik_07_tp\" is not a skin part name \"Torvik_NN_ctr\""},
    {"HairTailMisnamed", File::Fighters,
     REPLACE("/Items/6/Attackment/DuoiToc", R"("Torvik_07_hair")"), "",
     "/Items/6/Attackment/DuoiToc: \"Torvik_07_hair\" is not a skin part name"},
    {"SkinWornTwice", File::Fighters,
     R"([{"op":"copy","from":"/Items/3/Attackment","path":"/Items/4/Attackment"}])", "",
     "/Items/4/Attackment/Dau: skin 4 is already worn by /Items/3"},
    {"MisspeltField", File::Fighters, ADD("/Items/1/Dame", "12"), "",
     R"(/Items/1/Dame: unknown field "Dame")"},
    {"MisspeltAttackField", File::Fighters, ADD("/Items/1/AttackInfors/0/Damage", "12"), "",
     R"(/Items/1/AttackInfors/0/Damage: unknown field "Damage")"},
    {"MissingField", File::Fighters, REMOVE("/Items/1/MaxHp"), "",
     R"(/Items/1: missing field "MaxHp")"},
    {"MissingSkinPart", File::Fighters, REMOVE("/Items/1/Attackment/Than"), "",
     R"(/Items/1/Attackment: missing field "Than")"},
    {"NameTwice", File::Fighters, REPLACE("/Items/2/Name", R"("Ashen Vael")"), "",
     R"(/Items/2/Name: "Ashen Vael" is already the name of /Items/1)"},
    {"NoName", File::Fighters, REPLACE("/Items/2/Name", R"("")"), "",
     "/Items/2/Name: a fighter needs a name"},
    {"NoPicture", File::Fighters, REPLACE("/Items/3/SelectAvatar", R"("")"), "",
     "/Items/3/SelectAvatar: a fighter needs this picture"},
    {"IndexNotItsPlace", File::Fighters, REPLACE("/Items/7/Index", "3"), "",
     "/Items/7/Index: must be the fighter's place in the list, 7, got 3"},
    {"NoHp", File::Fighters, REPLACE("/Items/7/MaxHp", "0"), "", "/Items/7/MaxHp: must be above 0"},
    {"NegativeKiCost", File::Fighters, REPLACE("/Items/7/DashKi", "-5"), "",
     "/Items/7/DashKi: must not be negative"},
    {"FifteenFighters", File::Fighters,
     R"([{"op":"remove","path":"/Items/17"},{"op":"remove","path":"/Items/16"},
         {"op":"remove","path":"/Items/15"}])",
     "", "/Items: has 15 fighters; at least 16 are needed"},
    {"EntryNotAnObject", File::Fighters, REPLACE("/Items/3", "5"), "",
     "/Items/3: expected an object, got 5"},
    {"NotJson", File::Fighters, "", R"({"Items": [)", "not valid JSON: parse error at line 1"},
    {"RootNotAnObject", File::Fighters, "", "[]", "/: expected an object, got an array"},
    {"NoItems", File::Fighters, "", "{}", R"(/: missing field "Items")"},
    {"EmptyFile", File::Fighters, "", "", "not valid JSON"},
};

// EnemyLookMixedSkins changes Dau yet expects the fault at Than, because Dau sets the number the
// other parts are held to. ProjectileAfterTheEnd uses exactly the duration, 2.1 s, to show that a
// spawn time equal to the end is already refused. UltimateKindTwice turns entry 4 into kind 3,
// which entry 3 holds, and the message names both places.
const BadFile kOtherCases[] = {
    {"EightEnemyLooks", File::Enemies, REMOVE("/Items/8"), "",
     "/Items: has 8 enemy looks; there must be 9"},
    {"EnemyLookMixedSkins", File::Enemies, REPLACE("/Items/2/Attackment/Dau", R"("Torvik_21_dau")"),
     "", "/Items/2/Attackment/Than: skin 23 differs from skin 21 of Dau"},
    {"EnemyAttackWithoutDamage", File::Enemies, REPLACE("/Items/0/AttackInfors/0/Dame", "-2"), "",
     "/Items/0/AttackInfors/0/Dame: damage must be above 0"},
    {"NoProjectile", File::Ultimates, REPLACE("/Ultimates/3/Projectiles", "[]"), "",
     "/Ultimates/3/Projectiles: has no projectile"},
    {"ProjectileAfterTheEnd", File::Ultimates,
     REPLACE("/Ultimates/0/Projectiles/0/timeCreate", "2.1"), "",
     "/Ultimates/0/Projectiles/0/timeCreate: spawn time 2.1 s is not below the ultimate's "
     "duration 2.1 s"},
    {"ProjectileBeforeTheStart", File::Ultimates,
     REPLACE("/Ultimates/0/Projectiles/0/timeCreate", "-0.5"), "",
     "/Ultimates/0/Projectiles/0/timeCreate: must not be negative"},
    {"UltimateKindTwice", File::Ultimates, REPLACE("/Ultimates/4/Type", "3"), "",
     "/Ultimates/4/Type: SurjaRed (3) already has the entry /Ultimates/3"},
    {"UltimateKindMissing", File::Ultimates, REMOVE("/Ultimates/9"), "",
     "/Ultimates: no entry for FireYellow (9)"},
    {"UltimateKindUnknown", File::Ultimates, REPLACE("/Ultimates/2/Type", "12"), "",
     "/Ultimates/2/Type: 12 is not a kind of ultimate"},
    {"UltimateWithoutDuration", File::Ultimates, REPLACE("/Ultimates/1/UltimateDuration", "0"), "",
     "/Ultimates/1/UltimateDuration: must be above 0"},
    {"UltimateWithoutAnimation", File::Ultimates, REPLACE("/Ultimates/1/UltimateName", R"("")"), "",
     "/Ultimates/1/UltimateName: an ultimate needs an animation"},
    {"OffsetAsList", File::Ultimates, REPLACE("/Ultimates/1/Projectiles/0/Offset", "[0.7,1.1,0]"),
     "", "/Ultimates/1/Projectiles/0/Offset: expected an object, got an array"},
    {"OffsetWithoutY", File::Ultimates, REMOVE("/Ultimates/1/Projectiles/0/Offset/y"), "",
     R"(/Ultimates/1/Projectiles/0/Offset: missing field "y")"},
    {"ProjectileWithoutTemplate", File::Ultimates,
     REPLACE("/Ultimates/1/Projectiles/0/Prefab", R"("")"), "",
     "/Ultimates/1/Projectiles/0/Prefab: a projectile needs a template name"},
    {"SelfRemovingAsText", File::Ultimates,
     REPLACE("/Ultimates/1/Projectiles/0/IsAutoDestroy", R"("yes")"), "",
     R"(/Ultimates/1/Projectiles/0/IsAutoDestroy: expected true or false, got "yes")"},
    {"FourRows", File::Tournament, REMOVE("/Rows/4"), "",
     "/Rows: has 4 rows; the 5 rounds of a tournament need one each"},
    {"ChanceAboveHundred", File::Tournament, REPLACE("/Rows/2/Combo", "120"), "",
     "/Rows/2/Combo: a chance in percent must lie in 0..100, got 120"},
    {"NegativeDelay", File::Tournament, REPLACE("/Rows/2/TeleDelay", "-1"), "",
     "/Rows/2/TeleDelay: must not be negative"},
    {"MissingDelay", File::Tournament, REMOVE("/Rows/1/IdleDelay"), "",
     R"(/Rows/1: missing field "IdleDelay")"},
    {"DelayAsText", File::Tournament, REPLACE("/Rows/0/ComboDelay", R"("fast")"), "",
     R"(/Rows/0/ComboDelay: expected a number, got "fast")"},
    {"MisspeltRowField", File::Tournament, ADD("/Rows/0/Ultimat", "5"), "",
     R"(/Rows/0/Ultimat: unknown field "Ultimat")"},
};

// The generator puts the row's name in place of a bare number, giving
// Fighters/BadFiles.AreRefusedWithTheirPlaceAndFault/DamageZero, which can be used to run one case
// alone.
INSTANTIATE_TEST_SUITE_P(Fighters, BadFiles, ::testing::ValuesIn(kFighterCases),
                         [](const auto& info) { return std::string(info.param.Name); });
// The prefix must differ from the one above, as both belong to the same fixture.
INSTANTIATE_TEST_SUITE_P(Others, BadFiles, ::testing::ValuesIn(kOtherCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
