/*
 * Checks that a player's profile survives being written, damaged, reopened and played with. Each
 * test has a settings file of its own; the Profile helper starts a GameData on it inside a small
 * scene, and ProfileFight boots a whole fight on it. GameData keeps its balances, listeners and
 * instance in statics, so these are reset around each Profile, and by hand after a fight. Tests
 * that claim something was saved close and reopen the file first, so that the answer comes from
 * disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/core/GameController.h"
#include "game/profile/CatalogLoader.h"
#include "game/profile/GameData.h"
#include "game/profile/StoredJson.h"
#include "game/profile/StoredKeys.h"

namespace torvik {
namespace {

using VT = eng::SettingsStore::ValueType;

// A profile file of its own, opened and reopened like the game does across runs.
class ProfileFile {
 public:
  // Process id and counter give each object a folder of its own, also when one test makes several.
  // The folder has to exist before Reopen creates the database in it.
  ProfileFile() {
    static int n = 0;
    _dir = std::filesystem::temp_directory_path() /
           ("torvik-profile-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(_dir);
    Reopen();
  }
  ~ProfileFile() {
    // The database is closed before its folder is deleted. The error_code form of remove_all is
    // used because an exception must not leave a destructor.
    _store.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  eng::SettingsStore& Store() { return *_store; }
  void Reopen() {
    // Closes the old store before the new one opens the same file; the assignment alone would have
    // both open for a moment. References taken from Store() earlier are dead after this, so
    // callers ask for it again.
    _store.reset();
    _store = std::make_unique<eng::SettingsStore>(_dir / "profile.db");
  }

 private:
  std::filesystem::path _dir;
  std::unique_ptr<eng::SettingsStore> _store;
};

// The entries are default ones. These tests need only their number, which sets the range of valid
// fighter indexes.
CharacterDataInfors Fighters(int count) {
  CharacterDataInfors c;
  c.Items.resize(static_cast<std::size_t>(count));
  return c;
}

// One scene holding a GameData created on the given store, as a scene start does.
class Profile {
 public:
  // The fighter list is kept by address, so it must outlive the Profile; do not pass a temporary.
  // A null store is allowed and gives a profile held in memory only.
  Profile(eng::SettingsStore* store, const CharacterDataInfors& fighters, int numLevel = 27) {
    GameData::ResetStatics();
    _scene = std::make_unique<eng::Scene>();
    eng::GameObject* obj = _scene->CreateObject("GameData");
    // The object is switched off while the component is added and its fields are set. Switching it
    // on starts GameData, which by then needs the store, the fighters and the level count.
    obj->SetActive(false);
    data = obj->AddComponent<GameData>();
    data->Store = store;
    data->CharacterInfors = &fighters;
    data->NumLevel = numLevel;
    obj->SetActive(true);
  }
  ~Profile() {
    // The scene goes first, while the statics its GameData uses are still set, and only then are
    // they cleared for the next Profile.
    _scene.reset();
    GameData::ResetStatics();
  }
  // Owned by the scene, so it is valid only as long as this Profile.
  GameData* data = nullptr;

 private:
  std::unique_ptr<eng::Scene> _scene;
};

// A one-enemy fight booted on a profile's store with seed 1, half a second in.
class ProfileFight {
 public:
  // Seeding comes before the build, so that random choices made while building repeat too. A
  // failed build does not throw: IsBuilt stays false, Error holds the reason and no frame is run,
  // so tests check IsBuilt before using gc().
  explicit ProfileFight(eng::SettingsStore& store) {
    eng::Random::Global().Seed(1);
    scene = std::make_unique<eng::Scene>(1.f / 60.f);
    auto& input = scene->AddSystem(std::make_unique<eng::InputSystem>(), {eng::FramePhase::Input});
    GameBootOptions o;
    o.EnemyCount = 1;
    IsBuilt = GameBoot::Build(*scene, &store, &input.Controls(), o, world, Error);
    if (IsBuilt)
      for (int i = 0; i < 30; ++i) scene->Tick();
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) scene->Tick();
  }
  GameController& gc() { return *world.Controller; }

  std::unique_ptr<eng::Scene> scene;
  GameWorld world;
  bool IsBuilt = false;
  std::string Error;
};

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetSilent(true);
    // A fixed seed, so the brackets drawn in a test are the same on each run.
    eng::Random::Global().Seed(5);
  }
  void TearDown() override { eng::Log::SetSilent(false); }
  ProfileFile file;
  // Twenty fighters make 0 to 19 the valid indexes, and leave more than the sixteen a bracket
  // needs.
  CharacterDataInfors fighters = Fighters(20);
};

// ---- the table of keys ----

TEST_F(GameDataTest, EveryStoredKeyRoundTripsThroughTheFileWithItsType) {
  std::set<std::string_view> names;
  for (const StoredKey& k : StoredKeys::All()) {
    // insert reports false in `second` when the name was already there, which catches two entries
    // for one key.
    EXPECT_TRUE(names.insert(k.Name).second) << "twice in the table: " << k.Name;
    // A suffix entry is not a whole key, so it is tried behind a sample prefix.
    const std::string key = k.IsSuffix ? "DailyTimer" + std::string(k.Name) : std::string(k.Name);
    // Absent, each reads as its default.
    switch (k.Type) {
      case VT::Int:
        EXPECT_EQ(file.Store().GetInt(key, k.IntDefault), k.IntDefault) << key;
        break;
      case VT::Float:
        EXPECT_EQ(file.Store().GetFloat(key, k.FloatDefault), k.FloatDefault) << key;
        break;
      case VT::String:
        EXPECT_EQ(file.Store().GetString(key, k.StringDefault), k.StringDefault) << key;
        break;
    }
    switch (k.Type) {
      case VT::Int:
        // The new value has to differ from the default, or a lost write would go unnoticed. A flag
        // is flipped, 0 to 1 or 1 to 0, and a plain number moves up by 41.
        file.Store().SetInt(key, k.IsBool ? 1 - k.IntDefault : k.IntDefault + 41);
        break;
      case VT::Float:
        // A quarter is exact in binary, and the same sum is formed again after reopening, so
        // comparing for equality is sound.
        file.Store().SetFloat(key, k.FloatDefault + 0.25f);
        break;
      case VT::String:
        file.Store().SetString(key, "value of " + key);
        break;
    }
  }
  // From here on the values can come only from the file, not from anything the first store held in
  // memory.
  file.Reopen();
  for (const StoredKey& k : StoredKeys::All()) {
    const std::string key = k.IsSuffix ? "DailyTimer" + std::string(k.Name) : std::string(k.Name);
    switch (k.Type) {
      case VT::Int:
        // The fallback is not the table's default, so a key missing from the file shows up as -999
        // and cannot pass by chance.
        EXPECT_EQ(file.Store().GetInt(key, -999), k.IsBool ? 1 - k.IntDefault : k.IntDefault + 41)
            << key;
        break;
      case VT::Float:
        EXPECT_EQ(file.Store().GetFloat(key, -999), k.FloatDefault + 0.25f) << key;
        break;
      case VT::String:
        EXPECT_EQ(file.Store().GetString(key), "value of " + key) << key;
        break;
    }
  }
}

TEST_F(GameDataTest, TheProfileWritesOnlyKeysOfTheTableAndOfTheirType) {
  {
    Profile p(&file.Store(), fighters);
    // The calls in this block write one record for each of the six keys checked below.
    GameData::SetTotalCoin(5);
    GameData::SetTotalDiamond(2);
    p.data->SetCurPlayerIndex(4);
    EXPECT_TRUE(p.data->LevelUnlock.UnlockLevel(1));
    EXPECT_TRUE(p.data->CharacterUnlock.Unlock(3));
    p.data->TournamentUnlock.SaveData();
  }
  for (std::string_view name :
       {StoredKeys::TotalCoin, StoredKeys::TotalDiamond, StoredKeys::CurPlayerIndex,
        StoredKeys::LevelPlayData, StoredKeys::CharacterUnlock, StoredKeys::TournamentResult}) {
    const StoredKey* k = StoredKeys::Find(name);
    ASSERT_NE(k, nullptr) << name;
    ASSERT_TRUE(file.Store().HasKey(name)) << name;
    if (k->Type == VT::Int) {
      // The fallback coming back would mean the stored value is not of the type asked for. HasKey
      // was checked above, so absence cannot be the cause.
      EXPECT_NE(file.Store().GetInt(name, -999), -999) << name << " is not an int";
    } else if (k->Type == VT::String) {
      EXPECT_NE(file.Store().GetString(name, "?"), "?") << name << " is not text";
    }
  }
}

// ---- first start and loading ----

TEST_F(GameDataTest, AnEmptyProfileStartsWithLevelZeroAndFighterZeroOpenAndWritesNothing) {
  int coinEvents = 0;
  Profile p(&file.Store(), fighters);
  GameData::OnTotalCoinChanged = [&](int) { ++coinEvents; };
  GameData& d = *p.data;
  EXPECT_EQ(GameData::Instance, &d);
  EXPECT_EQ(GameData::TotalCoin(), 0);
  EXPECT_EQ(GameData::TotalDiamond(), 0);
  EXPECT_EQ(d.CurPlayerIndex(), 0);
  // MaxLevel is a count, not an index: with only level 0 open it is 1.
  EXPECT_EQ(GameData::MaxLevel, 1);
  ASSERT_EQ(d.LevelUnlock.Levels.size(), 27u);
  EXPECT_TRUE(d.LevelUnlock.Levels[0].IsOpen);
  for (std::size_t i = 1; i < 27; ++i) EXPECT_FALSE(d.LevelUnlock.Levels[i].IsOpen) << i;
  ASSERT_EQ(d.CharacterUnlock.Items.size(), 20u);
  EXPECT_TRUE(d.CharacterUnlock.Items[0].IsOpen);
  EXPECT_FALSE(d.CharacterUnlock.Items[1].IsOpen);
  EXPECT_EQ(d.TournamentUnlock.CurRound, 0);
  EXPECT_FALSE(d.TournamentUnlock.IsStarted);
  // The bracket is drawn on request. Its rounds shrink from 16 entries to 1, and the check below
  // shows that drawing it writes nothing either.
  d.TournamentUnlock.EnsureBracket();
  EXPECT_EQ(d.TournamentUnlock.Round1.size(), 16u);
  EXPECT_EQ(d.TournamentUnlock.Round5.size(), 1u);
  for (std::string_view key :
       {StoredKeys::TotalCoin, StoredKeys::LevelPlayData, StoredKeys::CharacterUnlock,
        StoredKeys::TournamentResult, StoredKeys::CurPlayerIndex})
    EXPECT_FALSE(file.Store().HasKey(key)) << key << " written at load";
  EXPECT_EQ(coinEvents, 0);
}

TEST_F(GameDataTest, LoadingAProfileDrawsNothingFromTheGamesGenerator) {
  eng::Random::Global().Seed(9);
  // Takes the first number of seed 9 and seeds again. If loading a profile drew even once, the
  // next number would be a later one in the sequence.
  const int expected = eng::Random::Global().Range(0, 1000000);
  eng::Random::Global().Seed(9);
  Profile p(&file.Store(), fighters);
  EXPECT_EQ(eng::Random::Global().Range(0, 1000000), expected)
      << "a seeded fight would play differently";
}

TEST_F(GameDataTest, MaxLevelCountsOpenLevelsOnlyUntilTheFirstClosedOne) {
  // Levels 0, 1 and 3 are open and 2 is closed, so counting stops at 2. The four stored entries
  // are padded to five. Opening level 2 closes the gap, and the count jumps to 4 because level 3
  // was open already.
  file.Store().SetString(
      "LevelPlayData",
      R"({"Items":[{"IsOpen":true,"NumStar":1},{"IsOpen":true},{"IsOpen":false},{"IsOpen":true}]})");
  Profile p(&file.Store(), fighters, 5);
  EXPECT_EQ(GameData::MaxLevel, 2);
  EXPECT_EQ(p.data->LevelUnlock.Levels.size(), 5u);
  EXPECT_EQ(p.data->LevelUnlock.Levels[0].NumStar, 1);
  EXPECT_TRUE(p.data->LevelUnlock.UnlockLevel(2));
  EXPECT_EQ(GameData::MaxLevel, 4);
  EXPECT_FALSE(p.data->LevelUnlock.UnlockLevel(2)) << "already open";
  EXPECT_FALSE(p.data->LevelUnlock.UnlockLevel(5)) << "outside the list";
  EXPECT_FALSE(p.data->LevelUnlock.UnlockLevel(-1));
}

TEST_F(GameDataTest, AShortStoredFighterListIsPaddedAndKeepsItsValues) {
  // Three entries for twenty fighters: the rest are added closed, and a field left out reads as
  // false or 0. Fighter 0 is stored closed but comes back open, with its NumWatched of 2
  // untouched.
  file.Store().SetString(
      "CharacterUnlock",
      R"({"Items":[{"IsOpen":false,"NumWatched":2},{"IsOpen":true,"NumWatched":0},{"NumWatched":1}]})");
  Profile p(&file.Store(), fighters);
  const auto& items = p.data->CharacterUnlock.Items;
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items[0], (CharacterUnlockInfor{true, 2})) << "fighter 0 is always open";
  EXPECT_EQ(items[1], (CharacterUnlockInfor{true, 0}));
  EXPECT_EQ(items[2], (CharacterUnlockInfor{false, 1}));
  EXPECT_EQ(items[19], (CharacterUnlockInfor{false, 0}));
  // Unlock returns true only when it changes something: fighter 1 is open already, 20 is one past
  // the end, and 2 was closed.
  EXPECT_FALSE(p.data->CharacterUnlock.Unlock(1));
  EXPECT_FALSE(p.data->CharacterUnlock.Unlock(20));
  EXPECT_TRUE(p.data->CharacterUnlock.Unlock(2));
}

// ---- damaged values ----

TEST_F(GameDataTest, AnUnreadableRecordReadsAsAbsentAndIsKeptAsideBeforeItIsReplaced) {
  // The same texts go into both records. The last one has a fraction in NumStar and another in
  // NumWatched, so the level record and the fighter record each meet a broken number of their own.
  const char* damaged[] = {
      "{not json",        "[1,2,3]",
      R"({"Items":5})",   R"({"Items":[{"IsOpen":"yes"}]})",
      R"({"Items":[7]})", R"({"Items":[{"IsOpen":true,"NumStar":1.5,"NumWatched":0.5}]})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    ProfileFile f;
    f.Store().SetString("LevelPlayData", text);
    f.Store().SetString("CharacterUnlock", text);
    {
      Profile p(&f.Store(), fighters, 3);
      // A damaged record gives the same start as none: level 0 open without stars, the rest
      // closed.
      EXPECT_EQ(p.data->LevelUnlock.Levels, (std::vector<LevelPlayDataItem>{{true, 0}, {}, {}}));
      EXPECT_EQ(p.data->CharacterUnlock.Items.size(), 20u);
      EXPECT_EQ(GameData::MaxLevel, 1);
      // The copy is already there after loading, before the unlocks below overwrite the original.
      EXPECT_EQ(f.Store().GetString("LevelPlayData.corrupt"), text);
      EXPECT_EQ(f.Store().GetString("CharacterUnlock.corrupt"), text);
      EXPECT_TRUE(p.data->LevelUnlock.UnlockLevel(1));
      EXPECT_TRUE(p.data->CharacterUnlock.Unlock(1));
    }
    f.Reopen();
    // The rewrite holds the fresh list with level 1 opened, and nothing of the damaged text is
    // mixed in.
    EXPECT_EQ(
        f.Store().GetString("LevelPlayData"),
        R"({"Items":[{"IsOpen":true,"NumStar":0},{"IsOpen":true,"NumStar":0},{"IsOpen":false,"NumStar":0}]})");
    EXPECT_EQ(f.Store().GetString("LevelPlayData.corrupt"), text)
        << "the damaged save survives the rewrite";
    EXPECT_EQ(f.Store().GetString("CharacterUnlock.corrupt"), text);
  }
}

TEST_F(GameDataTest, ALevelRecordDamagedWhileTheProfileIsLoadedIsKeptAsideAtTheNextWrite) {
  Profile p(&file.Store(), fighters, 3);
  // The record was fine at load and is broken behind the running profile, so the check made while
  // loading cannot catch it. The write has to look at the old text before replacing it.
  file.Store().SetString("LevelPlayData", "{half");
  EXPECT_TRUE(p.data->LevelUnlock.UnlockLevel(2));
  EXPECT_EQ(file.Store().GetString("LevelPlayData.corrupt"), "{half");
  // What is written comes from the levels in memory, so the broken text does not get in the way of
  // the unlock.
  EXPECT_TRUE(nlohmann::json::parse(file.Store().GetString("LevelPlayData"))["Items"][2]["IsOpen"]
                  .get<bool>());
}

TEST_F(GameDataTest, StoredIndexesOutsideTheCatalogueAreClampedOrStartAfresh) {
  // With twenty fighters 20 is the first invalid index; 99 lies far above the range and -3 below
  // it. All three fall back to fighter 0.
  for (int stored : {20, 99, -3}) {
    ProfileFile f;
    f.Store().SetInt("CurPlayerIndex1", stored);
    Profile p(&f.Store(), fighters);
    EXPECT_EQ(p.data->CurPlayerIndex(), 0) << stored;
  }
  // A valid record, then the same record with one index broken.
  std::string valid;
  {
    ProfileFile f;
    Profile p(&f.Store(), fighters);
    // Player index 3 tells this record from a fresh one, which has 0. The checks below use it to
    // see which of the two was taken.
    p.data->TournamentUnlock.CurPlayerIndex = 3;
    p.data->TournamentUnlock.SaveData();
    valid = f.Store().GetString("TournamentResult");
  }
  // Break changes one thing in a parsed copy of the valid record, so each case fails for that
  // reason alone.
  struct Case {
    const char* Name;
    std::function<void(nlohmann::ordered_json&)> Break;
  };
  const Case cases[] = {
      {"fighter past the catalogue", [](auto& j) { j["Round1"][4]["CharacterWin"] = 20; }},
      {"negative fighter", [](auto& j) { j["Round3"][0]["CharacterWin"] = -1; }},
      {"player index", [](auto& j) { j["CurPlayerIndex"] = 57; }},
      {"round past quit", [](auto& j) { j["CurRound"] = 6; }},
      {"negative round", [](auto& j) { j["CurRound"] = -1; }},
      {"short round", [](auto& j) { j["Round2"].erase(j["Round2"].begin()); }},
      {"missing round", [](auto& j) { j.erase("Round5"); }},
      {"win side", [](auto& j) { j["Round2"][1]["CharacterWinIndex"] = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Parsed afresh for each case, so faults do not pile up. The ordered type keeps the fields in
    // their stored order when the text is dumped again.
    auto j = nlohmann::ordered_json::parse(valid);
    c.Break(j);
    ProfileFile f;
    f.Store().SetString("TournamentResult", j.dump());
    Profile p(&f.Store(), fighters);
    TournamentUnlock& t = p.data->TournamentUnlock;
    EXPECT_EQ(t.CurRound, 0);
    EXPECT_EQ(t.CurPlayerIndex, 0) << "a new bracket, not the broken one";
    // The broken round must not survive: the second round has its eight entries again, also in the
    // cases that shortened it or damaged one of its entries.
    t.EnsureBracket();
    EXPECT_EQ(t.Round2.size(), 8u);
    EXPECT_EQ(f.Store().GetString("TournamentResult.corrupt"), j.dump());
  }
  {
    ProfileFile f;
    f.Store().SetString("TournamentResult", valid);
    Profile p(&f.Store(), fighters);
    // The counterpart to the cases above: the same record left whole is accepted, so the refusals
    // come from the edits and not from the record itself.
    EXPECT_EQ(p.data->TournamentUnlock.CurPlayerIndex, 3) << "the unbroken record is taken";
    EXPECT_FALSE(f.Store().HasKey("TournamentResult.corrupt"));
  }
}

// ---- restarts ----

TEST_F(GameDataTest, ANewProfileOnTheSameFileSeesEverythingWritten) {
  std::vector<MatchInfor> round1;
  {
    Profile p(&file.Store(), fighters);
    GameData::SetTotalCoin(120);
    GameData::SetTotalDiamond(7);
    p.data->SetCurPlayerIndex(5);
    p.data->LevelUnlock.UnlockLevel(1);
    p.data->LevelUnlock.Levels[1].NumStar = 3;
    // Setting NumStar changes only the list in memory, so it needs an explicit save.
    p.data->SaveLevelUnlock();
    // Not saved on its own: the Unlock below writes the whole fighter list, and this count goes
    // with it. The order matters.
    p.data->CharacterUnlock.Items[6].NumWatched = 2;
    p.data->CharacterUnlock.Unlock(4);
    TournamentUnlock& t = p.data->TournamentUnlock;
    t.IsStarted = true;
    t.CurRound = 2;
    t.CurPlayerIndex = 9;
    t.CurPlayerSkin = 9;
    // The bracket has to exist before its first entry can be written.
    t.EnsureBracket();
    t.Round1[0].CharacterWin = 9;
    t.SaveData();
    // Copied out, because the record goes away with the Profile at the end of the block.
    round1 = t.Round1;
  }
  file.Reopen();
  Profile p(&file.Store(), fighters);
  GameData& d = *p.data;
  EXPECT_EQ(GameData::TotalCoin(), 120);
  EXPECT_EQ(GameData::TotalDiamond(), 7);
  EXPECT_EQ(d.CurPlayerIndex(), 5);
  // Levels 0 and 1 are open, which counts as 2.
  EXPECT_EQ(GameData::MaxLevel, 2);
  EXPECT_EQ(d.LevelUnlock.Levels[1], (LevelPlayDataItem{true, 3}));
  EXPECT_TRUE(d.CharacterUnlock.Items[4].IsOpen);
  EXPECT_EQ(d.CharacterUnlock.Items[6].NumWatched, 2);
  EXPECT_TRUE(d.TournamentUnlock.IsStarted);
  EXPECT_EQ(d.TournamentUnlock.CurRound, 2);
  EXPECT_EQ(d.TournamentUnlock.CurPlayerIndex, 9);
  EXPECT_EQ(d.TournamentUnlock.Round1, round1);
  EXPECT_EQ(d.CurTourPlayerIndex, 9) << "a resumed tournament keeps the player's fighter";
}

TEST_F(GameDataTest, RecordsAreStoredAsCompactJsonWithFieldsInDeclarationOrder) {
  Profile p(&file.Store(), fighters, 2);
  p.data->SaveLevelUnlock();
  // The exact text matters, not just its meaning: saves already on disk are in this form, so a
  // change of field order or spacing fails here.
  EXPECT_EQ(file.Store().GetString("LevelPlayData"),
            R"({"Items":[{"IsOpen":true,"NumStar":0},{"IsOpen":false,"NumStar":0}]})");
  p.data->SaveCharacterUnlock();
  // Sixty characters take in the whole first entry and the second up to the start of its
  // NumWatched, enough to show separators and field order.
  EXPECT_EQ(file.Store().GetString("CharacterUnlock").substr(0, 60),
            std::string(R"({"Items":[{"IsOpen":true,"NumWatched":0},{"IsOpen":false,"Nu)"));
  p.data->TournamentUnlock.SaveData();
  const std::string t = file.Store().GetString("TournamentResult");
  // rfind with position 0 can match only at the very start, so a result of 0 means the text begins
  // with this.
  EXPECT_EQ(
      t.rfind(
          R"({"Key":"TournamentResult","CurRound":0,"CurPlayerIndex":0,"CurPlayerSkin":0,"IsStarted":false,"Round1":[{"CharacterWin":)",
          0),
      0u)
      << t;
  EXPECT_LT(t.find("\"Round4\""), t.find("\"Round5\""));
}

// ---- the tournament bracket ----

TEST_F(GameDataTest, ANewBracketDrawsSixteenDistinctEntrantsAndDecidesEveryMatchButThePlayers) {
  // Without a store the bracket lives in memory only, which is all this test needs.
  Profile p(nullptr, fighters);
  TournamentUnlock& t = p.data->TournamentUnlock;
  for (int run = 0; run < 20; ++run) {
    t.CreateNewData();
    std::set<int> entrants;
    for (const MatchInfor& m : t.Round1) {
      EXPECT_EQ(m.CharacterWinIndex, 0);
      entrants.insert(m.CharacterWin);
    }
    // A set drops repeats, so sixteen members from sixteen entries means no fighter was drawn
    // twice.
    ASSERT_EQ(entrants.size(), 16u);
    for (int r = 1; r < 4; ++r) {
      const auto& prev = t.Round(r - 1);
      const auto& round = t.Round(r);
      ASSERT_EQ(round.size(), prev.size() / 2);
      // The player's matches are not decided in advance. Until one is played, entry 0 of the next
      // round carries win index 1 and the opponent's fighter.
      EXPECT_EQ(round[0].CharacterWinIndex, 1);
      EXPECT_EQ(round[0].CharacterWin, prev[1].CharacterWin)
          << "the player's slot holds the opponent";
      // Match k is fed by entries 2k and 2k + 1 of the round before, and the win index picks one
      // of them: for k = 3 and index 1 it is entry 7. Entry 0 is left out because it was checked
      // above.
      for (std::size_t k = 1; k < round.size(); ++k)
        EXPECT_EQ(round[k].CharacterWin,
                  prev[2 * k + static_cast<std::size_t>(round[k].CharacterWinIndex)].CharacterWin);
    }
    // The final's single entry follows the same rule as the player's other slots: it holds entry 1
    // of Round4.
    EXPECT_EQ(t.Round5[0], (MatchInfor{t.Round4[1].CharacterWin, 1}));
  }
}

TEST_F(GameDataTest,
       TheOpponentIsTheSecondEntryOfTheCurrentRoundAndTheFinishRebuildsThePlayersLine) {
  Profile p(nullptr, fighters);
  TournamentUnlock& t = p.data->TournamentUnlock;
  t.EnsureBracket();
  for (int r = 0; r < 4; ++r) {
    t.CurRound = r;
    EXPECT_EQ(t.GetTargetSkinName(), t.Round(r)[1].CharacterWin) << r;
  }
  // Rounds 0 to 3 have a second entry to fight. Round 4 is the last column, with one entry only,
  // and -1 and 5 lie outside the bracket, so none of them has an opponent.
  for (int r : {-1, 4, 5}) {
    t.CurRound = r;
    EXPECT_EQ(t.GetTargetSkinName(), -1) << r;
  }
  // The player (entry 0) won round 1 and lost round 2.
  t.Round1[0].CharacterWin = 11;
  t.Round2[0].CharacterWinIndex = 0;
  t.Round3[0].CharacterWinIndex = 1;
  t.Round4[0].CharacterWinIndex = 0;
  t.Round5[0].CharacterWinIndex = 0;
  // Each entry 0 is read from the round before, so the line has to be rebuilt from the earliest
  // round on. Round2 takes 11 from Round1, Round3 takes entry 1 of Round2 because its index is 1,
  // and that fighter is carried through Round4 to Round5.
  t.UpdateFinish();
  EXPECT_EQ(t.Round2[0].CharacterWin, 11);
  EXPECT_EQ(t.Round3[0].CharacterWin, t.Round2[1].CharacterWin);
  EXPECT_EQ(t.Round4[0].CharacterWin, t.Round3[0].CharacterWin);
  EXPECT_EQ(t.Round5[0].CharacterWin, t.Round4[0].CharacterWin);
}

// ---- balances, enemy looks ----

TEST_F(GameDataTest, BalancesAreWrittenAndAnnouncedOnEveryChangeAndSaturateInsteadOfWrapping) {
  Profile p(&file.Store(), fighters);
  std::vector<int> coins, diamonds;
  // The listeners are set after the Profile is made, because its constructor resets the statics.
  GameData::OnTotalCoinChanged = [&](int v) { coins.push_back(v); };
  GameData::OnTotalDiamondChanged = [&](int v) { diamonds.push_back(v); };
  GameData::SetTotalCoin(30);
  // 30 - 50 would be -20 and is held at 0. Later, MaxBalance - 1 plus 2 stops at MaxBalance, and
  // adding the largest int leaves it there.
  GameData::AddTotalCoin(-50);
  GameData::SetTotalCoin(GameData::MaxBalance - 1);
  GameData::AddTotalCoin(2);
  GameData::AddTotalCoin(std::numeric_limits<int>::max());
  GameData::SetTotalDiamond(4);
  GameData::SetTotalDiamond(std::numeric_limits<int>::min());
  GameData::AddTotalDiamond(std::numeric_limits<int>::min());
  const int max = GameData::MaxBalance;
  // Each call is announced, even one that leaves the balance where it was, so the largest value
  // appears twice and the diamonds' 0 does too.
  EXPECT_EQ(coins, (std::vector<int>{30, 0, max - 1, max, max}));
  EXPECT_EQ(diamonds, (std::vector<int>{4, 0, 0}));
  EXPECT_EQ(file.Store().GetInt("TotalCoin"), max);
  EXPECT_EQ(file.Store().GetInt("TotalDiamond"), 0);
}

TEST_F(GameDataTest, AStoredBalanceOutsideTheRangeIsKeptAsideAndReadAsTheNearestValidOne) {
  // Stored goes into the file and Read is what the profile should make of it. Where the two are
  // equal the value was valid, and no copy may be kept.
  struct Case {
    int Stored;
    int Read;
  };
  for (const Case c : {Case{std::numeric_limits<int>::max(), GameData::MaxBalance}, Case{-5, 0},
                       Case{GameData::MaxBalance, GameData::MaxBalance}, Case{12, 12}}) {
    // Also removes the .corrupt copies of the previous case, which would otherwise be taken for
    // copies made by this one.
    file.Store().DeleteAll();
    file.Store().SetInt("TotalCoin", c.Stored);
    file.Store().SetInt("TotalDiamond", c.Stored);
    file.Reopen();
    Profile p(&file.Store(), fighters);
    EXPECT_EQ(GameData::TotalCoin(), c.Read) << c.Stored;
    EXPECT_EQ(GameData::TotalDiamond(), c.Read) << c.Stored;
    const bool isOutside = c.Read != c.Stored;
    EXPECT_EQ(file.Store().GetString("TotalCoin.corrupt"),
              isOutside ? std::to_string(c.Stored) : "")
        << c.Stored;
    EXPECT_EQ(file.Store().HasKey("TotalDiamond.corrupt"), isOutside) << c.Stored;
    // A coin picked up on the largest balance stays the largest balance.
    GameData::AddTotalCoin(2);
    // A stored 12 becomes 14, -5 is read as 0 and becomes 2, and the largest balance stays. The
    // sum in the test needs MaxBalance to lie at least 2 below the int limit.
    EXPECT_EQ(file.Store().GetInt("TotalCoin"), std::min(c.Read + 2, GameData::MaxBalance));
  }
}

TEST_F(GameDataTest, UpdateEnemyInforBuildsTheNineLooksFromTheCatalogue) {
  auto catalog = CatalogLoader::LoadDirectory(CatalogLoader::DefaultDirectory());
  ASSERT_TRUE(catalog.IsOk()) << catalog.Error;
  CharacterDataInfors looks;
  Profile p(nullptr, catalog.Value->CharacterInfors);
  // The looks are written through this pointer into the test's own list, which is declared before
  // the Profile and so outlives it.
  p.data->EnemyInfors = &looks;
  ASSERT_TRUE(p.data->UpdateEnemyInfor());
  CharacterDataInfors expected;
  // Inside the test this name is the free function, not the member called above. Building the list
  // directly shows that the member passes on the right catalogue and target.
  ASSERT_TRUE(UpdateEnemyInfor(catalog.Value->CharacterInfors, expected));
  EXPECT_EQ(looks, expected);
  EXPECT_EQ(looks.Items.size(), 9u);
}

// ---- the fight ----

TEST_F(GameDataTest, TheFightPlaysTheProfilesFighterAndItsCoinsPersist) {
  file.Store().SetInt("CurPlayerIndex1", 2);
  file.Store().SetInt("TotalCoin", 10);
  {
    ProfileFight f(file.Store());
    ASSERT_TRUE(f.IsBuilt) << f.Error;
    ASSERT_NE(GameData::Instance, nullptr);
    EXPECT_EQ(f.gc().FightingIndex(), 2);
    int announced = 0;
    GameData::OnTotalCoinChanged = [&](int v) { announced = v; };
    // What a picked-up coin does.
    f.gc().Seams.AddTotalCoin(2);
    f.gc().Seams.AddTotalCoin(2);
    EXPECT_EQ(announced, 14);
    EXPECT_EQ(file.Store().GetInt("TotalCoin"), 14);
  }
  // ProfileFight does not reset statics in its destructor, so this is done here, after its scene
  // is gone and before a new GameData is made.
  GameBoot::ResetStatics();
  file.Reopen();
  EXPECT_EQ(file.Store().GetInt("TotalCoin"), 14);
  Profile p(&file.Store(), fighters);
  EXPECT_EQ(GameData::TotalCoin(), 14);
}

// The profile turns read-only in the middle of a fight: the fight goes on with the coins it
// picks up, the log says once that progress cannot be saved, and when the file takes writes
// again nothing saved before or picked up during the outage is lost.
TEST_F(GameDataTest, AProfileThatStopsTakingWritesMidFightLosesNothing) {
  file.Store().SetInt("TotalCoin", 10);
  int errors = 0;
  // The sink holds a reference to the local counter, so it has to be replaced before the test
  // returns.
  eng::Log::SetSink(
      [&](eng::LogLevel level, std::string_view) { errors += level == eng::LogLevel::Error; });
  {
    ProfileFight f(file.Store());
    ASSERT_TRUE(f.IsBuilt) << f.Error;
    sqlite3* db = file.Store().Database();
    // query_only makes SQLite refuse changes on this connection while reads still work, so the
    // file can be cut off and restored without touching its permissions.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    // Three coins of 2 bring 10 to 16 in memory while each write fails. The frames in between let
    // the fight go on, and the failures together may log only one error.
    for (int i = 0; i < 3; ++i) {
      f.gc().Seams.AddTotalCoin(2);
      f.Tick(20);
    }
    EXPECT_EQ(GameData::TotalCoin(), 16);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(file.Store().HasPendingWrites());
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA query_only = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    // This change is what sends the held-back writes out: once it has gone through nothing is
    // pending, and the file holds 16 + 2 = 18.
    f.gc().Seams.AddTotalCoin(2);
    EXPECT_FALSE(file.Store().HasPendingWrites());
  }
  eng::Log::SetSink({});
  GameBoot::ResetStatics();
  // Reopening proves that the total reached the file and was not just held by the store.
  file.Reopen();
  EXPECT_EQ(file.Store().GetInt("TotalCoin"), 18);
}

}  // namespace
}  // namespace torvik
