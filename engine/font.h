// A TrueType font, read with every offset and count checked against the file. A font file is
// outside input like any asset: an empty, truncated or damaged file must not make the game read
// past its data, so the tables are checked when the font is loaded and every later read is
// bounded as well. Only the rasterizer comes from stb_truetype; it is handed outlines this reader
// built, never the file itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Font {
 public:
  // Null, with the reason in `why`, when `data` is not a TrueType font whose tables and glyphs
  // hold together (collections and CFF outlines are not read either).
  static std::shared_ptr<const Font> parse(std::vector<unsigned char> data, std::string* why);
  Font(const Font&) = delete;  // the spans below point into its own copy of the file
  Font& operator=(const Font&) = delete;

  // Pixels per font unit for a font size in pixels (the em square mapped to `pixels`).
  float scaleForSize(float pixels) const { return pixels / float(unitsPerEm_); }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int lineGap() const { return lineGap_; }

  // The glyph a character maps to; 0 (the missing-character glyph) when it has none.
  int glyphIndex(int codepoint) const;
  int advance(int glyph) const;
  // The pair adjustment between two glyphs in font units (0 when the font has none).
  int kerning(int first, int second) const;
  // Pixel box of the glyph at `scale`, rows counted downwards from the baseline; all zero for
  // a glyph that draws nothing.
  void bitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const;
  // Draws the glyph's coverage into `out` (w x h bytes, rows from the top), its box's top-left
  // corner at the bitmap's origin.
  void rasterize(int glyph, float scale, uint8_t* out, int w, int h) const;

  // A span of the file; reads outside it give zero instead of reading past the data.
  class Bytes {
   public:
    Bytes() = default;
    Bytes(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    size_t size() const { return n_; }
    bool has(size_t at, size_t len) const { return at <= n_ && len <= n_ - at; }
    uint8_t u8(size_t at) const { return has(at, 1) ? p_[at] : 0; }
    uint16_t u16(size_t at) const { return has(at, 2) ? uint16_t(p_[at] << 8 | p_[at + 1]) : 0; }
    int16_t s16(size_t at) const { return int16_t(u16(at)); }
    uint32_t u32(size_t at) const { return uint32_t(u16(at)) << 16 | u16(at + 2); }
    Bytes sub(size_t at, size_t len) const { return has(at, len) ? Bytes(p_ + at, len) : Bytes(); }
    Bytes from(size_t at) const { return at <= n_ ? Bytes(p_ + at, n_ - at) : Bytes(); }

   private:
    const unsigned char* p_ = nullptr;
    size_t n_ = 0;
  };

 private:
  Font() = default;
  // One outline point as stb's rasterizer takes it: move, line or quadratic curve to (x, y).
  struct Vertex {
    uint8_t type;
    int16_t x, y, cx, cy;
  };
  // The glyph's bytes in 'glyf' (empty for a glyph with no outline); false when its location
  // lies outside the table.
  bool glyphData(int glyph, Bytes& out) const;
  // Appends the glyph's outline in font units; false when its data does not hold together or
  // takes more than `budget` points and components.
  bool outline(int glyph, std::vector<Vertex>& out, int depth, long& budget) const;
  int gposKerning(int first, int second) const;
  int kernTableKerning(int first, int second) const;

  std::vector<unsigned char> data_;
  Bytes cmap_, hmtx_, loca_, glyf_, kern_;
  std::vector<Bytes> pairSubtables_;  // GPOS pair adjustments, in lookup order
  bool hasGpos_ = false;
  int unitsPerEm_ = 2048;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int numGlyphs_ = 0, numHMetrics_ = 0;
  bool longLoca_ = false;
};

}  // namespace eng
