#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/SharedLibrary.h"
#include "engine/render/SoftwareRasterizer.h"

namespace eng {

namespace {

void SetError(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": " + SDL_GetError();
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f); }

// SDL_image writes the screenshots. It is opened on the first one rather than linked, since it
// pulls in readers of every picture format it knows (JPEG, TIFF, WebP and theirs) that no run
// needs: most runs take no screenshot at all.
struct PngWriter {
  decltype(&::IMG_SavePNG) SavePng = nullptr;
  std::unique_ptr<SharedLibrary> Library;
  std::string Error;
};

const PngWriter& ThePngWriter() {
  static const PngWriter* const writer = [] {
    auto* w = new PngWriter();  // kept for the process, like the library's own state
#ifdef __EMSCRIPTEN__
    w->SavePng = &::IMG_SavePNG;
#else
    decltype(&::IMG_Init) init = nullptr;
    w->Library =
        SharedLibrary::Open(SharedLibrary::SdlCompanionFile("SDL2_image").c_str(), w->Error);
    if (w->Library && w->Library->Bind(init, "IMG_Init", w->Error) &&
        w->Library->Bind(w->SavePng, "IMG_SavePNG", w->Error) &&
        (init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
      w->Error = std::string("no PNG support: ") + SDL_GetError();
      w->SavePng = nullptr;
    }
#endif
    return w;
  }();
  return *writer;
}

bool IsSdlRasterChosen() {
  const char* choice = std::getenv("TORVIK_RASTER");
  return choice && std::strcmp(choice, "sdl") == 0;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  // Hints must be in place before the video subsystem starts.
  SDL_SetHint(SDL_HINT_APP_NAME, options.Title.c_str());
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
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
  w->_renderer = SDL_CreateRenderer(w->_window, -1, rflags);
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

bool Window::SavePng(const std::string& path, std::string* error) const {
  SDL_Surface* s = Capture();
  if (!s) {
    SetError(error, "frame could not be read back");
    return false;
  }
  const PngWriter& writer = ThePngWriter();
  bool ok = writer.SavePng && writer.SavePng(s, path.c_str()) == 0;
  if (!ok && error)
    *error =
        "'" + path + "' could not be written: " + (writer.SavePng ? IMG_GetError() : writer.Error);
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
