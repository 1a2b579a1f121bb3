#pragma once
// Every texture of the renderer, made from RGBA8 pixel buffers (not premultiplied) and found by
// name once at load time; draw calls then carry the id. Holds a white pixel for flat shapes and
// a soft round glow for additive effects.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextureId.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

// What a stretch of a texel row holds, for drawing it at 1:1: nothing to draw, a straight copy,
// or texels to blend one by one.
enum class TexelRun : std::uint32_t { Clear = 0, Opaque = 1, Mixed = 2 };

struct TextureInfo {
  SDL_Texture* Native = nullptr;  // null where our own rasteriser draws: it reads Pixels alone
  int Width = 0, Height = 0;
  std::string Name;  // empty for unnamed textures (text)
  // Premultiplied ARGB copy, rows top to bottom; only kept for our own rasteriser.
  std::vector<std::uint32_t> Pixels;
  // With Pixels, each texel row as runs, found once when the picture is made: row y's runs are
  // Runs[RowRuns[y] .. RowRuns[y + 1]), each its end column (exclusive) << 2 | its TexelRun.
  // Empty for a texture whose pixels change in place (the glyph atlas).
  std::vector<std::uint32_t> Runs, RowRuns;
  bool IsLive = false;

  bool HasRuns() const { return RowRuns.size() == static_cast<std::size_t>(Height) + 1; }
};

class TextureStore {
 public:
  static constexpr int kGlowSize = 128;

  // With `keepsPixels`, every texture is a premultiplied CPU copy for our own rasteriser and
  // nothing else: one copy of each picture, no SDL texture beside it.
  explicit TextureStore(SDL_Renderer* renderer, bool keepsPixels = false);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Width x height pixels, 4 bytes each (r, g, b, a), rows top to bottom. A name already in use
  // gets the new picture under the same id. Returns kNoTexture (and logs) when SDL refuses.
  TextureId Create(std::string_view name, int width, int height, const std::uint8_t* rgba,
                   bool isLinear = true);
  TextureId CreateUnnamed(int width, int height, const std::uint8_t* rgba, bool isLinear = true);
  // A picture already premultiplied (0xAARRGGBB words, w * h of them, rows top to bottom), taken
  // over as the store's own copy where only that is kept; a GPU texture is made from a straight
  // copy. A name already in use gets the new picture under the same id.
  TextureId CreatePremultiplied(std::string_view name, int width, int height,
                                std::vector<std::uint32_t>&& argb);
  // An unnamed, filtered texture with every texel clear, to be filled by Update (the glyph
  // atlas): kept in memory it needs no pass over its texels, nor a clear picture of its size
  // beside it for SDL's texture.
  TextureId CreateClear(int width, int height);
  // Takes a copy of a surface in any format (text rendering hands these over).
  TextureId CreateFromSurface(SDL_Surface* surface);
  void Destroy(TextureId id);
  // Replaces a w x h block at (x, y) of a texture with rgba pixels (as Create takes them, rows
  // `pitch` bytes apart, 0 for w * 4); the glyph atlas grows this way without a new texture.
  void Update(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba, int pitch = 0);

  TextureId Find(std::string_view name) const;
  const TextureInfo* Get(TextureId id) const;
  std::size_t Count() const { return _live; }
  bool KeepsPixels() const { return _keepsPixels; }
  // Pictures made since the store was, for telling a frame that baked something new.
  std::uint64_t Made() const { return _made; }

  TextureId WhitePixel() const { return _white; }
  TextureId SoftGlow() const { return _glow; }
  // Alpha of the built-in glow at distance d from its centre, 0..1 of its radius.
  static float GlowFalloff(float d);

 private:
  // The SDL texture of a picture, or none where only the CPU copy is kept; isMade says whether
  // the picture can be stored at all.
  SDL_Texture* MakeNative(int width, int height, const std::uint8_t* rgba, bool isLinear,
                          bool& isMade) const;
  TextureId Store(SDL_Texture* texture, int width, int height, std::string_view name);
  void KeepPixels(TextureInfo& info, const std::uint8_t* rgba) const;

  SDL_Renderer* _renderer;
  bool _keepsPixels;
  std::vector<TextureInfo> _textures;  // id - 1
  std::vector<TextureId> _free;
  std::map<std::string, TextureId, std::less<>> _byName;
  std::size_t _live = 0;
  std::uint64_t _made = 0;
  TextureId _white = kNoTexture, _glow = kNoTexture;
};

}  // namespace eng
