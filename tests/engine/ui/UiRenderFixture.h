#pragma once
// A headless window, its renderer and a canvas the size of a phone's landscape screen, for tests
// that look at the pixels the interface draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"

namespace eng::test {

constexpr int kW = 1280, kH = 720;

struct UiRenderFixture : ::testing::Test {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  PerspectiveCamera camera;
  DrawList list;
  UiCanvas canvas;

  void SetUp() override {
    std::string error;
    window = Window::OpenHeadless(kW, kH, &error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>(*window);
    canvas.SetViewSize(kW, kH);
  }
  void Frame(Color clear = Color::Hex(0x202430)) {
    canvas.Update(1.f / 60);
    list.Clear();
    canvas.Draw(list);
    renderer->BeginFrame(clear);
    renderer->Draw(list, camera);
  }
  Rgba8 AtReference(Vec2 p) const {
    Vec2 px = canvas.ReferenceToView(p);
    return window->ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
};

}  // namespace eng::test
