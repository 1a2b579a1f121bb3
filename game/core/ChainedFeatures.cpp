/*
 * Passes each level step, with the same `l`, to the next set in the chain, so a step that no set
 * overrides travels to the end and does nothing there. An override takes the place of the
 * forwarding: it must call the base method if later sets are to run that step too. `Next` is
 * neither created nor freed here, so the set it points to must outlive its use. The chain must not
 * loop back, or an unhandled step would recurse without end.
 */
#include "game/core/ChainedFeatures.h"

namespace torvik {

// One line per step keeps the forwarding obvious; a step added to LevelFeatures belongs here too.
void ChainedFeatures::SpawnBubbles(FightLevel& l) {
  // A null `Next` marks the end of the chain.
  if (Next) Next->SpawnBubbles(l);
}
void ChainedFeatures::PlaceRandomBoxes(FightLevel& l) {
  if (Next) Next->PlaceRandomBoxes(l);
}
void ChainedFeatures::PlaceSittingGroups(FightLevel& l) {
  if (Next) Next->PlaceSittingGroups(l);
}
void ChainedFeatures::StartSideWalkers(FightLevel& l) {
  if (Next) Next->StartSideWalkers(l);
}
void ChainedFeatures::SpawnBigBoss(FightLevel& l) {
  if (Next) Next->SpawnBigBoss(l);
}
void ChainedFeatures::StartFallingFire(FightLevel& l) {
  if (Next) Next->StartFallingFire(l);
}
void ChainedFeatures::PlaceBarrels(FightLevel& l) {
  if (Next) Next->PlaceBarrels(l);
}
void ChainedFeatures::StartBeams(FightLevel& l) {
  if (Next) Next->StartBeams(l);
}
void ChainedFeatures::StartFireOrbs(FightLevel& l) {
  if (Next) Next->StartFireOrbs(l);
}
void ChainedFeatures::PlaceSticks(FightLevel& l) {
  if (Next) Next->PlaceSticks(l);
}
void ChainedFeatures::PlaceFireTraps(FightLevel& l) {
  if (Next) Next->PlaceFireTraps(l);
}
void ChainedFeatures::PlaceSpikeTraps(FightLevel& l) {
  if (Next) Next->PlaceSpikeTraps(l);
}
void ChainedFeatures::StartBigBall(FightLevel& l) {
  if (Next) Next->StartBigBall(l);
}
void ChainedFeatures::StartRollingBarrels(FightLevel& l) {
  if (Next) Next->StartRollingBarrels(l);
}
void ChainedFeatures::LoadBackground(FightLevel& l) {
  if (Next) Next->LoadBackground(l);
}

}  // namespace torvik
