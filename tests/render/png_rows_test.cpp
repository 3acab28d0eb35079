// Pictures decoded a band of rows at a time (what the uploads do) against the whole-picture
// decoder (what the browser build and the slices use): the same pixels for every kind of PNG,
// whatever the band. Files are written here with libpng, so every colour type can be made.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

constexpr int kW = 37, kH = 23;  // an odd height: the last band of 4 rows is short

// A kW x kH PNG of `colour` type and `depth` bits, every sample a different value (so a row or a
// channel out of place shows), written with libpng. False if libpng refused.
bool writeFile(const fs::path& path, int colour, int depth, bool interlaced) {
  int channels = colour == PNG_COLOR_TYPE_RGBA         ? 4
                 : colour == PNG_COLOR_TYPE_RGB        ? 3
                 : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                       : 1;
  size_t stride = size_t(kW) * size_t(channels) * size_t(depth / 8);
  std::vector<png_byte> px(stride * kH);
  for (size_t i = 0; i < px.size(); ++i) px[i] = png_byte((i * 37 + i / stride * 11) % 256);
  if (colour == PNG_COLOR_TYPE_PALETTE)
    for (auto& p : px) p %= 16;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(kH);
  for (int y = 0; y < kH; ++y) rows[size_t(y)] = px.data() + size_t(y) * stride;
  png_color palette[16];
  png_byte alpha[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 5)};
    alpha[i] = png_byte(i * 17);
  }
  volatile bool ok = false;  // set between setjmp and a jump back to it
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, kW, kH, depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
      png_set_PLTE(png, info, palette, 16);
      png_set_tRNS(png, info, alpha, 16, nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

class PngRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogEcho(false);
    dir_ = fs::temp_directory_path() / ("png_rows_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    setAssetRoot(dir_.string());
  }
  void TearDown() override {
    textureCache().clear();
    setAssetRoot("assets");
    fs::remove_all(dir_);
    resetLog();
  }
  fs::path dir_;
};

TEST_F(PngRowsTest, ABandedDecodeGivesThePixelsOfTheWholeOne) {
  struct Case {
    const char* name;
    int colour, depth;
    bool interlaced;
  };
  const Case cases[] = {
      {"rgba.png", PNG_COLOR_TYPE_RGBA, 8, false},
      {"rgb.png", PNG_COLOR_TYPE_RGB, 8, false},
      {"grey.png", PNG_COLOR_TYPE_GRAY, 8, false},
      {"grey_alpha.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
      // Listed in the index (a header read cannot size a palette picture from its first bytes).
      {"palette_with_alpha.png", PNG_COLOR_TYPE_PALETTE, 8, false},
      {"sixteen_bits.png", PNG_COLOR_TYPE_RGBA, 16, false},
      {"interlaced.png", PNG_COLOR_TYPE_RGBA, 8, true},
      // Listed as a baked page: stored premultiplied, so neither decoder multiplies again.
      {"atlas/page-1.png", PNG_COLOR_TYPE_RGBA, 8, false},
  };
  fs::create_directories(dir_ / "atlas");
  std::ofstream(dir_ / "pictures.index")
      << "page atlas/page-1.png " << kW << " " << kH << "\n"
      << "loose palette_with_alpha.png " << kW << " " << kH << "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeFile(dir_ / c.name, c.colour, c.depth, c.interlaced));
    Ref<Texture> t = textureCache().get(c.name);
    ASSERT_TRUE(t);
    auto px = t->pixels();
    std::vector<uint8_t> whole(px.begin(), px.end());
    ASSERT_EQ(whole.size(), size_t(kW) * kH * 4);
    t->releasePixels();
    for (int band : {1, 4, kH}) {
      SCOPED_TRACE("bands of " + std::to_string(band) + " rows");
      auto rows = t->rows();
      ASSERT_TRUE(rows);
      ASSERT_TRUE(rows->open()) << rows->error();
      std::vector<uint8_t> banded(whole.size());
      for (int y = 0; y < kH; y += band)
        ASSERT_TRUE(rows->read(banded.data() + size_t(y) * kW * 4, std::min(band, kH - y)))
            << rows->error();
      rows->close();
      EXPECT_EQ(banded, whole);
    }
  }
}

TEST_F(PngRowsTest, ASourceRefusesAFileThatIsNotThePicturesSize) {
  // The index promises one size, the file on disk has another (a stale bake): nothing is sent
  // up into a texture of the wrong size.
  fs::create_directories(dir_ / "atlas");
  std::ofstream(dir_ / "pictures.index") << "page atlas/stale-1.png 64 64\n";
  ASSERT_TRUE(writeFile(dir_ / "atlas/stale-1.png", PNG_COLOR_TYPE_RGBA, 8, false));
  Ref<Texture> t = textureCache().get("atlas/stale-1.png");
  ASSERT_TRUE(t);
  auto rows = t->rows();
  ASSERT_TRUE(rows);
  EXPECT_FALSE(rows->open());
  EXPECT_NE(rows->error(), "");
}

}  // namespace
