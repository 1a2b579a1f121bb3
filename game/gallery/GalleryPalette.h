#pragma once
// The colours of both gallery views, the window's pages and the contact sheet, so the two read
// as one tool: a slate ground, panels in two shades, dark bands for titles.
#include "engine/math/Vec.h"

namespace torvik {

struct GalleryPalette {
  static constexpr eng::Color Background = eng::Color::Hex(0x39404f);
  static constexpr eng::Color PanelA = eng::Color::Hex(0x4a5366);
  static constexpr eng::Color PanelB = eng::Color::Hex(0x444c5e);
  static constexpr eng::Color Band = eng::Color::Hex(0x252a35);
  static constexpr eng::Color Label = eng::Color::Hex(0xf4f1e8);
  static constexpr eng::Color Note = eng::Color::Hex(0xaab4c8);
  static constexpr eng::Color Accent = eng::Color::Hex(0xffc857);
};

}  // namespace torvik
