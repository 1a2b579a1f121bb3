#pragma once
// Builds the templates of the strip's breakable objects and traps, and of their effects: plain
// boxes, fire and ice barrels, spike and fire traps, the falling fire, the spit fire and the
// floating bubbles.
namespace torvik {

class GameReferences;

class HazardTemplates {
 public:
  static void Fill(GameReferences& refs);
};

}  // namespace torvik
