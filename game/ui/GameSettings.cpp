/*
 * Reads and changes the player's settings by text key, as a switch or a whole percent. A table of
 * entries gives each key its kind and range, and lookup, parsing and the JSON dump all work from
 * it. The values themselves live elsewhere: sound and music in SoundController, vibration in the
 * UiManager, and the rest in a DesktopSettings that may be absent. A text assignment is parsed
 * strictly, then stored through Set, which pushes the new value into the running game, traces it
 * and calls OnChanged.
 */
#include "game/ui/GameSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/DesktopSettings.h"
#include "game/core/GameController.h"
#include "game/services/SoundController.h"
#include "game/ui/UiManager.h"

namespace torvik {
namespace {

constexpr std::string_view kMusicVolume = "music_volume", kEffectsVolume = "effects_volume",
                           kSound = "sound", kMusic = "music", kVibration = "vibration",
                           kShake = "shake_strength", kFlash = "flash_reduction",
                           kFullscreen = "fullscreen", kVsync = "vsync", kUiScale = "ui_scale";

// Rounds instead of truncating, so a volume stored as value / 100 reads back as the same whole
// percent even when the float lands slightly below it.
int Percent(float fraction) { return static_cast<int>(std::lround(fraction * 100.f)); }

bool ParseSwitch(std::string_view text, int& out) {
  if (text == "on" || text == "true" || text == "1" || text == "yes") {
    out = 1;
  } else if (text == "off" || text == "false" || text == "0" || text == "no") {
    out = 0;
  } else {
    return false;
  }
  return true;
}

}  // namespace

GameSettings::GameSettings(UiManager& ui, DesktopSettings* desktop) : _ui(ui), _desktop(desktop) {}

// Built once and never changed, so the Entry pointers that Find and Parse hand out stay valid. The
// order here is also the order of the keys in ToJson and in Parse's error text.
const std::vector<GameSettings::Entry>& GameSettings::Entries() {
  static const std::vector<Entry> entries = {
      {kMusicVolume, Kind::Percent, 0, 100},
      {kEffectsVolume, Kind::Percent, 0, 100},
      {kSound, Kind::Switch, 0, 1},
      {kMusic, Kind::Switch, 0, 1},
      {kVibration, Kind::Switch, 0, 1},
      {kShake, Kind::Percent, 0, 100},
      {kFlash, Kind::Switch, 0, 1},
      {kFullscreen, Kind::Switch, 0, 1},
      {kVsync, Kind::Switch, 0, 1},
      {kUiScale, Kind::Percent, DesktopSettings::kMinUiScale, DesktopSettings::kMaxUiScale},
  };
  return entries;
}

const GameSettings::Entry* GameSettings::Find(std::string_view name) {
  for (const Entry& e : Entries())
    if (e.Name == name) return &e;
  return nullptr;
}

int GameSettings::Get(std::string_view name) const {
  // Without desktop settings the defaults answer, so reads still work. An unknown name gives 0,
  // the same as a switch that is off.
  static const DesktopSettings defaults;
  const DesktopSettings& d = _desktop ? *_desktop : defaults;
  if (name == kMusicVolume) return Percent(SoundController::BgmVolume());
  if (name == kEffectsVolume) return Percent(SoundController::SfxVolume());
  if (name == kSound) return SoundController::IsSoundOn() ? 1 : 0;
  if (name == kMusic) return SoundController::IsMusicOn() ? 1 : 0;
  if (name == kVibration) return _ui.IsViberation() ? 1 : 0;
  if (name == kShake) return d.ShakeStrength;
  if (name == kFlash) return d.IsFlashReduced ? 1 : 0;
  if (name == kFullscreen) return d.IsFullscreen ? 1 : 0;
  if (name == kVsync) return d.IsVsync ? 1 : 0;
  if (name == kUiScale) return d.UiScale;
  return 0;
}

bool GameSettings::Set(std::string_view name, int value) {
  const Entry* entry = Find(name);
  if (!entry) return false;
  value = std::clamp(value, entry->Min, entry->Max);
  // Compares whole percents: a volume of 0.704 reads as 70, so setting 70 leaves it alone. An
  // unchanged value succeeds with no save, trace or OnChanged, even for a desktop setting when
  // there is no DesktopSettings.
  if (value == Get(name)) return true;
  const bool on = value != 0;
  if (name == kMusicVolume) {
    SoundController::SetBgmVolume(static_cast<float>(value) / 100.f);
  } else if (name == kEffectsVolume) {
    SoundController::SetSfxVolume(static_cast<float>(value) / 100.f);
  } else if (name == kSound) {
    SoundController::SetIsSoundOn(on);
  } else if (name == kMusic) {
    SoundController::SetIsMusicOn(on);
  } else if (name == kVibration) {
    _ui.SetIsViberation(on);
  } else if (_desktop) {
    DesktopSettings& d = *_desktop;
    if (name == kShake) d.ShakeStrength = value;
    if (name == kFlash) d.IsFlashReduced = on;
    if (name == kFullscreen) d.IsFullscreen = on;
    if (name == kVsync) d.IsVsync = on;
    if (name == kUiScale) d.UiScale = value;
    d.Save();
  } else {
    return false;
  }
  // Must come after the store, because Apply and Shown read the value back through Get.
  Apply(name);
  eng::Trace::Global().Event("setting_changed", {{"key", name}, {"value", Shown(*entry)}});
  if (OnChanged) OnChanged(name);
  return true;
}

bool GameSettings::Parse(std::string_view assignment, const Entry*& entry, int& value,
                         std::string& error) {
  const auto eq = assignment.find('=');
  std::string_view name = assignment.substr(0, eq);
  // Without '=' the whole text would count as the name, so a bare key is turned down here along
  // with unknown ones.
  entry = eq == std::string_view::npos ? nullptr : Find(name);
  if (!entry) {
    std::string known;
    for (const Entry& e : Entries()) known += (known.empty() ? "" : ", ") + std::string(e.Name);
    error = "--set needs KEY=VALUE with KEY one of " + known + ", got '" + std::string(assignment) +
            "'";
    return false;
  }
  std::string_view text = assignment.substr(eq + 1);
  if (entry->Type == Kind::Switch) {
    if (ParseSwitch(text, value)) return true;
    error = "--set " + std::string(name) + " needs on or off, got '" + std::string(text) + "'";
    return false;
  }
  // One trailing percent sign is optional: "80%" and "80" both give 80, while "80%%" fails below
  // because parsing stops before the end.
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text and lie in range. Unlike Set, which clamps 150 to 100,
  // this rejects it. On failure value may already be overwritten.
  if (!text.empty() && ec == std::errc{} && p == text.data() + text.size() && value >= entry->Min &&
      value <= entry->Max)
    return true;
  error = "--set " + std::string(name) + " needs a percent from " + std::to_string(entry->Min) +
          " to " + std::to_string(entry->Max) + ", got '" + std::string(assignment.substr(eq + 1)) +
          "'";
  return false;
}

bool GameSettings::SetFromText(std::string_view assignment, std::string& error) {
  const Entry* entry = nullptr;
  int value = 0;
  if (!Parse(assignment, entry, value, error)) return false;
  // Parse has already proved the key known, so a false here can only mean there is no
  // DesktopSettings to hold the value.
  if (!Set(entry->Name, value)) {
    error = "--set " + std::string(entry->Name) + ": this run has no desktop settings file";
    return false;
  }
  return true;
}

std::string GameSettings::Shown(const Entry& entry) const {
  const int value = Get(entry.Name);
  if (entry.Type == Kind::Switch) return value ? "on" : "off";
  return std::to_string(value);
}

nlohmann::ordered_json GameSettings::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const Entry& e : Entries()) {
    if (e.Type == Kind::Switch)
      out[std::string(e.Name)] = IsOn(e.Name);
    else
      out[std::string(e.Name)] = Get(e.Name);
  }
  return out;
}

// Pushes a stored value into live objects, doing nothing if the controller, camera or canvas isn't
// there yet. Names not handled here fall through without effect. A shake strength of 50 becomes a
// camera scale of 0.5.
void GameSettings::Apply(std::string_view name) {
  if (name == kShake && _ui.Controller)
    if (eng::CameraController* camera = _ui.Controller->Camera())
      camera->ShakeScale = static_cast<float>(Get(kShake)) / 100.f;
  if (name == kFlash && _ui.Controller)
    _ui.Controller->FlashStrength = IsOn(kFlash) ? GameController::kReducedFlash : 1.f;
  if (name == kUiScale && _ui.Canvas)
    _ui.Canvas->SetUiScale(static_cast<float>(Get(kUiScale)) / 100.f);
}

// Pushes the stored values again without saving or calling OnChanged, for use once the objects
// that Apply skips when absent exist.
void GameSettings::ApplyAll() {
  for (std::string_view name : {kShake, kFlash, kUiScale}) Apply(name);
}

}  // namespace torvik
