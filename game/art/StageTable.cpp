/*
 * Turns the JSON text of the stage table into a flat list of pictures and, beside it, the items of
 * each stage and layer. Layers are read first, because a stage's item lists are filed under the
 * layers' places in that list. Faults gather in one shared list while reading goes on, so a single
 * load can report many of them, and any fault empties the table at the end. Each picture carries
 * the two indices that ItemsOf uses to reach its items. The default table goes through the same
 * path once, on first use.
 */
#include "game/art/StageTable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"
#include "engine/platform/AppPaths.h"

namespace torvik {

namespace {

using Json = nlohmann::json;
using Palette = std::map<std::string, Rgb, std::less<>>;

// One layer as the file gives it; each stage later makes its own picture from it.
struct LayerInfo {
  std::string Name;
  std::string Picture;  // name pattern: {stage} is the stage's name, {number} its place from 1
  double Width = 1.0, Height = 1.0, Depth = 0.0;
};

// Reads a colour: [r, g, b] with channels 0..1, the name of a palette colour, or [name, shade]
// for a palette colour mixed towards white (shade > 0) or black (shade < 0).
bool ReadColor(const Json& v, const Palette& palette, Rgb& out, std::string& what) {
  // The name must already be known to be a string, since get<std::string>() throws on other types.
  // The result points into the palette and is null, with the reason in `what`, when the name is
  // absent.
  const auto named = [&](const Json& name) -> const Rgb* {
    const auto it = palette.find(name.get<std::string>());
    if (it == palette.end()) {
      what = "no palette colour is named " + name.dump();
      return nullptr;
    }
    return &it->second;
  };
  if (v.is_string()) {
    const Rgb* c = named(v);
    if (c) out = *c;
    return c != nullptr;
  }
  // The length tells the two array forms apart: ["sea", -0.2] is a shaded name, [0.1, 0.2, 0.3]
  // plain channels.
  if (v.is_array() && v.size() == 2 && v[0].is_string() && v[1].is_number()) {
    const double shade = v[1].get<double>();
    if (shade < -1 || shade > 1) {
      what = "a shade must be -1 to 1, got " + v[1].dump();
      return false;
    }
    const Rgb* c = named(v[0]);
    if (c) out = c->Shade(shade);
    return c != nullptr;
  }
  if (v.is_array() && v.size() == 3) {
    // Channels are collected here first, so a bad third channel leaves `out` untouched; the other
    // failing paths leave it alone too.
    double ch[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1) {
        what = "colour channels must be numbers 0 to 1, got " + eng::JsonReader::Shown(v);
        return false;
      }
      ch[i] = v[i].get<double>();
    }
    out = {ch[0], ch[1], ch[2]};
    return true;
  }
  what = "expected a colour ([r, g, b], a palette name or [name, shade]), got " +
         eng::JsonReader::Shown(v);
  return false;
}

// Builds one item from its shape's parameter list, so the shape decides which fields are read and
// how. An item that cannot be read comes back as a default one.
StageItem ReadItem(const Json& json, const Palette& palette, const std::string& source,
                   const std::string& path, std::vector<std::string>& errors) {
  eng::JsonReader r(json, source, path, errors);
  if (!r.IsObject()) return {};
  std::string shapeName;
  r.SetRequired(true);
  r.String("Shape", shapeName);
  const StageShape* shape = StageShapes::Find(shapeName);
  if (!shape) {
    if (!shapeName.empty()) {
      std::string known;
      for (const StageShape& s : StageShapes::All())
        known += (known.empty() ? "" : ", ") + std::string(s.Name);
      r.Fail("Shape", "no shape is named \"" + shapeName + "\" (shapes: " + known + ")");
    }
    return {};
  }
  StageItem item(*shape);
  for (size_t i = 0; i < shape->Params.size(); ++i) {
    const ShapeParam& param = shape->Params[i];
    const char* key = param.Key.data();  // the keys are literals, so they end in a zero
    // The reader keeps this setting between calls, so it is set again for each parameter.
    r.SetRequired(param.IsRequired);
    const int index = static_cast<int>(i);
    switch (param.Kind) {
      case ShapeParamKind::Number: {
        // Starts from the default so that an optional field left out still gives the item a value.
        double v = param.Default;
        r.Double(key, v);
        item.SetNumber(index, v);
        break;
      }
      case ShapeParamKind::Count: {
        int v = static_cast<int>(param.Default);
        r.Int(key, v, 0, 10000);
        item.SetNumber(index, v);
        break;
      }
      case ShapeParamKind::Flag: {
        // Flags share the number slots: 1.0 is on, 0.0 is off, and any default other than 0 counts
        // as on.
        bool v = param.Default != 0.0;
        r.Bool(key, v);
        item.SetNumber(index, v ? 1.0 : 0.0);
        break;
      }
      case ShapeParamKind::Color: {
        // Colours take nothing from param.Default: an absent or faulty one is stored as a
        // default-made Rgb.
        const Json* v = r.Field(key);
        Rgb c;
        std::string what;
        if (v && !ReadColor(*v, palette, c, what)) r.Fail(key, what);
        item.SetColor(index, c);
        break;
      }
    }
  }
  // Has to follow the loop, which asks the reader for each field the shape knows.
  r.RefuseUnknownFields();
  return item;
}

}  // namespace

// A file that cannot be read also empties the table, so old stages never outlive a failed load.
bool StageTable::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!eng::JsonFile::ReadText(path, text, error)) {
    *this = StageTable{};
    return false;
  }
  return LoadFromText(text, path, error);
}

bool StageTable::LoadFromText(const std::string& text, const std::string& source,
                              std::string& error) {
  *this = StageTable{};
  std::vector<std::string> errors;
  Json root;
  // Without a parsed root there is nothing more to check, so this fault is returned alone; the
  // table was emptied above.
  if (!eng::JsonFile::Parse(text, source, root, error)) return false;
  eng::JsonReader file(root, source, "", errors);
  file.SetRequired(true);
  // Both pointers lead into `root`, which must stay alive until the stages are read. A null one
  // skips its loop below.
  const Json* layersJson = file.Array("Layers");
  const Json* stagesJson = file.Array("Stages");
  file.RefuseUnknownFields();

  std::vector<LayerInfo> layers;
  if (layersJson) {
    for (size_t i = 0; i < layersJson->size(); ++i) {
      eng::JsonReader r((*layersJson)[i], source, file.PointerOf("Layers", i), errors);
      r.SetRequired(true);
      LayerInfo layer;
      r.String("Name", layer.Name);
      r.String("Picture", layer.Picture);
      r.Double("Width", layer.Width, 0.01, 1000);
      r.Double("Height", layer.Height, 0.01, 1000);
      r.Double("Depth", layer.Depth, -9, 1000);  // never at or behind the camera
      r.RefuseUnknownFields();
      if (layer.Picture.find("{stage}") == std::string::npos &&
          layer.Picture.find("{number}") == std::string::npos)
        r.Fail("Picture", "must hold {stage} or {number}, or every stage paints the same name");
      // Compares with the layers before it only, so a pair is reported once, at the later one.
      for (const LayerInfo& other : layers)
        if (other.Name == layer.Name) r.Fail("Name", "\"" + layer.Name + "\" is named twice");
      layers.push_back(layer);
    }
  }

  // Spans all stages and layers, because Find looks a picture up by name alone.
  std::set<std::string> names;
  if (stagesJson) {
    for (size_t s = 0; s < stagesJson->size(); ++s) {
      const std::string stagePath = file.PointerOf("Stages", s);
      eng::JsonReader r((*stagesJson)[s], source, stagePath, errors);
      r.SetRequired(true);
      std::string stageName;
      r.String("Name", stageName);
      const Json* paletteJson = r.Object("Palette");
      const Json* stageLayers = r.Object("Layers");
      r.RefuseUnknownFields();

      Palette palette;
      if (paletteJson) {
        for (const auto& [name, value] : paletteJson->items()) {
          Rgb c;
          std::string what;
          // A palette colour is written out; it cannot refer to another one.
          if (ReadColor(value, {}, c, what))
            palette[name] = c;
          else
            r.FailAt(r.PointerOf("Palette") + "/" + eng::JsonReader::Token(name), what);
        }
      }
      // One list for each layer, even if the stage gives none, so a picture's Layer is always a
      // valid index here.
      std::vector<std::vector<StageItem>> items(layers.size());
      if (stageLayers) {
        for (const auto& [name, list] : stageLayers->items()) {
          const std::string listPath = r.PointerOf("Layers") + "/" + eng::JsonReader::Token(name);
          // Ends at the layer's index, or at layers.size() when the name is unknown.
          size_t layer = 0;
          while (layer < layers.size() && layers[layer].Name != name) ++layer;
          if (layer == layers.size()) {
            r.FailAt(listPath, "no layer is named \"" + name + "\"");
            continue;
          }
          if (!list.is_array() || list.empty()) {
            r.FailAt(listPath, "expected a list of items, got " + eng::JsonReader::Shown(list));
            continue;
          }
          for (size_t i = 0; i < list.size(); ++i) {
            StageItem item =
                ReadItem(list[i], palette, source, listPath + "/" + std::to_string(i), errors);
            items[layer].push_back(item);
          }
        }
        // The loop above catches names without a layer; this one catches layers without a name.
        for (const LayerInfo& layer : layers)
          if (!stageLayers->contains(layer.Name))
            r.FailAt(r.PointerOf("Layers") + "/" + eng::JsonReader::Token(layer.Name),
                     "missing (every stage paints every layer)");
      }
      // Pictures are stored stage by stage: with 4 layers, stage 1 fills places 4 to 7.
      for (size_t l = 0; l < layers.size(); ++l) {
        ScenePicture picture;
        picture.Name = layers[l].Picture;
        // Replaces the first occurrence only. For the second stage (s = 1), "sky_{number}" becomes
        // "sky_2".
        const auto replace = [&](const std::string& key, const std::string& value) {
          const size_t at = picture.Name.find(key);
          if (at != std::string::npos) picture.Name.replace(at, key.size(), value);
        };
        replace("{stage}", stageName);
        replace("{number}", std::to_string(s + 1));
        picture.Width = layers[l].Width;
        picture.Height = layers[l].Height;
        picture.Depth = layers[l].Depth;
        // Matches the stage's place in _stageItems, which gains exactly one entry per pass of this
        // loop.
        picture.Stage = static_cast<int>(s);
        picture.Layer = static_cast<int>(l);
        if (!names.insert(picture.Name).second)
          r.Fail("Name", "picture \"" + picture.Name + "\" is named twice");
        _pictures.push_back(picture);
      }
      _stageItems.push_back(std::move(items));
    }
  }
  if (!errors.empty()) {
    *this = StageTable{};
    error.clear();
    for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
    return false;
  }
  return true;
}

// Searches in order for an exact match and returns null if there is none. The pointer is good
// until the table is loaded again or destroyed.
const ScenePicture* StageTable::Find(std::string_view name) const {
  for (const ScenePicture& p : _pictures)
    if (p.Name == name) return &p;
  return nullptr;
}

// The picture must come from this table as now loaded, since its indices are used directly.
const std::vector<StageItem>& StageTable::ItemsOf(const ScenePicture& picture) const {
  return _stageItems[static_cast<size_t>(picture.Stage)][static_cast<size_t>(picture.Layer)];
}

namespace {

// Load's result can be dropped here: Error and the empty table carry a failure.
struct DefaultTable {
  StageTable Table;
  std::string Error;
  DefaultTable() { Table.Load((eng::AppPaths::GameDataDir() / StageTable::kFile).string(), Error); }
};

// A local static is built on the first call and never again, so Default and DefaultError may be
// called in either order and speak of the same load.
const DefaultTable& TheDefault() {
  static const DefaultTable table;
  return table;
}

}  // namespace

const StageTable& StageTable::Default() { return TheDefault().Table; }

const std::string& StageTable::DefaultError() { return TheDefault().Error; }

}  // namespace torvik
