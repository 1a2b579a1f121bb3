/*
 * Turns each tracked event into a short list of text fields and hands it to two lists of channels
 * that write through one shared file. OnCreated must settle the install id and the path first,
 * because OnStart copies them into the channels it builds. The TrackEvent overloads meet in Send,
 * which serves the limited channels when the name is listed, then adds the attribution id and
 * serves the analytics channels. Fields are views, so what they point at has to live until the
 * channels return.
 */
#include "game/services/TrackingManager.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "engine/data/ShortestNumber.h"
#include "engine/platform/AppPaths.h"
#include "engine/store/SettingsStore.h"
#include "engine/trace/Trace.h"
#include "game/services/AnalyticsServiceAnalytics.h"
#include "game/services/AnalyticsServiceInstance.h"
#include "game/services/AttributionAnalytics.h"

namespace torvik {

namespace {
// A fresh random id for this install; deliberately not the fight's seeded random, so that
// tracking never shifts a replay.
std::string NewInstallId() {
  std::random_device device;
  // Two draws of the device fill the upper and lower halves of the 64-bit seed.
  std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Each digit takes the low four bits of a draw; OnCreated relies on the length of 32 to
  // recognise a stored id.
  for (int i = 0; i < 32; ++i) id += kHex[gen() & 15];
  return id;
}
}  // namespace

void TrackingManager::SetLimitedEventList(std::map<std::string, bool, std::less<>> input) {
  LimitedEventList = std::move(input);
}

void TrackingManager::ResetStatics() {
  Instance = nullptr;
  LimitedEventList.clear();
  AnalyticsServiceInstance::ResetStatics();
}

void TrackingManager::OnCreated() {
  Instance = this;
  _installId = Store ? Store->GetString(kInstallIdKey) : std::string();
  // Only the length is checked. Without a Store nothing is kept, so each creation makes a new id.
  if (_installId.size() != 32) {
    _installId = NewInstallId();
    if (Store) Store->SetString(kInstallIdKey, _installId);
  }
  if (EventsPath.empty()) EventsPath = eng::AppPaths::StateDir() / "events.jsonl";
}

void TrackingManager::OnStart() {
  AttributionId.clear();
  auto attribution = std::make_unique<AttributionAnalytics>();
  // The channels keep a plain pointer to `_file`; it is declared before `_channels`, so it is
  // destroyed after them.
  attribution->File = &_file;
  attribution->InstallId = _installId;
  attribution->Init({AttributionKey, AttributionAppId});
  AttributionId = attribution->GetAttributionId();
  _attribution = attribution.get();
  // The lists hold plain pointers and `_channels` owns the objects, so the pointer is taken before
  // the move empties `attribution`.
  LimitedAnalytics.push_back(attribution.get());
  _channels.push_back(std::move(attribution));

  auto analytics = std::make_unique<AnalyticsServiceAnalytics>();
  analytics->File = &_file;
  analytics->Folder = EventsPath.parent_path();
  analytics->InstallId = _installId;
  // Taken before the move, since Init is called through it once `_channels` owns the object.
  IAnalytic* channel = analytics.get();
  Analytics.push_back(channel);
  _channels.push_back(std::move(analytics));
  // The file opens with the readiness check's success, so an unwritable place costs nothing.
  AnalyticsServiceInstance::ChecAndTryInit(EventsPath.parent_path(),
                                           [this] { _file.Open(EventsPath, EventsCapBytes); });
  channel->Init({});
}

void TrackingManager::OnUpdate() { AnalyticsServiceInstance::Drain(); }

void TrackingManager::OnDestroyed() {
  // A newer manager may have taken over Instance already; it must stay registered. The readiness
  // callback captures `this`, so it must not run once this component is gone.
  if (Instance == this) Instance = nullptr;
  // The readiness check's worker must not outlive the game.
  AnalyticsServiceInstance::ResetStatics();
  Analytics.clear();
  LimitedAnalytics.clear();
}

// Keys and strings stay views into `parameters`, and numbers are views into this object's own
// buffers. So `parameters` must outlive it, and a copy would still point into the original.
// Anything but a JSON object gives no fields.
TrackingManager::FieldsOf::FieldsOf(const TrackParameters& parameters) {
  if (!parameters.is_object()) return;
  // Room for every array or object's text before any view of one is taken.
  std::size_t composites = 0;
  for (const TrackParameters& v : parameters) composites += v.is_primitive() ? 0 : 1;
  if (composites > 0) Texts.reserve(composites);
  for (auto it = parameters.begin(); it != parameters.end() && Count < kMaxFields; ++it) {
    const TrackParameters& v = it.value();
    TrackField& f = Fields[Count];
    f.Key = it.key();
    char* first = Numbers[Count].data();
    char* last = first + Numbers[Count].size();
    char* end = nullptr;
    if (v.is_string()) {
      f.Text = v.get_ref<const std::string&>();
    } else if (v.is_number_integer() || v.is_number_unsigned()) {
      // Unsigned values are read as such, so one above the signed maximum keeps its value; even
      // the largest has 20 digits and fits the 32 characters.
      end = v.is_number_unsigned() ? std::to_chars(first, last, v.get<std::uint64_t>()).ptr
                                   : std::to_chars(first, last, v.get<std::int64_t>()).ptr;
    } else if (v.is_number_float()) {
      end = eng::ShortestNumber::Write(first, last, v.get<double>());
    } else if (v.is_boolean()) {
      f.Text = v.get<bool>() ? "true" : "false";  // booleans arrive as their text
    } else {
      f.Text = Texts.emplace_back(v.dump());
    }
    // `end` is set only by the number branches, so it also tells numbers from text.
    if (end) {
      f.Text = std::string_view(first, static_cast<std::size_t>(end - first));
      f.IsNumber = true;
    }
    ++Count;
  }
}

void TrackingManager::TrackEvent(std::string_view eventName) { Send(eventName, {}); }

void TrackingManager::TrackEvent(std::string_view eventName, std::string_view key,
                                 std::string_view value) {
  const TrackField field{key, value};
  Send(eventName, {&field, 1});
}

void TrackingManager::TrackEvent(std::string_view eventName, TrackParameters parameters) {
  // The views point into the by-value `parameters`, which lives until Send has returned.
  const FieldsOf fields(parameters);
  Send(eventName, fields.View());
}

void TrackingManager::Send(std::string_view eventName, TrackFields fields) {
  if (eng::Trace::Global().IsOn()) {
    eng::Trace::Fields f{{"name", eventName}};
    // The trace shows key and value only for a single field; with none or several it holds just
    // the name.
    if (fields.size() == 1) {
      f["key"] = fields[0].Key;
      // Parsing the digits back makes the trace hold a JSON number instead of a string.
      if (fields[0].IsNumber)
        f["value"] = eng::Trace::Fields::parse(fields[0].Text);
      else
        f["value"] = fields[0].Text;
    }
    eng::Trace::Global().Event("track", f);
  }
  // Being in the map is enough; the bool is not read. The limited channels get the fields before
  // the attribution id is added.
  if (auto it = LimitedEventList.find(eventName); it != LimitedEventList.end())
    SendLimited(eventName, fields);
  // Declared outside the `if` because `fields` may be pointed at it and is still read by the loop
  // below.
  std::array<TrackField, kMaxFields + 1> withId;
  // The extra slot is for the id: two fields put it at index 2 and give a view of three. FieldsOf
  // stops at kMaxFields, so its result leaves room.
  if (!AttributionId.empty() && fields.size() <= kMaxFields) {
    std::copy(fields.begin(), fields.end(), withId.begin());
    withId[fields.size()] = {"attribution_id", AttributionId};
    fields = {withId.data(), fields.size() + 1};
  }
  for (IAnalytic* a : Analytics) a->TrackEvent(eventName, fields);
}

void TrackingManager::TrackLimitedEvent(std::string_view eventName,
                                        const TrackParameters& parameters) {
  // Goes straight to the limited channels: no look at LimitedEventList, no trace and no
  // attribution id.
  const FieldsOf fields(parameters);
  SendLimited(eventName, fields.View());
}

void TrackingManager::SendLimited(std::string_view eventName, TrackFields fields) {
  for (IAnalytic* a : LimitedAnalytics) a->TrackEvent(eventName, fields);
}

void TrackingManager::TrackAdsView(AdsType adsType, TrackParameters args) {
  std::string_view name = adsType == AdsType::RewardedVideo  ? EVENT_ADS_REWARD
                          : adsType == AdsType::Interstitial ? EVENT_ADS_INTERSTITIAL
                          : adsType == AdsType::Banner       ? EVENT_ADS_BANNER
                                                             : EVENT_ADS_UNKNOWN;
  const FieldsOf fields(args);
  Send(name, fields.View());
  // The limited channels get a fixed name and only the ad's type, not the caller's `args`.
  const TrackField type{"ad_type", AdsTypeName(adsType)};
  SendLimited("ad_view", {&type, 1});
}

void TrackingManager::TrackAdsClick(AdsType adsType) {
  Send(adsType == AdsType::RewardedVideo  ? "ADS_REWARD_CLICK"
       : adsType == AdsType::Interstitial ? "ADS_INTERSTITIAL_CLICK"
                                          : "ADS_BANNER_CLICK",
       {});
  const TrackField type{"ad_type", AdsTypeName(adsType)};
  SendLimited("ad_click", {&type, 1});
}

void TrackingManager::ApplicationOnPause(bool paused) {
  for (IAnalytic* a : Analytics) a->ApplicationOnPause(paused);
}

}  // namespace torvik
