#include "engine/render/Window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/WindowPlacement.h"

namespace eng {

namespace {

void SetError(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": " + SDL_GetError();
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f); }

bool IsSdlRasterChosen() {
  const char* choice = std::getenv("TORVIK_RASTER");
  return choice && std::strcmp(choice, "sdl") == 0;
}

// A desktop without a graphics device still offers SDL's GL renderer, through the system's
// software GL driver: it maps a shader compiler of its own, keeps every picture again in its
// emulated video memory and draws slower than our rasteriser. Without a device node there is no
// GPU behind it, and the window takes SDL's software renderer (drawn by ours) at once.
bool HasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

// True when the window will be drawn by SDL's software renderer: no GPU and no renderer named,
// or the software one named (SDL_RENDER_DRIVER).
bool IsSoftwareWindow(bool hasGpu) {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (named && *named) return SDL_strcasecmp(named, "software") == 0;
  return !hasGpu;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  // Hints must be in place before the video subsystem starts.
  SDL_SetHint(SDL_HINT_APP_NAME, options.Title.c_str());
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const bool isSoftware = IsSoftwareWindow(HasGpu());
  // SDL would put a GL texture behind a software renderer's window surface, loading the GL
  // driver for one copy a frame that the window system's own image does as well.
  if (isSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, "video could not start");
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->_hasVideo = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.IsFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.Width, options.Height, flags);
  if (!w->_window) {
    SetError(error, "window could not be created");
    return nullptr;
  }
  w->_isFullscreen = options.IsFullscreen;
  Uint32 rflags = SDL_RENDERER_ACCELERATED |
                  (options.IsVsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
  if (!isSoftware) w->_renderer = SDL_CreateRenderer(w->_window, -1, rflags);
  if (!w->_renderer) w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->_renderer) {
    SetError(error, "renderer could not be created");
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(w->_renderer, SDL_BLENDMODE_BLEND);
  // SDL's software renderer blends each picture through generic per-pixel blitters, several
  // times slower than our rasteriser; without a GPU ours draws the frame and SDL only shows it.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
      !IsSdlRasterChosen()) {
    w->_isBuiltinRaster = true;
    if (!w->FitFrameToOutput()) {
      SetError(error, "frame could not be created");
      return nullptr;
    }
  }
  return w;
}

bool Window::FitFrameToOutput() {
  PixelSize size;
  SDL_GetRendererOutputSize(_renderer, &size.Width, &size.Height);
  size.Width = std::max(size.Width, 1);
  size.Height = std::max(size.Height, 1);
  if (_target && _target->w == size.Width && _target->h == size.Height) return true;
  if (_frameTexture) SDL_DestroyTexture(_frameTexture);
  if (_target) SDL_FreeSurface(_target);
  _frameTexture = nullptr;
  _target =
      SDL_CreateRGBSurfaceWithFormat(0, size.Width, size.Height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!_target) return false;
  _frameTexture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, size.Width, size.Height);
  if (!_frameTexture) return false;
  SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
  return true;
}

std::unique_ptr<Window> Window::OpenHeadless(int width, int height, std::string* error,
                                             HeadlessRaster raster) {
  if (raster == HeadlessRaster::Auto)
    raster = IsSdlRasterChosen() ? HeadlessRaster::Sdl : HeadlessRaster::Builtin;
  std::unique_ptr<Window> w(new Window());
  w->_isBuiltinRaster = raster == HeadlessRaster::Builtin;
  w->_target = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
  if (!w->_target) {
    SetError(error, "frame surface could not be created");
    return nullptr;
  }
  w->_renderer = SDL_CreateSoftwareRenderer(w->_target);
  if (!w->_renderer) {
    SetError(error, "software renderer could not be created");
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(w->_renderer, SDL_BLENDMODE_BLEND);
  return w;
}

Window::~Window() {
  if (_frameTexture) SDL_DestroyTexture(_frameTexture);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_target) SDL_FreeSurface(_target);
  if (_hasVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::OutputSize() const {
  PixelSize s;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &s.Width, &s.Height);
  return s;
}

void Window::PlaceOnDisplays(std::optional<int> x, std::optional<int> y) {
  if (!_window || _isFullscreen) return;
  ScreenRect wanted;
  SDL_GetWindowPosition(_window, &wanted.X, &wanted.Y);
  SDL_GetWindowSize(_window, &wanted.W, &wanted.H);
  if (x && y) {
    wanted.X = *x;
    wanted.Y = *y;
  }
  std::vector<ScreenRect> displays;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  const ScreenRect placed = PlaceWindow(wanted, displays);
  if (placed.W != wanted.W || placed.H != wanted.H) SDL_SetWindowSize(_window, placed.W, placed.H);
  SDL_SetWindowPosition(_window, placed.X, placed.Y);
}

void Window::SetFullscreen(bool isFullscreen) {
  if (!_window || isFullscreen == _isFullscreen) return;
  if (SDL_SetWindowFullscreen(_window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    _isFullscreen = isFullscreen;
}

FrameBuffer Window::Frame() const {
  if (!_isBuiltinRaster || !_target) return {};
  return {static_cast<std::uint32_t*>(_target->pixels), _target->w, _target->h, _target->pitch / 4};
}

std::uint32_t Window::FramePixel(Color color) {
  return std::uint32_t{ToByte(color.a)} << 24 | std::uint32_t{ToByte(color.r)} << 16 |
         std::uint32_t{ToByte(color.g)} << 8 | ToByte(color.b);
}

void Window::BeginFrame() {
  if (_isBuiltinRaster && _window) FitFrameToOutput();  // the window may have been resized
}

void Window::Clear(Color color) {
  if (_isBuiltinRaster) {
    BeginFrame();
    // Nothing goes through SDL's renderer on this path, so nothing queued there can overwrite it.
    FrameBuffer f = Frame();
    const std::uint32_t argb = FramePixel(color);
    for (int y = 0; y < f.Height; ++y)
      std::fill_n(f.Pixels + static_cast<std::ptrdiff_t>(y) * f.Pitch, f.Width, argb);
    return;
  }
  SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
  SDL_RenderClear(_renderer);
}

void Window::Present() {
  if (_window && _frameTexture) {
    SDL_UpdateTexture(_frameTexture, nullptr, _target->pixels, _target->pitch);
    SDL_RenderCopy(_renderer, _frameTexture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
  } else if (_window) {
    SDL_RenderPresent(_renderer);
  } else {
    SDL_RenderFlush(_renderer);  // the surface is the frame; nothing to swap
  }
}

SDL_Surface* Window::Capture() const {
  PixelSize size = OutputSize();
  if (_target) {
    SDL_RenderFlush(_renderer);
    return SDL_ConvertSurfaceFormat(_target, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, size.Width, size.Height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) !=
      0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

namespace {

// A frame is shown opaque, so it is written as RGB, straight from its own rows: the PNG writer
// turns one row at a time into bytes. A copy of the frame (and another in the image library's
// channel order) was 16 MB of a 1080p screenshot's peak.
bool WriteFramePng(const std::string& path, const SDL_Surface& frame, std::string* error) {
  cairo_surface_t* rows = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(frame.pixels), CAIRO_FORMAT_RGB24, frame.w, frame.h, frame.pitch);
  cairo_status_t status = cairo_surface_status(rows);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(rows, path.c_str());
  cairo_surface_destroy(rows);
  if (status != CAIRO_STATUS_SUCCESS && error)
    *error = "'" + path + "' could not be written: " + cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool Window::SavePng(const std::string& path, std::string* error) const {
  if (_target && _target->format->format == SDL_PIXELFORMAT_ARGB8888) {
    SDL_RenderFlush(_renderer);
    return WriteFramePng(path, *_target, error);
  }
  SDL_Surface* s = Capture();
  if (!s) {
    SetError(error, "frame could not be read back");
    return false;
  }
  const bool ok = WriteFramePng(path, *s, error);
  SDL_FreeSurface(s);
  return ok;
}

Rgba8 Window::ReadPixel(int x, int y) const {
  PixelSize size = OutputSize();
  if (x < 0 || y < 0 || x >= size.Width || y >= size.Height) return {};
  Uint32 argb = 0;
  if (_target) {
    SDL_RenderFlush(_renderer);
    argb = *reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(_target->pixels) +
                                            y * _target->pitch + x * 4);
  } else {
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
  }
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

}  // namespace eng
