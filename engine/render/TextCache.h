#pragma once
// Text rasterised once per (string, face, pixel size, outline) into a white texture that draws
// tinted; later frames that show the same text reuse it. Entries not drawn for a while are
// dropped once the cache holds more than its capacity.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class TextCache {
 public:
  static constexpr const char* kTitleFontPath =
      "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
  static constexpr const char* kBodyFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 400;

  struct Entry {
    TextureId Texture = kNoTexture;
    int Width = 0, Height = 0;  // pixels, outline included
  };

  explicit TextCache(TextureStore& textures, std::size_t capacity = 512);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `text` at a line height of `pixelSize` pixels; Texture is kNoTexture when the
  // font is missing or the text is empty. The returned entry is valid until the next EndFrame.
  Entry Get(std::string_view text, FontFace face, int pixelSize, bool hasOutline);
  // Counts a frame and drops texts unused for a while when over capacity.
  void EndFrame();

  std::size_t Size() const { return _index.size(); }
  std::uint64_t Hits() const { return _hits; }
  std::uint64_t Misses() const { return _misses; }
  bool HasFont(FontFace face);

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
  struct Font {
    FontFace Face;
    int PixelSize;
    TTF_Font* Handle;
  };
  TTF_Font* FontFor(FontFace face, int pixelSize);
  Entry Rasterise(std::string_view text, FontFace face, int pixelSize, bool hasOutline);
  static std::uint64_t Key(std::string_view text, FontFace face, int pixelSize, bool hasOutline);

  TextureStore& _textures;
  std::size_t _capacity;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::unordered_multimap<std::uint64_t, std::uint32_t> _index;
  std::vector<Font> _fonts;
  std::uint64_t _frame = 0, _hits = 0, _misses = 0;
  bool _isTtfReady = false;
  bool _hasReportedMissingFont[2] = {false, false};
};

}  // namespace eng
