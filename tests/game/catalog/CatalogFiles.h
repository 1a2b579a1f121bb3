#pragma once
// The committed catalogue files, for tests that load them or break a copy of them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/profile/CatalogLoader.h"

namespace catalogtest {

inline std::filesystem::path CatalogFile(const std::string& name) {
  return torvik::CatalogLoader::DefaultDirectory() / name;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace catalogtest
