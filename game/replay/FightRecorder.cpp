/*
 * Turns each fight into a replay file by listening to the input system, the canvas, the ad adapter
 * and the controller's start and stop hooks. Begin snapshots the random, clock, profile and ad
 * state and opens a part file; the first Observe after it writes the header, and later controls
 * and outcomes pass through the control recorder, whose lines come back to WriteLine. Finish
 * closes the file, renames it and thins the folder. The open descriptor is the shared sign that a
 * recording is running: while it is -1, WriteLine, NoteAd and Finish do nothing.
 */
#include "game/replay/FightRecorder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/input/InputSystem.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/FightLevel.h"
#include "game/core/GameController.h"
#include "game/services/LocalAdsAdapter.h"

namespace torvik {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "fight-";
constexpr std::string_view kExtension = ".jsonl";
constexpr std::string_view kPartMark = ".part-";

std::string DateTimeName(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A part file ends in its process number, not in the extension, so it does not count as a replay
// here.
bool IsReplayName(const std::string& name) {
  return name.starts_with(kPrefix) && name.ends_with(kExtension);
}

// A write may take fewer bytes than asked or be interrupted by a signal, so this goes on from
// where the last one stopped. A result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A free name beside `path`: the same second may hold two fights.
fs::path FreeName(const fs::path& path) {
  std::error_code ec;
  // If "fight-X.jsonl" is taken, the next names tried are "fight-X-2.jsonl", "fight-X-3.jsonl" and
  // so on.
  if (!fs::exists(path, ec)) return path;
  const std::string stem = path.stem().string();
  for (int n = 2; n < 1000; ++n) {
    fs::path next = path.parent_path() / (stem + "-" + std::to_string(n) + std::string(kExtension));
    if (!fs::exists(next, ec)) return next;
  }
  return path;
}

}  // namespace

FightRecorder::FightRecorder(Options options, eng::InputSystem& input, eng::UiCanvas* canvas,
                             GameController& controller, const eng::SettingsStore* store,
                             LocalAdsAdapter* ads)
    : _options(std::move(options)),
      _input(&input),
      _canvas(canvas),
      _controller(&controller),
      _store(store),
      _ads(ads),
      _recorder(input.Controls()) {
  // The hooks below capture this object, which is why it cannot be copied and why the destructor
  // clears each of them.
  if (_ads) _ads->OnOutcome = [this](AdsType type, AdOutcome outcome) { NoteAd(type, outcome); };
  _input->OnFrameApplied = [this](const eng::InputFrame& frame) { Observe(frame); };
  if (_canvas)
    _canvas->OnButtonClicked = [this](const eng::Button& button) {
      _recorder.NoteClick(button.Name);
    };
  _controller->Seams.FightStarting = [this] { Begin(); };
  _controller->Seams.FightStopped = [this] { Finish(); };
}

FightRecorder::~FightRecorder() {
  Finish();
  _input->OnFrameApplied = nullptr;
  if (_canvas) _canvas->OnButtonClicked = nullptr;
  _controller->Seams.FightStarting = nullptr;
  _controller->Seams.FightStopped = nullptr;
  if (_ads) _ads->OnOutcome = nullptr;
}

void FightRecorder::Begin() {
  Finish();  // a fight started over another: the first one ends here
  if (!_isFolderReady) {
    if (!eng::AppPaths::EnsureDir(_options.Folder)) {
      eng::Log::Warn("replays: cannot create " + _options.Folder.string() +
                     "; fights are not recorded");
      return;
    }
    // Runs before the first recording of the run, so leftovers of earlier runs are dealt with
    // before a new part file appears.
    Tidy(_options.Folder, _options.Keep);
    _isFolderReady = true;
  }
  const auto now = eng::LocalClock::Global().Now();
  _header = ReplayHeader{};
  _header.Version = _options.Version;
  _header.Seed = _options.Seed;
  // The generator's state is copied at the start hook, so a replay can draw the same numbers from
  // this point on.
  _header.Rng = eng::Random::Global().GetState();
  _header.Mode = ModeFlag(_controller->GameMode);
  _header.Level = FightLevel::Current ? FightLevel::Current->CurLevelIndex() + 1 : 1;
  _header.Dt = _options.Dt;
  _header.Ads = _options.Ads;
  // The clock as the fight's start sees it: its timers count from here. Begun during a tick
  // (a page's button pressed by key or pad) whose controls were already taken, those controls
  // are recorded at time 0, so the replay starts with them held as the fight found them.
  const eng::Scene& scene = _controller->GetScene();
  _header.Clock = scene.Time().GetState();
  // Observe noted the clock at this tick's input. Equal frame numbers mean that the controls in
  // _lastFrame belong to the tick the fight is starting in; otherwise the next Observe brings the
  // first controls.
  _isStartFramePending =
      scene.IsTicking() && _clockNow.Frame == _header.Clock.Frame && _header.Clock.Frame > 0;
  if (_isStartFramePending) _startFrame = _lastFrame;
  _header.Stage = scene.IsTicking() ? scene.Stage() : eng::Scene::TickStage::Idle;
  _header.StartedUnix =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  if (_store) _header.TakeProfile(*_store);
  if (_options.Desktop) _header.TakeDesktop(*_options.Desktop);
  // Before the start draws its interstitial: the replay's network starts from here.
  if (_ads) _header.AdNetwork = _ads->GetState();
  _pendingAds.clear();
  _isHeaderWritten = false;

  const std::string stem = std::string(kPrefix) + DateTimeName(now) + "-" + _header.Mode + "-L" +
                           std::to_string(_header.Level);
  _finalPath = _options.Folder / (stem + std::string(kExtension));
  _partPath = _options.Folder / (stem + std::string(kExtension) + std::string(kPartMark) +
                                 std::to_string(::getpid()));
  // The process number in the name keeps two running games from writing to the same part file, and
  // lets Tidy tell whether the writer is still alive.
  _fd = ::open(_partPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (_fd < 0) {
    eng::Log::Warn("replays: cannot write " + _partPath.string() + ": " + std::strerror(errno));
    _partPath.clear();
    return;
  }
  eng::CrashReporter::SetNote("replay being recorded: " + _partPath.string());
  // From here a call into the recorder can end in WriteLine, and a failed write there closes the
  // file, so _fd may have become -1 by the time such a call returns.
  _recorder.Begin(_header.Clock.UnscaledTime, [this](std::string_view line) { WriteLine(line); });
}

void FightRecorder::WriteLine(std::string_view line) {
  if (_fd < 0) return;
  // One write per line: a crash leaves whole lines behind.
  const std::size_t n = std::min(line.size(), _lineBuffer.size() - 1);
  // The line and its newline are joined in a fixed buffer so that they go out together. The buffer
  // takes 1023 bytes of text, which is why Observe writes a longer header by itself.
  std::memcpy(_lineBuffer.data(), line.data(), n);
  _lineBuffer[n] = '\n';
  if (!WriteAll(_fd, _lineBuffer.data(), n + 1)) {
    eng::Log::Warn("replays: writing " + _partPath.string() + " failed: " + std::strerror(errno) +
                   "; this fight is not kept");
    // The recorder is stopped and _fd set to -1, so the rest of the fight goes unrecorded and
    // Finish finds nothing to save.
    _recorder.Stop();
    ::close(_fd);
    _fd = -1;
    std::error_code ec;
    fs::remove(_partPath, ec);
    _partPath.clear();
    eng::CrashReporter::SetNote({});
  }
}

void FightRecorder::Observe(const eng::InputFrame& frame) {
  // Kept on every tick, even with no recording open, because a fight may begin later in this same
  // tick and Begin then needs both.
  _clockNow = _controller->GetScene().Time().GetState();
  _lastFrame = frame;
  if (_fd >= 0 && !_isHeaderWritten) {
    // By the fight's first tick its fighter is chosen.
    _header.Fighter = _controller->FightingIndex();
    // The order from here is fixed: the header line first, then the controls held at the start,
    // then the ad outcomes that were waiting, and last this tick's own frame.
    _isHeaderWritten = true;
    const std::string line = _header.ToLine();
    // A header of 1023 bytes still fits the buffer with its newline; one of 1024 does not and is
    // written from a string of its own.
    if (line.size() + 1 > _lineBuffer.size()) {
      const std::string withEnd = line + "\n";
      WriteAll(_fd, withEnd.data(), withEnd.size());
    } else {
      WriteLine(line);
    }
    if (_isStartFramePending) _recorder.Observe(_startFrame);
    _isStartFramePending = false;
    for (const auto& [type, outcome] : _pendingAds)
      _recorder.NoteOutcome("ad", AdOutcomeText(type, outcome));
    _pendingAds.clear();
  }
  _recorder.Observe(frame);
}

void FightRecorder::NoteAd(AdsType type, AdOutcome outcome) {
  if (_fd < 0) return;
  // The header has to be the first line of the file, so an outcome decided before it is held until
  // Observe has written it.
  if (!_isHeaderWritten) {
    _pendingAds.emplace_back(type, outcome);
    return;
  }
  _recorder.NoteOutcome("ad", AdOutcomeText(type, outcome));
}

void FightRecorder::Finish() {
  if (_fd < 0) return;
  _recorder.End();
  if (_fd < 0) return;  // the closing line could not be written
  // The header goes out on the first tick after Begin, so this flag also tells whether the fight
  // was ever played.
  const bool isKept = _isHeaderWritten;
  // Flushed before the rename, so that the final name is not given to a file whose contents are
  // still only in memory.
  const bool isSynced = ::fsync(_fd) == 0;
  ::close(_fd);
  _fd = -1;
  eng::CrashReporter::SetNote({});
  std::error_code ec;
  // The member is emptied early so that RecordingPath reports no recording, whichever way the rest
  // of this method goes.
  const fs::path part = std::move(_partPath);
  _partPath.clear();
  if (!isKept) {
    // Stopped before its first tick: nothing was played.
    fs::remove(part, ec);
    return;
  }
  // The free name is looked for now and not in Begin, since another game may have saved a replay
  // under it while this fight ran.
  const fs::path final = FreeName(_finalPath);
  if (!isSynced) eng::Log::Warn("replays: " + part.string() + " may not be on disk yet");
  fs::rename(part, final, ec);
  if (ec) {
    eng::Log::Warn("replays: cannot save " + final.string() + ": " + ec.message());
    return;
  }
  eng::Log::Info("replay saved: " + final.string());
  _saved.push_back(final);
  Tidy(_options.Folder, _options.Keep);
  if (OnSaved) OnSaved(final);
}

void FightRecorder::Tidy(const fs::path& folder, int keep) {
  std::error_code ec;
  std::vector<fs::path> replays;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    const std::size_t mark = name.find(kPartMark);
    if (mark != std::string::npos && name.starts_with(kPrefix)) {
      // Another game recording now is left alone; a dead one's fight is kept as far as it went.
      const int pid = std::atoi(name.c_str() + mark + kPartMark.size());
      // Signal 0 sends nothing and only tests whether the process exists; EPERM means that it does
      // but belongs to another user. A name without a usable number gives 0 and is treated as a
      // leftover.
      if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
      // One that died before its first tick holds not even its header: nothing to play.
      if (e.file_size(ec) == 0 && !ec) {
        fs::remove(e.path(), ec);
        continue;
      }
      // Cuts off the extension and the mark: "fight-X.jsonl.part-412" becomes "fight-X" and is
      // kept as "fight-X-unfinished.jsonl".
      const std::string stem = name.substr(0, mark - kExtension.size());
      const fs::path kept = FreeName(folder / (stem + "-unfinished" + std::string(kExtension)));
      std::error_code renameError;
      fs::rename(e.path(), kept, renameError);
      if (!renameError) replays.push_back(kept);
      continue;
    }
    if (IsReplayName(name) && e.is_regular_file(ec)) replays.push_back(e.path());
  }
  if (static_cast<int>(replays.size()) <= keep) return;
  // Oldest first: by the time each was written, then by name (which begins with the date).
  std::vector<std::pair<fs::file_time_type, fs::path>> byAge;
  // Renaming leaves the write time alone, so a rescued leftover is ranked by when its fight was
  // last written to, not by when it was found.
  for (const fs::path& p : replays) byAge.emplace_back(fs::last_write_time(p, ec), p);
  std::sort(byAge.begin(), byAge.end());
  for (std::size_t i = 0; i < byAge.size(); ++i) replays[i] = byAge[i].second;
  // With 23 replays and a keep of 20, the first 3 in age order go. A negative keep counts as 0 and
  // removes them all.
  const std::size_t drop = replays.size() - static_cast<std::size_t>(std::max(keep, 0));
  for (std::size_t i = 0; i < drop; ++i) fs::remove(replays[i], ec);
}

}  // namespace torvik
