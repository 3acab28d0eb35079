// The font reader against damaged files: each is refused with a reason instead of being read
// past its end, and a label on such a font logs one line and draws nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "engine/font.h"
#include "engine/label.h"
#include "engine/log.h"
#include "tests/support/temp_asset_dir.h"

namespace eng::test {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char* kLiberation =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// A file that cannot be opened gives no bytes, and SetUp relies on that to skip the tests.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Font files store numbers with the highest byte first. There is no bounds check, so the caller
// must have four bytes left at `at`.
uint32_t be32(const Bytes& d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}
uint16_t be16(const Bytes& d, size_t at) {
  return uint16_t(d[at] << 8 | d[at + 1]);
}
void put16(Bytes& d, size_t at, uint16_t v) {
  d[at] = uint8_t(v >> 8);
  d[at + 1] = uint8_t(v);
}

// The file starts with a 12-byte header that holds the table count at byte 4. Entries of 16 bytes
// follow, each with its tag first and the table's offset at byte 8. A missing tag fails the test
// and returns 0.
size_t tableAt(const Bytes& d, const char* tag) {
  for (size_t i = 0, n = be16(d, 4); i < n; ++i)
    if (std::equal(tag, tag + 4, d.begin() + long(12 + 16 * i))) return be32(d, 12 + 16 * i + 8);
  ADD_FAILURE() << "no table " << tag;
  return 0;
}

// Where glyph `g` starts in the file (the font's 'loca' has long entries or short ones).
size_t glyphAt(const Bytes& d, int g) {
  bool longLoca = be16(d, tableAt(d, "head") + 50) == 1;
  size_t loca = tableAt(d, "loca");
  // Short entries hold half the offset, so a stored 100 means byte 200. Long entries hold it
  // whole.
  size_t off = longLoca ? be32(d, loca + 4 * size_t(g)) : 2 * size_t(be16(d, loca + 2 * size_t(g)));
  return tableAt(d, "glyf") + off;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = readFile(kLiberation);
    // A skip in SetUp also keeps the test body from running, so the tests can count on `font_`
    // being filled.
    if (font_.empty()) GTEST_SKIP() << "Liberation Sans is not installed";
  }
  Bytes font_;
};

TEST_F(FontTest, TheIntactFontReadsWithItsMetrics) {
  std::string why;
  auto f = Font::parse(font_, &why);
  ASSERT_TRUE(f) << why;
  int one = f->glyphIndex('1');
  EXPECT_NE(one, 0);
  // 0x10FFFF is the last code point and has no glyph here. Glyph 0 stands for a missing character.
  EXPECT_EQ(f->glyphIndex(0x10FFFF), 0);
  // The advance is in font units, and the scale for size 40 turns it into pixels, about 22.2 for a
  // digit.
  EXPECT_NEAR(f->advance(one) * f->scaleForSize(40), 0.556 * 40, 0.1);
  // "AV" is one of the pairs every Latin font pulls together.
  EXPECT_LT(f->kerning(f->glyphIndex('A'), f->glyphIndex('V')), 0);
}

TEST_F(FontTest, DamagedFilesAreRefusedWithAReason) {
  struct Row {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  const Row rows[] = {
      {"empty", [](Bytes& d) { d.clear(); }},
      {"random bytes",
       [](Bytes& d) {
         // A fixed seed makes the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         d.resize(4096);
         for (auto& b : d) b = uint8_t(rng());
       }},
      {"cut in half", [](Bytes& d) { d.resize(d.size() / 2); }},
      {"cut inside the table directory", [](Bytes& d) { d.resize(40); }},
      {"zero units per em", [](Bytes& d) { put16(d, tableAt(d, "head") + 18, 0); }},
      {"no long horizontal metrics", [](Bytes& d) { put16(d, tableAt(d, "hhea") + 34, 0); }},
      {"a character map outside its table",
       [](Bytes& d) {
         size_t cmap = tableAt(d, "cmap");
         // Encoding records are 8 bytes each and start at byte 4 of the table. Filling the upper
         // half of each record's offset with 0xFFFF puts it beyond 4 billion, far outside the
         // file.
         for (size_t i = 0, n = be16(d, cmap + 2); i < n; ++i)
           put16(d, cmap + 4 + 8 * i + 4, 0xFFFF);
       }},
      {"glyph locations past the glyph table",
       [](Bytes& d) {
         size_t loca = tableAt(d, "loca");
         put16(d, loca + 2, 0xFFFF);
         put16(d, loca + 6, 0xFFFF);
       }},
      {"a composite glyph made of itself",
       [](Bytes& d) {
         // U+00C1 (A with acute) is built from the A and the accent.
         int g = Font::parse(d, nullptr)->glyphIndex(0xC1);
         size_t at = glyphAt(d, g);
         // A negative contour count marks a composite glyph. The assertion leaves only this
         // lambda, not the whole test.
         ASSERT_LT(int16_t(be16(d, at)), 0) << "not a composite";
         // The glyph header takes 10 bytes and the first part's flags 2, so its glyph number is at
         // byte 12. Pointing it at `g` makes a loop that a reader without a limit would follow for
         // ever.
         put16(d, at + 12, uint16_t(g));
       }},
  };
  for (const Row& r : rows) {
    // A copy for each row, so that one kind of damage never mixes with another.
    Bytes d = font_;
    r.damage(d);
    std::string why;
    EXPECT_FALSE(Font::parse(d, &why)) << r.what;
    EXPECT_FALSE(why.empty()) << r.what;
  }
}

TEST_F(FontTest, ALabelOnADamagedFontLogsOnceAndDrawsNothing) {
  auto root = OpenTempAssetDir("tc_font", "fonts");
  Bytes cut(font_.begin(), font_.begin() + long(font_.size() / 3));
  // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
  // before the first label asks for them.
  std::ofstream(root / "fonts/arial.ttf", std::ios::binary)
      .write(reinterpret_cast<const char*>(cut.data()), std::streamsize(cut.size()));
  auto first = Label::create("0", "fonts/arial.ttf", 40);
  auto second = Label::create("12", "fonts/arial.ttf", 40);
  auto lines = takeLogLines();
  // Two labels with different texts share the broken font, yet only one line is logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("fonts/arial.ttf"), std::string::npos) << lines[0];
  EXPECT_EQ(second->contentSize(), (Size{0, 0}));
  EXPECT_EQ(second->texture(), nullptr);
  CloseTempAssetDir(root);
}

}  // namespace
}  // namespace eng::test
