/*
 * Keeps one string, counts its real changes and draws it in the widget's rectangle, the shadow
 * first so that the text covers it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>

namespace eng {

void Text::SetText(std::string_view text) {
  if (text == _text) return;
  _text.assign(text);  // reuses the buffer when it is big enough
  ++_revision;
}

void Text::SetNumber(long long value, std::string_view suffix) {
  char buffer[64];
  // A long long takes at most 20 characters, so 24 are enough and the error code goes unread. At
  // least 44 bytes remain for the suffix; a longer one is cut.
  auto [end, ec] = std::to_chars(buffer, buffer + 24, value);
  std::size_t length = static_cast<std::size_t>(end - buffer);
  std::size_t extra = std::min(suffix.size(), sizeof(buffer) - length);
  suffix.copy(end, extra);
  SetText(std::string_view(buffer, length + extra));
}

void Text::OnDraw(UiPainter& painter) {
  if (_text.empty()) return;
  const float size = FontSize * WorldScale();
  if (ShadowColor.a > 0) {
    UiRect shadow = Rect();
    shadow.X += ShadowOffset.x * WorldScale();
    shadow.Y += ShadowOffset.y * WorldScale();
    painter.Text(_text, shadow, size, ShadowColor, Face, Align, HasOutline);
  }
  painter.Text(_text, Rect(), size, Tint, Face, Align, HasOutline);
}

}  // namespace eng
