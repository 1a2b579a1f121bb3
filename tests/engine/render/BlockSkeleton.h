#pragma once
// The smallest skeleton a drawing test needs: one bone and one slot showing a 1x1 unit picture,
// "block_pic", standing on the origin.

namespace eng::testing {

inline constexpr const char* kBlockSkeleton = R"({
  "name": "block",
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "block_pic",
             "placement": {"x": 0, "y": 0.5, "width": 1, "height": 1}}],
  "animations": {"idle": {"duration": 1}}
})";

}  // namespace eng::testing
