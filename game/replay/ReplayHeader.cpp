#include "game/replay/ReplayHeader.h"

#include <fstream>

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

bool AdsFillFromName(const std::string& name) {
  AdsFill fill = AdsFill::Fill;
  return ParseAdsFill(name, fill);
}

bool IsKnownMode(std::string_view mode) { return kGameModeFlags.Find(mode).has_value(); }

}  // namespace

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
        Profile[name] = store.GetString(key.Name);
        break;
    }
  }
}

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
  body["mode"] = Mode;
  body["level"] = Level;
  body["fighter"] = Fighter;
  body["dt"] = Dt;
  body["ads"] = Ads;
  body["started"] = StartedUnix;
  body["profile"] = Profile;
  nlohmann::ordered_json line;
  line[kRoot] = std::move(body);
  return line.dump();
}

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
    int format = 0;
    r.Int("format", format);
    if (format != kFormat)
      r.Fail("format", "format " + std::to_string(format) + " is not one this game reads (" +
                           std::to_string(kFormat) + ")");
    r.String("version", h.Version);
    auto unsignedField = [&](const char* key, const nlohmann::json* v) -> std::uint64_t {
      if (!v || (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<long long>() >= 0)))
        r.Fail(key, "expected a whole number from 0");
      return v->get<std::uint64_t>();
    };
    h.Seed = unsignedField("seed", r.Require("seed"));
    const nlohmann::json* rng = r.Array("rng", 2);
    if (!rng || rng->size() != 2) r.Fail("rng", "expected two whole numbers");
    h.Rng.Position = unsignedField("rng", &(*rng)[0]);
    h.Rng.Increment = unsignedField("rng", &(*rng)[1]);
    const nlohmann::json* clock = r.Object("clock");
    if (!clock) r.Fail("clock", "expected the scene clock {\"frame\":N,...}");
    eng::JsonReader c = r.Nested(*clock, r.PointerOf("clock"));
    c.SetRequired(true);
    h.Clock.Frame = unsignedField("clock", c.Require("frame"));
    c.Double("time", h.Clock.Time, 0, 1e9);
    c.Double("unscaled", h.Clock.UnscaledTime, 0, 1e9);
    c.Float("delta", h.Clock.Delta, 0, 1);
    c.Float("unscaled_delta", h.Clock.UnscaledDelta, 0, 1);
    c.RefuseUnknownFields();
    r.String("mode", h.Mode);
    if (!IsKnownMode(h.Mode))
      r.Fail("mode", "unknown mode \"" + h.Mode + "\" (story, tournament, venus, training)");
    r.Int("level", h.Level, 1, 10000);
    r.Int("fighter", h.Fighter, 0, 10000);
    r.Float("dt", h.Dt, 1e-4f, 0.25f);
    r.String("ads", h.Ads);
    if (!AdsFillFromName(h.Ads))
      r.Fail("ads", "unknown ad network mode \"" + h.Ads + "\" (fill, none, fail)");
    const nlohmann::json* started = r.Require("started");
    if (!started->is_number_integer()) r.Fail("started", "expected seconds since 1970");
    h.StartedUnix = started->get<long long>();
    const nlohmann::json* profile = r.Object("profile");
    if (!profile) r.Fail("profile", "expected an object of stored values");
    for (auto it = profile->begin(); it != profile->end(); ++it) {
      const std::string pointer = r.PointerOf("profile") + "/" + it.key();
      const StoredKey* key = StoredKeys::Find(it.key());
      if (!key || key->IsSuffix) r.FailAt(pointer, "not a value the game keeps");
      const nlohmann::json& v = it.value();
      switch (key->Type) {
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
    r.RefuseUnknownFields();
    out = std::move(h);
    return true;
  } catch (const eng::JsonFault& fault) {
    error = fault.what();
    return false;
  }
}

bool ReplayHeader::ReadFile(const std::filesystem::path& path, ReplayHeader& out,
                            std::string& error) {
  std::error_code ec;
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
