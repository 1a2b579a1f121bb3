/*
 * Converts ad kinds, outcomes and fill modes to and from text. Outcomes use the name tables in
 * both directions, so what AdOutcomeText writes, ParseAdOutcome reads back.
 */
#include "game/services/AdsTypes.h"

namespace torvik {

namespace {

constexpr auto kOutcomeKeys = eng::MakeEnumNames<AdOutcome>({
    {AdOutcome::Requested, "requested"},
    {AdOutcome::Loaded, "loaded"},
    {AdOutcome::NoFill, "no_fill"},
    {AdOutcome::ShowFailed, "show_failed"},
    {AdOutcome::Paid, "paid"},
});
// Breaks the build if the table and the outcomes below NUM fall out of step.
static_assert(kOutcomeKeys.IsDense(static_cast<int>(AdOutcome::NUM)));

}  // namespace

std::string AdOutcomeText(AdsType type, AdOutcome outcome) {
  std::string text(kAdKindKeys.Name(type));
  text += ' ';
  text += kOutcomeKeys.Name(outcome);
  return text;
}

bool ParseAdOutcome(std::string_view text, AdsType& type, AdOutcome& outcome) {
  // Names use underscores, so the first space is the divider: "rewarded_video no_fill" gives
  // "rewarded_video" and "no_fill".
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return false;
  const auto kind = kAdKindKeys.Find(text.substr(0, space));
  const auto found = kOutcomeKeys.Find(text.substr(space + 1));
  // Both halves must be known before either output is written, so a failed parse leaves the
  // caller's values alone.
  if (!kind || !found) return false;
  type = *kind;
  outcome = *found;
  return true;
}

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
  // Reached by NUM and by values outside the enum.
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
