/*
 * Gives testers a panel of shortcuts, matching keys, a log console and a wipe of the saved data. A
 * flag in the store remembers whether debugging is on, while Group, LogConsole and GroupConfirm
 * are separate layers switched on and off within the page. IsModal follows the panel and the
 * question, so the fight stays playable with just the small button showing. Each frame OnUpdate
 * reads the keys and then refreshes the console. Wiping goes through a confirmation and a copy of
 * the profile before anything is deleted.
 */
#include "game/ui/DebugPage.h"

#include <filesystem>

#include "engine/input/InputControls.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Text.h"
#include "game/core/FightLevel.h"
#include "game/core/FightPlayer.h"
#include "game/core/GameController.h"
#include "game/fighters/BaseEnemy.h"
#include "game/fighters/CharacterHp.h"
#include "game/profile/GameData.h"
#include "game/ui/PopupPage.h"
#include "game/ui/UiControls.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
// Also the number of text rows built for the console, so it sets how many recent log lines fit.
constexpr int kConsoleLines = 9;

// Null when there is no controller, no player, or a player of another class; the shortcuts then do
// nothing beyond their trace.
BaseEnemy* PlayerOf(const UiManager& ui) {
  return ui.Controller ? dynamic_cast<BaseEnemy*>(ui.Controller->player) : nullptr;
}
}  // namespace

DebugPage::DebugPage(UiManager& ui) : PageBase("DebugPage"), _ui(ui) {
  // Starts non-modal because just the DBG button is up; opening the panel turns this on.
  IsModal = false;
  Stretch();
  ButtonShowDebug = &UiStyle::BigButton(*this, "ButtonShowDebug", "DBG", {1, 0.5f}, {-70, -230},
                                        {120, 80}, ButtonTone::Plain);
  ButtonShowDebug->OnClick.Add([this] { ButtonShowDebugClick(); });

  Group = &Add<eng::Widget>();
  Group->Name = "Group";
  Group->Stretch();
  UiStyle::Panel(*Group, {1, 0.5f}, {-760, 0}, {1420, 860});
  UiStyle::Title(*Group, "DEBUG", {1, 0.5f}, {-760, -370}, {600, 100}, 90);
  struct Shortcut {
    const char* Name;
    const char* Label;
    void (DebugPage::*Action)();
    ButtonTone Tone;
  };
  // Name is the widget's name, Label its text, and Action the method that a press calls. The
  // digits and the H in the labels are a reminder of the keys handled in ReadKeys, so change both
  // together.
  const Shortcut shortcuts[] = {
      {"KillWave", "KILL WAVE  0", &DebugPage::KillWave, ButtonTone::Secondary},
      {"Add1000Hp", "+1000 HP  9", &DebugPage::Add1000Hp, ButtonTone::Secondary},
      {"Add1000Ki", "+1000 KI  8", &DebugPage::Add1000Ki, ButtonTone::Secondary},
      {"KillPlayer", "KILL ME  7", &DebugPage::KillPlayer, ButtonTone::Secondary},
      {"KillBoss", "KILL BOSS  6", &DebugPage::KillBoss, ButtonTone::Secondary},
      {"HideControl", "HIDE PAD  H", &DebugPage::HideControl, ButtonTone::Secondary},
      {"ShowGameover", "GAME OVER", &DebugPage::ShowGameover, ButtonTone::Plain},
      {"ShowComplete", "COMPLETE", &DebugPage::ShowComplete, ButtonTone::Plain},
      {"UnlockAllLevel", "ALL LEVELS", &DebugPage::UnlockAllLevel, ButtonTone::Primary},
      {"UnlockAllCharacteres", "ALL FIGHTERS", &DebugPage::UnlockAllCharacteres,
       ButtonTone::Primary},
      {"Add1000Coin", "+1000 COINS", &DebugPage::Add1000Coin, ButtonTone::Reward},
      {"ShowHideDebugLog", "LOG", &DebugPage::ShowHideDebugLog, ButtonTone::Plain},
      {"ButtonResetAll", "RESET ALL", &DebugPage::ButtonResetAllClick, ButtonTone::Danger},
      {"RemoveDebug", "DEBUG OFF", &DebugPage::RemoveDebug, ButtonTone::Danger},
  };
  int i = 0;
  for (const Shortcut& s : shortcuts) {
    // Four to a row, filled left to right: entry 5 is column 1 of row 1, so x = -1220 + 310 = -910
    // and y = -240 + 130 = -110. The 14 entries take four rows, the last half full.
    const float x = -1220 + 310.f * static_cast<float>(i % 4);
    const float y = -240 + 130.f * static_cast<float>(i / 4);
    auto& b = UiStyle::BigButton(*Group, s.Name, s.Label, {1, 0.5f}, {x, y}, {290, 110}, s.Tone);
    if (eng::Text* label = UiStyle::LabelOf(b)) label->FontSize = 40;
    // The method pointer is copied into the lambda because the table is local to the constructor.
    b.OnClick.Add([this, action = s.Action] { (this->*action)(); });
    ++i;
  }
  UiStyle::Body(*Group, "keys: 0 kill wave, 9 HP, 8 ki, 7 kill me, 6 kill boss, 1-5 slow, R speed",
                {1, 0.5f}, {-760, 330}, {1300, 50}, 30, Color::Hex(0xBFD0FF));
  ButtonHideDebug = &UiStyle::RoundButton(*Group, "ButtonHideDebug", IconKind::Close, {1, 0.5f},
                                          {-140, -370}, 100, ButtonTone::Danger);
  ButtonHideDebug->OnClick.Add([this] { ButtonHideDebugClick(); });

  // Over the panel's empty corner, so the log can be read while the shortcuts are used.
  LogConsole = &Add<eng::Widget>();
  // A child of the page and not of Group, so closing the panel leaves the log on screen.
  LogConsole->Name = "LogConsole";
  LogConsole->Place({0, 1}, {20, -20}, {640, 300});
  UiStyle::Panel(*LogConsole, {0.5f, 0.5f}, {0, 0}, {640, 300});
  for (int i = 0; i < kConsoleLines; ++i) {
    auto& line = UiStyle::Body(*LogConsole, "", {0, 0}, {320, 26 + 31.f * static_cast<float>(i)},
                               {600, 30}, 20, Color::Hex(0xC8FFC8));
    line.Align = eng::TextAlign::Left;
    _consoleLines.push_back(&line);
  }
  LogConsole->SetActive(false);

  GroupConfirm = &Add<eng::Widget>();
  GroupConfirm->Name = "GroupConfirm";
  // Built after the panel and the console, and likewise outside Group, so it has to be hidden on
  // its own.
  GroupConfirm->Stretch();
  UiStyle::Dimmer(*GroupConfirm, 0.7f);
  UiStyle::Panel(*GroupConfirm, {0.5f, 0.5f}, {0, 0}, {1100, 520});
  UiStyle::Title(*GroupConfirm, "WIPE ALL SAVED DATA?", {0.5f, 0.5f}, {0, -150}, {1000, 110}, 90);
  UiStyle::Body(*GroupConfirm, "A copy of the profile is kept beside it. The game then closes.",
                {0.5f, 0.5f}, {0, -50}, {1000, 60}, 36, Color::Hex(0xBFD0FF));
  auto& yes = UiStyle::BigButton(*GroupConfirm, "ButtonResetConfirm", "WIPE", {0.5f, 0.5f},
                                 {-220, 120}, {360, 130}, ButtonTone::Danger);
  yes.OnClick.Add([this] { ButtonResetConfirmClick(); });
  auto& no = UiStyle::BigButton(*GroupConfirm, "ButtonResetCancel", "KEEP", {0.5f, 0.5f},
                                {220, 120}, {360, 130}, ButtonTone::Primary);
  no.OnClick.Add([this] { GroupConfirm->SetActive(false); });
  GroupConfirm->SetActive(false);

  // Once before its first frame: the panel hidden, the button to open it shown.
  Group->SetActive(false);

  // A name without a button still gets a default id, so the positions that ReadKeys relies on
  // don't shift. Without controls the list stays empty and ReadKeys returns early.
  if (ui.Controls) {
    for (std::string_view name : UiControls::DebugKeys())
      _keys.push_back(ui.Controls->FindButton(name).value_or(eng::ButtonId{}));
  }
}

// Off when the store is missing or has never held the flag.
bool DebugPage::IsDebug() const { return _ui.Store && _ui.Store->GetInt(kDebugKey, 0) != 0; }

void DebugPage::SetIsDebug(bool value) {
  if (_ui.Store) _ui.Store->SetInt(kDebugKey, value ? 1 : 0);
}

void DebugPage::Trace(std::string_view action) const {
  // Each action is logged even when tracing is off, so the console shows what was pressed.
  eng::Trace& trace = eng::Trace::Global();
  if (trace.IsOn()) trace.Event("debug_action", {{"name", action}});
  eng::Log::Info("debug: " + std::string(action));
}

void DebugPage::KillWave() {
  Trace("KillWave");
  if (!FightLevel::Current) return;
  // Deaths change the list: walk a copy.
  const std::vector<BaseCharacter*> enemies = FightLevel::Current->Enemies;
  // The cast skips characters that aren't a BaseEnemy, and those already dead aren't killed a
  // second time.
  for (BaseCharacter* c : enemies)
    if (auto* e = dynamic_cast<BaseEnemy*>(c); e && !e->IsDead) e->ForceDead();
}

void DebugPage::Add1000Hp() {
  Trace("Add1000Hp");
  if (BaseEnemy* p = PlayerOf(_ui); p && p->CharacterHp) {
    // UpdateHp follows the change to CurHp; the ki shortcut changes its field alone.
    p->CharacterHp->CurHp += 1000;
    p->CharacterHp->UpdateHp();
  }
}

void DebugPage::Add1000Ki() {
  Trace("Add1000Ki");
  if (BaseEnemy* p = PlayerOf(_ui); p && p->CharacterHp) p->CharacterHp->CurKi += 1000;
}

void DebugPage::KillBoss() {
  Trace("KillBoss");
  if (!FightLevel::Current) return;
  // A copy for the same reason as in KillWave. Bosses get a normal hit of 100000 instead of
  // ForceDead, so they go through their own TakeDam.
  const std::vector<BaseCharacter*> bosses = FightLevel::Current->BigBosses;
  for (BaseCharacter* b : bosses)
    b->TakeDam(100000, false, eng::Vec3{0, 0, 0}, static_cast<eng::Transform*>(nullptr),
               DamSource::NormalDam);
}

void DebugPage::KillPlayer() {
  Trace("KillPlayer");
  if (BaseEnemy* p = PlayerOf(_ui); p && !p->IsDead) p->ForceDead();
}

void DebugPage::HideControl() {
  Trace("HideControl");
  _ui.HideControl();
}

void DebugPage::ButtonShowDebugClick() {
  Group->SetActive(true);
  ButtonShowDebug->SetActive(false);
  // With the panel up the page becomes modal, and the focus is cleared so that no earlier choice
  // stays selected.
  IsModal = true;
  Focus(nullptr);
}

void DebugPage::ButtonHideDebugClick() {
  ButtonShowDebug->SetActive(true);
  Group->SetActive(false);
  // The question lies outside Group, so it is closed here too; otherwise it would stay up on a
  // page that is no longer modal.
  GroupConfirm->SetActive(false);
  IsModal = false;
}

void DebugPage::ButtonResetAllClick() {
  Trace("ButtonResetAll");
  // Asks first and deletes nothing; the wipe waits for ButtonResetConfirmClick.
  GroupConfirm->SetActive(true);
  IsModal = true;
  Focus(nullptr);
}

void DebugPage::ButtonResetConfirmClick() {
  // Works just while the question is showing, so a direct call can't wipe the profile unasked.
  if (!GroupConfirm->IsActive() || !_ui.Store) return;
  Trace("ResetAll");
  std::string error;
  // The date's slashes would make folders of the name.
  std::string date = eng::LocalClock::Global().ShortDate();
  for (char& ch : date)
    if (ch == '/') ch = '-';
  const std::filesystem::path& profile = _ui.Store->Path();
  // The copy lands in the profile's own folder: a file named save becomes save.before-reset- plus
  // the date. A second reset on the same date asks for the same name.
  const std::filesystem::path copy =
      profile.parent_path() / (profile.filename().string() + ".before-reset-" + date);
  if (!_ui.Store->CopyTo(copy, error)) {
    // Without a copy nothing is wiped.
    eng::Log::Error("debug reset: the profile could not be copied (" + error + "); nothing wiped");
    GroupConfirm->SetActive(false);
    return;
  }
  // Kept as text so the copy's place is still known after the wipe.
  _backupPath = copy.string();
  eng::Log::Info("debug reset: profile copied to " + _backupPath + " and wiped");
  // Must stay after the copy has succeeded, as this removes what the copy was made from.
  _ui.Store->DeleteAll();
  GroupConfirm->SetActive(false);
  if (_ui.OnQuit) _ui.OnQuit();
}

void DebugPage::ShowGameover() {
  Trace("ShowGameover");
  // Ends a fight that is being played and nothing else, so a second press can't open the popup
  // over a finished one.
  if (GameController::GameState != GameState::Playing || !_ui.PopupPage) return;
  GameController::GameState = GameState::Gameover;
  _ui.PopupPage->ShowGameover();
}

void DebugPage::ShowComplete() {
  Trace("ShowComplete");
  if (GameController::GameState != GameState::Playing || !_ui.PopupPage || !FightLevel::Current)
    return;
  // Opens the level after the current one before the popup is shown: finishing index 4 unlocks
  // index 5.
  if (GameData* profile = GameData::Instance)
    profile->LevelUnlock.UnlockLevel(FightLevel::Current->CurLevelIndex() + 1);
  GameController::GameState = GameState::Complete;
  _ui.PopupPage->ShowComplete();
}

void DebugPage::UnlockAllLevel() {
  Trace("UnlockAllLevel");
  if (GameData* profile = GameData::Instance) {
    for (int i = 0; i < profile->NumLevel; ++i) profile->LevelUnlock.UnlockLevel(i);
    // Saved once after the loop, not per level; the highest level is then worked out again from
    // the new unlocks.
    profile->SaveLevelUnlock();
    GameData::CalculatorMaxLevel();
  }
}

void DebugPage::Add1000Coin() {
  Trace("Add1000Coin");
  GameData::SetTotalCoin(GameData::TotalCoin() + 1000);
}

void DebugPage::UnlockAllCharacteres() {
  Trace("UnlockAllCharacteres");
  if (GameData* profile = GameData::Instance) {
    // Goes by the size of the unlock list itself, so the index passed to Unlock stays within it.
    for (std::size_t i = 0; i < profile->CharacterUnlock.Items.size(); ++i)
      profile->CharacterUnlock.Unlock(static_cast<int>(i));
    profile->SaveCharacterUnlock();
  }
}

void DebugPage::ShowHideDebug() {
  Trace("ShowHideDebug");
  // Flips the saved flag and then reads it back to choose. Without a store the flag can't turn on,
  // so the page is hidden.
  SetIsDebug(!IsDebug());
  if (IsDebug()) {
    Show();
    ButtonShowDebugClick();
  } else {
    Hide();
  }
}

void DebugPage::ShowHideDebugLog() {
  Trace("ShowHideDebugLog");
  LogConsole->SetActive(!LogConsole->IsActive());
  // A count the log won't reach, so the next refresh fills the rows even if no line was added
  // while the console was hidden.
  _shownLogLines = ~0ull;
}

void DebugPage::RemoveDebug() {
  Trace("RemoveDebug");
  LogConsole->SetActive(false);
  SetIsDebug(false);
  // Puts the page back to its closed layout before hiding it, so the next Show starts with the
  // small button and without the modal state.
  ButtonHideDebugClick();
  Hide();
}

void DebugPage::ActiveDebug() {
  // Turns debugging on whatever it was before, unlike ShowHideDebug, and opens the console along
  // with the panel.
  SetIsDebug(true);
  LogConsole->SetActive(true);
  _shownLogLines = ~0ull;
  Show();
  ButtonShowDebugClick();
  Trace("ActiveDebug");
}

void DebugPage::ReadKeys() {
  const eng::InputControls* c = _ui.Controls;
  // Twelve keys are indexed below. Positions 0 to 9 are the digits in the labels, 10 restores
  // normal speed and 11 hides the pad. The panel's own state isn't checked, so the keys also work
  // while it is closed.
  if (!c || _keys.size() < 12) return;
  if (c->IsPressed(_keys[0])) KillWave();
  if (c->IsPressed(_keys[9])) Add1000Hp();
  if (c->IsPressed(_keys[8])) Add1000Ki();
  if (c->IsPressed(_keys[7])) KillPlayer();
  if (c->IsPressed(_keys[6])) KillBoss();
  // The first of 1..5 pressed sets the slow motion.
  for (int k = 1; k <= 5; ++k)
    if (c->IsPressed(_keys[static_cast<std::size_t>(k)])) {
      // Key 1 gives a tenth of normal speed and key 5 half. With 2 and 4 pressed together, 2 wins
      // because the loop stops there.
      if (_ui.Controller) _ui.Controller->SetTimeScale(0.1f * static_cast<float>(k));
      Trace("TimeScale");
      break;
    }
  if (c->IsPressed(_keys[10]) && _ui.Controller) {
    _ui.Controller->SetTimeScale(1);
    Trace("TimeScale");
  }
  if (c->IsPressed(_keys[11])) HideControl();
}

void DebugPage::RefreshConsole() {
  if (!LogConsole->IsActive()) return;
  const std::uint64_t count = eng::Log::LineCount();
  // Skips copying the log and setting the texts on frames where no line was added.
  if (count == _shownLogLines) return;
  _shownLogLines = count;
  eng::Log::CopyRecent(_recent);
  // Shows the tail of the log: with 50 recent lines and 9 rows it starts at 41 and ends at 49.
  // With 4 lines it starts at 0 and the last five rows are blanked.
  const std::size_t first =
      _recent.size() > _consoleLines.size() ? _recent.size() - _consoleLines.size() : 0;
  for (std::size_t i = 0; i < _consoleLines.size(); ++i) {
    const std::size_t at = first + i;
    _consoleLines[i]->SetText(at < _recent.size() ? _recent[at] : "");
  }
}

void DebugPage::OnUpdate(float dt) {
  PageBase::OnUpdate(dt);
  ReadKeys();
  RefreshConsole();
}

void DebugPage::OnDrawOver(eng::UiPainter& painter) {
  // The base page's drawing over its children is left out while just the small button, or the log,
  // is up during play.
  if (IsModal) PageBase::OnDrawOver(painter);
}

}  // namespace torvik
