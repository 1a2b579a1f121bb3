#include <SDL.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "app/ReplayControls.h"
#include "app/Session.h"
#include "app/StartTimes.h"
#include "app/WindowLoop.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/input/ScriptedSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/boot/GameBoot.h"
#include "game/core/DesktopSettings.h"
#include "game/gallery/Gallery.h"
#include "game/ui/GameSettings.h"

namespace app {

int RunWindow(const RunOptions& options, const torvik::ReplayHeader* replay) {
  StartTimes startTimes;
  std::string error;
  eng::WindowOptions wo;
  wo.Width = options.WindowWidth;
  wo.Height = options.WindowHeight;
  wo.IsFullscreen = options.Fullscreen;
  if (options.Gallery) {
    std::unique_ptr<eng::Window> window = eng::Window::Open(wo, &error);
    if (!window) {
      std::fprintf(stderr, "torvik: cannot open a window (%s)\n", error.c_str());
      return 1;
    }
    std::map<int, std::string> names;
    if (!torvik::GameBoot::FighterNamesBySkin(names, error) ||
        !torvik::RunGalleryWindow(*window, std::move(names), error)) {
      std::fprintf(stderr, "torvik: gallery: %s\n", error.c_str());
      return 2;
    }
    return 0;
  }
  // The mixer's libraries load on a thread of their own while the window opens; the session's
  // audio takes them from there (waiting, if they are not ready yet). Joined when the run ends.
  std::jthread mixerLoader([] {
    std::string ignored;  // a missing mixer is reported when the audio opens
    eng::MixerLibrary::Get(ignored);
  });
  // The session first: it reads the desktop settings the window opens with.
  auto session = std::make_unique<Session>(options);
  if (replay) session->SetReplay(*replay);
  torvik::DesktopSettings& desktop = session->Desktop();
  if (!options.IsWindowGiven) {
    wo.Width = desktop.WindowWidth;
    wo.Height = desktop.WindowHeight;
  }
  wo.IsFullscreen = options.Fullscreen || desktop.IsFullscreen;
  wo.IsVsync = desktop.IsVsync;
  std::unique_ptr<eng::Window> window = eng::Window::Open(wo, &error);
  if (!window) {
    std::fprintf(stderr, "torvik: cannot open a window (%s); try --headless\n", error.c_str());
    return 1;
  }
  startTimes.Mark("window");
  if (!options.IsWindowGiven) window->PlaceOnDisplays(desktop.WindowX, desktop.WindowY);
  auto renderer = std::make_unique<eng::Renderer>(*window);
  session->AttachRenderer(*renderer);
  if (!session->Boot(error)) {
    // The session draws through the renderer: it goes first.
    session.reset();
    std::fprintf(stderr, "torvik: %s\n", error.c_str());
    return 2;
  }
  startTimes.Mark("boot");
  {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->NativeWindow(), &w, &h);
    session->SetViewSize(w, h);
  }
  if (torvik::GameSettings* settings = session->Settings()) {
    eng::Window* win = window.get();
    settings->OnChanged = [win, settings](std::string_view name) {
      if (name == "fullscreen") win->SetFullscreen(settings->IsOn(name));
      if (name == "vsync") SDL_RenderSetVSync(win->Native(), settings->IsOn(name) ? 1 : 0);
    };
    // --set fullscreen=on given this run (the window opened as stored).
    if (window->IsFullscreen() != settings->IsOn("fullscreen") && !options.Fullscreen)
      window->SetFullscreen(settings->IsOn("fullscreen"));
  }
  // A replay plays under its own bar; the player's input reaches only the bar.
  std::unique_ptr<ReplayControls> replayBar;
  double replayOrigin = 0;  // the scene time the recording counts from
  if (replay) {
    double duration = 0;
    if (auto* script = session->Input().GetSource<eng::ScriptedSource>()) {
      replayOrigin = script->Origin();
      if (!script->Actions().empty()) duration = script->Actions().back().At;
    }
    replayBar = std::make_unique<ReplayControls>(session->Canvas(), duration);
    ReplayControls* bar = replayBar.get();
    session->SetEventHandler([bar](const SDL_Event& e) { return bar->HandleEvent(e); });
  }
  auto loop = std::make_unique<WindowLoop>(options, std::move(window), std::move(renderer),
                                           std::move(session), std::move(replayBar), replayOrigin);
  loop->SetStartTimes(startTimes);
  WindowLoop::Run(std::move(loop));
  return 0;
}

}  // namespace app
