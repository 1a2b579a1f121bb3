/*
 * Turns the words of the command line into the RunOptions that the window, the headless run and
 * ReplaySetup work from, and holds the help and version texts. ParseCommandLine walks the
 * arguments once; each value goes through a strict number parser, a fixed list of names, or a
 * parser of the settings or the lab, and the first bad one ends the walk with a one-line error.
 * Rules that span several flags wait until the walk is over, so the order of the flags does not
 * matter to them. Names that need the built game, such as a page, are stored here and resolved
 * later in Session::Boot.
 */
#include "app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "game/ui/GameSettings.h"

namespace app {
namespace {

// Takes the text only if strtod consumed all of it: "1.5" passes, while "1.5s" and "1/60" stop
// early and are refused. The isfinite test is needed because strtod also reads "inf" and "nan",
// and a NaN would slip through range checks such as s <= 0.
bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars takes no leading space or plus sign, and no minus for an unsigned type, so "-1" is
// refused instead of wrapping to a huge seed. Overflow comes back in ec. On failure `out` keeps
// what it held, so callers must not read it then.
bool ParseU64(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

// Longer than any session a player or a soak runs; a bigger value is a typo, and would never end.
constexpr double MaxSeconds = 24 * 60 * 60;
// The same day in frames, at 240 for each second: 86400 * 240 = 20736000. The product is worked
// out as int before it widens, and fits.
constexpr std::uint64_t MaxFrames = 24 * 60 * 60 * 240;

}  // namespace

// The pieces are joined as adjacent string literals, so both macros must expand to quoted text.
// With neither defined by the build this reads "0.0.0 (unknown build)".
const char* VersionText() {
#ifndef TORVIK_VERSION
#define TORVIK_VERSION "0.0.0"
#endif
#ifndef TORVIK_BUILD_TYPE
#define TORVIK_BUILD_TYPE "unknown"
#endif
  return TORVIK_VERSION " (" TORVIK_BUILD_TYPE " build)";
}

// Session hands this to the recorder and ReplaySetup::Open compares a replay's header with it, so
// the build type plays no part in whether a replay is accepted.
const char* GameVersion() { return TORVIK_VERSION; }

const char* UsageText() {
  // A raw string: everything up to the closing parenthesis and quote is printed as it stands. The
  // defaults and limits in it are typed by hand, so a change in RunOptions or in the checks below
  // needs one here too.
  return R"(Usage: torvik [flags]

  --headless            run without a window: simulate, print a JSON summary, exit
  --seed N              seed of the game's random draws (default 1)
  --seconds S           simulated seconds to run (headless default 10)
  --frames N            or a number of frames to run
  --dt SECONDS          simulation tick (default 1/60)
  --profile PATH        settings database to use (default $XDG_DATA_HOME/torvik/profile.db)
  --script FILE         timed control presses, holds and axis values, one JSON object per line
  --trace FILE          write the run's events as JSON lines
  --screenshot FILE     write a PNG of a frame (headless: at --at, default the end of the run)
  --at SECONDS          when to take it, in ticks run as --seconds counts them; a trace's "t"
                        is the fight's own clock, which slow motion holds back
  --window WxH          window size (default 1280x720)
  --fullscreen          start in fullscreen (F11 toggles)
  --mute                no sound
  --gallery             show every skin playing every animation
  --data DIR            the game's data folder (default $TORVIK_DATA, else the one installed)
  --fighter I           play fighter I of the catalogue
  --level N             play story level N (1-based)
  --mode M              play a bout of mode M: story, tournament, venus or training
  --autoplay            let the bot play the player's fighter
  --screen NAME         open a page or popup for a picture: home, settings, loading, pause,
                        revive, result, gameover, complete, toast, notice, interstitial, video,
                        versus, unlock, controls, daily, spin, howto, tutorial,
                        debug, select (the fighter before a fight), granted (a fighter won)
  --clock-offset S      move the wall clock the free rewards' countdowns read by S seconds
  --ads MODE            the local ad network: fill (always), none (never), fail (flaky shows)
  --set KEY=VALUE       change a setting (saved like a change on the settings page); repeatable.
                        KEY: music_volume, effects_volume, shake_strength, ui_scale (percents);
                        sound, music, vibration, flash_reduction, fullscreen, vsync (on/off)
  --settings            print the effective settings as JSON and exit
  --version             print the version and exit
  --replay FILE         play a recorded fight again (in the window: pause, speed, frame step)
  --record DIR          keep this run's fights as replays in DIR (the window keeps them in
                        $XDG_STATE_HOME/torvik/replays)
  --lab                 the balance lab: play every level/mode/seed/fighter below with the bot,
                        in parallel, and write the measured difficulty into --out
    --levels LIST       story levels, like 1-27 or 3,5,9 (default 1-27)
    --modes LIST        story, venus, tournament (default story)
    --seeds LIST        seeds, like 1-20 (default 1-3)
    --fighters LIST     fighter indices, like 0,3,7 (default a fresh profile's fighter)
    --jobs N            parallel runs (default one per core); --seconds caps a run (default 400)
    --out DIR           folder for lab.txt, lab.csv, lab.json, lab.md and lab.png
  --icons DIR           paint the desktop icon at 48, 64, 128 and 256 px into DIR/SIZExSIZE/apps
  --help                this text
)";
}

// Expects the arguments without the program's name, since args[0] is already read as a flag. On an
// error the options hold whatever was parsed before it, so look at Error first. A repeated flag
// overwrites its earlier value, except --set, which adds up.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  RunOptions& o = result.Options;
  auto fail = [&](const std::string& msg) {
    result.Error = msg;
    return result;
  };
  // A replay brings its own fight: the flags that would choose another are refused with it.
  std::string fightFlag;
  bool isLabGrid = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Keeps just the first such flag, to name it in the error. Whether --replay comes along is not
    // known yet, so the refusal waits until after the loop.
    if (fightFlag.empty() &&
        (flag == "--script" || flag == "--level" || flag == "--mode" || flag == "--fighter" ||
         flag == "--seed" || flag == "--dt" || flag == "--profile" || flag == "--autoplay" ||
         flag == "--screen" || flag == "--gallery" || flag == "--clock-offset" || flag == "--ads" ||
         flag == "--lab"))
      fightFlag = flag;
    // Moves `i` past the value, so call it once per flag. A next word starting with "--" counts as
    // a missing value: "--seed --mute" fails on --seed instead of swallowing --mute. A single dash
    // passes, which lets "--clock-offset -3600" work.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--headless")
      o.Headless = true;
    else if (flag == "--help" || flag == "-h")
      o.Help = true;
    else if (flag == "--fullscreen")
      o.Fullscreen = true;
    else if (flag == "--mute")
      o.Mute = true;
    else if (flag == "--gallery")
      o.Gallery = true;
    else if (flag == "--autoplay")
      o.Autoplay = true;
    else if (flag == "--settings")
      o.PrintSettings = true;
    else if (flag == "--version")
      o.PrintVersion = true;
    else if (flag == "--set") {
      const torvik::GameSettings::Entry* entry = nullptr;
      int parsed = 0;
      std::string why;
      if (!value(v)) return fail("--set needs KEY=VALUE");
      // Parsed only to refuse a bad pair early; the text itself is kept, and Session::Boot applies
      // the list in order once the settings exist.
      if (!torvik::GameSettings::Parse(v, entry, parsed, why)) return fail(why);
      o.Sets.push_back(v);
    } else if (flag == "--seed") {
      std::uint64_t n;
      if (!value(v) || !ParseU64(v, n)) return fail("--seed needs a whole number, got '" + v + "'");
      o.Seed = n;
    } else if (flag == "--seconds") {
      double s;
      if (!value(v) || !ParseDouble(v, s) || s <= 0 || s > MaxSeconds)
        return fail("--seconds needs a positive number up to 86400, got '" + v + "'");
      o.Seconds = s;
    } else if (flag == "--frames") {
      std::uint64_t n;
      if (!value(v) || !ParseU64(v, n) || n == 0 || n > MaxFrames)
        return fail("--frames needs a positive whole number up to " + std::to_string(MaxFrames) +
                    ", got '" + v + "'");
      o.Frames = n;
    } else if (flag == "--dt") {
      double s;
      if (!value(v) || !ParseDouble(v, s) || s <= 0 || s > 0.25)
        return fail("--dt needs seconds in (0, 0.25], got '" + v + "'");
      o.Dt = static_cast<float>(s);
    } else if (flag == "--at") {
      double s;
      if (!value(v) || !ParseDouble(v, s) || s < 0 || s > MaxSeconds)
        return fail("--at needs seconds from 0 to 86400, got '" + v + "'");
      o.ScreenshotAt = s;
    } else if (flag == "--screen") {
      if (!value(o.Screen)) return fail("--screen needs a page name");
    } else if (flag == "--clock-offset") {
      double s;
      // Ten years either way is plenty to skip days, and keeps the clock's arithmetic sane.
      if (!value(v) || !ParseDouble(v, s) || std::fabs(s) > 10.0 * 366 * 24 * 3600)
        return fail("--clock-offset needs seconds (negative: back), got '" + v + "'");
      // The cast drops the fraction towards zero: -1.5 becomes -1.
      o.ClockOffset = static_cast<long long>(s);
    } else if (flag == "--ads") {
      if (!value(v) || (v != "fill" && v != "always" && v != "none" && v != "never" &&
                        v != "fail" && v != "flaky"))
        return fail("--ads needs fill, none or fail, got '" + v + "'");
      o.Ads = v;
    } else if (flag == "--icons") {
      if (!value(o.IconsPath)) return fail("--icons needs a folder");
    } else if (flag == "--profile") {
      // An empty path must fail here, because an empty ProfilePath means the default profile: a
      // blank shell variable would otherwise run on the player's own.
      if (!value(o.ProfilePath) || o.ProfilePath.empty()) return fail("--profile needs a path");
    } else if (flag == "--script") {
      if (!value(o.ScriptPath) || o.ScriptPath.empty()) return fail("--script needs a file");
    } else if (flag == "--replay") {
      if (!value(o.ReplayPath) || o.ReplayPath.empty()) return fail("--replay needs a file");
    } else if (flag == "--record") {
      if (!value(o.RecordDir) || o.RecordDir.empty()) return fail("--record needs a folder");
    } else if (flag == "--trace") {
      if (!value(o.TracePath) || o.TracePath.empty()) return fail("--trace needs a file");
    } else if (flag == "--screenshot") {
      if (!value(o.ScreenshotPath) || o.ScreenshotPath.empty())
        return fail("--screenshot needs a file");
    } else if (flag == "--window") {
      int w = 0, h = 0;
      auto x = value(v) ? v.find('x') : std::string::npos;
      // For "1920x1080" x is 4, giving "1920" and "1080". "1920x" leaves an empty height and
      // "800x600x2" leaves "600x2"; ParseInt refuses both. The npos test comes first, so a missing
      // value never reaches substr.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
          w < 320 || h < 240 || w > 16384 || h > 16384)
        return fail("--window needs WIDTHxHEIGHT of at least 320x240, got '" + v + "'");
      o.WindowWidth = w;
      o.IsWindowGiven = true;
      o.WindowHeight = h;
    } else if (flag == "--data") {
      if (!value(o.DataDir) || o.DataDir.empty()) return fail("--data needs a folder");
    } else if (flag == "--fighter") {
      int n;
      // Negative numbers are refused because -1 in the options means the profile's fighter.
      if (!value(v) || !ParseInt(v, n) || n < 0)
        return fail("--fighter needs a fighter index, got '" + v + "'");
      o.Fighter = n;
    } else if (flag == "--mode") {
      // Keep this list in step with ParseMode in Session.cpp, which turns a name it does not know
      // into story mode without a word.
      if (!value(v) || (v != "story" && v != "tournament" && v != "venus" && v != "training"))
        return fail("--mode needs story, tournament, venus or training, got '" + v + "'");
      o.Mode = v;
    } else if (flag == "--level") {
      int n;
      if (!value(v) || !ParseInt(v, n) || n < 1)
        return fail("--level needs a story level from 1, got '" + v + "'");
      o.Level = n;
    } else if (IsLabFlag(flag)) {
      isLabGrid = isLabGrid || flag != "--lab";
      // The lab's parser gets the arguments and the index instead of value(), and leaves its
      // message in result.Error, so the result is returned without fail().
      if (!ParseLabFlag(args, i, o.Lab, result.Error)) return result;
    } else {
      return fail("unknown flag '" + flag + "' (see --help)");
    }
  }
  if (o.Seconds && o.Frames) return fail("--seconds and --frames exclude each other");
  if (!o.ReplayPath.empty() && !fightFlag.empty())
    return fail("--replay plays the recorded fight as it was: it takes no " + fightFlag);
  if (!o.ReplayPath.empty() && !o.RecordDir.empty())
    return fail("--replay and --record exclude each other");
  if (!CheckLabOptions(o.Lab, isLabGrid, result.Error)) return result;
  return result;
}

}  // namespace app
