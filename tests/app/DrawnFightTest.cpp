// Watching a fight does not change it: a fight drawn every frame, as the window draws it, writes
// the trace of the same fight never drawn, as a headless run or a replay plays it. Replays rely
// on it, since a fight recorded in the window is played again headless; a random draw made while
// drawing, a picture made on first sight that takes from the game's generator, or a camera or HUD
// value fed back into the fight would each show here as a different trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/RunOptions.h"
#include "app/Session.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace fs = std::filesystem;

namespace {

struct Fight {
  int Level;
  std::uint64_t Seed;
};

void PrintTo(const Fight& f, std::ostream* os) { *os << "level " << f.Level << " seed " << f.Seed; }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DrawnFight : public ::testing::TestWithParam<Fight> {
 protected:
  // Plays the fight for `ticks`, drawing every frame or none, and returns its trace.
  std::string Play(bool isDrawn, int ticks) {
    const Fight fight = GetParam();
    const fs::path dir =
        fs::temp_directory_path() /
        ("torvik_drawn_fight_" + std::to_string(::getpid()) + "_" + std::to_string(fight.Level) +
         "_" + std::to_string(fight.Seed) + (isDrawn ? "_drawn" : "_undrawn"));
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::RunOptions options;
    options.Headless = true;
    options.Level = fight.Level;
    options.Seed = fight.Seed;
    options.Autoplay = true;
    // Small, so that drawing every frame stays quick; the fight does not know the size.
    options.WindowWidth = 320;
    options.WindowHeight = 180;
    options.ProfilePath = (dir / "profile.db").string();
    options.TracePath = (dir / "trace.jsonl").string();
    std::string error;
    std::unique_ptr<eng::Window> surface;
    std::unique_ptr<eng::Renderer> renderer;
    if (isDrawn) {
      surface = eng::Window::OpenHeadless(options.WindowWidth, options.WindowHeight, &error,
                                          eng::HeadlessRaster::Builtin);
      EXPECT_TRUE(surface) << error;
      if (!surface) return {};
      renderer = std::make_unique<eng::Renderer>(*surface);
    }
    {
      app::Session session(options);
      if (renderer) {
        session.AttachRenderer(*renderer);
        session.SetViewSize(options.WindowWidth, options.WindowHeight);
      }
      EXPECT_TRUE(session.Boot(error)) << error;
      for (int i = 0; i < ticks && !session.IsFinished(); ++i) {
        session.Tick();
        if (!renderer) continue;
        session.Present(*renderer);
        renderer->EndFrame();
      }
    }  // the session closes the trace
    return ReadFile(dir / "trace.jsonl");
  }
};

TEST_P(DrawnFight, PlaysAsTheSameFightUndrawn) {
  eng::Log::SetSilent(true);
  // Far enough for enemies to attack, fall and die, pick-ups to drop and ultimates to slow the
  // time (a big boss takes longer to fall): what the art draws most.
  const int ticks = 60 * 20;
  const std::string undrawn = Play(false, ticks);
  const std::string drawn = Play(true, ticks);
  ASSERT_NE(undrawn.find("\"event\":\"hit\""), std::string::npos)
      << "the fight never got far enough to show anything";
  if (drawn == undrawn) return;
  // The first line that differs says what drawing changed.
  std::istringstream a(undrawn), b(drawn);
  std::string lineA, lineB;
  while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) {
  }
  ADD_FAILURE() << "drawing changed the fight\n undrawn: " << lineA << "\n   drawn: " << lineB;
}

// Orbs and bullets; bullets; fire orbs flying in; a big boss.
INSTANTIATE_TEST_SUITE_P(Levels, DrawnFight,
                         ::testing::Values(Fight{21, 1}, Fight{10, 2}, Fight{26, 3}, Fight{20, 1}),
                         [](const ::testing::TestParamInfo<Fight>& info) {
                           return "Level" + std::to_string(info.param.Level) + "Seed" +
                                  std::to_string(info.param.Seed);
                         });

}  // namespace
