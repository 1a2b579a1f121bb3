#include "app/Session.h"

#include "engine/platform/Random.h"
#include "engine/trace/Trace.h"

namespace app {

Session::Session(const RunOptions& options) : _options(options), _scene(options.Dt) {}

Session::~Session() { eng::Trace::Global().Close(); }

bool Session::Boot(std::string& error) {
  eng::Trace& trace = eng::Trace::Global();
  trace.SetClock(&_scene.Time());
  if (!_options.TracePath.empty() && !trace.Open(_options.TracePath, error)) return false;
  trace.Event("run_started", {{"seed", _options.Seed}, {"dt", _options.Dt}});
  eng::Random::Global().Seed(_options.Seed);
  _store = _options.ProfilePath.empty()
               ? std::make_unique<eng::SettingsStore>()
               : std::make_unique<eng::SettingsStore>(std::filesystem::path(_options.ProfilePath));
  return true;
}

}  // namespace app
