#pragma once
// A loaded skeleton as compact bytes and back, for the skeleton cache: reading it back skips the
// JSON parsing and checking that are most of a start-up's work. The bytes are only ever made from
// a skeleton that loaded cleanly, and reading them gives that same skeleton: the same bones,
// slots, keys and events, and the same name ids (names are interned in the order parsing interned
// them).
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace eng {

class SkeletonBinary {
 public:
  // `sourceName` is what the skeleton was loaded as: a skeleton named after its source (it had
  // no name of its own) is named after the source it is read back for.
  static std::string Write(const SkeletonData& data, std::string_view sourceName);
  // Null when the bytes do not hold a whole skeleton (cut short, an index out of range, bytes
  // left over); a bad cache is never a crash.
  static std::shared_ptr<const SkeletonData> Read(std::string_view bytes,
                                                  std::string_view sourceName);
};

}  // namespace eng
