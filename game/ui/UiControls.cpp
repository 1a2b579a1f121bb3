#include "game/ui/UiControls.h"

#include "engine/input/InputControls.h"

namespace torvik {

void UiControls::Register(eng::InputControls& controls) {
  controls.AddButton(Back);
  controls.AddButton(Pause);
  controls.AddButton(Submit);
}

}  // namespace torvik
