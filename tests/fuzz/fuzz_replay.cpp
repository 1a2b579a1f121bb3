// A replay's header line: what a replay needs to start its fight again. A header that is read
// writes back as a line that reads as the same header.
#include "game/replay/ReplayHeader.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torvik::ReplayHeader header;
  std::string error;
  const bool isRead =
      torvik::ReplayHeader::FromLine(fuzz::Text(data, size), fuzz::kSource, header, error);
  fuzz::ExpectLocated(isRead, error);
  if (!isRead) return 0;
  torvik::ReplayHeader again;
  if (!torvik::ReplayHeader::FromLine(header.ToLine(), fuzz::kSource, again, error) ||
      again.ToLine() != header.ToLine()) {
    std::fprintf(stderr, "a header read does not write back as itself: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
