#pragma once

#include <span>

namespace eng {

// A rectangle in desktop pixels: a window's frame or a display's usable area.
struct ScreenRect {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
};

// Where a window remembered at `wanted` opens on the displays there are now. A saved position can
// point at a monitor that has been unplugged or at a desktop that has shrunk; the window then
// opened out of sight (or with its title bar off the top) and the player had no way to reach it.
// The window goes onto the display it overlaps most — the first display when it overlaps none,
// centred there —, no larger than that display and moved only as far as it takes to fit.
// With no display known the wanted rectangle is kept.
ScreenRect PlaceWindow(const ScreenRect& wanted, std::span<const ScreenRect> displays);

}  // namespace eng
