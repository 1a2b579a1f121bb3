#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>

namespace eng {

bool JsonFile::ReadText(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = path.string() + ": cannot be read";
    return false;
  }
  text = buffer.str();
  return true;
}

bool JsonFile::Parse(std::string_view text, std::string_view source, Json& out,
                     std::string& error) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::exception& e) {
    // Bad syntax, and a number too large for a double (5e555, an out_of_range): both are faults
    // of the text. The parser's own text says where ("parse error at line 3, column 5: ...");
    // the tag in front of it ("[json.exception.parse_error.101] ") means nothing to an author.
    std::string what = e.what();
    if (const auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
    error = std::string(source) + ": not valid JSON: " + what;
    return false;
  }
}

bool JsonFile::Load(const std::filesystem::path& path, Json& out, std::string& error) {
  std::string text;
  return ReadText(path, text, error) && Parse(text, path.string(), out, error);
}

namespace {

bool Listed(bool isOk, std::string& error, std::vector<std::string>& errors) {
  if (!isOk) errors.push_back(std::move(error));
  return isOk;
}

}  // namespace

bool JsonFile::ReadText(const std::filesystem::path& path, std::string& text,
                        std::vector<std::string>& errors) {
  std::string error;
  return Listed(ReadText(path, text, error), error, errors);
}

bool JsonFile::Parse(std::string_view text, std::string_view source, Json& out,
                     std::vector<std::string>& errors) {
  std::string error;
  return Listed(Parse(text, source, out, error), error, errors);
}

}  // namespace eng
