/*
 * Measures text with a font's metrics and turns it into a texture that is drawn as one quad.
 * measure and rasterize both go through layoutText, so the content size and the pixels rest on the
 * same line breaks and widths. Setting a different string measures at once but only marks the
 * texture stale; texture() rebuilds it when next asked, which draw does. draw then spans the
 * content size with it under the node's world transform.
 */
#include "engine/label.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace eng {

namespace {

// A font is read once per asset folder; a missing or damaged one is logged once and every label
// using it draws nothing.
std::shared_ptr<const Font> loadFont(const std::string& name) {
  // Never destroyed, so it remains valid while other static objects are torn down at exit.
  static auto* cache = new std::map<std::string, std::shared_ptr<const Font>>;
  std::string key = assetRoot() + '\n' + name;
  auto it = cache->find(key);
  // A null entry counts as a hit too, which keeps a font that failed from being read and parsed
  // again.
  if (it != cache->end()) return it->second;
  std::shared_ptr<const Font> font;
  if (auto data = readAsset(name)) {
    std::string why;
    font = Font::parse(std::move(*data), &why);
    if (!font) logMissingAsset(name, "not a readable font: " + why);
  } else {
    logMissingAsset(name, "no such file");
  }
  (*cache)[key] = font;
  return font;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. For the
// bytes C3 A9, C3 & 1F gives 3, and 3 << 6 | 29 gives E9 (all hex). A sequence cut short by the
// end of the string yields the bits read so far, and a stray continuation byte yields its own
// value.
std::vector<int> decodeUtf8(const std::string& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int cp = c, extra = 0;
    if (c >= 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
    out.push_back(cp);
  }
  return out;
}

// ascent, descent and lineGap are in font units; widths, width and lineHeight are already scaled
// to pixels. lines and widths run in parallel, one entry per line.
struct Layout {
  float scale = 0;
  int ascent = 0, descent = 0, lineGap = 0;
  std::vector<std::vector<int>> lines;  // glyph indices
  std::vector<float> widths;
  float width = 0, lineHeight = 0;
};

Layout layoutText(const Font& font, const std::string& text, float size) {
  Layout l;
  l.scale = font.scaleForSize(size);
  l.ascent = font.ascent();
  l.descent = font.descent();
  l.lineGap = font.lineGap();
  // The subtraction expects a descent that is negative below the baseline: 800 and -200 at scale
  // 0.02 give a height of 20.
  l.lineHeight = float(l.ascent - l.descent) * l.scale;
  // The first line exists before any character is read, so back() is valid and empty text still
  // measures one line high with width 0.
  l.lines.emplace_back();
  for (int cp : decodeUtf8(text)) {
    if (cp == '\n')
      l.lines.emplace_back();
    else
      l.lines.back().push_back(font.glyphIndex(cp));
  }
  for (auto& line : l.lines) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      w += float(font.advance(line[i])) * l.scale;
      if (i + 1 < line.size()) w += float(font.kerning(line[i], line[i + 1])) * l.scale;
    }
    l.widths.push_back(w);
    l.width = std::max(l.width, w);
  }
  return l;
}

// Texture sides stay below what any renderer takes.
constexpr int kMaxTextureSide = 4096;

// Limited before the cast, because converting a float outside the range of int is undefined.
int toPixels(float v) {
  return int(std::clamp(v, -float(kMaxTextureSide), float(kMaxTextureSide)));
}

}  // namespace

Ref<Label> Label::create(const std::string& text, const std::string& font, float size, HAlign h,
                         VAlign v) {
  return make<Label>(text, font, size, h, v);
}

Label::Label(const std::string& text, const std::string& font, float size, HAlign h, VAlign v)
    : text_(text), fontFile_(font), fontSize_(size), hAlign_(h), vAlign_(v) {
  setAnchorPoint({0.5f, 0.5f});
  // Has to come before measure, which sets an empty size when there is no font.
  font_ = loadFont(font);
  measure();
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  textureStale_ = true;
  measure();
}

void Label::measure() {
  if (!font_) {
    setContentSize({});
    return;
  }
  Layout l = layoutText(*font_, text_, fontSize_);
  // Rounded up to whole pixels because rasterize takes this size as its bitmap size: a width of
  // 41.2 becomes 42.
  setContentSize({std::ceil(l.width), std::ceil(l.lineHeight * float(l.lines.size()))});
}

std::vector<uint8_t> Label::rasterize(int& w, int& h) const {
  w = h = 0;
  Size content = contentSize();
  // A text too big for any texture (a damaged font's metrics, say) draws nothing.
  constexpr float kMax = kMaxTextureSide;
  // Written as negated range tests so that a NaN size is refused as well.
  if (!font_ || !(content.width > 0 && content.width <= kMax) ||
      !(content.height > 0 && content.height <= kMax))
    return {};
  w = int(content.width);
  h = int(content.height);
  std::vector<uint8_t> out(size_t(w) * size_t(h), 0);
  if (w <= 0 || h <= 0) return out;
  Layout l = layoutText(*font_, text_, fontSize_);
  for (size_t li = 0; li < l.lines.size(); ++li) {
    auto& line = l.lines[li];
    float x = 0;
    if (hAlign_ == HAlign::Center) x = (float(w) - l.widths[li]) / 2;
    if (hAlign_ == HAlign::Right) x = float(w) - l.widths[li];
    // Rows count down from the top: with a line height of 20 and a scaled ascent of 16, the second
    // line's baseline is row 36. The glyph box's y0 is then added as an offset from it.
    int baseline = toPixels(float(li) * l.lineHeight + float(l.ascent) * l.scale);
    for (size_t i = 0; i < line.size(); ++i) {
      int x0, y0, x1, y1;
      font_->bitmapBox(line[i], l.scale, x0, y0, x1, y1);
      int gw = x1 - x0, gh = y1 - y0;
      // A glyph box past the texture is damage, not a letter: it is skipped.
      if (gw > 0 && gh > 0 && gw <= kMaxTextureSide && gh <= kMaxTextureSide) {
        std::vector<uint8_t> glyph(size_t(gw) * size_t(gh));
        font_->rasterize(line[i], l.scale, glyph.data(), gw, gh);
        int ox = toPixels(std::floor(x)) + x0, oy = baseline + y0;
        for (int gy = 0; gy < gh; ++gy)
          for (int gx = 0; gx < gw; ++gx) {
            int px = ox + gx, py = oy + gy;
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            uint8_t& dst = out[size_t(py) * size_t(w) + size_t(px)];
            // Boxes of neighbouring glyphs can overlap. Keeping the larger coverage stops the
            // empty corner of one from erasing the other.
            dst = std::max(dst, glyph[size_t(gy) * size_t(gw) + size_t(gx)]);
          }
      }
      x += float(font_->advance(line[i])) * l.scale;
      if (i + 1 < line.size()) x += float(font_->kerning(line[i], line[i + 1])) * l.scale;
    }
  }
  return out;
}

Texture* Label::texture() {
  if (textureStale_) {
    // Cleared before the work, so text that yields no pixels is not rasterised again on every
    // frame.
    textureStale_ = false;
    int w = 0, h = 0;
    auto alpha = rasterize(w, h);
    if (w <= 0 || h <= 0) {
      texture_ = nullptr;
      return nullptr;
    }
    // White, premultiplied: the node's colour tints it when drawn.
    std::vector<uint8_t> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i)
      rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = alpha[i];
    texture_ = make<Texture>("label:" + text_, w, h);
    texture_->setPixels(std::move(rgba), w, h);
  }
  return texture_.get();
}

void Label::draw(Renderer& r, const Affine& world) {
  Texture* t = texture();
  if (!t || opacity() == 0) return;
  Size s = contentSize();
  Quad q;
  q.pos[0] = world.apply({0, 0});
  q.pos[1] = world.apply({s.width, 0});
  q.pos[2] = world.apply({0, s.height});
  q.pos[3] = world.apply({s.width, s.height});
  // Texture rows start at the top while the node's y grows upwards, so the two bottom corners take
  // v = 1.
  q.uv[0] = {0, 1};
  q.uv[1] = {1, 1};
  q.uv[2] = {0, 0};
  q.uv[3] = {1, 0};
  Color3 c = color();
  q.color = {c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity() / 255.f};
  r.drawQuad(t, q, BlendMode::Normal);
}

void Label::describe(nlohmann::json& fields) const {
  fields["text"] = text_;
  fields["font"] = fontFile_;
}

}  // namespace eng
