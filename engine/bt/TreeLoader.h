#pragma once
// Reads behaviour-tree assets (JSON) against a task registry and checks them completely, so that
// a bad file is refused at load with a message naming the file, the place inside it and the fault,
// never later in a fight. Loaded files are kept: loading one path twice gives the same asset.
//
// The format: an object with the root node, and optionally "loop" (bool, default true: start a
// new pass after the root finishes) and "comment" (any text, ignored).
//   {"root": {"type": "Sequence", "children": [
//       {"type": "Task", "name": "PlayerInput", "fields": {"Speed": 3}},
//       {"type": "Succeeder", "child": {"type": "Task", "name": "PlayerMoveAction"}}]}}
// A node is an object with "type": "Task" (a registered leaf, with "name"), "Sequence",
// "Selector", "Parallel" (with a non-empty "children" array), or "Repeater", "Inverter",
// "Succeeder" (with one "child" object). Any node may carry "fields" (values for the fields its
// kind declares, of the declared type; an integer is a fine float) and a "comment". Keys that
// mean nothing here are faults, so a misspelt key is caught rather than ignored.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeAsset.h"

namespace eng {

class TreeLoader {
 public:
  struct Result {
    std::shared_ptr<const TreeAsset> Asset;  // null when the file was refused
    std::string Error;                       // "file: /json/pointer: what is wrong"
    bool IsOk() const { return Asset != nullptr; }
  };

  // Nodes nested deeper than this are refused: no real tree comes near it, and a bounded depth
  // keeps a hostile file from exhausting the stack.
  static constexpr int MaxDepth = 64;

  // The registry must outlive the loader.
  explicit TreeLoader(const TaskRegistry& registry) : _registry(registry) {}

  Result LoadFile(const std::filesystem::path& path);
  // Checks text as if it were the file `sourceName`; nothing is kept.
  Result Parse(std::string_view text, std::string_view sourceName) const;

 private:
  const TaskRegistry& _registry;
  std::map<std::string, std::shared_ptr<const TreeAsset>> _loaded;
};

}  // namespace eng
