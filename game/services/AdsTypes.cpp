#include "game/services/AdsTypes.h"

namespace torvik {

std::string_view AdsTypeName(AdsType type) {
  switch (type) {
    case AdsType::Banner:
      return "Banner";
    case AdsType::Interstitial:
      return "Interstitial";
    case AdsType::RewardedVideo:
      return "RewardedVideo";
    case AdsType::NUM:
      break;
  }
  return "NUM";
}

bool ParseAdsFill(std::string_view text, AdsFill& out) {
  if (text == "fill" || text == "always") {
    out = AdsFill::Fill;
  } else if (text == "none" || text == "never") {
    out = AdsFill::None;
  } else if (text == "fail" || text == "flaky") {
    out = AdsFill::Fail;
  } else {
    return false;
  }
  return true;
}

}  // namespace torvik
