/*
 * Turns the bytes of a TrueType file into glyph numbers, metrics, kerning and coverage bitmaps.
 * Font::parse takes over the data, finds the tables as bounded spans of it and decodes each glyph
 * outline once, so a damaged outline is refused at load time. After that the font is const:
 * glyphIndex maps a character to a glyph number, which advance, kerning and bitmapBox take for
 * layout. rasterize decodes the outline again, recursing for composites, and hands the points to
 * stb_truetype. The spans point into data_, so they are valid only as long as the font lives.
 */
#include "engine/font.h"

#include <algorithm>
#include <cmath>

#include <stb_truetype.h>

namespace eng {

namespace {

using Bytes = Font::Bytes;

// Packs four characters with the first in the top byte, as u32 reads a tag from the table
// directory, so tags compare as integers: "true" becomes 0x74727565. The array length of 5 counts
// the terminating zero.
constexpr uint32_t tag4(const char (&t)[5]) {
  return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 |
         uint32_t(uint8_t(t[2])) << 8 | uint32_t(uint8_t(t[3]));
}

// Composites nest other glyphs; deeper than this is a loop or damage.
constexpr int kMaxCompositeDepth = 8;
// Points and components one outline may take; a letter needs a few hundred.
constexpr long kOutlineBudget = 1 << 20;
// Points and components the load-time check of every glyph may take.
constexpr long kLoadBudget = 1 << 23;
// GPOS pair-adjustment subtables kept; a font's kerning needs a handful.
constexpr size_t kMaxPairSubtables = 256;

// The comparisons are negated so that NaN fails the first one and becomes -32768; converting NaN
// or an out-of-range float to int16_t would be undefined. Values in between are cut toward zero.
int16_t clampToShort(float v) {
  if (!(v > -32769.f)) return -32768;
  if (!(v < 32768.f)) return 32767;
  return int16_t(v);
}

// Pixel boxes stay far inside int even for absurd scales.
int floorToInt(float v) {
  // Clamped while still a float, since converting a float beyond the range of int is undefined.
  return int(std::clamp(std::floor(v), -1e7f, 1e7f));
}
int ceilToInt(float v) {
  return int(std::clamp(std::ceil(v), -1e7f, 1e7f));
}

// Binary search over `count` sorted records: `where(m)` is negative when the key comes before
// record m, positive after it, zero on it. The record's index, or -1.
template <class Where>
int binarySearch(int count, Where where) {
  // Both ends are inclusive, so a count of 0 starts with r = -1 and skips the loop. The callers'
  // counts are 16-bit fields, so l + r cannot overflow.
  int l = 0, r = count - 1;
  while (l <= r) {
    int m = (l + r) >> 1;
    int w = where(m);
    if (w < 0)
      r = m - 1;
    else if (w > 0)
      l = m + 1;
    else
      return m;
  }
  return -1;
}

// In a table of (start, end, value) glyph ranges from offset 4, the offset of the range holding
// `glyph`, or 0 for none.
size_t glyphRange(Bytes t, int glyph) {
  // Records start at offset 4, which leaves 0 free to mean none. Range 2, for example, lies at 4 +
  // 6 * 2 = 16.
  int m = binarySearch(t.u16(2), [&](int i) {
    size_t rec = 4 + 6 * size_t(i);
    return glyph < t.u16(rec) ? -1 : glyph > t.u16(rec + 2) ? 1 : 0;
  });
  return m < 0 ? 0 : 4 + 6 * size_t(m);
}

// Position of a glyph in a coverage table, or -1 when it is not covered. Format 2 stores the index
// of each range's first glyph: a range from 10 to 20 with value 5 gives glyph 12 the index 5 + 12
// - 10 = 7. An empty span reads as format 0 and covers nothing.
int coverageIndex(Bytes c, int glyph) {
  switch (c.u16(0)) {
    case 1:
      return binarySearch(c.u16(2), [&](int i) { return glyph - c.u16(4 + 2 * size_t(i)); });
    case 2: {
      size_t rec = glyphRange(c, glyph);
      return rec ? c.u16(rec + 4) + glyph - c.u16(rec) : -1;
    }
    default:
      return -1;
  }
}

// A glyph that is not listed belongs to class 0, which is a real class. An unknown format gives -1
// instead, which gposKerning turns into no adjustment.
int glyphClass(Bytes c, int glyph) {
  switch (c.u16(0)) {
    case 1: {
      int start = c.u16(2), count = c.u16(4);
      if (glyph >= start && glyph < start + count) return c.u16(6 + 2 * size_t(glyph - start));
      return 0;
    }
    case 2: {
      size_t rec = glyphRange(c, glyph);
      return rec ? c.u16(rec + 4) : 0;
    }
    default:
      return -1;
  }
}

// Whether the chosen character map's header and arrays lie inside the cmap table.
bool characterMapFits(Bytes m) {
  switch (m.u16(0)) {
    case 0:
      return m.has(0, 6 + 256);
    case 4:
      // The field at 6 is twice the segment count. Each segment has 8 bytes spread over four
      // arrays, so 3 segments need 16 + 24 = 40 bytes. Glyph numbers stored after the arrays are
      // not covered here; glyphIndex gets 0 when it reads past the end.
      return m.has(0, 16 + 8 * size_t(m.u16(6) / 2));
    case 6:
      return m.has(0, 10 + 2 * size_t(m.u16(8)));
    case 12:
    case 13:
      return m.has(0, 16) && m.has(16, 12 * size_t(m.u32(12)));
    default:
      return false;
  }
}

}  // namespace

// The checks go from the outside in: directory, table extents, header fields, array sizes, then
// glyphs, each relying on the ones before. On failure the half-built font is freed and the caller
// gets null; on success `why` is left as it was.
std::shared_ptr<const Font> Font::parse(std::vector<unsigned char> data, std::string* why) {
  auto fail = [why](const char* what) -> std::shared_ptr<const Font> {
    if (why) *why = what;
    return nullptr;
  };
  // Plain new, because the constructor is private and std::make_shared could not reach it.
  std::shared_ptr<Font> f(new Font);
  // The bytes must be in their final place before any span is taken, as spans hold raw pointers
  // into this vector. Changing data_ later would leave them dangling.
  f->data_ = std::move(data);
  Bytes file(f->data_.data(), f->data_.size());
  if (file.size() < 12) return fail("too short to be a font");
  uint32_t version = file.u32(0);
  // The first word is 1.0 in 16.16 fixed point or the tag "true". Collections and CFF fonts carry
  // other signatures and stop here.
  if (version != 0x00010000 && version != tag4("true")) return fail("not a TrueType font");
  size_t numTables = file.u16(4);
  if (!file.has(12, 16 * numTables)) return fail("its table directory runs past the end");
  for (size_t i = 0; i < numTables; ++i) {
    size_t rec = 12 + 16 * i;
    if (!file.has(file.u32(rec + 8), file.u32(rec + 12)))
      return fail("a table runs past the end of the file");
  }
  // The first entry with the tag, as other readers take it.
  auto table = [&](const char(&name)[5], bool& found) {
    uint32_t t = tag4(name);
    for (size_t i = 0; i < numTables; ++i) {
      size_t rec = 12 + 16 * i;
      if (file.u32(rec) == t) {
        found = true;
        return file.sub(file.u32(rec + 8), file.u32(rec + 12));
      }
    }
    found = false;
    return Bytes();
  };
  // Each lookup overwrites this flag, so a test of it speaks only for the table looked up last. A
  // missing 'hmtx', 'loca' or 'cmap' gives an empty span and fails its size check further down.
  bool found = false;
  Bytes head = table("head", found);
  if (head.size() < 54) return fail("no usable 'head' table");
  Bytes hhea = table("hhea", found);
  if (hhea.size() < 36) return fail("no usable 'hhea' table");
  Bytes maxp = table("maxp", found);
  if (maxp.size() < 6) return fail("no usable 'maxp' table");
  f->hmtx_ = table("hmtx", found);
  f->loca_ = table("loca", found);
  f->glyf_ = table("glyf", found);
  if (!found) return fail("no 'glyf' table (only TrueType outlines are read)");
  Bytes cmap = table("cmap", found);
  f->kern_ = table("kern", found);
  Bytes gpos = table("GPOS", f->hasGpos_);

  f->unitsPerEm_ = head.u16(18);
  // The lower bound also keeps scaleForSize from dividing by zero.
  if (f->unitsPerEm_ < 16 || f->unitsPerEm_ > 16384) return fail("units per em out of range");
  int locFormat = head.s16(50);
  if (locFormat != 0 && locFormat != 1) return fail("unknown glyph location format");
  f->longLoca_ = locFormat == 1;
  f->ascent_ = hhea.s16(4);
  f->descent_ = hhea.s16(6);
  f->lineGap_ = hhea.s16(8);
  f->numHMetrics_ = hhea.u16(34);
  f->numGlyphs_ = maxp.u16(4);
  if (f->numGlyphs_ < 1) return fail("no glyphs");
  // advance clamps to the last entry, so at least one 4-byte entry must exist and all that are
  // announced must fit.
  if (f->numHMetrics_ < 1 || f->numHMetrics_ > f->numGlyphs_ ||
      !f->hmtx_.has(0, 4 * size_t(f->numHMetrics_)))
    return fail("no usable 'hmtx' table");
  // One entry more than there are glyphs, because a glyph's length is the next offset minus its
  // own. 100 glyphs with short offsets need 202 bytes.
  if (!f->loca_.has(0, (size_t(f->numGlyphs_) + 1) * (f->longLoca_ ? 4 : 2)))
    return fail("no usable 'loca' table");

  // The Unicode map the font offers; the last one listed wins, as other readers pick it.
  size_t maps = cmap.u16(2);
  if (cmap.size() < 4 || !cmap.has(4, 8 * maps)) return fail("no usable 'cmap' table");
  bool unicode = false;
  uint32_t mapOffset = 0;
  for (size_t i = 0; i < maps; ++i) {
    size_t rec = 4 + 8 * i;
    uint16_t platform = cmap.u16(rec), encoding = cmap.u16(rec + 2);
    // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the basic plane and 10
    // the full range.
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      unicode = true;
      mapOffset = cmap.u32(rec + 4);
    }
  }
  if (!unicode) return fail("no Unicode character map");
  // An offset past the table gives an empty span, which reads as format 0 and fails the size check
  // that follows.
  f->cmap_ = cmap.from(mapOffset);
  if (!characterMapFits(f->cmap_)) return fail("its character map is damaged");

  // One budget is shared by all glyphs, which bounds the load time even when many composites reuse
  // a large component. The decoded points are discarded; only success matters here.
  long budget = kLoadBudget;
  for (int g = 0; g < f->numGlyphs_; ++g) {
    std::vector<Vertex> v;
    if (!f->outline(g, v, 0, budget)) return fail("a glyph outline is damaged");
  }

  // GPOS pair adjustments, the subtables collected once in lookup order.
  if (f->hasGpos_ && gpos.u16(0) == 1 && gpos.u16(2) == 0) {
    Bytes list = gpos.from(gpos.u16(8));
    // An offset takes 2 bytes, so no more than half the span's size can be real entries; a larger
    // count is cut down.
    size_t lookups = std::min<size_t>(list.u16(0), list.size() / 2);
    for (size_t i = 0; i < lookups && f->pairSubtables_.size() < kMaxPairSubtables; ++i) {
      Bytes lookup = list.from(list.u16(2 + 2 * i));
      // Lookups are chosen by type alone, type 2 being pair adjustment; the table's script and
      // feature lists are not consulted.
      if (lookup.u16(0) != 2) continue;
      size_t subtables = std::min<size_t>(lookup.u16(4), lookup.size() / 2);
      for (size_t s = 0; s < subtables && f->pairSubtables_.size() < kMaxPairSubtables; ++s)
        f->pairSubtables_.push_back(lookup.from(lookup.u16(6 + 2 * s)));
    }
  }
  return f;
}

// Each format leaves its answer in g, with 0 for no match. The range test at the end also turns a
// number beyond the font's glyphs into 0.
int Font::glyphIndex(int cp) const {
  if (cp < 0) return 0;
  const Bytes& m = cmap_;
  int64_t g = 0;
  switch (m.u16(0)) {
    case 0:
      // The field at 2 is the subtable's length with its 6-byte header, so a length of 262 maps
      // codes 0 to 255.
      if (cp < int(m.u16(2)) - 6) g = m.u8(6 + size_t(cp));
      break;
    case 6: {
      int first = m.u16(6), count = m.u16(8);
      if (cp >= first && cp < first + count) g = m.u16(10 + 2 * size_t(cp - first));
      break;
    }
    case 4: {
      if (cp > 0xffff) break;
      size_t segments = m.u16(6) / 2;
      // The first segment whose end code is at or past the character.
      size_t lo = 0, hi = segments;
      while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (m.u16(14 + 2 * mid) < cp)
          lo = mid + 1;
        else
          hi = mid;
      }
      // The character lies past the last end code; going on would read the start code from the
      // array that follows.
      if (lo == segments) break;
      // End codes, start codes, deltas and range offsets are parallel arrays, with 2 bytes of
      // padding after the first. For 3 segments and lo = 1 the start is at 24, the delta at 30 and
      // the range offset at 36.
      int start = m.u16(16 + 2 * segments + 2 * lo);
      if (cp < start) break;
      int delta = m.s16(16 + 4 * segments + 2 * lo);
      size_t rangeAt = 16 + 6 * segments + 2 * lo;
      uint16_t range = m.u16(rangeAt);
      if (range == 0) {
        // The sum is taken modulo 65536: character 65 with delta -36 gives glyph 29, and a
        // negative sum wraps around.
        g = (cp + delta) & 0xffff;
      } else {
        // The offset counts from its own position. With rangeAt 36, range 4 and a character 2 past
        // the start, the glyph is read at 36 + 4 + 4 = 44. A stored 0 means no glyph, so the delta
        // must not be added to it.
        int v = m.u16(rangeAt + range + 2 * size_t(cp - start));
        g = v == 0 ? 0 : (v + delta) & 0xffff;
      }
      break;
    }
    case 12:
    case 13: {
      int64_t lo = 0, hi = m.u32(12);
      while (lo < hi) {
        int64_t mid = lo + (hi - lo) / 2;
        size_t rec = 16 + 12 * size_t(mid);
        uint32_t start = m.u32(rec), end = m.u32(rec + 4);
        if (uint32_t(cp) < start) {
          hi = mid;
        } else if (uint32_t(cp) > end) {
          lo = mid + 1;
        } else {
          // Format 12 counts up through the group, format 13 gives the whole group one glyph. For
          // a group starting at 100 with glyph 50, character 103 gives 53 or 50. The 64-bit sum
          // cannot wrap before the range test below.
          g = int64_t(m.u32(rec + 8)) + (m.u16(0) == 12 ? int64_t(cp) - start : 0);
          break;
        }
      }
      break;
    }
    default:
      break;
  }
  return g >= 0 && g < numGlyphs_ ? int(g) : 0;
}

int Font::advance(int glyph) const {
  // Glyphs past the last entry share its advance, which is how a fixed-width font can store just
  // one. parse made sure that numHMetrics_ is at least 1, so the clamp bounds are in order.
  size_t i = size_t(std::clamp(glyph, 0, numHMetrics_ - 1));
  return hmtx_.s16(4 * i);
}

// The presence of a GPOS table alone decides: with one, 'kern' is not consulted, even when no pair
// subtable was collected.
int Font::kerning(int first, int second) const {
  return hasGpos_ ? gposKerning(first, second) : kernTableKerning(first, second);
}

// The first subtable that covers the first glyph settles the result, even when that is 0. The one
// exception is a format 1 subtable without this pair, after which the search goes on.
int Font::gposKerning(int first, int second) const {
  for (const Bytes& t : pairSubtables_) {
    int index = coverageIndex(t.from(t.u16(2)), first);
    if (index < 0) continue;
    // Only horizontal advance adjustments of the first glyph are read.
    if (t.u16(4) != 4 || t.u16(6) != 0) return 0;
    switch (t.u16(0)) {
      case 1: {
        if (index >= t.u16(8)) return 0;
        // A pair set is a count, then 4-byte records of second glyph and adjustment, sorted by
        // glyph. Record 2 has its glyph at offset 10 and its value at 12.
        Bytes set = t.from(t.u16(10 + 2 * size_t(index)));
        int m =
            binarySearch(set.u16(0), [&](int i) { return second - set.u16(2 + 4 * size_t(i)); });
        if (m >= 0) return set.s16(2 + 4 * size_t(m) + 2);
        break;  // no pair here: later subtables may have one
      }
      case 2: {
        int c1 = glyphClass(t.from(t.u16(8)), first);
        int c2 = glyphClass(t.from(t.u16(10)), second);
        int classes1 = t.u16(12), classes2 = t.u16(14);
        if (c1 < 0 || c1 >= classes1 || c2 < 0 || c2 >= classes2) return 0;
        // The values form a matrix with a row for each first class. With classes2 = 5, classes 2
        // and 3 select value 13, at offset 16 + 26 = 42.
        return t.s16(16 + 2 * (size_t(c1) * size_t(classes2) + size_t(c2)));
      }
      default:
        return 0;
    }
  }
  return 0;
}

int Font::kernTableKerning(int first, int second) const {
  // The first subtable only, horizontal, format 0.
  if (kern_.u16(2) < 1 || kern_.u16(8) != 1) return 0;
  // The joined key sorts like the records, by first glyph and then second: glyphs 3 and 5 give
  // 0x00030005.
  uint32_t pair = uint32_t(first) << 16 | uint32_t(second);
  int m = binarySearch(kern_.u16(10), [&](int i) {
    uint32_t here = kern_.u32(18 + 6 * size_t(i));
    return pair < here ? -1 : pair > here ? 1 : 0;
  });
  return m < 0 ? 0 : kern_.s16(18 + 6 * size_t(m) + 4);
}

bool Font::glyphData(int glyph, Bytes& out) const {
  out = Bytes();
  if (glyph < 0 || glyph >= numGlyphs_) return false;
  size_t i = size_t(glyph);
  // Short entries store half the offset, so 50 stands for byte 100.
  size_t a = longLoca_ ? loca_.u32(4 * i) : 2 * size_t(loca_.u16(2 * i));
  size_t b = longLoca_ ? loca_.u32(4 * i + 4) : 2 * size_t(loca_.u16(2 * i + 2));
  // The order is tested first, as b - a would wrap around for unsigned values. Equal offsets pass
  // and give an empty span, a glyph without an outline.
  if (b < a || !glyf_.has(a, b - a)) return false;
  out = glyf_.sub(a, b - a);
  return true;
}

// Uses the box stored in the glyph's header instead of measuring the points, and rounds outwards
// so that partly covered pixels fall inside.
void Font::bitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
  x0 = y0 = x1 = y1 = 0;
  Bytes d;
  if (!glyphData(glyph, d) || d.size() == 0) return;
  x0 = floorToInt(float(d.s16(2)) * scale);
  // Font y grows upwards and rows grow downwards, so the top row comes from the negated highest y.
  // At scale 0.5 a y range of -10 to 101 gives y0 = -51 and y1 = 5.
  y0 = floorToInt(float(-d.s16(8)) * scale);
  x1 = ceilToInt(float(d.s16(6)) * scale);
  y1 = ceilToInt(float(-d.s16(4)) * scale);
}

// When there is nothing to draw or the outline cannot be decoded, `out` is not written, so it
// keeps what the caller put there.
void Font::rasterize(int glyph, float scale, uint8_t* out, int w, int h) const {
  std::vector<Vertex> v;
  long budget = kOutlineBudget;
  if (w <= 0 || h <= 0 || !outline(glyph, v, 0, budget) || v.empty()) return;
  std::vector<stbtt_vertex> sv(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    // Zeroed first, because stb's vertex has further fields for cubic curves that are not filled
    // here.
    sv[i] = stbtt_vertex{};
    sv[i].type = v[i].type;
    sv[i].x = v[i].x;
    sv[i].y = v[i].y;
    sv[i].cx = v[i].cx;
    sv[i].cy = v[i].cy;
  }
  int x0, y0, x1, y1;
  bitmapBox(glyph, scale, x0, y0, x1, y1);
  stbtt__bitmap bitmap{w, h, w, out};
  // 0.35 is the curve flatness in pixels. The offsets x0 and y0 move the box corner to the
  // bitmap's origin, and the 1 flips y so that rows run downwards.
  stbtt_Rasterize(&bitmap, 0.35f, sv.data(), int(sv.size()), scale, scale, 0, 0, x0, y0, 1,
                  nullptr);
}

// A positive contour count marks a simple glyph, a negative one a composite. The budget is passed
// by reference, so nested components draw on the same allowance. After a failure `out` may hold
// part of an outline.
bool Font::outline(int glyph, std::vector<Vertex>& out, int depth, long& budget) const {
  if (depth > kMaxCompositeDepth) return false;
  Bytes d;
  if (!glyphData(glyph, d)) return false;
  if (d.size() == 0) return true;  // a glyph with no outline, such as the space
  if (d.size() < 10) return false;
  int contours = d.s16(0);
  if (contours == 0) return true;
  auto push = [&out](uint8_t type, int32_t x, int32_t y, int32_t cx, int32_t cy) {
    out.push_back({type, int16_t(x), int16_t(y), int16_t(cx), int16_t(cy)});
  };

  if (contours > 0) {
    // Contour ends, instructions, then flags, x and y deltas packed as the flags say.
    size_t ends = 10;
    // A contour count too large for the data reads 0 here and then fails the bounds test below.
    size_t instructions = d.u16(ends + 2 * size_t(contours));
    size_t at = ends + 2 * size_t(contours) + 2 + instructions;
    if (!d.has(0, at)) return false;
    // Strictly rising ends give each contour at least one point and make the last end the highest
    // index, from which n follows: ends 3 and 7 mean 8 points.
    for (int c = 1; c < contours; ++c)
      if (d.u16(ends + 2 * size_t(c)) <= d.u16(ends + 2 * size_t(c - 1))) return false;
    size_t n = size_t(d.u16(ends + 2 * size_t(contours - 1))) + 1;
    // Charged before the arrays are allocated, so an oversized outline costs no memory.
    budget -= long(n);
    if (budget < 0) return false;
    std::vector<uint8_t> flags(n);
    for (size_t i = 0; i < n;) {
      if (!d.has(at, 1)) return false;
      uint8_t fl = d.u8(at++);
      size_t repeat = 0;
      if (fl & 8) {
        if (!d.has(at, 1)) return false;
        repeat = d.u8(at++);
      }
      // The flag counts once itself, so a repeat of 3 covers four points. A run is cut off at the
      // last point.
      for (size_t k = 0; k <= repeat && i < n; ++k) flags[i++] = fl;
    }
    std::vector<int16_t> xs(n), ys(n);
    // All x deltas come before the y deltas, so `at` carries on from one axis to the next.
    for (int axis = 0; axis < 2; ++axis) {
      uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
      std::vector<int16_t>& vs = axis == 0 ? xs : ys;
      int64_t v = 0;
      for (size_t i = 0; i < n; ++i) {
        // With the short bit, one byte holds the size and the other bit its sign. Without it, the
        // other bit means unchanged with no bytes stored, or, when clear, a signed 16-bit delta.
        if (flags[i] & shortBit) {
          if (!d.has(at, 1)) return false;
          int dv = d.u8(at++);
          v += (flags[i] & sameBit) ? dv : -dv;
        } else if (!(flags[i] & sameBit)) {
          if (!d.has(at, 2)) return false;
          v += d.s16(at);
          at += 2;
        }
        vs[i] = int16_t(v);
      }
    }
    // On- and off-curve points to moves, lines and quadratic curves; two off-curve points in
    // a row imply an on-curve point halfway.
    int32_t sx = 0, sy = 0, cx = 0, cy = 0, scx = 0, scy = 0;
    // wasOff says that the control point (cx, cy) still waits for its curve's end. startOff says
    // that the contour began with a control point, kept in (scx, scy) for the closing curve.
    bool wasOff = false, startOff = false;
    size_t nextMove = 0, contour = 0;
    // Leads back to (sx, sy). A contour that began off the curve ends with a curve through its
    // saved first point, after one to the implied midpoint if another control point is waiting.
    auto close = [&] {
      if (startOff) {
        if (wasOff) push(STBTT_vcurve, (cx + scx) >> 1, (cy + scy) >> 1, cx, cy);
        push(STBTT_vcurve, sx, sy, scx, scy);
      } else {
        push(wasOff ? STBTT_vcurve : STBTT_vline, sx, sy, wasOff ? cx : 0, wasOff ? cy : 0);
      }
    };
    for (size_t i = 0; i < n; ++i) {
      int32_t x = xs[i], y = ys[i];
      if (i == nextMove) {
        if (i != 0) close();
        startOff = !(flags[i] & 1);
        if (startOff) {
          if (i + 1 >= n) return false;
          scx = x;
          scy = y;
          // With off-curve points (0, 0) and (10, 4) the contour starts at (5, 2), and the second
          // is handled in the next turn. An on-curve second point becomes the start itself and is
          // skipped.
          if (!(flags[i + 1] & 1)) {
            sx = (x + xs[i + 1]) >> 1;
            sy = (y + ys[i + 1]) >> 1;
          } else {
            sx = xs[i + 1];
            sy = ys[i + 1];
            ++i;
          }
        } else {
          sx = x;
          sy = y;
        }
        push(STBTT_vmove, sx, sy, 0, 0);
        wasOff = false;
        nextMove = size_t(d.u16(ends + 2 * contour)) + 1;
        ++contour;
      } else if (!(flags[i] & 1)) {
        if (wasOff) push(STBTT_vcurve, (cx + x) >> 1, (cy + y) >> 1, cx, cy);
        cx = x;
        cy = y;
        wasOff = true;
      } else {
        push(wasOff ? STBTT_vcurve : STBTT_vline, x, y, wasOff ? cx : 0, wasOff ? cy : 0);
        wasOff = false;
      }
    }
    // The loop closes a contour only on reaching the next one, so the last is closed here.
    close();
    return true;
  }

  // A composite: other glyphs, each moved (and possibly scaled or turned) into place.
  size_t at = 10;
  for (bool more = true; more;) {
    // Each component costs one unit, so a long list of empty glyphs runs out of budget too.
    if (--budget < 0 || !d.has(at, 4)) return false;
    uint16_t fl = d.u16(at), component = d.u16(at + 2);
    at += 4;
    // Components placed by matching points are not read.
    if (!(fl & 2)) return false;
    float mtx[6] = {1, 0, 0, 1, 0, 0};
    size_t argBytes = (fl & 1) ? 4 : 2;
    // Tested in the same order as the branches below, so the bytes skipped match the bytes read
    // when several scale flags are set.
    size_t scaleBytes = (fl & 8) ? 2 : (fl & 64) ? 4 : (fl & 128) ? 8 : 0;
    if (!d.has(at, argBytes + scaleBytes)) return false;
    if (fl & 1) {
      mtx[4] = d.s16(at);
      mtx[5] = d.s16(at + 2);
    } else {
      mtx[4] = int8_t(d.u8(at));
      mtx[5] = int8_t(d.u8(at + 1));
    }
    at += argBytes;
    if (fl & 8) {
      // Scales are 2.14 fixed point: 8192 gives 0.5.
      mtx[0] = mtx[3] = float(d.s16(at)) / 16384.0f;
    } else if (fl & 64) {
      mtx[0] = float(d.s16(at)) / 16384.0f;
      mtx[3] = float(d.s16(at + 2)) / 16384.0f;
    } else if (fl & 128) {
      for (int k = 0; k < 4; ++k) mtx[k] = float(d.s16(at + 2 * size_t(k))) / 16384.0f;
    }
    at += scaleBytes;
    float m = float(std::sqrt(double(mtx[0] * mtx[0] + mtx[1] * mtx[1])));
    float n = float(std::sqrt(double(mtx[2] * mtx[2] + mtx[3] * mtx[3])));
    // Decoded into its own list, so that the transform leaves components already placed in `out`
    // alone.
    std::vector<Vertex> part;
    if (!outline(component, part, depth + 1, budget)) return false;
    for (Vertex& v : part) {
      float x = v.x, y = v.y;
      v.x = clampToShort(m * (mtx[0] * x + mtx[2] * y + mtx[4]));
      v.y = clampToShort(n * (mtx[1] * x + mtx[3] * y + mtx[5]));
      x = v.cx;
      y = v.cy;
      v.cx = clampToShort(m * (mtx[0] * x + mtx[2] * y + mtx[4]));
      v.cy = clampToShort(n * (mtx[1] * x + mtx[3] * y + mtx[5]));
    }
    // These points were already charged when decoded; charging them again makes copying through
    // nested levels count as well.
    budget -= long(part.size());
    if (budget < 0) return false;
    out.insert(out.end(), part.begin(), part.end());
    more = fl & 32;
  }
  return true;
}

}  // namespace eng
