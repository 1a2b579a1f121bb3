#pragma once
// Turns a data file, or text standing for one, into a JSON document. The faults are worded once
// here for every loader: "<file>: cannot be read" and
// "<file>: not valid JSON: parse error at line L, column C: <what the parser found>".
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonFile {
 public:
  using Json = nlohmann::json;

  // The whole file as it is on disk; false, with the message in `error`, when it cannot be read.
  static bool ReadText(const std::filesystem::path& path, std::string& text, std::string& error);
  // `source` names the text in the message.
  static bool Parse(std::string_view text, std::string_view source, Json& out, std::string& error);
  // ReadText then Parse.
  static bool Load(const std::filesystem::path& path, Json& out, std::string& error);

  // The same for loaders that list every fault: the message is appended to `errors`.
  static bool ReadText(const std::filesystem::path& path, std::string& text,
                       std::vector<std::string>& errors);
  static bool Parse(std::string_view text, std::string_view source, Json& out,
                    std::vector<std::string>& errors);
};

}  // namespace eng
