// The catalogues: fighters, enemy looks, ultimates and the tournament table. Each input is tried
// as every one of them.
#include "game/profile/CatalogLoader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
template <class Result>
void Check(const Result& result) {
  fuzz::ExpectLocated(result.IsOk(), result.Error);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  using torvik::CatalogLoader;
  Check(CatalogLoader::ParseCharacterInfors(text, fuzz::kSource));
  Check(CatalogLoader::ParseEnemyInfors(text, fuzz::kSource));
  Check(CatalogLoader::ParseUltimateData(text, fuzz::kSource));
  Check(CatalogLoader::ParseTournamentData(text, fuzz::kSource));
  return 0;
}
