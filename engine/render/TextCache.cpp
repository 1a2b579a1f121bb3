#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/platform/AppPaths.h"

namespace eng {

namespace {
constexpr std::uint64_t kKeepFrames = 120;  // a text unused this long may be dropped

// The dark rim of outlined text, in pixels.
int RimOf(int pixelSize) { return std::max(1, pixelSize / 14); }

// Next code point of UTF-8 text at i (advanced past it); a malformed byte reads as itself.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  std::uint32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
  for (; extra > 0; --extra) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return b;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  }
  return cp;
}

// A font shipped in the data folder's fonts/ comes first (the browser build preloads its fonts
// there); a desktop uses the system's packaged font of the same name.
std::string FontPathFor(FontFace face) {
  const std::filesystem::path system =
      face == FontFace::Title ? TextCache::kTitleFontPath : TextCache::kBodyFontPath;
  const std::filesystem::path shipped = AppPaths::GameDataDir() / "fonts" / system.filename();
  std::error_code ec;
  return std::filesystem::is_regular_file(shipped, ec) ? shipped.string() : system.string();
}
}  // namespace

TextCache::TextCache(TextureStore& textures, std::size_t capacity)
    : _textures(textures), _capacity(capacity) {
  _quads.reserve(512);  // two per glyph of the longest line: no growth mid-fight
  _shelves.reserve(256);
  _isTtfReady = TTF_Init() == 0;
  if (!_isTtfReady) SDL_Log("text is disabled: TTF_Init failed: %s", TTF_GetError());
}

TextCache::~TextCache() {
  for (Slot& s : _slots)
    if (s.IsUsed) _textures.Destroy(s.Value.Texture);
  for (TextureId old : _retiredAtlases) _textures.Destroy(old);
  for (Font& f : _fonts) TTF_CloseFont(f.Handle);
  if (_isTtfReady) TTF_Quit();
}

std::uint64_t TextCache::Key(std::string_view text, FontFace face, int pixelSize, bool hasOutline) {
  std::uint64_t h = std::hash<std::string_view>{}(text);
  std::uint64_t extra = (static_cast<std::uint64_t>(pixelSize) << 8) |
                        (static_cast<std::uint64_t>(face) << 1) | (hasOutline ? 1u : 0u);
  return h ^ (extra * 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
}

TTF_Font* TextCache::OpenFace(FontFace face) {
  if (!_isTtfReady) return nullptr;
  for (Font& f : _fonts)
    if (f.Face == face) return f.Handle;
  bool& reported = _hasReportedMissingFont[face == FontFace::Title ? 0 : 1];
  if (reported) return nullptr;
  const std::string path = FontPathFor(face);
  TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
  if (!font) {
    SDL_Log("font '%s' could not be opened: %s", path.c_str(), TTF_GetError());
    reported = true;
    return nullptr;
  }
  _fonts.push_back({face, 16, font});
  return font;
}

TTF_Font* TextCache::FontFor(FontFace face, int pixelSize) {
  if (!OpenFace(face)) return nullptr;
  for (Font& f : _fonts) {
    if (f.Face != face) continue;
    if (f.PixelSize != pixelSize) {
      if (TTF_SetFontSize(f.Handle, pixelSize) != 0) return nullptr;
      f.PixelSize = pixelSize;
    }
    return f.Handle;
  }
  return nullptr;
}

int TextCache::HeightOf(FontFace face, int pixelSize) {
  for (const FontHeight& h : _heights)
    if (h.Face == face && h.PixelSize == pixelSize) return h.Height;
  TTF_Font* font = FontFor(face, pixelSize);
  const int height = font ? TTF_FontHeight(font) : 0;
  _heights.push_back({face, pixelSize, height});
  return height;
}

bool TextCache::HasFont(FontFace face) { return OpenFace(face) != nullptr; }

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
    int rim = RimOf(pixelSize);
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
  for (TextureId old : _retiredAtlases) _textures.Destroy(old);
  _retiredAtlases.clear();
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

namespace eng {

bool TextCache::PlaceInAtlas(SDL_Surface* glyph, int& x, int& y) {
  if (_atlas == kNoTexture) {
    _atlas = _textures.CreateClear(kAtlasWidth, _atlasHeight);
    if (_atlas == kNoTexture) return false;
  }
  // A gutter of one clear texel keeps neighbours out of a glyph's edge when it is sampled.
  const int w = glyph->w + 1, h = glyph->h + 1;
  if (w > kAtlasWidth) return false;
  Shelf* best = nullptr;
  for (Shelf& shelf : _shelves)
    if (shelf.Height >= h && shelf.Height <= h + h / 4 + 2 && shelf.X + w <= kAtlasWidth &&
        (!best || shelf.Height < best->Height))
      best = &shelf;
  if (!best) {
    if (_shelvesBottom + h > _atlasHeight) return false;
    best = &_shelves.emplace_back(Shelf{_shelvesBottom, h, 0});
    _shelvesBottom += h;
  }
  x = best->X;
  y = best->Y;
  best->X += w;
  _textures.Update(_atlas, x, y, glyph->w, glyph->h,
                   static_cast<const std::uint8_t*>(glyph->pixels), glyph->pitch);
  return true;
}

const TextCache::AtlasGlyph* TextCache::GlyphFor(std::uint32_t codepoint, FontFace face,
                                                 int pixelSize, bool hasOutline) {
  const std::uint64_t key = std::uint64_t{codepoint} | std::uint64_t(pixelSize) << 21 |
                            std::uint64_t(face) << 33 | std::uint64_t(hasOutline ? 1 : 0) << 40;
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
  AtlasGlyph& g = _glyphs[key];
  // Growing makes every glyph again, this one included.
  TTF_Font* font = FontFor(face, pixelSize);
  if (font && !MakeGlyph(font, codepoint, pixelSize, hasOutline, g)) GrowAtlas();
  return &g;
}

bool TextCache::MakeGlyph(TTF_Font* font, std::uint32_t codepoint, int pixelSize, bool hasOutline,
                          AtlasGlyph& g) {
  g = AtlasGlyph{};
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return true;
  g.Left = std::min(0, minX);
  g.Advance = advance;
  // One glyph drawn as a one-letter line, so it sits in its box exactly as in a whole line.
  auto render = [&](const SDL_Color& colour, int& x, int& y, int& w, int& h) {
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, codepoint, colour);
    if (!raw) return true;  // nothing to draw (a space): placed, empty
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    const bool isPlaced = PlaceInAtlas(rgba, x, y);
    SDL_FreeSurface(rgba);
    return isPlaced;
  };
  bool isPlaced = render(SDL_Color{255, 255, 255, 255}, g.FillX, g.FillY, g.FillW, g.FillH);
  if (isPlaced && hasOutline) {
    TTF_SetFontOutline(font, RimOf(pixelSize));
    isPlaced = render(SDL_Color{0, 0, 0, 255}, g.RimX, g.RimY, g.RimW, g.RimH);
    TTF_SetFontOutline(font, 0);
  }
  g.IsPlaced = isPlaced;
  return isPlaced;
}

bool TextCache::GrowAtlas() {
  if (_atlasHeight >= kMaxAtlasHeight || _atlas == kNoTexture) return false;
  // Items of this frame drawn from the old atlas are still to be rasterised: it goes at EndFrame.
  _retiredAtlases.push_back(_atlas);
  _atlas = kNoTexture;
  ++_atlasGeneration;
  _atlasHeight = std::min(kMaxAtlasHeight, _atlasHeight * 2);
  _shelves.clear();
  _shelvesBottom = 0;
  // Every glyph again, in the order of its key (face, size, outline, letter), so glyphs of one
  // size share shelves.
  std::vector<std::uint64_t> keys;
  keys.reserve(_glyphs.size());
  for (const auto& [key, glyph] : _glyphs) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (std::uint64_t key : keys) {
    const auto codepoint = static_cast<std::uint32_t>(key & 0x1FFFFFu);
    const int pixelSize = static_cast<int>((key >> 21) & 0xFFFu);
    const auto face = static_cast<FontFace>((key >> 33) & 0x7Fu);
    const bool hasOutline = ((key >> 40) & 1u) != 0;
    if (TTF_Font* font = FontFor(face, pixelSize))
      MakeGlyph(font, codepoint, pixelSize, hasOutline, _glyphs[key]);
  }
  return _atlas != kNoTexture;
}

bool TextCache::LayFromAtlas(std::string_view text, FontFace face, int pixelSize, bool hasOutline,
                             Line& line) {
  // A glyph made for this line may grow the atlas, which moves every glyph: then lay it again.
  for (;;) {
    const std::uint64_t generation = _atlasGeneration;
    const bool isLaid = LayFromAtlasOnce(text, face, pixelSize, hasOutline, line);
    if (generation == _atlasGeneration) return isLaid;
  }
}

bool TextCache::LayFromAtlasOnce(std::string_view text, FontFace face, int pixelSize,
                                 bool hasOutline, Line& line) {
  if (!OpenFace(face)) return false;
  const int rim = hasOutline ? RimOf(pixelSize) : 0;
  // The digits and the minus of a font come in at its first use: a number that counts up later, or
  // a damage number at a size the combo counter had, finds them made and allocates nothing.
  const std::uint64_t fontKey =
      std::uint64_t(pixelSize) << 2 | std::uint64_t(face) << 1 | (hasOutline ? 1u : 0u);
  if (std::find(_fontsWithDigits.begin(), _fontsWithDigits.end(), fontKey) ==
      _fontsWithDigits.end()) {
    _fontsWithDigits.push_back(fontKey);
    for (const char figure : std::string_view("0123456789-"))
      GlyphFor(static_cast<unsigned char>(figure), face, pixelSize, hasOutline);
  }
  auto isFigure = [](std::uint32_t cp) { return (cp >= '0' && cp <= '9') || cp == ' '; };
  const float su = 1.f / static_cast<float>(kAtlasWidth),
              sv = 1.f / static_cast<float>(_atlasHeight);
  _quads.clear();
  int width = 0, height = HeightOf(face, pixelSize) + 2 * rim;
  // The rims of the whole line first, then the fills over them, as one outlined line looks.
  for (int pass = hasOutline ? 0 : 1; pass < 2; ++pass) {
    int pen = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
      const std::uint32_t cp = NextCodepoint(text, i);
      const AtlasGlyph* g = GlyphFor(cp, face, pixelSize, hasOutline);
      if (!g->IsPlaced) return false;
      // Digits stand on equal advances with no kerning beside them, as figures are designed, so
      // a changing number never asks for a pair not seen before.
      if (previous != 0 && !isFigure(previous) && !isFigure(cp)) {
        // Asked of the font once per pair: the font answers by loading both glyphs.
        const std::uint64_t pair = (std::uint64_t(previous) << 21 | cp) << 22 |
                                   std::uint64_t(pixelSize) << 1 | std::uint64_t(face);
        auto [it, isNew] = _kerning.try_emplace(pair, 0);
        if (isNew)
          if (TTF_Font* font = FontFor(face, pixelSize))
            it->second = TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        pen += it->second;
      }
      previous = cp;
      const bool isRim = pass == 0;
      const int w = isRim ? g->RimW : g->FillW, h = isRim ? g->RimH : g->FillH;
      const int u = isRim ? g->RimX : g->FillX, v = isRim ? g->RimY : g->FillY;
      const int x = pen + g->Left + (isRim ? 0 : rim), y = isRim ? 0 : rim;
      pen += g->Advance;
      if (w <= 0 || h <= 0) continue;
      width = std::max(width, x + w);
      height = std::max(height, y + h);
      _quads.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h), u * su, v * sv, (u + w) * su, (v + h) * sv});
    }
    width = std::max(width, pen + 2 * rim);
  }
  line.Texture = _atlas;
  line.Width = width;
  line.Height = height;
  line.Quads = _quads;
  return true;
}

int TextCache::AtlasSizeFor(int pixelSize) {
  if (pixelSize <= kExactAtlasPixelSize) return pixelSize;
  const double top = std::round(std::log(double(kMaxAtlasPixelSize) / kExactAtlasPixelSize) /
                                std::log(kAtlasSizeRatio));
  const double step = std::min(top, std::round(std::log(double(pixelSize) / kExactAtlasPixelSize) /
                                               std::log(kAtlasSizeRatio)));
  return static_cast<int>(std::lround(kExactAtlasPixelSize * std::pow(kAtlasSizeRatio, step)));
}

void TextCache::Prepare(std::string_view text, FontFace face, bool hasOutline, int minPixels,
                        int maxPixels) {
  minPixels = std::clamp(minPixels, kMinPixelSize, kMaxStretchedPixelSize);
  maxPixels = std::clamp(maxPixels, minPixels, kMaxStretchedPixelSize);
  int last = 0;
  for (int px = minPixels; px <= maxPixels; ++px) {
    const int atlasSize = AtlasSizeFor(px);
    if (atlasSize == last) continue;
    last = atlasSize;
    Line line;
    LayFromAtlas(text, face, atlasSize, hasOutline, line);
  }
}

TextCache::Line TextCache::Lay(std::string_view text, FontFace face, int pixelSize,
                               bool hasOutline) {
  if (text.empty()) return {};
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  Line line;
  if (pixelSize <= kMaxStretchedPixelSize) {
    const int atlasSize = AtlasSizeFor(pixelSize);
    if (LayFromAtlas(text, face, atlasSize, hasOutline, line)) {
      if (atlasSize != pixelSize) {
        const float k = static_cast<float>(pixelSize) / static_cast<float>(atlasSize);
        for (GlyphQuad& q : _quads) {
          q.X *= k;
          q.Y *= k;
          q.W *= k;
          q.H *= k;
        }
        line.Width = static_cast<int>(std::lround(line.Width * k));
        line.Height = static_cast<int>(std::lround(line.Height * k));
      }
      return line;
    }
  }
  const Entry e = Get(text, face, pixelSize, hasOutline);
  if (e.Texture == kNoTexture) return {};
  _quads.clear();
  _quads.push_back({0, 0, static_cast<float>(e.Width), static_cast<float>(e.Height)});
  return {e.Texture, e.Width, e.Height, _quads};
}

}  // namespace eng
