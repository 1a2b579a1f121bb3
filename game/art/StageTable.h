#pragma once
// The stage table (data/art/stages.json): the layers every stage picture set has (their size and
// depth, and how their pictures are named) and, per stage, a palette and the items painted into
// each layer, in order. Loaded and checked once; every fault names the file, the JSON path and
// what is wrong.

#include <string>
#include <string_view>
#include <vector>

#include "game/art/Rgb.h"
#include "game/art/StageItem.h"

namespace torvik {

struct ScenePicture {
  std::string Name;
  double Width = 1.0;  // world units of one copy
  double Height = 1.0;
  double Depth = 0.0;  // world z it is drawn at; farther pictures bake coarser
  int Stage = 0;       // which stage of the table it belongs to
  int Layer = 0;       // which layer of the table (sky, far, ...)
};

class StageTable {
 public:
  static constexpr const char* kFile = "art/stages.json";

  bool Load(const std::string& path, std::string& error);
  // Same from text already in memory; `source` names it in the errors. On failure the table is
  // empty and `error` lists every fault, one a line.
  bool LoadFromText(const std::string& text, const std::string& source, std::string& error);

  const std::vector<ScenePicture>& Pictures() const { return _pictures; }
  const ScenePicture* Find(std::string_view name) const;
  const std::vector<StageItem>& ItemsOf(const ScenePicture& picture) const;
  int StageCount() const { return static_cast<int>(_stageItems.size()); }

  // The table at data/art/stages.json, loaded on first use; empty if the file is bad, and then
  // DefaultError() says why.
  static const StageTable& Default();
  static const std::string& DefaultError();

 private:
  std::vector<ScenePicture> _pictures;
  std::vector<std::vector<std::vector<StageItem>>> _stageItems;  // [stage][layer]
};

}  // namespace torvik
