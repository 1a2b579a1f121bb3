/*
 * Carries the state a fight started from between the game and the first line of a replay. For
 * recording, TakeProfile and TakeDesktop gather the settings and ToLine writes everything as one
 * line of JSON; for playback, ReadFile finds that line, FromLine checks it, and PutProfile and
 * PutDesktop write the values back. The table of stored keys decides which profile values are
 * taken and what type each must have. ToLine and FromLine name the same fields by hand, so a field
 * added to one has to be added to the other.
 */
#include "game/replay/ReplayHeader.h"

#include <fstream>

#include "engine/data/EnumNames.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonReader.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Enums.h"
#include "game/profile/StoredKeys.h"
#include "game/services/AdsTypes.h"

namespace torvik {

namespace {

constexpr const char* kRoot = "replay";

// A header is one line of a few kilobytes; past this the file is not a replay.
constexpr std::size_t kMaxLineBytes = 1u << 20;

// Used only to check the name; the parsed value is dropped, and the header keeps the text.
bool AdsFillFromName(const std::string& name) {
  AdsFill fill = AdsFill::Fill;
  return ParseAdsFill(name, fill);
}

// These names are written into replays and read back, so renaming one makes the replays that hold
// it unreadable.
constexpr auto kStageNames = eng::MakeEnumNames<eng::Scene::TickStage>({
    {eng::Scene::TickStage::Idle, "between_ticks"},
    {eng::Scene::TickStage::Input, "input"},
    {eng::Scene::TickStage::Start, "start"},
    {eng::Scene::TickStage::Update, "update"},
    {eng::Scene::TickStage::Routines, "routines"},
    {eng::Scene::TickStage::Tweens, "tweens"},
    {eng::Scene::TickStage::Physics, "physics"},
    {eng::Scene::TickStage::Animation, "animation"},
    {eng::Scene::TickStage::LateUpdate, "late_update"},
    {eng::Scene::TickStage::EndOfFrame, "end_of_frame"},
});
// The count passed is EndOfFrame's value plus one, so a stage added after it needs this bound
// moved as well as a name in the table.
static_assert(kStageNames.IsDense(static_cast<int>(eng::Scene::TickStage::EndOfFrame) + 1));

bool IsKnownMode(std::string_view mode) { return kGameModeFlags.Find(mode).has_value(); }

}  // namespace

// Records only the keys that the store really holds. An absent one stays absent, so a player who
// never set "BgmVolume" has no entry for it, and the replay reads the default of 0.9. Suffix
// entries are skipped because they are not whole keys, so the countdowns' values are not recorded.
void ReplayHeader::TakeProfile(const eng::SettingsStore& store) {
  Profile = nlohmann::ordered_json::object();
  for (const StoredKey& key : StoredKeys::All()) {
    if (key.IsSuffix || !store.HasKey(key.Name)) continue;
    const std::string name(key.Name);
    switch (key.Type) {
      case eng::SettingsStore::ValueType::Int:
        Profile[name] = store.GetInt(key.Name, key.IntDefault);
        break;
      case eng::SettingsStore::ValueType::Float:
        Profile[name] = store.GetFloat(key.Name, key.FloatDefault);
        break;
      case eng::SettingsStore::ValueType::String:
        // No default is needed, as HasKey has just found the key; this also keeps the clock texts
        // "today" and "now" out of the header.
        Profile[name] = store.GetString(key.Name);
        break;
    }
  }
}

// Writes only what the profile holds and clears nothing else, so a key that was absent at the
// recording reads as absent only if the store passed in lacks it too.
void ReplayHeader::PutProfile(eng::SettingsStore& store) const {
  // FromLine checked every value against its key's type.
  for (auto it = Profile.begin(); it != Profile.end(); ++it) {
    const StoredKey* key = StoredKeys::Find(it.key());
    if (!key) continue;
    switch (key->Type) {
      case eng::SettingsStore::ValueType::Int:
        store.SetInt(key->Name, it.value().get<int>());
        break;
      case eng::SettingsStore::ValueType::Float:
        store.SetFloat(key->Name, it.value().get<float>());
        break;
      case eng::SettingsStore::ValueType::String:
        store.SetString(key->Name, it.value().get<std::string>());
        break;
    }
  }
}

namespace {
// What a replay shows differently with: keys and the window's place are the watcher's own.
void CopyDrawn(const DesktopSettings& from, DesktopSettings& to) {
  // Both directions go through this list. A further setting that changes what is drawn belongs
  // here and also in the "desktop" sections of ToLine and FromLine.
  to.ShakeStrength = from.ShakeStrength;
  to.IsFlashReduced = from.IsFlashReduced;
  to.UiScale = from.UiScale;
  to.WindowWidth = from.WindowWidth;
  to.WindowHeight = from.WindowHeight;
}
}  // namespace

void ReplayHeader::TakeDesktop(const DesktopSettings& settings) {
  // Starts from fresh defaults, so the settings that are not copied hold default values here, not
  // the player's.
  Desktop.emplace();
  CopyDrawn(settings, *Desktop);
}

void ReplayHeader::PutDesktop(DesktopSettings& settings) const {
  // A replay without desktop settings leaves the watcher's own untouched.
  if (Desktop) CopyDrawn(*Desktop, settings);
}

// The ordered type keeps the fields in the order they are set here. The dump without indentation
// stays on one line, since line breaks inside strings are escaped, and the reader depends on that.
std::string ReplayHeader::ToLine() const {
  nlohmann::ordered_json body;
  body["format"] = kFormat;
  body["version"] = Version;
  body["seed"] = Seed;
  body["rng"] = {Rng.Position, Rng.Increment};
  body["clock"] = {{"frame", Clock.Frame},
                   {"time", Clock.Time},
                   {"unscaled", Clock.UnscaledTime},
                   {"delta", Clock.Delta},
                   {"unscaled_delta", Clock.UnscaledDelta}};
  body["stage"] = kStageNames.Name(Stage);
  body["mode"] = Mode;
  body["level"] = Level;
  body["fighter"] = Fighter;
  body["dt"] = Dt;
  body["ads"] = Ads;
  body["started"] = StartedUnix;
  body["profile"] = Profile;
  // The optional sections are left out when unset, not written as null, because FromLine goes by
  // whether the field is there.
  if (Desktop)
    body["desktop"] = {
        {"shake_strength", Desktop->ShakeStrength},
        {"flash_reduction", Desktop->IsFlashReduced},
        {"ui_scale", Desktop->UiScale},
        {"window", {{"width", Desktop->WindowWidth}, {"height", Desktop->WindowHeight}}}};
  if (AdNetwork) {
    const AdNetworkState& a = *AdNetwork;
    body["ad_network"] = {{"banner", kAdLoadKeys.Name(a.Banner)},
                          {"banner_wanted", a.IsBannerWanted},
                          {"interstitial", kAdLoadKeys.Name(a.Interstitial)},
                          {"rewarded_video", kAdLoadKeys.Name(a.RewardedVideo)},
                          {"showing", kAdShowingKeys.Name(a.Showing)},
                          {"rewarded", a.HasRewarded},
                          {"insurance", a.InsuranceSeconds}};
  }
  nlohmann::ordered_json line;
  line[kRoot] = std::move(body);
  return line.dump();
}

// Everything is read into a local header first, so `out` is changed only when the whole line has
// been accepted; on a failure it keeps what it held.
bool ReplayHeader::FromLine(std::string_view line, std::string_view source, ReplayHeader& out,
                            std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(line);
  } catch (const nlohmann::json::exception&) {
    error = eng::JsonFault::Text(source, "", "the first line is not JSON: not a replay");
    return false;
  }
  if (!j.is_object() || !j.contains(kRoot) || !j[kRoot].is_object()) {
    error = eng::JsonFault::Text(source, "",
                                 "the first line is not a replay header {\"replay\":{...}}");
    return false;
  }
  try {
    ReplayHeader h;
    const nlohmann::json& body = j[kRoot];
    eng::JsonReader r(body, source, "/replay");
    r.SetRequired(true);
    // Fields added since the first replays: absent in an older one, which plays as it did.
    auto isGiven = [&r](const char* key) {
      // A missing field is a fault while the reader is strict, so strictness is lifted for this
      // one look and must be put back before the next field is read.
      r.SetRequired(false);
      const bool isThere = r.Field(key) != nullptr;
      r.SetRequired(true);
      return isThere;
    };
    int format = 0;
    r.Int("format", format);
    // Checked ahead of the other fields, so that a replay of another format is refused for that
    // reason and not for some field it lacks.
    if (format != kFormat)
      r.Fail("format", "format " + std::to_string(format) + " is not one this game reads (" +
                           std::to_string(kFormat) + ")");
    r.String("version", h.Version);
    auto unsignedField = [&](const char* key, const nlohmann::json* v) -> std::uint64_t {
      // Takes whole numbers of either integer kind as long as they are not negative: 7 passes, -1
      // and 1.5 are refused. Reading as unsigned keeps seeds and generator states that use all 64
      // bits.
      if (!v || (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<long long>() >= 0)))
        r.Fail(key, "expected a whole number from 0");
      return v->get<std::uint64_t>();
    };
    h.Seed = unsignedField("seed", r.Require("seed"));
    const nlohmann::json* rng = r.Array("rng", 2);
    // The size is checked before the two elements are indexed. The code after each Fail uses what
    // was just checked, so it relies on Fail leaving by the exception caught at the end.
    if (!rng || rng->size() != 2) r.Fail("rng", "expected two whole numbers");
    h.Rng.Position = unsignedField("rng", &(*rng)[0]);
    h.Rng.Increment = unsignedField("rng", &(*rng)[1]);
    const nlohmann::json* clock = r.Object("clock");
    if (!clock) r.Fail("clock", "expected the scene clock {\"frame\":N,...}");
    // A nested object gets its own reader, so its faults point inside "clock" and its unknown
    // fields are refused separately from those of the outer object.
    eng::JsonReader c = r.Nested(*clock, r.PointerOf("clock"));
    c.SetRequired(true);
    h.Clock.Frame = unsignedField("clock", c.Require("frame"));
    c.Double("time", h.Clock.Time, 0, 1e9);
    c.Double("unscaled", h.Clock.UnscaledTime, 0, 1e9);
    c.Float("delta", h.Clock.Delta, 0, 1);
    c.Float("unscaled_delta", h.Clock.UnscaledDelta, 0, 1);
    c.RefuseUnknownFields();
    // Replays kept before the stage was recorded began between ticks or count one frame late.
    if (isGiven("stage")) r.Named("stage", h.Stage, kStageNames);
    r.String("mode", h.Mode);
    if (!IsKnownMode(h.Mode))
      r.Fail("mode", "unknown mode \"" + h.Mode + "\" (story, tournament, venus, training)");
    r.Int("level", h.Level, 1, 10000);
    r.Int("fighter", h.Fighter, 0, 10000);
    // A usual step of 1/60, about 0.0167 s, lies well inside the range; zero and negative steps
    // are refused.
    r.Float("dt", h.Dt, 1e-4f, 0.25f);
    r.String("ads", h.Ads);
    if (!AdsFillFromName(h.Ads))
      r.Fail("ads", "unknown ad network mode \"" + h.Ads + "\" (fill, none, fail)");
    const nlohmann::json* started = r.Require("started");
    if (!started->is_number_integer()) r.Fail("started", "expected seconds since 1970");
    h.StartedUnix = started->get<long long>();
    const nlohmann::json* profile = r.Object("profile");
    if (!profile) r.Fail("profile", "expected an object of stored values");
    // Each value is read by the type its key has in the table, not by the type the JSON happens to
    // show, which is what lets PutProfile convert without checking again.
    for (auto it = profile->begin(); it != profile->end(); ++it) {
      const std::string pointer = r.PointerOf("profile") + "/" + it.key();
      const StoredKey* key = StoredKeys::Find(it.key());
      // TakeProfile never writes a suffix entry, so one found here did not come from it and is
      // refused like an unknown name.
      if (!key || key->IsSuffix) r.FailAt(pointer, "not a value the game keeps");
      const nlohmann::json& v = it.value();
      switch (key->Type) {
        // Booleans come through this case too, because they are stored as ints: sound switched on
        // is 1.
        case eng::SettingsStore::ValueType::Int: {
          int value = 0;
          if (!r.ReadInt(v, pointer, value)) return false;
          h.Profile[it.key()] = value;
          break;
        }
        case eng::SettingsStore::ValueType::Float: {
          float value = 0;
          if (!r.ReadFloat(v, pointer, value)) return false;
          h.Profile[it.key()] = value;
          break;
        }
        case eng::SettingsStore::ValueType::String: {
          std::string value;
          if (!r.ReadString(v, pointer, value)) return false;
          h.Profile[it.key()] = value;
          break;
        }
      }
    }
    if (isGiven("desktop")) {
      const nlohmann::json* desktop = r.Object("desktop");
      if (!desktop) r.Fail("desktop", "expected the desktop settings {\"shake_strength\":N,...}");
      eng::JsonReader d = r.Nested(*desktop, r.PointerOf("desktop"));
      d.SetRequired(true);
      // Only the five drawn settings are read; the others keep their defaults, and PutDesktop does
      // not copy them.
      DesktopSettings drawn;
      d.Int("shake_strength", drawn.ShakeStrength, 0, 100);
      d.Bool("flash_reduction", drawn.IsFlashReduced);
      // The limits are the ones DesktopSettings declares, so a replay cannot bring in a scale or
      // window size outside what the settings allow.
      d.Int("ui_scale", drawn.UiScale, DesktopSettings::kMinUiScale, DesktopSettings::kMaxUiScale);
      const nlohmann::json* window = d.Object("window");
      if (!window) d.Fail("window", "expected {\"width\":N,\"height\":N}");
      eng::JsonReader w = d.Nested(*window, d.PointerOf("window"));
      w.SetRequired(true);
      w.Int("width", drawn.WindowWidth, DesktopSettings::kMinWindowSize,
            DesktopSettings::kMaxWindowSize);
      w.Int("height", drawn.WindowHeight, DesktopSettings::kMinWindowSize,
            DesktopSettings::kMaxWindowSize);
      w.RefuseUnknownFields();
      d.RefuseUnknownFields();
      h.Desktop = std::move(drawn);
    }
    if (isGiven("ad_network")) {
      const nlohmann::json* ads = r.Object("ad_network");
      if (!ads) r.Fail("ad_network", "expected the ad network's state {\"banner\":\"ready\",...}");
      eng::JsonReader a = r.Nested(*ads, r.PointerOf("ad_network"));
      a.SetRequired(true);
      AdNetworkState state;
      a.Named("banner", state.Banner, kAdLoadKeys);
      a.Bool("banner_wanted", state.IsBannerWanted);
      a.Named("interstitial", state.Interstitial, kAdLoadKeys);
      a.Named("rewarded_video", state.RewardedVideo, kAdLoadKeys);
      a.Named("showing", state.Showing, kAdShowingKeys);
      a.Bool("rewarded", state.HasRewarded);
      a.Float("insurance", state.InsuranceSeconds, 0, 3600);
      a.RefuseUnknownFields();
      h.AdNetwork = state;
    }
    // No list of known names is passed, so this has to come after every field, the optional
    // sections included, has been asked for.
    r.RefuseUnknownFields();
    out = std::move(h);
    return true;
  } catch (const eng::JsonFault& fault) {
    error = fault.what();
    return false;
  }
}

// The first line that is neither blank nor a # comment has to be the header; later lines are not
// searched if it fails.
bool ReplayHeader::ReadFile(const std::filesystem::path& path, ReplayHeader& out,
                            std::string& error) {
  std::error_code ec;
  // The calls taking an error code report trouble without throwing, so a path that cannot be
  // examined ends in a message like the others. A folder gives "not a file", a missing path "no
  // such replay file".
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path.string() + ": " +
            (std::filesystem::exists(path, ec) ? "not a file" : "no such replay file");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot open the file";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > kMaxLineBytes) break;
    // The trimming works on a view into `line`, which stays valid because FromLine is done before
    // the next line is read. Removing a trailing carriage return lets files with Windows line ends
    // pass.
    std::string_view text = line;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    if (text.empty() || text.front() == '#') continue;
    return FromLine(text, path.string(), out, error);
  }
  error = path.string() + ": no replay header (an empty file)";
  return false;
}

}  // namespace torvik
