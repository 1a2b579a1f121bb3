/*
 * Reads, checks and writes the desktop options as JSON. `Load` remembers the path and hands the
 * text to `FromJson`, which fills a separate object and takes it over only if no fault was found.
 * `Save` writes the text of `ToJson` to the remembered path, so a `Load` has to come first, even
 * of a file that doesn't exist yet. Key and pad names are gathered by a second pass over the raw
 * text, because the parsed document can't hold the same name twice.
 */
#include "game/core/DesktopSettings.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Log.h"
#include "engine/platform/StorageSync.h"

namespace torvik {
namespace {

constexpr const char* kFileName = "settings.json";

// Local time to the second, fifteen characters long. Two calls within one second give the same
// stamp, which is why `Load` adds a number when the name is taken.
std::string DateStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// The entries of the "keys" and "pad" objects as the file lists them, a name given twice
// included: the parsed document keeps one value per name, in sorted order, which would let the
// last of two silently win and lose what a player wrote first.
struct RemapEntry {
  std::string Field, Name;
  eng::JsonFile::Json Value;
};

// Listens to the parser's events. A key at depth 1 names the section, a key at depth 2 names the
// button, and the value that follows completes an entry. {"keys": {"Attack": "H", "Attack": "J"}}
// thus gives two entries, H before J. A nested object or array is noted at its end event, when it
// is complete, so that the caller can check it as well.
std::vector<RemapEntry> RemapEntriesAsWritten(const std::string& text) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<RemapEntry> entries;
  std::string field, name;
  auto note = [&](int depth, Event event, nlohmann::json& parsed) {
    if (depth == 1 && event == Event::key) field = parsed.get<std::string>();
    const bool isRemap = field == "keys" || field == "pad";
    if (depth != 2 || !isRemap) return true;
    if (event == Event::key)
      name = parsed.get<std::string>();
    else if (event == Event::value || event == Event::object_end || event == Event::array_end)
      entries.push_back({field, name, parsed});
    // True keeps the value in the document being built; a nested object or array would otherwise
    // be missing parts when its end event arrives.
    return true;
  };
  // The last argument turns exceptions off. Only the entries collected on the way matter, not the
  // resulting document.
  const auto ignored = nlohmann::json::parse(text, note, false);
  (void)ignored;
  return entries;
}

}  // namespace

std::filesystem::path DesktopSettings::DefaultPath() {
  return eng::AppPaths::ConfigDir() / kFileName;
}

std::filesystem::path DesktopSettings::PathBeside(const std::filesystem::path& profile) {
  return profile.parent_path() / kFileName;
}

std::string DesktopSettings::ToJson() const {
  nlohmann::ordered_json j;
  j["shake_strength"] = ShakeStrength;
  j["flash_reduction"] = IsFlashReduced;
  j["fullscreen"] = IsFullscreen;
  j["vsync"] = IsVsync;
  j["ui_scale"] = UiScale;
  nlohmann::ordered_json window;
  window["width"] = WindowWidth;
  window["height"] = WindowHeight;
  // Written as a pair or not at all, the same rule `FromJson` enforces.
  if (WindowX && WindowY) {
    window["x"] = *WindowX;
    window["y"] = *WindowY;
  }
  j["window"] = window;
  for (const auto& [field, remap] : {std::pair{"keys", &Keys}, std::pair{"pad", &PadButtons}}) {
    if (remap->empty()) continue;
    nlohmann::ordered_json names = nlohmann::ordered_json::object();
    for (const auto& [button, key] : *remap) names[button] = key;
    j[field] = names;
  }
  return j.dump(2) + "\n";
}

bool DesktopSettings::FromJson(const std::string& text, const std::string& source,
                               std::string& error) {
  eng::JsonFile::Json doc;
  if (!eng::JsonFile::Parse(text, source, doc, error)) return false;
  std::vector<std::string> errors;
  eng::JsonReader r(doc, source, "", errors);
  // Everything is read into this object, which starts from the defaults, so a fault leaves the
  // current settings untouched.
  DesktopSettings read;
  if (!doc.is_object()) {
    r.FailHere("expected an object, got " + eng::JsonReader::Shown(doc));
  } else {
    r.Int("shake_strength", read.ShakeStrength, 0, 100);
    r.Bool("flash_reduction", read.IsFlashReduced);
    r.Bool("fullscreen", read.IsFullscreen);
    r.Bool("vsync", read.IsVsync);
    r.Int("ui_scale", read.UiScale, kMinUiScale, kMaxUiScale);
    if (const auto* window = r.Object("window")) {
      eng::JsonReader w = r.Nested(*window, r.PointerOf("window"));
      w.Int("width", read.WindowWidth, kMinWindowSize, kMaxWindowSize);
      w.Int("height", read.WindowHeight, kMinWindowSize, kMaxWindowSize);
      int x = 0, y = 0;
      // Presence is asked separately because x and y start at 0, which is also a valid position.
      const bool hasX = w.Field("x") != nullptr, hasY = w.Field("y") != nullptr;
      if (hasX != hasY) w.FailHere("needs both x and y, or neither");
      // Negative positions are allowed: a screen to the left of or above the main one has them.
      w.Int("x", x, -kMaxWindowSize, kMaxWindowSize);
      w.Int("y", y, -kMaxWindowSize, kMaxWindowSize);
      if (hasX && hasY) {
        read.WindowX = x;
        read.WindowY = y;
      }
      w.RefuseUnknownFields();
    }
    const bool hasKeys = r.Object("keys") != nullptr, hasPad = r.Object("pad") != nullptr;
    for (const RemapEntry& entry : RemapEntriesAsWritten(text)) {
      const bool isPad = entry.Field == "pad";
      // A section that yielded no object is skipped. If it was an array, its elements were noted
      // too, under whatever name came last.
      if (!(isPad ? hasPad : hasKeys)) continue;
      std::string name;
      if (r.ReadString(entry.Value,
                       r.PointerOf(entry.Field) + "/" + eng::JsonReader::Token(entry.Name), name))
        (isPad ? read.PadButtons : read.Keys).emplace_back(entry.Name, name);
    }
    r.RefuseUnknownFields();
  }
  // Faults are collected from all fields, but only the first one is reported.
  if (!errors.empty()) {
    error = errors.front();
    return false;
  }
  // `read` has neither path; without these two lines the assignment would clear `_path`, and
  // `Save` would then refuse to write.
  read._path = _path;
  read._movedAside = _movedAside;
  *this = read;
  return true;
}

// Ends with either the file's fields or the defaults. `_path` is set in both cases, so a later
// `Save` can create a file that was absent.
void DesktopSettings::Load(const std::filesystem::path& path) {
  *this = DesktopSettings{};
  _path = path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string text, error;
  // A file that can't be read and one with a wrong field take the same route below; `error` holds
  // the fault of whichever step failed.
  if (eng::JsonFile::ReadText(path, text, error) && FromJson(text, path.string(), error)) return;
  std::filesystem::path aside = path;
  aside += ".bad-" + DateStamp();
  // Two damaged files within a second keep both.
  for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = path;
    aside += ".bad-" + DateStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  // A failed move is only logged; `_movedAside` stays empty, so `MovedAsidePath` names no file
  // that isn't there.
  if (ec) {
    eng::Log::Warn("settings: " + error +
                   "; defaults used (the file could not be moved aside: " + ec.message() + ")");
  } else {
    _movedAside = aside;
    eng::Log::Warn("settings: " + error + "; kept as " + aside.string() + ", defaults used");
  }
  // The reset clears both paths, so they are carried across it.
  auto keptPath = _path;
  auto keptAside = _movedAside;
  *this = DesktopSettings{};
  _path = keptPath;
  _movedAside = keptAside;
}

bool DesktopSettings::Save() const {
  if (_path.empty()) return false;
  if (!eng::AppPaths::EnsureDir(_path.parent_path())) return false;
  std::filesystem::path temp = _path;
  // The temporary file lies in the same folder, which keeps the rename within one file system,
  // where it can replace the old file in a single step.
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ToJson();
    // Pushes out buffered text first, so that a full disk shows in the stream's state before the
    // test. The closing brace then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      eng::Log::Warn("settings: cannot write " + temp.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, _path, ec);
  if (ec) {
    eng::Log::Warn("settings: cannot replace " + _path.string() + ": " + ec.message());
    return false;
  }
  eng::StorageSync::AfterWrite();
  return true;
}

}  // namespace torvik
