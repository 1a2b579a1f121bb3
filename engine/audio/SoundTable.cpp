/*
 * Builds a table from slot names to lists of sounds out of JSON text, resolving clip names against
 * the library on the way. Load reads the text and hands it to Parse, which calls ReadSound for
 * each sound; a JsonFault thrown on the way becomes a false return with its message. The clip
 * library must therefore be filled before a table is parsed.
 */
#include "engine/audio/SoundTable.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"

namespace eng {
namespace {

SoundRef ReadSound(JsonReader r, const ClipLibrary& clips) {
  SoundRef out;
  std::string clip;
  // Clip has to be present; the switch back lets Volume be left out and keep its default.
  r.SetRequired(true);
  r.String("Clip", clip);
  r.SetRequired(false);
  r.Float("Volume", out.Volume, 0, 1);
  r.RefuseUnknownFields();
  out.Clip = clips.Find(clip);
  if (!out.Clip.IsValid()) r.Fail("Clip", "unknown clip '" + clip + "'");
  return out;
}

}  // namespace

bool SoundTable::Parse(const std::string& text, const std::string& sourceName,
                       const ClipLibrary& clips, SoundTable& out, std::string& error) {
  JsonReader::Json root;
  if (!JsonFile::Parse(text, sourceName, root, error)) return false;
  // Filled aside and moved into the caller's table only at the end, so a failed parse leaves the
  // old contents in place.
  SoundTable table;
  try {
    // The slots are names the game chooses, so any key is a slot; each holds one sound or a
    // list of them.
    JsonReader r(root, sourceName);
    for (const auto& [slot, value] : root.items()) {
      std::vector<SoundRef> sounds;
      const std::string pointer = r.PointerOf(slot);
      if (value.is_array()) {
        if (value.empty()) r.FailAt(pointer, "an empty list of sounds");
        for (std::size_t i = 0; i < value.size(); ++i)
          sounds.push_back(ReadSound(r.Nested(value[i], pointer + "/" + std::to_string(i)), clips));
      } else {
        sounds.push_back(ReadSound(r.Nested(value, pointer), clips));
      }
      table._slots.emplace(slot, std::move(sounds));
    }
  } catch (const JsonFault& fault) {
    error = fault.what();
    return false;
  }
  out = std::move(table);
  return true;
}

bool SoundTable::Load(const std::string& path, const ClipLibrary& clips, SoundTable& out,
                      std::string& error) {
  std::string text;
  return JsonFile::ReadText(path, text, error) && Parse(text, path, clips, out, error);
}

const std::vector<SoundRef>& SoundTable::Slot(std::string_view name) const {
  // A shared empty list lets an unknown slot return a reference too. A found slot's reference
  // belongs to the table and lasts only while the table keeps that entry.
  static const std::vector<SoundRef> kNone;
  const auto it = _slots.find(std::string(name));
  return it == _slots.end() ? kNone : it->second;
}

}  // namespace eng
