#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

namespace eng {

namespace {
constexpr std::uint64_t kKeepFrames = 120;  // a text unused this long may be dropped
}

TextCache::TextCache(TextureStore& textures, std::size_t capacity)
    : _textures(textures), _capacity(capacity) {
  _isTtfReady = TTF_Init() == 0;
  if (!_isTtfReady) SDL_Log("text is disabled: TTF_Init failed: %s", TTF_GetError());
}

TextCache::~TextCache() {
  for (Slot& s : _slots)
    if (s.IsUsed) _textures.Destroy(s.Value.Texture);
  for (Font& f : _fonts) TTF_CloseFont(f.Handle);
  if (_isTtfReady) TTF_Quit();
}

std::uint64_t TextCache::Key(std::string_view text, FontFace face, int pixelSize, bool hasOutline) {
  std::uint64_t h = std::hash<std::string_view>{}(text);
  std::uint64_t extra = (static_cast<std::uint64_t>(pixelSize) << 8) |
                        (static_cast<std::uint64_t>(face) << 1) | (hasOutline ? 1u : 0u);
  return h ^ (extra * 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
}

TTF_Font* TextCache::FontFor(FontFace face, int pixelSize) {
  if (!_isTtfReady) return nullptr;
  for (Font& f : _fonts)
    if (f.Face == face && f.PixelSize == pixelSize) return f.Handle;
  const char* path = face == FontFace::Title ? kTitleFontPath : kBodyFontPath;
  TTF_Font* font = TTF_OpenFont(path, pixelSize);
  if (!font) {
    bool& reported = _hasReportedMissingFont[face == FontFace::Title ? 0 : 1];
    if (!reported) SDL_Log("font '%s' could not be opened: %s", path, TTF_GetError());
    reported = true;
    return nullptr;
  }
  _fonts.push_back({face, pixelSize, font});
  return font;
}

bool TextCache::HasFont(FontFace face) { return FontFor(face, 16) != nullptr; }

TextCache::Entry TextCache::Rasterise(std::string_view text, FontFace face, int pixelSize,
                                      bool hasOutline) {
  TTF_Font* font = FontFor(face, pixelSize);
  if (!font) return {};
  std::string s(text);  // SDL_ttf wants a terminated string; only on a cache miss
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* fill = TTF_RenderUTF8_Blended(font, s.c_str(), white);
  if (!fill) return {};
  SDL_Surface* result = fill;
  if (hasOutline) {
    // A dark rim under the white fill keeps HUD text readable over any background; the tint
    // multiplies the fill and leaves the rim dark.
    int rim = std::max(1, pixelSize / 14);
    TTF_SetFontOutline(font, rim);
    const SDL_Color dark{0, 0, 0, 255};
    SDL_Surface* outline = TTF_RenderUTF8_Blended(font, s.c_str(), dark);
    TTF_SetFontOutline(font, 0);
    if (outline) {
      SDL_Rect at{rim, rim, fill->w, fill->h};
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(fill, nullptr, outline, &at);
      SDL_FreeSurface(fill);
      result = outline;
    }
  }
  Entry e;
  e.Texture = _textures.CreateFromSurface(result);
  e.Width = result->w;
  e.Height = result->h;
  SDL_FreeSurface(result);
  return e.Texture == kNoTexture ? Entry{} : e;
}

TextCache::Entry TextCache::Get(std::string_view text, FontFace face, int pixelSize,
                                bool hasOutline) {
  if (text.empty()) return {};
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  std::uint64_t key = Key(text, face, pixelSize, hasOutline);
  auto [lo, hi] = _index.equal_range(key);
  for (auto it = lo; it != hi; ++it) {
    Slot& s = _slots[it->second];
    if (s.Face == face && s.PixelSize == pixelSize && s.HasOutline == hasOutline &&
        s.Text == text) {
      s.LastUsed = _frame;
      ++_hits;
      return s.Value;
    }
  }
  ++_misses;
  Entry e = Rasterise(text, face, pixelSize, hasOutline);
  std::uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[slot];
  s.Text.assign(text);
  s.Face = face;
  s.PixelSize = pixelSize;
  s.HasOutline = hasOutline;
  s.Value = e;
  s.LastUsed = _frame;
  s.IsUsed = true;
  // A failed raster is remembered too, so a missing font is not retried every frame.
  _index.emplace(key, slot);
  return e;
}

void TextCache::EndFrame() {
  ++_frame;
  if (_index.size() <= _capacity) return;
  for (auto it = _index.begin(); it != _index.end();) {
    Slot& s = _slots[it->second];
    if (_frame - s.LastUsed > kKeepFrames) {
      _textures.Destroy(s.Value.Texture);
      s = Slot{};
      _freeSlots.push_back(it->second);
      it = _index.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
