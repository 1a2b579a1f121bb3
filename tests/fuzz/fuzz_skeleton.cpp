// Skeletons with their animations.
#include "engine/anim/SkeletonData.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto skeleton = eng::SkeletonData::Parse(fuzz::Text(data, size), fuzz::kSource, error);
  // A null skeleton is the refusal, and error must then begin with the source name.
  fuzz::ExpectLocated(skeleton != nullptr, error);
  return 0;
}
