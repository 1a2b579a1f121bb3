/*
 * Turns RGBA8 pictures into either SDL textures or premultiplied CPU copies, one or the other for
 * the whole life of the store, as _keepsPixels says. A new picture is checked and uploaded first,
 * then Store gives it a slot, and in CPU mode its texels and their runs are filled in last. An id
 * is the slot's index in _textures plus one, which leaves 0 free to mean no texture. Freed slots
 * are handed out again, so an id must not be used after Destroy.
 */
#include "engine/render/TextureStore.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Vec.h"

namespace eng {

namespace {

// GPU renderers filter for free. SDL's software renderer (a machine without a GPU) filters a
// scaled blended copy through scratch surfaces made and freed on every draw, which made its
// frame several times slower and left its heap hundreds of MB larger: there it samples nearest,
// as our own rasteriser does.
SDL_ScaleMode ScaleModeFor(SDL_Renderer* renderer, bool isLinear) {
  SDL_RendererInfo info{};
  // A renderer whose info cannot be read counts as a GPU one and keeps linear filtering.
  const bool isSoftware =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return isLinear && !isSoftware ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// Without rgba the texture is made fully transparent: a new texture's texels are undefined until
// written, and they are cleared a row at a time rather than from a clear picture of its size.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba,
                         bool isLinear) {
  if (!renderer || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  if (rgba) {
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  } else {
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
      const SDL_Rect row{0, y, width, 1};
      SDL_UpdateTexture(t, &row, clear.data(), width * 4);
    }
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, ScaleModeFor(renderer, isLinear));
  return t;
}

// Premultiplied ARGB of one rgba texel, so a fully transparent texel is 0 and blending needs one
// multiply less.
std::uint32_t Premultiply(const std::uint8_t* p) {
  std::uint32_t a = p[3];
  auto pm = [a](std::uint32_t c) {
    // Divides by 255 with rounding and no division: c = 200, a = 128 gives t = 25728, then (25728
    // + 100) >> 8 = 100, where the exact value is 100.4. c = a = 255 gives 255, so opaque colours
    // stay unchanged.
    std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
  };
  return a << 24 | pm(p[0]) << 16 | pm(p[1]) << 8 | pm(p[2]);
}

// Straight r, g, b, a bytes of one premultiplied texel, for a GPU texture.
void Unpremultiply(std::uint32_t argb, std::uint8_t* rgba) {
  const std::uint32_t a = argb >> 24;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t c = argb >> (16 - 8 * i) & 0xFFu;
    // Alpha 0 would divide by zero and 255 needs no change, so both pass c through. The way back
    // loses a little: 200 at alpha 128 was stored as 100 and returns as 25564 / 128 = 199. The min
    // catches a colour larger than its alpha, which would not fit a byte.
    rgba[i] = static_cast<std::uint8_t>(
        a == 0 || a == 255 ? c : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
  }
  rgba[3] = static_cast<std::uint8_t>(a);
}

}  // namespace

float TextureStore::GlowFalloff(float d) {
  // Distances past the rim clamp to t = 0, so the corners of the square picture come out clear.
  // Halfway out, t = 0.5 gives 0.25 * 2 * 0.5 = 0.25.
  float t = Clamp01(1.f - d);
  return t * t * (3 - 2 * t) * t;  // bright core, long soft tail, exactly 0 at the rim
}

TextureStore::TextureStore(SDL_Renderer* renderer, bool keepsPixels)
    : _renderer(renderer), _keepsPixels(keepsPixels) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  _white = Create("white", 1, 1, white, false);

  std::vector<std::uint8_t> glow(static_cast<std::size_t>(kGlowSize * kGlowSize * 4));
  float r = kGlowSize * 0.5f;
  for (int y = 0; y < kGlowSize; ++y)
    for (int x = 0; x < kGlowSize; ++x) {
      // Measured from texel centres, so the glow is symmetric: with r = 64, column 0 lies at
      // -0.992 and column 127 at +0.992.
      float dx = (static_cast<float>(x) + 0.5f - r) / r,
            dy = (static_cast<float>(y) + 0.5f - r) / r;
      std::uint8_t* p = &glow[static_cast<std::size_t>((y * kGlowSize + x) * 4)];
      // Clear texels are white too, so filtering between texels near the rim does not pull in a
      // dark colour.
      p[0] = p[1] = p[2] = 255;
      p[3] =
          static_cast<std::uint8_t>(std::lround(GlowFalloff(std::sqrt(dx * dx + dy * dy)) * 255));
    }
  _glow = Create("glow", kGlowSize, kGlowSize, glow.data(), true);
}

TextureStore::~TextureStore() {
  // Destroying an SDL renderer frees its textures as well, so the store has to go before its
  // renderer does.
  for (TextureInfo& t : _textures)
    if (t.Native) SDL_DestroyTexture(t.Native);
}

TextureId TextureStore::Store(SDL_Texture* texture, int width, int height, std::string_view name) {
  TextureId id;
  if (!_free.empty()) {
    id = _free.back();
    _free.pop_back();
  } else {
    _textures.emplace_back();
    // Read after the slot is added, so the first texture gets id 1.
    id = static_cast<TextureId>(_textures.size());
  }
  TextureInfo& info = _textures[id - 1];
  info.Native = texture;
  info.IsLive = true;
  info.Width = width;
  info.Height = height;
  info.Name = std::string(name);
  ++_live;
  ++_made;
  // emplace leaves an existing name alone, so callers look the name up with Find before they store
  // under it.
  if (!name.empty()) _byName.emplace(std::string(name), id);
  return id;
}

namespace {

// Clear or opaque stretches shorter than this are blended with their neighbours: a run costs a
// lookup, and the blend skips or copies four texels at a time by itself.
constexpr int kShortestRun = 16;

TexelRun KindOf(std::uint32_t texel) {
  // Premultiplying turns every texel of alpha 0 into 0, whatever its colour was, so one compare
  // finds the clear ones.
  if (texel == 0) return TexelRun::Clear;
  return texel >= 0xFF000000u ? TexelRun::Opaque : TexelRun::Mixed;
}

void FindRuns(TextureInfo& info) {
  info.Runs.clear();
  // One entry more than there are rows: entry 0 stays 0, and each row then writes where its runs
  // end, which is where the next row's begin.
  info.RowRuns.assign(static_cast<std::size_t>(info.Height) + 1, 0);
  const int w = info.Width;
  for (int y = 0; y < info.Height; ++y) {
    const std::uint32_t* row = info.Pixels.data() + static_cast<std::size_t>(y) * w;
    const std::size_t first = info.Runs.size();
    auto add = [&](int end, TexelRun kind) {
      const auto packed = static_cast<std::uint32_t>(end) << 2 | static_cast<std::uint32_t>(kind);
      // The check against first keeps a row from extending the last run of the row above.
      if (info.Runs.size() > first && (info.Runs.back() & 3u) == static_cast<std::uint32_t>(kind))
        info.Runs.back() = packed;  // the same kind goes on
      else
        info.Runs.push_back(packed);
    };
    for (int x = 0; x < w;) {
      const TexelRun kind = KindOf(row[x]);
      int end = x + 1;
      while (end < w && KindOf(row[end]) == kind) ++end;
      // Short stretches become Mixed and then merge in add. A row of 10 clear, 5 opaque and 35
      // clear texels ends as two runs: Mixed up to 15 (15 << 2 | 2 = 62) and Clear up to 50 (50 <<
      // 2 | 0 = 200).
      add(end, kind != TexelRun::Mixed && end - x < kShortestRun ? TexelRun::Mixed : kind);
      x = end;
    }
    info.RowRuns[static_cast<std::size_t>(y) + 1] = static_cast<std::uint32_t>(info.Runs.size());
  }
  info.Runs.shrink_to_fit();
}

}  // namespace

void TextureStore::KeepPixels(TextureInfo& info, const std::uint8_t* rgba) const {
  if (!_keepsPixels) return;
  // Width and Height must already be those of the new picture, and rgba must hold that many texels
  // with no gaps between rows.
  auto n = static_cast<std::size_t>(info.Width) * static_cast<std::size_t>(info.Height);
  info.Pixels.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    info.Pixels[i] = Premultiply(rgba + i * 4);
  }
  FindRuns(info);
}

SDL_Texture* TextureStore::MakeNative(int width, int height, const std::uint8_t* rgba,
                                      bool isLinear, bool& isMade) const {
  // A null result alone does not mean failure: where only pixels are kept, isMade is true and
  // there is no SDL texture.
  isMade = width > 0 && height > 0 && rgba;
  if (!isMade || _keepsPixels) return nullptr;
  SDL_Texture* t = MakeTexture(_renderer, width, height, rgba, isLinear);
  isMade = t != nullptr;
  return t;
}

TextureId TextureStore::Create(std::string_view name, int width, int height,
                               const std::uint8_t* rgba, bool isLinear) {
  bool isMade = false;
  SDL_Texture* t = MakeNative(width, height, rgba, isLinear, isMade);
  if (!isMade) {
    SDL_Log("texture '%.*s' (%dx%d) was not created: %s", static_cast<int>(name.size()),
            name.data(), width, height, SDL_GetError());
    return kNoTexture;
  }
  // Reached only once the new picture is known to be good, so a failed Create leaves the old one
  // under this name in place. Ids already handed out show the new picture from here on.
  if (TextureId existing = Find(name); existing != kNoTexture) {
    TextureInfo& info = _textures[existing - 1];
    if (info.Native) SDL_DestroyTexture(info.Native);
    info.Native = t;
    info.Width = width;
    info.Height = height;
    KeepPixels(info, rgba);
    return existing;
  }
  TextureId id = Store(t, width, height, name);
  KeepPixels(_textures[id - 1], rgba);
  return id;
}

TextureId TextureStore::CreateUnnamed(int width, int height, const std::uint8_t* rgba,
                                      bool isLinear) {
  bool isMade = false;
  SDL_Texture* t = MakeNative(width, height, rgba, isLinear, isMade);
  if (!isMade) return kNoTexture;
  TextureId id = Store(t, width, height, {});
  KeepPixels(_textures[id - 1], rgba);
  return id;
}

TextureId TextureStore::CreatePremultiplied(std::string_view name, int width, int height,
                                            std::vector<std::uint32_t>&& argb) {
  // Negative sizes clamp to 0 and are refused below with the empty ones.
  const auto n = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
  if (n == 0 || argb.size() != n) {
    SDL_Log("texture '%.*s' (%dx%d) was not created: %zu pixels given",
            static_cast<int>(name.size()), name.data(), width, height, argb.size());
    return kNoTexture;
  }
  if (!_keepsPixels) {
    std::vector<std::uint8_t> rgba(n * 4);
    for (std::size_t i = 0; i < n; ++i) Unpremultiply(argb[i], &rgba[i * 4]);
    // Create makes its own copy here, so argb is not moved from on this path.
    return Create(name, width, height, rgba.data());
  }
  TextureId id = Find(name);
  if (id == kNoTexture) id = Store(nullptr, width, height, name);
  // Taken after Store, which may grow _textures and move its elements.
  TextureInfo& info = _textures[id - 1];
  info.Width = width;
  info.Height = height;
  info.Pixels = std::move(argb);
  FindRuns(info);
  return id;
}

TextureId TextureStore::CreateClear(int width, int height) {
  if (width <= 0 || height <= 0) return kNoTexture;
  const auto rows = static_cast<std::size_t>(height);
  if (!_keepsPixels) {
    SDL_Texture* t = MakeTexture(_renderer, width, height, nullptr, true);
    return t ? Store(t, width, height, {}) : kNoTexture;
  }
  TextureId id = Store(nullptr, width, height, {});
  TextureInfo& info = _textures[id - 1];
  info.Pixels.assign(static_cast<std::size_t>(width) * rows, 0);
  // What FindRuns makes of clear rows: one clear run each.
  info.Runs.assign(rows, static_cast<std::uint32_t>(width) << 2 |
                             static_cast<std::uint32_t>(width < kShortestRun ? TexelRun::Mixed
                                                                             : TexelRun::Clear));
  info.RowRuns.resize(rows + 1);
  // With one run per row, row y's runs start at index y. A 2048 wide row is the single run 2048 <<
  // 2 | 0 = 8192.
  for (std::size_t y = 0; y <= rows; ++y) info.RowRuns[y] = static_cast<std::uint32_t>(y);
  return id;
}

TextureId TextureStore::CreateFromSurface(SDL_Surface* surface) {
  if (!surface) return kNoTexture;
  if (_keepsPixels) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return kNoTexture;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be larger than w * 4, while CreateUnnamed
    // reads rows without gaps.
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                  packed.data() + static_cast<std::size_t>(y) * rgba->w * 4);
    TextureId id = CreateUnnamed(rgba->w, rgba->h, packed.data());
    // Only the converted copy is freed; the surface passed in still belongs to the caller.
    SDL_FreeSurface(rgba);
    return id;
  }
  if (!_renderer) return kNoTexture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
  if (!t) return kNoTexture;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, ScaleModeFor(_renderer, true));
  return Store(t, surface->w, surface->h, {});
}

void TextureStore::Update(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba,
                          int pitch) {
  if (id == kNoTexture || id > _textures.size() || !rgba) return;
  TextureInfo& info = _textures[id - 1];
  // A block that reaches outside the texture is dropped whole, not clipped.
  if (!info.IsLive || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > info.Width ||
      y + h > info.Height)
    return;
  if (pitch <= 0) pitch = w * 4;
  const SDL_Rect rect{x, y, w, h};
  if (info.Native) SDL_UpdateTexture(info.Native, &rect, rgba, pitch);
  if (info.Pixels.empty()) return;
  // Pixels changing in place (a glyph added to the atlas) would leave the runs behind.
  info.Runs.clear();
  // An empty RowRuns makes HasRuns false, which tells readers to go by the texels alone.
  info.RowRuns.clear();
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      info.Pixels[static_cast<std::size_t>(y + row) * info.Width + x + col] =
          Premultiply(rgba + static_cast<std::size_t>(row) * pitch + col * 4);
    }
}

void TextureStore::Destroy(TextureId id) {
  if (id == kNoTexture || id > _textures.size() || id == _white || id == _glow) return;
  TextureInfo& info = _textures[id - 1];
  if (!info.IsLive) return;
  if (info.Native) SDL_DestroyTexture(info.Native);
  // The name has to be erased before info is reset, since the reset empties it.
  if (!info.Name.empty()) _byName.erase(info.Name);
  info = TextureInfo{};
  // The next Store takes this id first.
  _free.push_back(id);
  --_live;
}

TextureId TextureStore::Find(std::string_view name) const {
  // Unnamed textures are not in _byName, so Create with an empty name makes a new texture each
  // time.
  if (name.empty()) return kNoTexture;
  auto it = _byName.find(name);
  return it == _byName.end() ? kNoTexture : it->second;
}

const TextureInfo* TextureStore::Get(TextureId id) const {
  if (id == kNoTexture || id > _textures.size()) return nullptr;
  // The pointer handed out lasts only until a new texture makes _textures grow; keep the id rather
  // than the pointer.
  const TextureInfo& info = _textures[id - 1];
  return info.IsLive ? &info : nullptr;
}

}  // namespace eng
