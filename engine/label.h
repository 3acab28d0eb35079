#pragma once

#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class Font;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A line of TrueType text. Content size comes from the font's real metrics (also headless).
// The text is rasterised into a texture only when drawn and only again when it changes.
class Label : public Node {
 public:
  static Ref<Label> create(const std::string& text, const std::string& font, float size,
                           HAlign h = HAlign::Left, VAlign v = VAlign::Top);
  Label(const std::string& text, const std::string& font, float size, HAlign h, VAlign v);
  std::string typeName() const override { return "Label"; }

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  const std::string& fontFile() const { return fontFile_; }
  float fontSize() const { return fontSize_; }
  // Rendered text colour (the node's colour).
  void setTextColor(Color3 c) { setColor(c); }

  // Alpha coverage of the text, width x height bytes, rows from the top.
  std::vector<uint8_t> rasterize(int& w, int& h) const;
  Texture* texture();
  void draw(Renderer& r, const Affine& world) override;
  void describe(nlohmann::json& fields) const override;

 private:
  void measure();
  std::string text_, fontFile_;
  float fontSize_;
  HAlign hAlign_;
  [[maybe_unused]] VAlign vAlign_;  // a one-line label is placed by its box; kept as given
  std::shared_ptr<const Font> font_;
  Ref<Texture> texture_;
  bool textureStale_ = true;
};

}  // namespace eng
