/*
 * Turns short calls into a running tree in three steps. Group and Wrap nest JSON text around
 * leaves, Asset adds the root and parses it, and Make builds a tree whose owner is the fixture's
 * log. Updated then reads that log back as a list of ids.
 */
#pragma once
// Builds small trees of scripted tasks from inline JSON and owns the log they write into.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedTask.h"

namespace bttest {

inline std::string Join(const std::vector<std::string>& nodes) {
  std::string out;
  for (std::size_t i = 0; i < nodes.size(); ++i) out += (i ? "," : "") + nodes[i];
  return out;
}
inline std::string Group(const std::string& type, const std::vector<std::string>& children) {
  return R"({"type":")" + type + R"(","children":[)" + Join(children) + "]}";
}
inline std::string Wrap(const std::string& type, const std::string& child,
                        const std::string& fields = "") {
  std::string out = R"({"type":")" + type + R"(","child":)" + child;
  if (!fields.empty()) out += R"(,"fields":)" + fields;
  return out + "}";
}

class BtTest : public ::testing::Test {
 protected:
  // Declared before Loader, which is built from it; members are constructed in this order.
  eng::TaskRegistry Registry = MakeRegistry();
  eng::TreeLoader Loader{Registry};
  EventLog Log;

  std::shared_ptr<const eng::TreeAsset> Asset(const std::string& root,
                                              const std::string& extra = "") {
    // The extra text is a bare top-level member such as "loop":false; the comma is added here.
    std::string text = R"({"root":)" + root + (extra.empty() ? "" : "," + extra) + "}";
    eng::TreeLoader::Result result = Loader.Parse(text, "test.json");
    // Not an ASSERT, because those need a function returning void. Callers get a null asset and
    // Make passes the null on.
    EXPECT_TRUE(result.IsOk()) << result.Error;
    return result.Asset;
  }
  std::unique_ptr<eng::BehaviorTree> Make(const std::string& root, const std::string& extra = "") {
    auto asset = Asset(root, extra);
    if (!asset) return nullptr;
    return std::make_unique<eng::BehaviorTree>(asset, &Log);
  }
  // The ids of the tasks updated so far, in order.
  std::vector<std::string> Updated() const {
    std::vector<std::string> ids;
    for (const auto& event : Log.Events) {
      auto dot = event.find(".update");
      if (dot != std::string::npos) ids.push_back(event.substr(0, dot));
    }
    return ids;
  }
};

}  // namespace bttest
