#pragma once
// A small skeleton shared by the animation tests: three bones, three slots, and clips that each
// show one behaviour (a looping idle with events at 0 and mid-way, a one-shot attack keyed on
// the weapon slot, a walk whose length comes from its last key, curves, a colour fade).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace animtest {

inline constexpr const char* kFixture = R"({
  "name": "fixture",
  "_comment": "fields starting with an underscore are notes",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5, "rotation": 90, "scaleX": 2}
  ],
  "slots": [
    {"name": "torso", "bone": "body", "attachment": "torso_pic", "color": "FF000080",
     "placement": {"x": 0, "y": 0.5, "width": 0.4, "height": 1}},
    {"name": "tp", "bone": "arm", "attachment": null},
    {"name": "dau", "bone": "body", "attachment": "head_pic"}
  ],
  "animations": {
    "idle": {
      "duration": 1.0,
      "bones": {"body": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10},
                                    {"time": 1, "value": 0}]}},
      "events": [{"time": 0.5, "name": "Mid"}, {"time": 0, "name": "Start"}]
    },
    "attack": {
      "duration": 0.6,
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0.6, "y": 0}]}},
      "slots": {"tp": {"attachment": [{"time": 0.1, "name": "weapon_02"}, {"time": 0.4, "name": null}]}},
      "events": [{"time": 0.3, "name": "Hit"}, {"time": 0.6, "name": "End"}]
    },
    "walk": {
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": 0.1}]}}
    },
    "curves": {
      "bones": {
        "root": {"rotate": [{"time": 0, "value": 0, "curve": "smooth"}, {"time": 1, "value": 100}]},
        "body": {"rotate": [{"time": 0, "value": 0, "curve": "stepped"}, {"time": 1, "value": 100}]},
        "arm":  {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0}]}
      }
    },
    "fade": {
      "slots": {"torso": {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 1, "color": "FFFFFF00"}]}}
    },
    "still": {"events": [{"time": 0, "name": "Pose"}]}
  }
})";

inline std::shared_ptr<const eng::SkeletonData> LoadFixture(const char* text = kFixture) {
  std::string error;
  auto data = eng::SkeletonData::Parse(text, "fixture.json", error);
  EXPECT_TRUE(data) << error;
  return data;
}

}  // namespace animtest
