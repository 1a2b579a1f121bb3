#include "engine/bt/TreeLoader.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/bt/Inverter.h"
#include "engine/bt/Parallel.h"
#include "engine/bt/Repeater.h"
#include "engine/bt/Selector.h"
#include "engine/bt/Sequence.h"
#include "engine/bt/Succeeder.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Thrown inside the loader only; Parse turns it into Result::Error.
struct LoadFault : std::runtime_error {
  LoadFault(const std::string& path, const std::string& what)
      : std::runtime_error((path.empty() ? std::string("/") : path) + ": " + what) {}
};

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

// A JSON pointer token: '~' and '/' in a key are escaped so the path stays unambiguous.
std::string Token(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A short picture of a value for messages: scalars as written, containers by kind.
std::string Describe(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

FieldValue ReadField(const Json& value, const FieldInfo& info, const std::string& kindName,
                     const std::string& path) {
  auto wrongType = [&]() {
    return LoadFault(path, "field " + Quote(info.Name) + " of " + kindName + " expects " +
                               FieldTypeName(info.Type) + ", got " + Describe(value));
  };
  switch (info.Type) {
    case FieldType::Float: {
      if (!value.is_number()) throw wrongType();
      double number = value.get<double>();
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        throw LoadFault(path, "field " + Quote(info.Name) + " of " + kindName +
                                  " is out of the float range: " + Describe(value));
      }
      return FieldValue(std::in_place_type<float>, static_cast<float>(number));
    }
    case FieldType::Int: {
      if (!value.is_number_integer()) throw wrongType();
      bool isInRange =
          value.is_number_unsigned()
              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
              : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
      if (!isInRange) {
        throw LoadFault(path, "field " + Quote(info.Name) + " of " + kindName +
                                  " is out of the int range: " + Describe(value));
      }
      return FieldValue(std::in_place_type<int>, static_cast<int>(value.get<std::int64_t>()));
    }
    case FieldType::Bool:
      if (!value.is_boolean()) throw wrongType();
      return FieldValue(std::in_place_type<bool>, value.get<bool>());
    case FieldType::String:
      if (!value.is_string()) throw wrongType();
      return FieldValue(std::in_place_type<std::string>, value.get<std::string>());
  }
  throw wrongType();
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

  // Appends the node at `path` and its subtree (depth first); answers its index.
  std::uint32_t Node(const Json& json, const std::string& path, int depth) {
    if (depth > TreeLoader::MaxDepth) {
      throw LoadFault(path, "nodes nest deeper than " + std::to_string(TreeLoader::MaxDepth));
    }
    if (!json.is_object()) throw LoadFault(path, "a node must be an object, got " + Describe(json));

    std::shared_ptr<const NodeKind> kind = Kind(json, path);
    for (const auto& [key, value] : json.items()) {
      if (!IsKnownKey(key, kind->Category)) {
        std::string hint;
        if (key == "children" && kind->Category == NodeCategory::Decorator) {
          hint = " (" + kind->Name + " takes one \"child\")";
        } else if (key == "child" && kind->Category == NodeCategory::Composite) {
          hint = " (" + kind->Name + " takes a \"children\" array)";
        } else if ((key == "child" || key == "children") && kind->Category == NodeCategory::Task) {
          hint = " (a Task has no children)";
        }
        throw LoadFault(path + "/" + Token(key), "unknown key " + Quote(key) + hint);
      }
      if (key == "comment" && !value.is_string()) {
        throw LoadFault(path + "/comment", "a comment must be a string, got " + Describe(value));
      }
    }

    auto index = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back({kind, {}, {}, path});
    if (auto it = json.find("fields"); it != json.end()) {
      _nodes[index].Fields = Fields(*it, *kind, path + "/fields");
    }

    if (kind->Category == NodeCategory::Composite) {
      auto it = json.find("children");
      if (it == json.end()) throw LoadFault(path, kind->Name + " has no \"children\"");
      if (!it->is_array()) {
        throw LoadFault(path + "/children", "expected an array, got " + Describe(*it));
      }
      if (it->empty()) throw LoadFault(path + "/children", kind->Name + " has no children");
      std::vector<std::uint32_t> children;
      for (std::size_t i = 0; i < it->size(); ++i) {
        children.push_back(Node((*it)[i], path + "/children/" + std::to_string(i), depth + 1));
      }
      _nodes[index].Children = std::move(children);
    } else if (kind->Category == NodeCategory::Decorator) {
      auto it = json.find("child");
      if (it == json.end()) throw LoadFault(path, kind->Name + " needs one \"child\"");
      std::uint32_t child = Node(*it, path + "/child", depth + 1);
      _nodes[index].Children = {child};
    }
    return index;
  }

 private:
  static bool IsKnownKey(std::string_view key, NodeCategory category) {
    if (key == "type" || key == "fields" || key == "comment") return true;
    switch (category) {
      case NodeCategory::Task:
        return key == "name";
      case NodeCategory::Composite:
        return key == "children";
      case NodeCategory::Decorator:
        return key == "child";
    }
    return false;
  }

  std::shared_ptr<const NodeKind> Kind(const Json& json, const std::string& path) const {
    auto type = json.find("type");
    if (type == json.end()) throw LoadFault(path, "a node needs a \"type\"");
    if (!type->is_string()) {
      throw LoadFault(path + "/type", "expected a string, got " + Describe(*type));
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    if (typeName == "Task") {
      auto name = json.find("name");
      if (name == json.end()) throw LoadFault(path, "a Task needs a \"name\"");
      if (!name->is_string()) {
        throw LoadFault(path + "/name", "expected a task name, got " + Describe(*name));
      }
      const std::string& taskName = name->get_ref<const std::string&>();
      if (auto kind = _registry.Find(taskName)) return kind;
      throw LoadFault(path + "/name", "unknown task " + Quote(taskName));
    }
    if (auto kind = FindBuiltin(typeName)) return kind;
    std::string known = "Task";
    for (const auto& builtin : BuiltinKinds()) known += ", " + builtin->Name;
    throw LoadFault(path + "/type",
                    "unknown node type " + Quote(typeName) + " (known: " + known + ")");
  }

  std::vector<TreeAsset::FieldAssignment> Fields(const Json& json, const NodeKind& kind,
                                                 const std::string& path) const {
    if (!json.is_object()) throw LoadFault(path, "expected an object, got " + Describe(json));
    std::vector<TreeAsset::FieldAssignment> fields;
    for (const auto& [name, value] : json.items()) {
      std::string fieldPath = path + "/" + Token(name);
      const FieldInfo* info = kind.FindField(name);
      if (!info) {
        throw LoadFault(fieldPath, "unknown field " + Quote(name) + " (" + FieldNames(kind) + ")");
      }
      auto fieldIndex = static_cast<std::uint32_t>(info - kind.Fields.data());
      fields.push_back({fieldIndex, ReadField(value, *info, kind.Name, fieldPath)});
    }
    return fields;
  }

  const TaskRegistry& _registry;
  std::vector<TreeAsset::NodeDesc>& _nodes;
};

}  // namespace

TreeLoader::Result TreeLoader::LoadFile(const std::filesystem::path& path) {
  std::string key = path.lexically_normal().string();
  if (auto it = _loaded.find(key); it != _loaded.end()) return {it->second, {}};

  std::ifstream file(path, std::ios::binary);
  if (!file) return {nullptr, path.string() + ": cannot open the file"};
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return {nullptr, path.string() + ": cannot read the file"};

  Result result = Parse(text.str(), path.string());
  if (result.IsOk()) _loaded.emplace(std::move(key), result.Asset);
  return result;
}

TreeLoader::Result TreeLoader::Parse(std::string_view text, std::string_view sourceName) const {
  const std::string source(sourceName);
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    // The library's message carries the line and column of the fault.
    return {nullptr, source + ": bad JSON: " + error.what()};
  }

  try {
    if (!json.is_object())
      throw LoadFault("", "a tree file must be an object, got " + Describe(json));
    auto asset = std::make_shared<TreeAsset>();
    asset->_sourceName = source;
    for (const auto& [key, value] : json.items()) {
      if (key == "root" || key == "comment") continue;
      if (key == "loop") {
        if (!value.is_boolean())
          throw LoadFault("/loop", "expected true or false, got " + Describe(value));
        asset->_isLooping = value.get<bool>();
        continue;
      }
      throw LoadFault("/" + Token(key), "unknown key " + Quote(key));
    }
    auto root = json.find("root");
    if (root == json.end()) throw LoadFault("", "a tree file needs a \"root\" node");
    Builder builder(_registry, asset->_nodes);
    builder.Node(*root, "/root", 1);
    return {std::move(asset), {}};
  } catch (const LoadFault& fault) {
    return {nullptr, source + ": " + fault.what()};
  }
}

}  // namespace eng
