#pragma once
// One line of text from the title or body font: size (line height in reference pixels), colour,
// alignment inside its rectangle (vertically centred), an outline and an optional drop shadow.
// The string is kept and only replaced when it really changes, and the renderer's text cache
// rasterises each distinct string once, so a counter redrawn every frame costs no rendering.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace eng {

class Text : public Widget {
 public:
  Text() = default;
  explicit Text(std::string_view text) { SetText(text); }

  FontFace Face = FontFace::Body;
  float FontSize = 36;
  Color Tint = Color::White();
  TextAlign Align = TextAlign::Center;
  bool HasOutline = false;
  Vec2 ShadowOffset{0, 3};
  Color ShadowColor = Color::Clear();  // alpha 0: no shadow

  void SetText(std::string_view text);
  // "123" followed by `suffix`, without building a string on the heap each time.
  void SetNumber(long long value, std::string_view suffix = {});
  const std::string& String() const { return _text; }
  // Room for a text of up to `bytes`, so that changing to one mid-fight allocates nothing.
  void Reserve(std::size_t bytes) { _text.reserve(bytes); }
  // Counts real changes of the string.
  std::uint32_t Revision() const { return _revision; }

 protected:
  void OnDraw(UiPainter& painter) override;

 private:
  std::string _text;
  std::uint32_t _revision = 0;
};

}  // namespace eng
