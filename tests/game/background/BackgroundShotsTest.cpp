// Pictures of every stage with the fighters in front, for looking at the scenery by eye. Not part
// of the normal run: --gtest_also_run_disabled_tests --gtest_filter='*Shots*' writes
// bg_<index>.png (and bg_<index>_boss.png with the big-boss mask) into $TORVIK_SHOTS or /tmp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Session.h"
#include "engine/camera/CameraController.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/background/BackgroundBuilder.h"
#include "game/boot/GameBoot.h"

namespace {

TEST(BackgroundShots, DISABLED_EveryStageWithFighters) {
  const char* dirEnv = std::getenv("TORVIK_SHOTS");
  const std::string dir = dirEnv ? dirEnv : "/tmp";
  app::RunOptions options;
  options.Headless = true;
  std::string error;
  auto window = eng::Window::OpenHeadless(options.WindowWidth, options.WindowHeight, &error);
  ASSERT_TRUE(window) << error;
  eng::Renderer renderer(*window);
  app::Session session(options);
  session.AttachRenderer(renderer);
  session.SetViewSize(options.WindowWidth, options.WindowHeight);
  ASSERT_TRUE(session.Boot(error)) << error;
  for (int i = 0; i < 60; ++i) session.Tick();
  auto* builder = torvik::BackgroundBuilder::Instance;
  ASSERT_NE(builder, nullptr);
  for (int b = 0; b < static_cast<int>(builder->Backgrounds.size()); ++b) {
    for (bool isBoss : {false, true}) {
      ASSERT_TRUE(builder->LoadBackground(b, isBoss, error)) << error;
      for (int i = 0; i < 5; ++i) session.Tick();
      session.Present(renderer);
      const std::string path = dir + "/bg_" + std::to_string(b) + (isBoss ? "_boss" : "") + ".png";
      ASSERT_TRUE(window->SavePng(path, &error)) << error;
    }
  }
}

}  // namespace
