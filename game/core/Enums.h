#pragma once
// Game-wide enumerations. Every value is a 32-bit integer that level data and saved data hold
// numerically, so the numbers below never change.
#include <cstdint>
#include <string_view>

#include "engine/data/EnumNames.h"

namespace torvik {

enum class GameState : std::int32_t {
  None = 0,
  Playing = 1,
  Pause = 2,
  Gameover = 3,
  Complete = 4
};

enum class GameMode : std::int32_t { StoryMode = 0, Tournament = 1, Venus = 2, Training = 3 };
// Names of modes as the tracking events spell them.
inline constexpr auto kGameModeNames = eng::MakeEnumNames<GameMode>({
    {GameMode::StoryMode, "StoryMode"},
    {GameMode::Tournament, "Tournament"},
    {GameMode::Venus, "Venus"},
    {GameMode::Training, "Training"},
});
// A value outside the enumeration (a corrupt stored mode) is tracked as the story it falls back to.
inline std::string_view ModeName(GameMode mode) { return kGameModeNames.Name(mode, "StoryMode"); }
// Names of modes as the command line, the fight log and replay files spell them.
inline constexpr auto kGameModeFlags = eng::MakeEnumNames<GameMode>({
    {GameMode::StoryMode, "story"},
    {GameMode::Tournament, "tournament"},
    {GameMode::Venus, "venus"},
    {GameMode::Training, "training"},
});
// A value outside the enumeration is written as the story it falls back to.
inline std::string_view ModeFlag(GameMode mode) { return kGameModeFlags.Name(mode, "story"); }

enum class CharacterType : std::int32_t {
  Player = 0,
  NormalEnemy = 1,
  NormalBoss = 2,
  BigBoss = 3
};

enum class CharacterState : std::int32_t {
  Ulitimate = 0,
  AttackCombo = 1,
  Dash = 2,
  NormalSkill = 3,
  BlockDam = 4,
  Tele = 5,
  Idle = 6,
  Moving = 7,
  Hit = 8,
  Knockdown = 9,
  StrongAttack = 10,
  CounterPrepare = 11,
  KiUp = 12,
  None = 13,
  Jump = 14,
  TeleAttack = 15,
  Knockout2 = 16,
  PickUp = 17,
  MoveToTarget = 18,
  WalkStick = 19,
};
// Names of states as the run summary and traces spell them.
inline constexpr auto kCharacterStateNames = eng::MakeEnumNames<CharacterState>({
    {CharacterState::Ulitimate, "Ulitimate"},
    {CharacterState::AttackCombo, "AttackCombo"},
    {CharacterState::Dash, "Dash"},
    {CharacterState::NormalSkill, "NormalSkill"},
    {CharacterState::BlockDam, "BlockDam"},
    {CharacterState::Tele, "Tele"},
    {CharacterState::Idle, "Idle"},
    {CharacterState::Moving, "Moving"},
    {CharacterState::Hit, "Hit"},
    {CharacterState::Knockdown, "Knockdown"},
    {CharacterState::StrongAttack, "StrongAttack"},
    {CharacterState::CounterPrepare, "CounterPrepare"},
    {CharacterState::KiUp, "KiUp"},
    {CharacterState::None, "None"},
    {CharacterState::Jump, "Jump"},
    {CharacterState::TeleAttack, "TeleAttack"},
    {CharacterState::Knockout2, "Knockout2"},
    {CharacterState::PickUp, "PickUp"},
    {CharacterState::MoveToTarget, "MoveToTarget"},
    {CharacterState::WalkStick, "WalkStick"},
});

enum class DamSource : std::int32_t { NormalDam = 0, UltimateDam = 1, NormalSkillDam = 2 };

enum class HitDataIndexName : std::int32_t {
  NONE = 0,
  ATK_COMBO_1 = 1,
  ATK_COMBO_2 = 2,
  ATK_COMBO_3 = 3,
  ATK_COMBO_4 = 4,
  COMBOSKILL = 5,
  NORMAL_MOVE = 6,
  ULTIMATE_MOVE_0 = 7,
  SUPER_ATK_1 = 8,
  SUPER_ATK_2 = 9,
  SUPER_ATK_PUSH = 10,
  DASH_ATK = 11,
  COUNTER = 12,
  COUNTER_ATK = 13,
  ULTIMATE_MOVE_1 = 14,
  ULTIMATE_MOVE_LOSE = 15,
};

enum class DropItemType : std::int32_t { Coin = 0, Gay = 1, Diamond = 2, Hp = 3 };
inline constexpr auto kDropItemNames = eng::MakeEnumNames<DropItemType>({
    {DropItemType::Coin, "Coin"},
    {DropItemType::Gay, "Gay"},
    {DropItemType::Diamond, "Diamond"},
    {DropItemType::Hp, "Hp"},
});

enum class EType : std::int32_t {
  Enemy1 = 0,
  Enemy2 = 1,
  Enemy3 = 2,
  Enemy4 = 3,
  Enemy5 = 4,
  Enemy6 = 5,
  Enemy7 = 6,
  Enemy8 = 7,
  Enemy9 = 8,
  Enemy10 = 9,
};
inline constexpr int kETypeCount = 10;

enum class BigBossType : std::int32_t { Monkey = 0, Pudra = 1, Kradd = 2, Skith = 3 };
inline constexpr int kBigBossTypeCount = 4;

enum class BigBossState : std::int32_t {
  None = 0,
  Ultimate = 1,
  MoveToPlayer = 2,
  Idle = 3,
  Attack = 4
};

enum class MapSurjaType : std::int32_t { NormalSurja = 0, FrizzeLaser = 1 };

enum class BarrelType : std::int32_t { Fire = 0, Ice = 1 };

enum class EUltimate : std::int32_t {
  SurjaBlue = 0,
  SurjaGreen = 1,
  SurjaPurple = 2,
  SurjaRed = 3,
  SurjaYellow = 4,
  FireBlue = 5,
  FireGreen = 6,
  FirePurple = 7,
  FireRed = 8,
  FireYellow = 9,
};
inline constexpr int kEUltimateCount = 10;

// The kinds of feature maps designers talk about; level data carries one flag per feature.
enum class MapType : std::int32_t {
  EnemyNgoiSanMap = 0,
  EnemyDiVaoTu2Ben = 1,
  CucLuaTuTrenTroiRoiXuong = 2,
  DanhThungNhatVang = 3,
  MapNenBang = 4,
  ThungGoLanVaoTu2Ben = 5,
};

enum class RewardType : std::int32_t { GOLD = 0, Diamond = 1, CHARACTER = 2, RemoveAds = 3 };

enum class DailyType : std::int32_t { COIN = 0, GEM = 1, CHARACTER = 2 };

enum class TutorialMode : std::int32_t {
  None = 0,
  FirstPlay = 1,
  PlayLevel2 = 2,
  PlayLevel3 = 3,
  FreeGift = 4
};

enum class ButtonGiftState : std::int32_t {
  DailyReward = 0,
  FreeSpin = 1,
  FreeCoin = 2,
  FreeDiamond = 3,
  AdsDiamond = 4,
  AdsHero = 5,
  AdsCoinCoinDiamond = 6,
};

}  // namespace torvik
