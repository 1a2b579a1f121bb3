#pragma once
// Where frames go: a resizable desktop window with a GPU renderer, or (headless) a memory
// surface, which needs no display, drawn by our own rasteriser or by SDL's software renderer.
// A window whose only renderer is SDL's software one (a machine without a GPU) is drawn by our
// own rasteriser into a frame in memory, shown with one copy per frame. SavePng captures the
// current frame of any of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vec.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

struct WindowOptions {
  std::string Title = "Torvik Fighters";
  int Width = 1280, Height = 720;  // window size in screen coordinates
  bool IsVsync = true;
  bool IsFullscreen = false;  // desktop fullscreen
};

// Who draws a headless frame (or a window without a GPU). Auto is our own rasteriser unless
// TORVIK_RASTER=sdl is set, which brings back SDL's software renderer for comparison.
enum class HeadlessRaster : std::int32_t { Auto = 0, Builtin = 1, Sdl = 2 };

struct FrameBuffer;

struct PixelSize {
  int Width = 0, Height = 0;
};

struct Rgba8 {
  std::uint8_t R = 0, G = 0, B = 0, A = 0;
};

class Window {
 public:
  // Null (and the reason in `error`) when there is no video device or no renderer.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  static std::unique_ptr<Window> OpenHeadless(int width, int height, std::string* error = nullptr,
                                              HeadlessRaster raster = HeadlessRaster::Auto);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Native() const { return _renderer; }
  SDL_Window* NativeWindow() const { return _window; }
  bool IsHeadless() const { return _window == nullptr; }
  // True when frames are drawn by our own rasteriser straight into Frame().
  bool IsBuiltinRaster() const { return _isBuiltinRaster; }
  FrameBuffer Frame() const;
  // Drawable pixels: on high-density displays larger than the window's size in coordinates.
  PixelSize OutputSize() const;

  // Moves the window to (x, y) — where it stands now when either is absent — kept on the
  // displays there are now (a remembered spot may be on a monitor that is gone).
  void PlaceOnDisplays(std::optional<int> x, std::optional<int> y);

  void SetFullscreen(bool isFullscreen);
  void ToggleFullscreen() { SetFullscreen(!_isFullscreen); }
  bool IsFullscreen() const { return _isFullscreen; }

  void Clear(Color color);
  // Starts a frame our rasteriser draws without a clear here (it clears as it draws): a window's
  // frame follows the window's drawable size.
  void BeginFrame();
  // `color` as one pixel of Frame().
  static std::uint32_t FramePixel(Color color);
  void Present();
  // Writes what has been drawn so far this frame (call before Present in a window).
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  // One pixel of the current frame; for tests and captures, not for per-frame use.
  Rgba8 ReadPixel(int x, int y) const;

 private:
  Window() = default;
  SDL_Surface* Capture() const;  // a new ARGB8888 copy of the frame
  // A window drawn by our rasteriser: its frame follows the window's drawable size.
  bool FitFrameToOutput();

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _target = nullptr;        // headless, or a window drawn by our rasteriser
  SDL_Texture* _frameTexture = nullptr;  // shows _target in such a window
  bool _isFullscreen = false;
  bool _isBuiltinRaster = false;
  bool _hasVideo = false;
};

}  // namespace eng
