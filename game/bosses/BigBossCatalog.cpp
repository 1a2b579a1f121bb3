/*
 * Turns the big-boss JSON into a list of BigBossInfor, collecting faults instead of stopping at
 * the first bad entry. LoadFile reads the text and hands it to Parse, which checks each entry and
 * then the order of the list. The list can be partly filled after a failure, so use Bosses() only
 * when the load returned true.
 */
#include "game/bosses/BigBossCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/data/EnumNames.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"

namespace torvik {

namespace {

constexpr auto kClassNames =
    eng::MakeEnumNames<BigBossClass>({{BigBossClass::BossMonkey, "BossMonkey"},
                                      {BigBossClass::BossPudra, "BossPudra"},
                                      {BigBossClass::BossKradd, "BossKradd"},
                                      {BigBossClass::BossSkith, "BossSkith"},
                                      {BigBossClass::BossTorvik, "BossTorvik"}});
// Ties the name table to the enum's count: raising the count without adding a name stops the
// build.
static_assert(kClassNames.IsDense(kBigBossClassCount));
constexpr auto kBulletNames =
    eng::MakeEnumNames<BigBossBulletKind>({{BigBossBulletKind::Boulder, "Boulder"},
                                           {BigBossBulletKind::Claw, "Claw"},
                                           {BigBossBulletKind::Lightning, "Lightning"}});
static_assert(kBulletNames.IsDense(kBigBossBulletKindCount));

}  // namespace

bool BigBossCatalog::LoadFile(const std::string& path, std::vector<std::string>& errors) {
  std::string text;
  if (!eng::JsonFile::ReadText(path, text, errors)) return false;
  return Parse(text, path, errors);
}

bool BigBossCatalog::Parse(const std::string& text, const std::string& source,
                           std::vector<std::string>& errors) {
  // `errors` may already hold faults from elsewhere, so success means that none were added here.
  const std::size_t before = errors.size();
  _bosses.clear();
  nlohmann::json root;
  if (!eng::JsonFile::Parse(text, source, root, errors)) return false;
  eng::JsonReader top(root, source, "", errors);
  std::string comment;
  // The text is dropped; reading it makes "comment" a known field, which RefuseUnknownFields would
  // otherwise report.
  top.String("comment", comment);
  const nlohmann::json* list = top.Array("BigBosses");
  top.RefuseUnknownFields();
  if (!list) {
    // Adds its own message only if the reads above reported nothing.
    if (errors.size() == before) errors.push_back(source + ": /BigBosses: missing");
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    BigBossInfor b;
    eng::JsonReader r = top.Nested((*list)[i], top.PointerOf("BigBosses", i));
    r.String("comment", comment);
    // The fields from here to MaxHp must be present; those after the switch back keep their
    // BigBossInfor defaults when absent.
    r.SetRequired(true);
    r.Enum("Type", b.Type, kBigBossTypeCount, "big boss kind", "BigBossType");
    r.Named("Class", b.Class, kClassNames);
    r.String("Name", b.Name);
    r.String("Skeleton", b.Skeleton);
    r.String("Tree", b.Tree);
    r.Float("MaxHp", b.MaxHp, 1);
    r.SetRequired(false);
    r.String("Avatar", b.Avatar);
    r.Float("Scale", b.Scale, 0.1f);
    r.Float("MaxKi", b.MaxKi, 1);
    r.Float("IdleDuration", b.IdleDuration, 0);
    r.Bool("MoveOnUltimate", b.MoveOnUltimate);
    r.Named("Bullet", b.Bullet, kBulletNames);
    r.Int("NumLine", b.NumLine, 1, 12);
    r.Vec2("AttackPoint", b.AttackPoint);
    r.Vec2("Body", b.Body);
    r.Float("Reach", b.Reach, 1, 12);
    r.String("Eyes", b.Eyes);
    for (auto [key, out] : {std::pair{"Hit", &b.Hit},
                            {"Idle", &b.Idle},
                            {"Precast", &b.Precast},
                            {"PrecastDelay", &b.PrecastDelay},
                            {"SkillCastLoop", &b.SkillCastLoop},
                            {"Walk", &b.Walk}})
      r.String(key, *out);
    // Has to follow the last read, as a field not yet asked for would count as unknown.
    r.RefuseUnknownFields();
    if (b.Body.x <= 0 || b.Body.y <= 0) r.Fail("Body", "both sides must be above 0");
    // An entry with faults is still added, so later entries keep their index and the order check
    // below does not report them as well.
    _bosses.push_back(std::move(b));
  }
  // The level's BigBossType is an index into this list.
  for (int t = 0; t < kBigBossTypeCount; ++t) {
    // The size test guards the index when the list is short. With Pudra and Kradd swapped, entries
    // 1 and 2 are both reported; extra bosses after the required ones are not checked here.
    const bool isThere = static_cast<std::size_t>(t) < _bosses.size() &&
                         static_cast<int>(_bosses[static_cast<std::size_t>(t)].Type) == t;
    if (!isThere)
      errors.push_back(source + ": /BigBosses/" + std::to_string(t) +
                       ": must be the boss of Type " + std::to_string(t) +
                       " (Monkey, Pudra, Kradd, Skith in that order)");
  }
  return errors.size() == before;
}

}  // namespace torvik
