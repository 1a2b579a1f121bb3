#pragma once
// Text that draws tinted from white pictures. A line of up to kMaxStretchedPixelSize pixels is laid
// out from a glyph atlas: each glyph of a face, size and outline is rasterised once, so a number
// that changes every frame (HP, ki, the combo counter) draws from glyphs already made and
// allocates nothing. Bigger text, and text whose glyphs no longer fit the atlas, is rasterised
// once per (string, face, pixel size, outline) into a texture of its own; later frames that
// show the same text reuse it, and entries not drawn for a while are dropped once the cache
// holds more than its capacity.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace eng {

class TextCache {
 public:
  // The system's fonts; a copy of the same name in the data folder's fonts/ is used first.
  static constexpr const char* kTitleFontPath =
      "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
  static constexpr const char* kBodyFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 400;

  static constexpr int kMaxAtlasPixelSize = 176;
  // Above this size the atlas keeps glyphs on a ladder of sizes kAtlasSizeRatio apart and draws
  // the sizes between slightly scaled (at most half a step), so text that grows and shrinks (the
  // combo counter's pop) does not fill the atlas with a set of glyphs per pixel size.
  static constexpr int kExactAtlasPixelSize = 12;
  static constexpr double kAtlasSizeRatio = 1.12;
  // Lines above the atlas's largest size and up to this one draw its glyphs stretched (a big
  // number or a combo counter at its peak would else be rasterised whole for every string and
  // size); bigger lines are rasterised once per string.
  static constexpr int kMaxStretchedPixelSize = kMaxAtlasPixelSize * 3 / 2;
  // The atlas starts this size and, when a glyph no longer fits, doubles its height (up to
  // kMaxAtlasHeight) with every glyph made again: big outputs show big text at more sizes.
  static constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024, kMaxAtlasHeight = 2048;

  struct Entry {
    TextureId Texture = kNoTexture;
    int Width = 0, Height = 0;  // pixels, outline included
  };
  // One picture of a laid-out line: where it goes, in pixels from the line's top-left corner,
  // and which part of the texture it shows (0..1).
  struct GlyphQuad {
    float X = 0, Y = 0, W = 0, H = 0;
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
  };
  struct Line {
    TextureId Texture = kNoTexture;
    int Width = 0, Height = 0;         // pixels, outline included
    std::span<const GlyphQuad> Quads;  // drawn in order; valid until the next Lay
  };

  explicit TextCache(TextureStore& textures, std::size_t capacity = 512);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `text` at a line height of `pixelSize` pixels; Texture is kNoTexture when the
  // font is missing or the text is empty. The returned entry is valid until the next EndFrame.
  Entry Get(std::string_view text, FontFace face, int pixelSize, bool hasOutline);
  // `text` as pictures to draw: glyphs of the atlas where it can, else one quad of Get's texture.
  Line Lay(std::string_view text, FontFace face, int pixelSize, bool hasOutline);
  // Makes the glyphs of `text` at every atlas size a line from `minPixels` to `maxPixels` tall
  // draws from, and their kerning: at a fight's start, so text that grows during the fight (the
  // combo counter, damage numbers) finds its glyphs made and allocates nothing.
  void Prepare(std::string_view text, FontFace face, bool hasOutline, int minPixels, int maxPixels);
  // The size of the atlas's glyphs a line `pixelSize` tall is drawn from.
  static int AtlasSizeFor(int pixelSize);
  // Counts a frame and drops texts unused for a while when over capacity.
  void EndFrame();

  std::size_t Size() const { return _index.size(); }
  std::uint64_t Hits() const { return _hits; }
  std::uint64_t Misses() const { return _misses; }
  bool HasFont(FontFace face);
  // Glyphs rasterised into the atlas so far, and pairs of glyphs whose kerning was asked of the
  // font: the work a line does the first time it shows something new.
  std::size_t GlyphCount() const { return _glyphs.size(); }
  std::size_t KerningPairCount() const { return _kerning.size(); }

 private:
  struct Slot {
    std::string Text;
    FontFace Face = FontFace::Body;
    int PixelSize = 0;
    bool HasOutline = false;
    Entry Value;
    std::uint64_t LastUsed = 0;
    bool IsUsed = false;
  };
  // One open font per face, sized on demand: opening a font costs thousands of allocations,
  // setting its size none worth counting, and a fight shows text at many sizes.
  struct Font {
    FontFace Face;
    int PixelSize;
    TTF_Font* Handle;
  };
  struct FontHeight {
    FontFace Face;
    int PixelSize;
    int Height;
  };
  // A glyph in the atlas: its fill and (outlined text) its dark rim, each a block of the atlas
  // with the pen offset of its left edge; advance in pixels.
  struct AtlasGlyph {
    int FillX = 0, FillY = 0, FillW = 0, FillH = 0;
    int RimX = 0, RimY = 0, RimW = 0, RimH = 0;
    int Left = 0, Advance = 0;
    bool IsPlaced = false;  // false: the atlas had no room
  };
  // The face's font set to `pixelSize`; nullptr when the face's font cannot be opened.
  TTF_Font* FontFor(FontFace face, int pixelSize);
  // The face's font at whatever size it has now (for asking whether it exists).
  TTF_Font* OpenFace(FontFace face);
  // A line's height at `pixelSize`, remembered so laying a line asks nothing of the font.
  int HeightOf(FontFace face, int pixelSize);
  const AtlasGlyph* GlyphFor(std::uint32_t codepoint, FontFace face, int pixelSize,
                             bool hasOutline);
  bool PlaceInAtlas(SDL_Surface* glyph, int& x, int& y);
  // Rasterises the glyph into the atlas; false when the atlas has no room for it.
  bool MakeGlyph(TTF_Font* font, std::uint32_t codepoint, int pixelSize, bool hasOutline,
                 AtlasGlyph& g);
  // A taller atlas with every glyph made so far placed again; false when it is at its largest.
  bool GrowAtlas();
  bool LayFromAtlas(std::string_view text, FontFace face, int pixelSize, bool hasOutline,
                    Line& line);
  bool LayFromAtlasOnce(std::string_view text, FontFace face, int pixelSize, bool hasOutline,
                        Line& line);
  Entry Rasterise(std::string_view text, FontFace face, int pixelSize, bool hasOutline);
  static std::uint64_t Key(std::string_view text, FontFace face, int pixelSize, bool hasOutline);

  TextureStore& _textures;
  std::size_t _capacity;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::unordered_multimap<std::uint64_t, std::uint32_t> _index;
  std::vector<Font> _fonts;
  std::vector<FontHeight> _heights;
  // The atlas: shelves of glyphs side by side, each as tall as the glyph that opened it; a glyph
  // goes on the lowest shelf it fits that is not much taller than itself, so small letters do
  // not waste the height of big ones.
  struct Shelf {
    int Y = 0, Height = 0, X = 0;
  };
  TextureId _atlas = kNoTexture;
  int _atlasHeight = kAtlasHeight;
  std::uint64_t _atlasGeneration = 0;
  std::vector<TextureId> _retiredAtlases;  // replaced by a taller one, destroyed at EndFrame
  std::vector<Shelf> _shelves;
  int _shelvesBottom = 0;
  std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
  std::unordered_map<std::uint64_t, int> _kerning;  // pixels between two glyphs of a font
  std::vector<std::uint64_t> _fontsWithDigits;      // face, size, outline whose digits are made
  std::vector<GlyphQuad> _quads;
  std::uint64_t _frame = 0, _hits = 0, _misses = 0;
  bool _isTtfReady = false;
  bool _hasReportedMissingFont[2] = {false, false};
};

}  // namespace eng
