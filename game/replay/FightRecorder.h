#pragma once
// Records every fight of a run into a folder of replays: from the moment a fight starts until it
// stops (or the run ends), the header (ReplayHeader) and every control change on its tick. The
// file grows as the fight goes, under a name ending ".part-PID" that the crash report names, and
// becomes "fight-DATE-TIME-MODE-LLEVEL.jsonl" at once when the fight is over, so a finished
// replay is never seen half written. The folder keeps the newest `Keep` replays.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/ControlRecorder.h"
#include "game/replay/ReplayHeader.h"

namespace eng {
class InputSystem;
class UiCanvas;
class SettingsStore;
}  // namespace eng

namespace torvik {

class GameController;

class FightRecorder {
 public:
  struct Options {
    std::filesystem::path Folder;
    std::string Version;  // the game's version, written into every header
    std::uint64_t Seed = 1;
    float Dt = 1.f / 60.f;
    std::string Ads = "fill";
    int Keep = 20;
  };

  // Hooks itself to the controls, the canvas's clicks (may be null) and the fight's start and
  // stop; `store` is the profile the fights read (may be null). All must outlive the recorder.
  FightRecorder(Options options, eng::InputSystem& input, eng::UiCanvas* canvas,
                GameController& controller, const eng::SettingsStore* store);
  // A fight still going is saved as it stands (the run ended).
  ~FightRecorder();
  FightRecorder(const FightRecorder&) = delete;
  FightRecorder& operator=(const FightRecorder&) = delete;

  // The file of the fight being recorded; empty between fights.
  const std::filesystem::path& RecordingPath() const { return _partPath; }
  // The replays saved so far in this run, oldest first.
  const std::vector<std::filesystem::path>& Saved() const { return _saved; }
  // Told of each replay saved (its final path).
  std::function<void(const std::filesystem::path&)> OnSaved;

  // Leftovers of a run that died while recording become "...-unfinished.jsonl"; then only the
  // newest `keep` replays stay.
  static void Tidy(const std::filesystem::path& folder, int keep);

 private:
  void Begin();
  void Finish();
  void WriteLine(std::string_view line);
  void Observe(const eng::InputFrame& frame);

  Options _options;
  eng::InputSystem* _input;
  eng::UiCanvas* _canvas;
  GameController* _controller;
  const eng::SettingsStore* _store;
  eng::ControlRecorder _recorder;
  ReplayHeader _header;
  // The clock at the last tick's input and that tick's controls: a fight begun later in the same
  // tick records them first.
  eng::Clock::State _clockNow;
  eng::InputFrame _lastFrame;
  eng::InputFrame _startFrame;
  bool _isStartFramePending = false;
  bool _isHeaderWritten = false;
  bool _isFolderReady = false;
  int _fd = -1;
  std::filesystem::path _partPath;
  std::filesystem::path _finalPath;
  std::vector<std::filesystem::path> _saved;
  std::array<char, 1024> _lineBuffer{};
};

}  // namespace torvik
