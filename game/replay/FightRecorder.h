#pragma once
// Records every fight of a run into a folder of replays: from the moment a fight starts until it
// stops (or the run ends), the header (ReplayHeader) and every control change on its tick. The
// file grows as the fight goes, under a name ending ".part-PID" that the crash report names, and
// becomes "fight-DATE-TIME-MODE-LLEVEL.jsonl" at once when the fight is over, so a finished
// replay is never seen half written. The folder keeps the newest `Keep` replays. The ad
// network's state at the start goes into the header and each outcome of its timers becomes an
// "ad" step on its tick, so the replay's network answers as the recorded one decided.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/ControlRecorder.h"
#include "game/replay/ReplayHeader.h"

namespace eng {
class InputSystem;
class UiCanvas;
class SettingsStore;
}  // namespace eng

namespace torvik {

class GameController;
class LocalAdsAdapter;

class FightRecorder {
 public:
  struct Options {
    std::filesystem::path Folder;
    std::string Version;  // the game's version, written into every header
    std::uint64_t Seed = 1;
    float Dt = 1.f / 60.f;
    std::string Ads = "fill";
    int Keep = 20;
    // The run's desktop settings, read at each fight's start (may be null).
    const DesktopSettings* Desktop = nullptr;
  };

  // Hooks itself to the controls, the canvas's clicks (may be null) and the fight's start and
  // stop; `store` is the profile the fights read and `ads` the run's ad network (either may be
  // null). All must outlive the recorder.
  FightRecorder(Options options, eng::InputSystem& input, eng::UiCanvas* canvas,
                GameController& controller, const eng::SettingsStore* store,
                LocalAdsAdapter* ads = nullptr);
  // A fight still going is saved as it stands (the run ended).
  ~FightRecorder();
  FightRecorder(const FightRecorder&) = delete;
  FightRecorder& operator=(const FightRecorder&) = delete;

  // A tap that reached the pages without the canvas seeing a click (a script's), in this tick's
  // input: recorded on this tick.
  void NoteTap(std::string_view target) { _recorder.NoteTap(target); }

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
  void NoteAd(AdsType type, AdOutcome outcome);

  Options _options;
  eng::InputSystem* _input;
  eng::UiCanvas* _canvas;
  GameController* _controller;
  const eng::SettingsStore* _store;
  LocalAdsAdapter* _ads;
  // Outcomes of the fight's first tick decided before its header was written.
  std::vector<std::pair<AdsType, AdOutcome>> _pendingAds;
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
