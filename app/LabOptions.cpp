/*
 * Turns the lab's command line flags into LabOptions. ParseLabFlag handles one flag per call and
 * fills its field, and CheckLabOptions tests the combination once all flags are read, because they
 * may come in any order. List values are split at commas and refused whole if one part is bad, so
 * a typo is reported instead of shrinking the grid.
 */
#include "app/LabOptions.h"

#include <charconv>

namespace app {
namespace {

// More runs than this is a typo in a range ("1-2000000"), not a lab anyone waits for.
constexpr std::size_t MaxListLength = 100000;

// The number must use up the entire text: "5x", " 5" and an empty string all fail, as does a value
// too large for T.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc{} && p == s.data() + s.size();
}

// "1-5,8,10-12": numbers and inclusive ranges, in the order given, each at least `min`.
template <typename T>
bool ParseRanges(const std::string& text, T min, std::vector<T>& out) {
  // Expands the list part by part; "1-3,8" gives 1, 2, 3, 8. On failure `out` may hold the parts
  // read so far.
  out.clear();
  std::size_t start = 0;
  // The bound includes the end of the text, so "1," yields an empty last part and is refused.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string part = text.substr(start, comma - start);
    // The first dash splits the part, so "-3" has an empty left side and fails.
    const std::size_t dash = part.find('-');
    T a{}, b{};
    if (dash == std::string::npos) {
      if (!ParseNumber(part, a)) return false;
      b = a;
    } else if (!ParseNumber(part.substr(0, dash), a) || !ParseNumber(part.substr(dash + 1), b)) {
      return false;
    }
    // The order is tested first, so the subtraction below it cannot go negative.
    if (a < min || b < a || static_cast<std::size_t>(b - a) >= MaxListLength) return false;
    // Leaving on equality, not on n <= b, avoids stepping past the largest value of T.
    for (T n = a;; ++n) {
      out.push_back(n);
      // Caps the sum of all parts; the test above limits only a single range.
      if (out.size() > MaxListLength) return false;
      if (n == b) break;
    }
    start = comma + 1;
  }
  return !out.empty();
}

bool ParseModes(const std::string& text, std::vector<std::string>& out) {
  out.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string mode = text.substr(start, comma - start);
    if (mode != "story" && mode != "venus" && mode != "tournament") return false;
    out.push_back(std::move(mode));
    start = comma + 1;
  }
  return !out.empty();
}

}  // namespace

bool IsLabFlag(const std::string& flag) {
  return flag == "--lab" || flag == "--levels" || flag == "--modes" || flag == "--seeds" ||
         flag == "--fighters" || flag == "--jobs" || flag == "--out";
}

bool ParseLabFlag(const std::vector<std::string>& args, std::size_t& i, LabOptions& lab,
                  std::string& error) {
  const std::string& flag = args[i];
  if (flag == "--lab") {
    lab.IsOn = true;
    return true;
  }
  std::string v;
  // Another flag is not taken as the value: "--levels --jobs 4" leaves v empty and reports
  // --levels. Otherwise i ends on the value just read.
  if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) v = args[++i];
  bool ok = false;
  if (flag == "--levels") {
    ok = ParseRanges(v, 1, lab.Levels);
    if (!ok) error = "--levels needs story levels from 1 like 1-27 or 3,5,9, got '" + v + "'";
  } else if (flag == "--modes") {
    ok = ParseModes(v, lab.Modes);
    if (!ok) error = "--modes needs story, venus or tournament, comma separated, got '" + v + "'";
  } else if (flag == "--seeds") {
    ok = ParseRanges<std::uint64_t>(v, 0, lab.Seeds);
    if (!ok) error = "--seeds needs whole numbers like 1-20 or 4,9, got '" + v + "'";
  } else if (flag == "--fighters") {
    ok = ParseRanges(v, 0, lab.Fighters);
    if (!ok) error = "--fighters needs fighter indices like 0,3,7, got '" + v + "'";
  } else if (flag == "--jobs") {
    ok = ParseNumber(v, lab.Jobs) && lab.Jobs >= 1 && lab.Jobs <= 256;
    if (!ok) error = "--jobs needs a number of parallel runs from 1 to 256, got '" + v + "'";
  } else if (flag == "--out") {
    lab.OutDir = v;
    ok = !v.empty();
    if (!ok) error = "--out needs a folder";
  }
  return ok;
}

// A grid flag without --lab is an error, since it would otherwise have no effect.
bool CheckLabOptions(const LabOptions& lab, bool isAnyGridFlag, std::string& error) {
  if (!lab.IsOn && isAnyGridFlag) {
    error = "--levels, --modes, --seeds, --fighters, --jobs and --out belong to --lab";
    return false;
  }
  if (lab.IsOn && lab.OutDir.empty()) {
    error = "--lab needs --out DIR for its table, CSV, JSON and chart";
    return false;
  }
  return true;
}

}  // namespace app
