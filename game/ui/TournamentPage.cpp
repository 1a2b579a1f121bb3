/*
 * Shows the tournament bracket from the profile's record and leads into the next bout or a fresh
 * tournament. Show makes sure a bracket exists and settles the entering fighter, UpdateButtonState
 * picks which of the two buttons is offered, and OnDraw asks SlotAt for the look of each slot. The
 * join button hands over to UiManager::StartMode, which enters the fighter into the record. Until
 * the first bout has started the fighter is still open, so that choice is kept in the profile's
 * CurTourPlayerIndex and not yet in the record.
 */
#include "game/ui/TournamentPage.h"

#include <algorithm>
#include <string>

#include "engine/trace/Trace.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "game/core/GameController.h"
#include "game/profile/FighterShop.h"
#include "game/profile/GameData.h"
#include "game/ui/HomePage.h"
#include "game/ui/LoadingPageWithCharacter.h"
#include "game/ui/SelectCharacterPage.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiStyle.h"

namespace torvik {

namespace {
using eng::Color;
using eng::Vec2;

constexpr int kLastBout = 3;  // bouts 0 to 3 are fought; CurRound 4 is the champion

// Where slot i of round r sits on the 1920x1080 page: columns left to right, each slot centred
// between the two that feed it.
Vec2 SlotCentre(int round, int index) {
  // With sixteen slots in round 0, span is 50: slots 0 and 1 sit at y 200 and 250. In round 1 per
  // is 100, so slot 0 sits at 225, midway between them. Columns are 250 apart, from x 150 to x
  // 1150 in round 4.
  const float top = 175, height = 800;
  const float span = height / static_cast<float>(TournamentUnlock::RoundSizes[0]);
  const float per = span * static_cast<float>(1 << round);
  return {150 + static_cast<float>(round) * 250, top + per * (static_cast<float>(index) + 0.5f)};
}

}  // namespace

TournamentPage::TournamentPage(UiManager& ui) : PageBase("TournamentPage"), _ui(ui) {
  UseEscToBack = true;
  IsRaycastTarget = true;
  UiStyle::Title(*this, "TOURNAMENT", {0.5f, 0}, {0, 75}, {1200, 130}, 110);
  UiStyle::RoundButton(*this, "ButtonBack", IconKind::Back, {0, 0}, {90, 75}, 110);
  ButtonJoinTournament =
      &UiStyle::BigButton(*this, "ButtonJoinTournament", "FIGHT", {1, 0.5f}, {-300, 120},
                          {460, 150}, ButtonTone::Primary, static_cast<int>(IconKind::Play));
  ButtonJoinTournament->OnClick.Add([this] { ButtonJoinTournamenetClick(); });
  ButtonNewTournament =
      &UiStyle::BigButton(*this, "ButtonNewTournament", "NEW TOURNAMENT", {1, 0.5f}, {-300, 120},
                          {460, 150}, ButtonTone::Secondary, static_cast<int>(IconKind::Replay));
  ButtonNewTournament->OnClick.Add([this] { ButtonNewTournamentClick(); });
  UiStyle::TraceClicks(*ButtonJoinTournament);
  UiStyle::TraceClicks(*ButtonNewTournament);
  WireBackButton();
}

// EnsureBracket runs before the record is read, and the buttons are set before the base class
// shows the page, so DefaultFocus already names the right button by then.
void TournamentPage::Show() {
  GameData* p = GameData::Instance;
  if (p) {
    TournamentUnlock& t = p->TournamentUnlock;
    t.EnsureBracket();
    // Before the first bout the player enters with the fighter in use.
    if (t.CurRound == 0 && !t.IsStarted) p->CurTourPlayerIndex = p->CurPlayerIndex();
  }
  IsNeedUpdate = false;
  UpdateButtonState();
  PageBase::Show();
  _ui.ShowCoinBar();
}

void TournamentPage::ButtonBackClick() {
  Hide();
  // Before the first bout the fighter can still be changed.
  const GameData* p = GameData::Instance;
  // Once the tournament has started the entrant is fixed, so back skips the fighter choice and
  // goes home.
  if (p && !p->TournamentUnlock.IsStarted && _ui.SelectCharacterPage) {
    _ui.SelectCharacterPage->ShowFor(GameMode::Tournament);
    return;
  }
  if (_ui.HomePage) _ui.HomePage->Show();
}

// The two buttons share one place on the page, so exactly one is active. CurRound 0 reads "ROUND
// 1", 3 reads "FINAL", and 4 or more swaps in the button for a new tournament.
void TournamentPage::UpdateButtonState() {
  const GameData* p = GameData::Instance;
  const int round = p ? p->TournamentUnlock.CurRound : 0;
  const bool isOn = round <= kLastBout;
  ButtonJoinTournament->SetActive(isOn);
  ButtonNewTournament->SetActive(!isOn);
  if (eng::Text* label = UiStyle::LabelOf(*ButtonJoinTournament))
    label->SetText(round == kLastBout ? "FINAL" : "ROUND " + std::to_string(round + 1));
  DefaultFocus = isOn ? ButtonJoinTournament : ButtonNewTournament;
  // Hiding a button could leave the focus on it, so a page already on screen gets its focus moved
  // here. Show calls this method before the page is up and relies on DefaultFocus.
  if (IsShown()) Focus(DefaultFocus);
}

// Works out a slot's look from the record without changing it. A missing profile, an index out of
// range or a round not yet reached gives the default slot: fighter -1, which OnDraw paints as a
// question mark.
TournamentPage::Slot TournamentPage::SlotAt(int round, int index) const {
  const GameData* p = GameData::Instance;
  if (!p || round < 0 || round >= TournamentUnlock::RoundCount) return {};
  const TournamentUnlock& t = p->TournamentUnlock;
  const auto& list = t.Round(round);
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  // A round is shown once reached: the first always, the next after each decided bout.
  const int reached = std::min(t.CurRound, TournamentUnlock::RoundCount - 1);
  if (round > reached) return {};
  Slot s;
  s.Fighter = list[static_cast<std::size_t>(index)].CharacterWin;
  // The player's line shows the fighter the player enters with (not yet written before the
  // first bout) and, once through a round, the player again.
  const int player = t.CurRound == 0 && !t.IsStarted ? p->CurTourPlayerIndex : t.CurPlayerIndex;
  // Slot 0 of round 0 is the player's own, so the stored winner there is replaced by the fighter
  // chosen above.
  if (index == 0 && round == 0) s.Fighter = player;
  // A CharacterWinIndex of 0 means the upper of the two feeding slots won, and for slot 0 that is
  // the player's line.
  if (index == 0 && round > 0 && list[0].CharacterWinIndex == 0) s.Fighter = player;
  // Decided matches grey their loser.
  if (round + 1 <= reached) {
    const auto& next = t.Round(round + 1);
    const std::size_t m = static_cast<std::size_t>(index / 2);
    // Slots 2m and 2m+1 feed slot m of the next round. If slots 4 and 5 meet and
    // next[2].CharacterWinIndex is 1, slot 4 gives true != false and is the loser, while slot 5
    // gives true != true and is not.
    if (m < next.size()) s.IsLoser = (next[m].CharacterWinIndex == 1) != (index % 2 == 1);
  }
  return s;
}

void TournamentPage::ButtonJoinTournamenetClick() {
  GameData* p = GameData::Instance;
  if (!p) return;
  TournamentUnlock& t = p->TournamentUnlock;
  const int opponent = t.GetTargetSkinName();
  // A negative index means the record has no opponent to fight, so the press does nothing.
  if (opponent < 0) return;
  // In round 0 the entrant may not be written to the record yet, so the profile's choice is used;
  // later rounds take the fighter the record was entered with.
  const int player = t.CurRound == 0 ? p->CurTourPlayerIndex : t.CurPlayerIndex;
  const CharacterInfor* a = FighterShop::FighterAt(player);
  const CharacterInfor* b = FighterShop::FighterAt(opponent);
  // The page stays up until this runs, so the loading screen comes up before the bracket goes
  // away. StartMode does the remaining work on the record.
  auto start = [this] {
    Hide();
    _ui.StartMode(GameMode::Tournament);
  };
  // The versus screen needs both fighters' parts; if either is unknown, the bout starts without
  // it.
  if (_ui.LoadingPageWithCharacter && a && b)
    _ui.LoadingPageWithCharacter->ShowLoading(a->Attackment, b->Attackment, start);
  else
    start();
}

void TournamentPage::ButtonNewTournamentClick() {
  GameData* p = GameData::Instance;
  if (!p) return;
  TournamentUnlock& t = p->TournamentUnlock;
  // The fields below are set after CreateNewData so that it cannot overwrite them, and before
  // SaveData so that they are part of what is saved.
  t.CreateNewData();
  t.IsStarted = false;
  t.CurPlayerIndex = p->CurPlayerIndex();
  t.Round1[0].CharacterWin = t.CurPlayerIndex;
  t.SaveData();
  // Kept equal to the record's entrant, since Show, SlotAt and the join button read this copy
  // before the first bout.
  p->CurTourPlayerIndex = t.CurPlayerIndex;
  UpdateButtonState();
  // A new tournament starts with the choice of the fighter; its main button comes back here.
  if (_ui.SelectCharacterPage) {
    Hide();
    _ui.SelectCharacterPage->ShowFor(GameMode::Tournament);
  }
}

void TournamentPage::OnDraw(eng::UiPainter& painter) {
  const eng::UiRect& r = Rect();
  // The scale follows the height alone and the bracket hangs from the left edge, so a wider window
  // adds room on the right and does not stretch the columns.
  const float s = r.H / 1080;
  painter.FillRect(
      r, eng::UiPaint::Vertical(Color::Hex(0x5A1E2E), Color::Hex(0x12070C), r.Y, r.Y + r.H));
  const GameData* p = GameData::Instance;
  if (!p) return;
  auto at = [&](Vec2 v) { return Vec2{r.X + v.x * s, r.Y + v.y * s}; };
  const float headSize = 46 * s;
  // The lines are drawn in a pass of their own so that the circles and heads of the second pass
  // lie on top of them.
  for (int round = 0; round < TournamentUnlock::RoundCount; ++round) {
    const int count = TournamentUnlock::RoundSizes[static_cast<std::size_t>(round)];
    for (int i = 0; i < count; ++i) {
      const Vec2 c = at(SlotCentre(round, i));
      // The lines to the slot this one feeds, lit along the player's way.
      if (round + 1 < TournamentUnlock::RoundCount) {
        const Vec2 n = at(SlotCentre(round + 1, i / 2));
        const Color line = i == 0 ? Color::Hex(0xFFD23A) : Color::Hex(0xFFFFFF, 0.35f);
        // The line runs sideways to halfway between the columns, then up or down, then on to the
        // next slot, so the two slots of a match share the same vertical and last stretch.
        const float mid = (c.x + n.x) * 0.5f;
        painter.Line({c.x + headSize * 0.6f, c.y}, {mid, c.y}, 4 * s, line);
        painter.Line({mid, c.y}, {mid, n.y}, 4 * s, line);
        painter.Line({mid, n.y}, {n.x - headSize * 0.6f, n.y}, 4 * s, line);
      }
    }
  }
  for (int round = 0; round < TournamentUnlock::RoundCount; ++round) {
    const int count = TournamentUnlock::RoundSizes[static_cast<std::size_t>(round)];
    // The last column holds the single champion's slot and is drawn 1.6 times as large.
    const float size = headSize * (round == TournamentUnlock::RoundCount - 1 ? 1.6f : 1.f);
    for (int i = 0; i < count; ++i) {
      const Vec2 c = at(SlotCentre(round, i));
      const Slot slot = SlotAt(round, i);
      const bool isPlayer = i == 0;
      painter.FillCircle(
          c, size * 0.62f,
          eng::UiPaint::Solid(isPlayer ? Color::Hex(0xFFD23A) : Color::Hex(0x2B1A22)));
      const CharacterInfor* f = FighterShop::FighterAt(slot.Fighter);
      const eng::TextureId head =
          f && _ui.PictureLookup ? _ui.PictureLookup(f->Attackment.Dau) : eng::kNoTexture;
      // Undecided slots end up here, and so do fighters without a picture. The circle behind is
      // already drawn, so the player's line keeps its gold mark.
      if (head == eng::kNoTexture) {
        painter.Text("?", {c.x - size * 0.5f, c.y - size * 0.5f, size, size}, size * 0.8f,
                     Color::Hex(0xFFFFFF, 0.6f), eng::FontFace::Title, eng::TextAlign::Center);
        continue;
      }
      const Color tint = slot.IsLoser ? Color{0.3f, 0.3f, 0.3f, 1} : Color::White();
      painter.Picture({c.x - size * 0.5f, c.y - size * 0.5f, size, size}, head, {}, tint);
    }
  }
  const int round = std::min(p->TournamentUnlock.CurRound, TournamentUnlock::RoundCount);
  const char* state = round >= TournamentUnlock::QuitRound ? "OUT OF THE TOURNAMENT"
                      : round == 4                         ? "CHAMPION!"
                                                           : "NEXT BOUT";
  // The text is placed from the right edge, its middle 300 reference pixels in, so it moves with
  // the window's width while the bracket stays on the left.
  painter.Text(state, {r.X + r.W - 540 * s, r.Y + r.H * 0.5f - 130 * s, 480 * s, 90 * s}, 64 * s,
               Color::White(), eng::FontFace::Title, eng::TextAlign::Center, true);
}

}  // namespace torvik
