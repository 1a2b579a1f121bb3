#pragma once
// The on-screen controls as a data file: where the stick and each button sit (reference pixels of
// a 1920x1080 screen, see TouchLayout), and how each button looks. Controls are named as the
// game registered them; a fault names the file, the JSON path and what is wrong.
//
//   {"StickTopMargin": 240, "StickRestCenter": [330, 780], "StickRadius": 140,
//    "StickDeadZone": 0.12, "ButtonHitSlop": 1.15, "StickX": "MoveX", "StickY": "MoveY",
//    "Buttons": [{"Control": "Attack", "Center": [1700, 860], "Radius": 115,
//                 "Label": "Attack", "Icon": "Fist", "Accent": "#FF4B3A"}, ...]}
#include <string>
#include <vector>

#include "engine/input/InputControls.h"
#include "engine/input/TouchLayout.h"
#include "engine/ui/TouchControlsView.h"
#include "game/controls/FightIcons.h"

namespace torvik {

class TouchLayoutFile {
 public:
  struct ButtonLook {
    eng::ButtonId Button;
    std::string Label;
    FightIcon Icon = FightIcon::None;
    eng::Color Accent = eng::Color::White();
  };

  eng::TouchLayout Layout;
  std::vector<ButtonLook> Looks;  // one per button of Layout, in its order

  // On a fault returns false and leaves `out` alone; `errors` gets every fault found.
  static bool Parse(const std::string& text, const std::string& source,
                    const eng::InputControls& controls, TouchLayoutFile& out,
                    std::vector<std::string>& errors);
  static bool Load(const std::string& path, const eng::InputControls& controls,
                   TouchLayoutFile& out, std::vector<std::string>& errors);

  // Gives the view each button's label, accent and icon.
  void Style(eng::TouchControlsView& view) const;
};

}  // namespace torvik
