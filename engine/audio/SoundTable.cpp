#include "engine/audio/SoundTable.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/ClipLibrary.h"

namespace eng {
namespace {

bool ReadSound(const nlohmann::json& j, const std::string& where, const ClipLibrary& clips,
               SoundRef& out, std::string& error) {
  if (!j.is_object()) {
    error = where + ": a sound must be an object with \"Clip\" and \"Volume\"";
    return false;
  }
  const auto clip = j.find("Clip");
  if (clip == j.end() || !clip->is_string()) {
    error = where + "/Clip: missing or not a string";
    return false;
  }
  out.Clip = clips.Find(clip->get<std::string>());
  if (!out.Clip.IsValid()) {
    error = where + "/Clip: unknown clip '" + clip->get<std::string>() + "'";
    return false;
  }
  out.Volume = 1.0f;
  if (const auto volume = j.find("Volume"); volume != j.end()) {
    if (!volume->is_number() || volume->get<double>() < 0.0 || volume->get<double>() > 1.0) {
      error = where + "/Volume: must be a number from 0 to 1, not " + volume->dump();
      return false;
    }
    out.Volume = volume->get<float>();
  }
  return true;
}

}  // namespace

bool SoundTable::Parse(const std::string& text, const std::string& sourceName,
                       const ClipLibrary& clips, SoundTable& out, std::string& error) {
  const auto fail = [&](const std::string& what) {
    error = sourceName + ": " + what;
    return false;
  };
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return fail(std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) return fail("the table must be an object of slots");
  SoundTable table;
  std::string where;
  for (const auto& [slot, value] : root.items()) {
    std::vector<SoundRef> sounds;
    if (value.is_array()) {
      if (value.empty()) return fail("/" + slot + ": an empty list of sounds");
      for (std::size_t i = 0; i < value.size(); ++i) {
        SoundRef ref;
        if (!ReadSound(value[i], "/" + slot + "/" + std::to_string(i), clips, ref, where))
          return fail(where);
        sounds.push_back(ref);
      }
    } else {
      SoundRef ref;
      if (!ReadSound(value, "/" + slot, clips, ref, where)) return fail(where);
      sounds.push_back(ref);
    }
    table._slots.emplace(slot, std::move(sounds));
  }
  out = std::move(table);
  return true;
}

bool SoundTable::Load(const std::string& path, const ClipLibrary& clips, SoundTable& out,
                      std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, clips, out, error);
}

const std::vector<SoundRef>& SoundTable::Slot(std::string_view name) const {
  static const std::vector<SoundRef> kNone;
  const auto it = _slots.find(std::string(name));
  return it == _slots.end() ? kNone : it->second;
}

}  // namespace eng
