/*
 * Turns JSON text into a flat list of nodes, each parent ahead of its subtree, and refuses the
 * whole tree at the first fault. LoadFile answers from its cache or passes the file's text to
 * Parse, which reads the top-level keys and starts a Builder at the root. In the Builder, Child
 * checks the depth and Node reads one node, calling Child again for what lies below. A JsonFault
 * thrown anywhere in that walk is caught in Parse and becomes the result's error, so a half-built
 * asset is never handed out.
 */
#include "engine/bt/TreeLoader.h"

#include "engine/bt/Inverter.h"
#include "engine/bt/Parallel.h"
#include "engine/bt/Repeater.h"
#include "engine/bt/Selector.h"
#include "engine/bt/Sequence.h"
#include "engine/bt/Succeeder.h"
#include "engine/data/JsonFault.h"
#include "engine/data/JsonFile.h"
#include "engine/data/JsonReader.h"

namespace eng {
namespace {

using Json = JsonReader::Json;

// Built on the first call and then kept, so every tree shares the same kind objects. The order
// here is also the order in the "known:" list of an error message.
const std::vector<std::shared_ptr<const NodeKind>>& BuiltinKinds() {
  static const std::vector<std::shared_ptr<const NodeKind>> kinds = {
      MakeNodeKind<Sequence>("Sequence", NodeCategory::Composite),
      MakeNodeKind<Selector>("Selector", NodeCategory::Composite),
      MakeNodeKind<Parallel>("Parallel", NodeCategory::Composite),
      MakeNodeKind<Repeater>("Repeater", NodeCategory::Decorator),
      MakeNodeKind<Inverter>("Inverter", NodeCategory::Decorator),
      MakeNodeKind<Succeeder>("Succeeder", NodeCategory::Decorator),
  };
  return kinds;
}

std::shared_ptr<const NodeKind> FindBuiltin(std::string_view name) {
  for (const auto& kind : BuiltinKinds()) {
    if (kind->Name == name) return kind;
  }
  return nullptr;
}

std::string FieldNames(const NodeKind& kind) {
  if (kind.Fields.empty()) return kind.Name + " has no fields";
  std::string names = "fields of " + kind.Name + ": ";
  for (std::size_t i = 0; i < kind.Fields.size(); ++i) {
    if (i > 0) names += ", ";
    names += kind.Fields[i].Name;
  }
  return names;
}

class Builder {
 public:
  Builder(const TaskRegistry& registry, std::vector<TreeAsset::NodeDesc>& nodes)
      : _registry(registry), _nodes(nodes) {}

  // Appends the node read by `r` and its subtree (depth first); answers its index.
  std::uint32_t Node(JsonReader r, int depth) {
    // The kind comes first because its category decides which child key is legal below.
    std::shared_ptr<const NodeKind> kind = Kind(r);
    std::string comment;
    r.String("comment", comment);
    // The result is not needed yet: asking for the key makes it a known one before
    // RefuseUnknownFields runs.
    r.Field("fields");
    // Only the kind's own way of holding children is a known field.
    const bool isComposite = kind->Category == NodeCategory::Composite;
    const bool isDecorator = kind->Category == NodeCategory::Decorator;
    const Json* children = isComposite ? r.Field("children") : nullptr;
    const Json* child = isDecorator ? r.Field("child") : nullptr;
    // Unknown keys are refused before missing children are reported, so a misspelt "childs" is
    // named itself instead of showing up as a missing "children".
    r.RefuseUnknownFields([&](std::string_view key) { return Hint(key, *kind); });

    // Taken before the push, so a parent precedes its children: a root Sequence of two leaf tasks
    // gets index 0 and its tasks 1 and 2.
    auto index = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back({kind, {}, {}, r.Pointer()});
    if (const Json* fields = r.Object("fields")) {
      _nodes[index].Fields = Fields(r.Nested(*fields, r.PointerOf("fields")), *kind);
    }

    if (isComposite) {
      if (!children) r.FailHere(kind->Name + " has no \"children\"");
      const Json* list = r.Array("children");
      if (list->empty()) r.Fail("children", kind->Name + " has no children");
      // Gathered in a local list because each Child call appends to _nodes and may reallocate it;
      // a reference to this node held across the loop would dangle.
      std::vector<std::uint32_t> indexes;
      for (std::size_t i = 0; i < list->size(); ++i)
        indexes.push_back(Child(r, (*list)[i], r.PointerOf("children", i), depth + 1));
      _nodes[index].Children = std::move(indexes);
    } else if (isDecorator) {
      if (!child) r.FailHere(kind->Name + " needs one \"child\"");
      // Assignment evaluates its right side first, so _nodes[index] is looked up only after the
      // subtree has been appended.
      _nodes[index].Children = {Child(r, *child, r.PointerOf("child"), depth + 1)};
    }
    return index;
  }

  // The root comes in at depth 1, so 64 levels pass and a node on level 65 is refused.
  std::uint32_t Child(const JsonReader& parent, const Json& json, const std::string& pointer,
                      int depth) {
    // Checked before reading, so a hostile file cannot exhaust the stack.
    if (depth > TreeLoader::MaxDepth) {
      parent.FailAt(pointer, "nodes nest deeper than " + std::to_string(TreeLoader::MaxDepth));
    }
    return Node(parent.Nested(json, pointer), depth);
  }

 private:
  // A few words on a key that belongs to another kind of node.
  static std::string Hint(std::string_view key, const NodeKind& kind) {
    if (key == "children" && kind.Category == NodeCategory::Decorator)
      return " (" + kind.Name + " takes one \"child\")";
    if (key == "child" && kind.Category == NodeCategory::Composite)
      return " (" + kind.Name + " takes a \"children\" array)";
    if ((key == "child" || key == "children") && kind.Category == NodeCategory::Task)
      return " (a Task has no children)";
    return {};
  }

  // Tasks are looked up in the registry by "name" and other types among the built-ins by "type",
  // so a task registered as "Sequence" does not clash with the built-in one.
  std::shared_ptr<const NodeKind> Kind(JsonReader& r) const {
    if (!r.Field("type")) r.FailHere("a node needs a \"type\"");
    std::string typeName;
    r.ReadString("type", typeName);
    if (typeName == "Task") {
      if (!r.Field("name")) r.FailHere("a Task needs a \"name\"");
      std::string taskName;
      r.ReadString("name", taskName);
      if (auto kind = _registry.Find(taskName)) return kind;
      r.Fail("name", "unknown task " + JsonReader::Quoted(taskName));
    }
    if (auto kind = FindBuiltin(typeName)) return kind;
    std::string known = "Task";
    for (const auto& builtin : BuiltinKinds()) known += ", " + builtin->Name;
    r.Fail("type", "unknown node type " + JsonReader::Quoted(typeName) + " (known: " + known + ")");
    return nullptr;
  }

  // The declared type picks the reader and names the stored alternative outright, so a 3 in the
  // file for a Float field is kept as a float and not as an int.
  static FieldValue Value(JsonReader& r, const Json& value, const FieldInfo& info) {
    const std::string pointer = r.PointerOf(info.Name);
    switch (info.Type) {
      case FieldType::Float: {
        float number = 0;
        r.ReadFloat(value, pointer, number);
        return FieldValue(std::in_place_type<float>, number);
      }
      case FieldType::Int: {
        int number = 0;
        r.ReadInt(value, pointer, number);
        return FieldValue(std::in_place_type<int>, number);
      }
      case FieldType::Bool: {
        bool flag = false;
        r.ReadBool(value, pointer, flag);
        return FieldValue(std::in_place_type<bool>, flag);
      }
      case FieldType::String: {
        std::string text;
        r.ReadString(value, pointer, text);
        return FieldValue(std::in_place_type<std::string>, std::move(text));
      }
    }
    return info.Default;
  }

  // Values for the fields the kind declares, each of its declared type (an integer is a fine
  // float).
  static std::vector<TreeAsset::FieldAssignment> Fields(JsonReader r, const NodeKind& kind) {
    std::vector<TreeAsset::FieldAssignment> fields;
    // Walks the declared fields, not the file's keys: assignments come out in declaration order,
    // and a field the file leaves out gets no assignment at all. Asking for each one also makes it
    // known to the check after the loop.
    for (std::size_t i = 0; i < kind.Fields.size(); ++i) {
      const FieldInfo& info = kind.Fields[i];
      const Json* value = r.Field(info.Name.c_str());
      if (!value) continue;
      fields.push_back({static_cast<std::uint32_t>(i), Value(r, *value, info)});
    }
    r.RefuseUnknownFields([&](std::string_view) { return " (" + FieldNames(kind) + ")"; });
    return fields;
  }

  const TaskRegistry& _registry;
  std::vector<TreeAsset::NodeDesc>& _nodes;
};

}  // namespace

// The key is normalised as text only, so "a/./b" and "a/c/../b" share one entry, while a relative
// and an absolute path to the same file get two.
TreeLoader::Result TreeLoader::LoadFile(const std::filesystem::path& path) {
  std::string key = path.lexically_normal().string();
  if (auto it = _loaded.find(key); it != _loaded.end()) return {it->second, {}};

  std::string text;
  std::string error;
  if (!JsonFile::ReadText(path, text, error)) return {nullptr, error};
  Result result = Parse(text, path.string());
  // Only a good result is kept, so a refused file is read afresh on the next call.
  if (result.IsOk()) _loaded.emplace(std::move(key), result.Asset);
  return result;
}

TreeLoader::Result TreeLoader::Parse(std::string_view text, std::string_view sourceName) const {
  const std::string source(sourceName);
  Json json;
  std::string error;
  if (!JsonFile::Parse(text, source, json, error)) return {nullptr, error};

  try {
    JsonReader r(json, source);
    auto asset = std::make_shared<TreeAsset>();
    asset->_sourceName = source;
    r.Bool("loop", asset->_isLooping);
    r.Field("comment");  // any text, for people
    const Json* root = r.Field("root");
    r.RefuseUnknownFields();
    if (!root) r.FailHere("a tree file needs a \"root\" node");
    Builder builder(_registry, asset->_nodes);
    // Enters through Child rather than Node so that the root is counted in the depth check too.
    builder.Child(r, *root, r.PointerOf("root"), 1);
    return {std::move(asset), {}};
  } catch (const JsonFault& fault) {
    return {nullptr, fault.what()};
  }
}

}  // namespace eng
