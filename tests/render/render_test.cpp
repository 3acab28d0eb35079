// The GL ES 2 batcher on Mesa's surfaceless EGL platform: no display needed. Pictures are made
// here as PNG files in a temporary asset folder, so the fixture needs nothing from the build.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/recording_renderer.h"
#include "engine/render/gl_loader.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/png_writer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

constexpr int kSize = 200;  // design and frame, so one point is one pixel

struct Rgb {
  int r, g, b;
};

// A w x h picture filled by `colour(x, y)` (x from the left, y from the top).
template <typename F>
void writePicture(const fs::path& path, int w, int h, F colour) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = colour(x, y);
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(c.r);
      p[1] = uint8_t(c.g);
      p[2] = uint8_t(c.b);
      p[3] = 255;
    }
  ASSERT_TRUE(writePng(path.string(), px, w, h));
}

// PNG's chunk checksum (CRC-32, as zlib's), bit by bit: a few hundred bytes here.
uint32_t chunkCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// The PNG at `path` with its image data cut to half. `mended`: the chunk's length and checksum
// are made to fit, so the file holds together and only the pixels run out part way down;
// otherwise the file just ends there, as a broken copy would.
void cutImageData(const fs::path& path, bool mended) {
  std::vector<uint8_t> d;
  {
    std::ifstream in(path, std::ios::binary);
    d.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto idat = size_t(std::search(d.begin(), d.end(), "IDAT", "IDAT" + 4) - d.begin());
  ASSERT_LT(idat, d.size());
  uint32_t length = uint32_t(d[idat - 4]) << 24 | uint32_t(d[idat - 3]) << 16 |
                    uint32_t(d[idat - 2]) << 8 | d[idat - 1];
  uint32_t half = length / 2;
  if (!mended) {
    d.resize(idat + 4 + half);
  } else {
    d.erase(d.begin() + long(idat + 4 + half), d.begin() + long(idat + 8 + length));
    auto put32 = [&d](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    put32(idat - 4, half);
    uint32_t crc = chunkCrc(d.data() + idat, 4 + half);
    d.insert(d.begin() + long(idat + 4 + half), 4, 0);
    put32(idat + 4 + half, crc);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(d.data()), long(d.size()));
}

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setLogEcho(false);
    std::string why;
    gl_ = OffscreenGL::create(kSize, kSize, &why).release();
    if (!gl_) return;
    dir_ = new fs::path(fs::temp_directory_path() / ("render_test_" + std::to_string(getpid())));
    fs::create_directories(*dir_ / "fonts");
    auto solid = [](Rgb c) { return [c](int, int) { return c; }; };
    writePicture(*dir_ / "red.png", 40, 40, solid({255, 0, 0}));
    writePicture(*dir_ / "blue.png", 40, 40, solid({0, 0, 255}));
    writePicture(*dir_ / "white.png", 40, 40, solid({255, 255, 255}));
    writePicture(*dir_ / "magenta.png", 60, 60, solid({255, 0, 255}));
    // Left half green, right half yellow: shows flips and turns.
    writePicture(*dir_ / "halves.png", 40, 20, [](int x, int) {
      return x < 20 ? Rgb{0, 255, 0} : Rgb{255, 255, 0};
    });
    // An atlas page holding "packed.png", a 40 x 20 picture trimmed to its 20 x 10 middle
    // (green left, yellow right) at (30, 12) on the page; the rest of the page is magenta, so
    // texture coordinates that miss the frame show.
    // A 4 x 4 white swatch at (2, 2) stands for the one-colour picture "dim.png", 60 x 40: the
    // magenta around it shows if a stretched edge samples past it.
    writePicture(*dir_ / "page.png", 64, 32, [](int x, int y) {
      bool frame = x >= 30 && x < 50 && y >= 12 && y < 22;
      if (x >= 2 && x < 6 && y >= 2 && y < 6) return Rgb{255, 255, 255};
      if (!frame) return Rgb{255, 0, 255};
      return x < 40 ? Rgb{0, 255, 0} : Rgb{255, 255, 0};
    });
    // A page of the group "tall", red above and blue below, more rows than one frame sends
    // of a page fetched ahead.
    fs::create_directories(*dir_ / "atlas");
    writePicture(*dir_ / "atlas/tall-1.png", 512, 600, [](int, int y) {
      return y < 300 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
    });
    // Two damaged pages: one whose file ends in its image data, one whose image data runs out
    // part way down the rows (noise, so that there is image data to cut).
    for (const char* damaged : {"atlas/cut-1.png", "atlas/short-1.png"}) {
      writePicture(*dir_ / damaged, 64, 40, [](int x, int y) {
        return Rgb{(x * 37 + y * 11) % 256, (x * y * 7) % 256, (x + y * 53) % 256};
      });
      cutImageData(*dir_ / damaged, std::string(damaged) == "atlas/short-1.png");
    }
    // A page of another group, the same picture.
    fs::copy_file(*dir_ / "atlas/tall-1.png", *dir_ / "atlas/other-1.png",
                  fs::copy_options::overwrite_existing);
    std::ofstream(*dir_ / "pictures.index")
        << "page atlas/cut-1.png 64 40\n"
           "frame cut.png atlas/cut-1.png 0 0 64 40 0 0 64 40\n"
           "page atlas/short-1.png 64 40\n"
           "frame short.png atlas/short-1.png 0 0 64 40 0 0 64 40\n"
           "page page.png 64 32\n"
           "frame packed.png page.png 30 12 20 10 10 5 40 20\n"
           "swatch dim.png page.png 2 2 4 4 60 40\n"
           "page atlas/tall-1.png 512 600\n"
           "frame top.png atlas/tall-1.png 0 0 512 300 0 0 512 300\n"
           "page atlas/other-1.png 512 600\n"
           "frame upper.png atlas/other-1.png 0 0 512 300 0 0 512 300\n"
           "frame lower.png atlas/other-1.png 0 300 512 300 0 0 512 300\n"
           "frame bottom.png atlas/tall-1.png 0 300 512 300 0 0 512 300\n";
    fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                  *dir_ / "fonts/arial.ttf", fs::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() {
    textureCache().clear();
    delete gl_;
    gl_ = nullptr;
    if (dir_) fs::remove_all(*dir_);
    delete dir_;
    dir_ = nullptr;
  }

  void SetUp() override {
    if (!gl_) GTEST_SKIP() << "no surfaceless EGL context here";
    if (!fs::exists("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"))
      GTEST_SKIP() << "fonts-liberation is not installed";
    gl_->makeCurrent();
    setAssetRoot(dir_->string());
    director().reset();
    director().setDesignResolution({float(kSize), float(kSize)});
    director().setFrameSize({float(kSize), float(kSize)});
    renderer_ = std::make_unique<GLRenderer>();
    ASSERT_TRUE(renderer_->ok()) << renderer_->error();
    scene_ = Scene::create();
    director().runWithScene(scene_);
  }
  void TearDown() override {
    scene_ = nullptr;
    director().reset();
    director().setDesignResolution({768, 1024});
    director().setFrameSize({768, 1024});
    renderer_.reset();
    textureCache().clear();
  }

  // Draws the director's frame and reads it back.
  std::vector<uint8_t> render() {
    director().drawFrame(*renderer_);
    return gl_->readPixels();
  }
  // The pixel at design point (x, y), y up.
  static Rgb at(const std::vector<uint8_t>& px, int x, int y) {
    const uint8_t* p = &px[(size_t(kSize - 1 - y) * kSize + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }

  static inline OffscreenGL* gl_ = nullptr;
  static inline fs::path* dir_ = nullptr;
  std::unique_ptr<GLRenderer> renderer_;
  Ref<Scene> scene_;
};

Ref<Sprite> put(Node* parent, const char* file, Vec2 pos, int z = 0) {
  auto s = Sprite::create(file);
  s->setPosition(pos);
  parent->addChild(s, z);
  return s;
}

// The tall page's two pictures, shrunk to a point each: the red one at (60, 100), the blue one
// at (140, 100), so a frame shows whether each half of the page went up.
std::pair<Ref<Sprite>, Ref<Sprite>> putHalves(Node* parent) {
  auto top = put(parent, "top.png", {60, 100});
  auto bottom = put(parent, "bottom.png", {140, 100});
  top->setScale(0.1f);
  bottom->setScale(0.1f);
  return {top, bottom};
}

TEST_F(RenderTest, FixtureSceneShowsWhatTheGraphSays) {
  Node* root = scene_.get();
  // Red is added first but drawn over blue: z-order, not insertion, decides.
  put(root, "red.png", {40, 160}, 2);
  put(root, "blue.png", {60, 160}, 1);
  // Flipped, then turned a quarter clockwise: the yellow half ends up on top.
  auto halves = put(root, "halves.png", {150, 160});
  halves->setFlipX(true);
  halves->setRotation(90);
  // A bar at 50 % from the left shows only its left half.
  auto bar = ProgressTimer::create(Sprite::create("white.png").get());
  bar->setPosition({40, 100});
  bar->setPercentage(50);
  root->addChild(bar);
  // Only the 20 x 20 stencil square of the 60 x 60 picture shows.
  auto clip = ClippingNode::create();
  clip->setPosition({120, 80});
  clip->addStencilRect({0, 0, 20, 20});
  put(clip.get(), "magenta.png", {10, 10});
  root->addChild(clip);
  // Half faded white over black is mid grey.
  put(root, "white.png", {40, 40})->setOpacity(128);
  // Tinted and additive: a green-tinted white sprite added over blue.
  put(root, "blue.png", {170, 30});
  auto add = put(root, "white.png", {170, 30}, 1);
  add->setColor({0, 255, 0});
  add->setBlendMode(BlendMode::Additive);
  auto label = Label::create("HH", "fonts/arial.ttf", 30);
  label->setPosition({90, 40});
  root->addChild(label);

  auto px = render();
  struct Probe {
    const char* what;
    int x, y;
    Rgb want;
  } probes[] = {
      {"red over blue where they overlap", 55, 160, {255, 0, 0}},
      {"blue beside the overlap", 75, 160, {0, 0, 255}},
      {"background", 5, 195, {0, 0, 0}},
      {"flipped and turned: top", 150, 172, {255, 255, 0}},
      {"flipped and turned: bottom", 150, 148, {0, 255, 0}},
      {"turned: narrow now", 165, 160, {0, 0, 0}},
      {"bar: filled half", 30, 100, {255, 255, 255}},
      {"bar: empty half", 50, 100, {0, 0, 0}},
      {"clip: inside the stencil", 130, 90, {255, 0, 255}},
      {"clip: picture outside the stencil", 125, 75, {0, 0, 0}},
      {"clip: picture beyond the stencil", 145, 90, {0, 0, 0}},
      {"faded sprite", 40, 40, {128, 128, 128}},
      {"tinted additive over blue", 170, 30, {0, 255, 255}},
  };
  for (auto& p : probes) {
    Rgb got = at(px, p.x, p.y);
    EXPECT_NEAR(got.r, p.want.r, 3) << p.what;
    EXPECT_NEAR(got.g, p.want.g, 3) << p.what;
    EXPECT_NEAR(got.b, p.want.b, 3) << p.what;
  }

  // The label lights pixels inside its box and none right of it.
  Rect box = label->boundingBox();
  int lit = 0, strayRight = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 85; x < 115; ++x) {
      Rgb c = at(px, x, y);
      bool inBox = box.containsPoint({float(x), float(y)});
      bool white = c.r > 200 && c.g > 200 && c.b > 200;
      if (white && inBox) ++lit;
    }
  ASSERT_GE(box.minY(), 0);
  for (int y = int(box.minY()); y < int(box.maxY()); ++y)
    for (int x = int(box.maxX()) + 2; x < int(box.maxX()) + 10 && x < kSize; ++x)
      if (at(px, x, y).r > 40) ++strayRight;
  EXPECT_GT(lit, 20);
  EXPECT_EQ(strayRight, 0);
}

TEST_F(RenderTest, FadeDarkensByTheElapsedShare) {
  put(scene_.get(), "white.png", {100, 100});
  auto next = Scene::create();
  put(next.get(), "white.png", {100, 100});
  director().replaceScene(next.get(), 1.0f);
  for (int i = 0; i < 16; ++i) director().stepFrame();
  // The first step starts the fade; 15 more are a quarter of 1 s: the overlay is at half.
  Rgb mid = at(render(), 100, 100);
  EXPECT_NEAR(mid.r, 128, 2);
  for (int i = 0; i < 60; ++i) director().stepFrame();
  EXPECT_NEAR(at(render(), 100, 100).r, 255, 1);
}

TEST_F(RenderTest, NestedClipsIntersectAndOverlappingShapesUnite) {
  auto outer = ClippingNode::create();
  // Two overlapping squares clip as their union: the overlap must not count twice.
  outer->addStencilRect({20, 20, 60, 60});
  outer->addStencilRect({50, 50, 60, 60});
  auto inner = ClippingNode::create();
  inner->addStencilRect({40, 0, 100, 200});
  scene_->addChild(outer);
  outer->addChild(inner);
  auto big = Sprite::create("magenta.png");
  big->setScale(4);
  big->setPosition({100, 100});
  inner->addChild(big);
  put(scene_.get(), "blue.png", {180, 180});  // after both clips are gone: unclipped

  auto px = render();
  struct Probe {
    const char* what;
    int x, y;
    bool magenta;
  } probes[] = {
      {"in both squares' overlap and the inner clip", 60, 60, true},
      {"in the second square only", 100, 100, true},
      {"in the first square, left of the inner clip", 30, 30, false},
      {"in the inner clip, outside both squares", 150, 30, false},
  };
  for (auto& p : probes) EXPECT_EQ(at(px, p.x, p.y).r > 200, p.magenta) << p.what;
  EXPECT_EQ(at(px, 180, 180).b, 255) << "drawing after the clips is not clipped";
}

struct RunCase {
  const char* name;
  std::vector<std::pair<int, BlendMode>> quads;  // texture index (-1 = solid), blend
  int drawCalls;
};

TEST_F(RenderTest, OneDrawCallPerRunOfTexture) {
  auto a = textureCache().get("red.png");
  auto b = textureCache().get("blue.png");
  Texture* tex[] = {a.get(), b.get()};
  constexpr auto N = BlendMode::Normal;
  constexpr auto A = BlendMode::Additive;
  const RunCase cases[] = {
      {"forty of one picture", std::vector<std::pair<int, BlendMode>>(40, {0, N}), 1},
      {"A A B A", {{0, N}, {0, N}, {1, N}, {0, N}}, 3},
      {"same picture, blend changes", {{0, N}, {0, A}, {0, N}}, 1},
      {"blend changes with the picture", {{0, N}, {1, A}, {0, A}}, 3},
      {"solid quads batch together", {{-1, N}, {-1, N}}, 1},
      {"alternating pictures", {{0, N}, {1, N}, {0, N}, {1, N}}, 4},
  };
  for (auto& c : cases) {
    renderer_->beginFrame(kSize, kSize);
    for (auto [t, blend] : c.quads) {
      Quad q;
      q.pos[0] = {10, 10};
      q.pos[1] = {20, 10};
      q.pos[2] = {10, 20};
      q.pos[3] = {20, 20};
      renderer_->drawQuad(t < 0 ? nullptr : tex[t], q, blend);
    }
    renderer_->endFrame();
    EXPECT_EQ(renderer_->lastFrame().drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(renderer_->lastFrame().quads, int(c.quads.size())) << c.name;
  }
}

TEST_F(RenderTest, SpritesOfOnePictureAcrossTheTreeShareOneDrawCall) {
  for (int i = 0; i < 30; ++i) {
    auto holder = Node::create();
    scene_->addChild(holder, i % 3);
    put(holder.get(), "red.png", {float(10 + i * 5), 100});
  }
  put(scene_.get(), "blue.png", {100, 10000});  // parked off screen: costs nothing
  render();
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 1);
  EXPECT_EQ(renderer_->lastFrame().quads, 30);
  EXPECT_EQ(renderer_->lastFrame().culled, 1);
}

TEST_F(RenderTest, TexturesUploadOnceAndAreDeletedWithThePicture) {
  auto s = put(scene_.get(), "red.png", {100, 100});
  render();
  EXPECT_EQ(renderer_->lastFrame().uploads, 1);
  render();
  EXPECT_EQ(renderer_->lastFrame().uploads, 0);
  GLuint name = s->texture()->gpuHandle & 0x00ffffffu;
  ASSERT_TRUE(glIsTexture(name));
  s->removeFromParent();
  s = nullptr;
  textureCache().purgeUnused();
  render();  // names of destroyed pictures are deleted between frames
  EXPECT_FALSE(glIsTexture(name));
}

TEST_F(RenderTest, APictureThatOutlivedItsRendererIsUploadedAgain) {
  put(scene_.get(), "red.png", {100, 100});
  render();
  renderer_ = std::make_unique<GLRenderer>();
  auto px = render();
  EXPECT_EQ(renderer_->lastFrame().uploads, 1);
  EXPECT_EQ(at(px, 100, 100).r, 255);
}

TEST_F(RenderTest, AnUndecodablePictureDrawsNothing) {
  // Sized from a header, but its file is gone by the time it is drawn: no pixels to upload.
  auto t = make<Texture>("ghost.png", 8, 8);
  renderer_->beginFrame(kSize, kSize);
  Quad q;
  q.pos[1] = {10, 0};
  q.pos[2] = {0, 10};
  q.pos[3] = {10, 10};
  renderer_->drawQuad(t.get(), q, BlendMode::Normal);
  renderer_->endFrame();
  EXPECT_EQ(renderer_->lastFrame().quads, 0);
}

TEST_F(RenderTest, ExactFitStretchesTheDesignToAnyFrame) {
  // A 2:1 wide frame for the square design: a sprite at the design's centre lands at the
  // frame's centre, twice as wide as tall.
  gl_->resize(400, 200);
  director().setFrameSize({400, 200});
  put(scene_.get(), "red.png", {100, 100});
  director().drawFrame(*renderer_);
  auto px = gl_->readPixels();
  auto pix = [&](int x, int y) { return px[(size_t(199 - y) * 400 + size_t(x)) * 4]; };
  EXPECT_EQ(pix(200, 100), 255);
  EXPECT_EQ(pix(200 + 35, 100), 255);  // 40 points wide = 80 pixels
  EXPECT_EQ(pix(200 + 45, 100), 0);
  EXPECT_EQ(pix(200, 100 + 18), 255);  // 40 points tall = 40 pixels
  EXPECT_EQ(pix(200, 100 + 22), 0);
  gl_->resize(kSize, kSize);
}

TEST_F(RenderTest, AFrameBesideBarsDrawsNothingIntoThemFromPicturesOverItsEdges) {
  // White pictures hanging half over each edge of the frame: the frame's edge rows and columns
  // are white, and not one pixel of the blue bars around it changes. Even and odd frames (the
  // viewport reaches beyond the frame by a different amount for each).
  struct Case {
    int w, h, x, y;  // the frame in the 200 x 200 drawable, from its top left
  } cases[] = {{100, 140, 50, 30}, {101, 141, 37, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    renderer_->setSurface(kSize, kSize, c.x, c.y, {0, 0, 1, 1});
    director().setFrameSize({float(c.w), float(c.h)});
    Ref<Scene> scene = Scene::create();
    for (Vec2 at : {Vec2{0, 100}, Vec2{200, 100}, Vec2{100, 0}, Vec2{100, 200}})
      put(scene.get(), "white.png", at)->setScale(2);
    director().replaceScene(scene.get());
    director().stepFrame();
    director().drawFrame(*renderer_);
    auto px = gl_->readPixels();
    auto rgb = [&](int x, int y) {
      const uint8_t* p = &px[(size_t(y) * kSize + size_t(x)) * 4];
      return Rgb{p[0], p[1], p[2]};
    };
    int strays = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        bool inFrame = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        Rgb p = rgb(x, y);
        if (!inFrame && !(p.r == 0 && p.g == 0 && p.b == 255)) ++strays;
      }
    EXPECT_EQ(strays, 0) << "pixels of the bars drawn over";
    int midX = c.x + c.w / 2, midY = c.y + c.h / 2;
    const std::pair<int, int> edges[] = {
        {c.x, midY}, {c.x + c.w - 1, midY}, {midX, c.y}, {midX, c.y + c.h - 1}};
    for (auto [x, y] : edges) EXPECT_EQ(rgb(x, y).g, 255) << "frame's edge at " << x << "," << y;
  }
  renderer_->setSurface(0, 0, 0, 0, {0, 0, 0, 1});
}

TEST_F(RenderTest, APackedPictureKeepsItsSizeAndDrawsOnlyItsInk) {
  auto plain = put(scene_.get(), "packed.png", {60, 100});
  auto flipped = put(scene_.get(), "packed.png", {140, 100});
  flipped->setFlipX(true);
  EXPECT_EQ(plain->contentSize(), (Size{40, 20})) << "the game sees the untrimmed size";
  EXPECT_EQ(plain->boundingBox(), (Rect{40, 90, 40, 20}));
  auto px = render();
  EXPECT_EQ(renderer_->lastFrame().uploads, 1) << "both sprites draw from the one page";
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 1);
  struct Probe {
    const char* what;
    int x, y;
    Rgb colour;
  };
  const Probe probes[] = {
      {"ink, left half", 55, 100, {0, 255, 0}},
      {"ink, right half", 65, 100, {255, 255, 0}},
      {"trimmed margin at the left", 45, 100, {0, 0, 0}},
      {"trimmed margin at the top", 60, 107, {0, 0, 0}},
      {"flipped: left is yellow", 135, 100, {255, 255, 0}},
      {"flipped: right is green", 145, 100, {0, 255, 0}},
      {"flipped: trimmed margin at the right", 155, 100, {0, 0, 0}},
  };
  for (const Probe& p : probes) {
    Rgb c = at(px, p.x, p.y);
    EXPECT_TRUE(c.r == p.colour.r && c.g == p.colour.g && c.b == p.colour.b)
        << p.what << ": " << c.r << "," << c.g << "," << c.b;
  }
}

TEST_F(RenderTest, AOneColourPictureIsItsSwatchStretchedWithNoEdgeFromThePage) {
  auto dim = put(scene_.get(), "dim.png", {100.5f, 100.25f});
  dim->setScale(2.3f, 1.7f);  // 138 x 68 points from 4 x 4 texels
  EXPECT_EQ(dim->contentSize(), (Size{60, 40})) << "the game sees the picture's own size";
  auto px = render();
  Rect box = dim->boundingBox();
  int wrong = 0, outside = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Rgb c = at(px, x, y);
      bool white = c.r == 255 && c.g == 255 && c.b == 255;
      // Pixel centres well inside or outside the box (its edges are blended by coverage).
      float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
      bool in =
          cx > box.minX() + 1 && cx < box.maxX() - 1 && cy > box.minY() + 1 && cy < box.maxY() - 1;
      bool out =
          cx < box.minX() - 1 || cx > box.maxX() + 1 || cy < box.minY() - 1 || cy > box.maxY() + 1;
      if (in && !white) ++wrong;
      if (out && (c.r || c.g || c.b)) ++outside;
    }
  EXPECT_EQ(wrong, 0) << "pixels of the picture that are not its one colour (page bled in)";
  EXPECT_EQ(outside, 0) << "pixels drawn outside the picture";
}

// A node keeps its transform and a sprite its mapped picture from one frame to the next. Each
// row changes one thing they are made from after a frame was drawn: the next frame must draw
// exactly what a tree built afresh in the changed state draws, and something else than before.
struct Tree {
  Ref<Node> root, parent, other;
  Ref<Sprite> sprite;
};

Tree makeTree(Node* scene, const char* picture) {
  Tree t;
  t.root = Node::create();
  t.parent = Node::create();
  t.parent->setPosition({50, 60});
  t.parent->setScale(1.5f);
  t.parent->setRotation(10);
  t.other = Node::create();
  t.other->setPosition({120, 40});
  t.sprite = Sprite::create(picture);
  t.sprite->setPosition({20, 30});
  t.sprite->setRotation(5);
  t.parent->addChild(t.sprite);
  t.root->addChild(t.parent);
  t.root->addChild(t.other);
  scene->addChild(t.root);
  return t;
}

std::vector<RecordingRenderer::Call> drawn(Node* root) {
  RecordingRenderer r;
  root->visit(r, Affine{});
  return r.calls;
}

bool sameQuads(const std::vector<RecordingRenderer::Call>& a,
               const std::vector<RecordingRenderer::Call>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const Quad &p = a[i].quad, &q = b[i].quad;
    if (a[i].texture != b[i].texture || a[i].blend != b[i].blend) return false;
    for (int k = 0; k < 4; ++k)
      if (!(p.pos[k] == q.pos[k]) || !(p.uv[k] == q.uv[k])) return false;
    if (p.color.r != q.color.r || p.color.g != q.color.g || p.color.b != q.color.b ||
        p.color.a != q.color.a)
      return false;
  }
  return true;
}

TEST_F(RenderTest, ADrawnQuadFollowsEveryChangeOfWhatItIsMadeFrom) {
  struct Case {
    const char* what;
    void (*change)(Tree&);
    int frames;  // steps after the change, for actions
    const char* picture = "packed.png";  // trimmed: only its ink is drawn
  };
  const Case cases[] = {
      {"position", [](Tree& t) { t.sprite->setPosition({25, 35}); }, 0},
      {"position x", [](Tree& t) { t.sprite->setPositionX(26); }, 0},
      {"position y", [](Tree& t) { t.sprite->setPositionY(36); }, 0},
      {"scale", [](Tree& t) { t.sprite->setScale(2); }, 0},
      {"scale x and y", [](Tree& t) { t.sprite->setScale(2, 0.5f); }, 0},
      {"scale x", [](Tree& t) { t.sprite->setScaleX(0.5f); }, 0},
      {"scale y", [](Tree& t) { t.sprite->setScaleY(3); }, 0},
      {"rotation", [](Tree& t) { t.sprite->setRotation(50); }, 0},
      {"tilt about x", [](Tree& t) { t.sprite->setRotationX(40); }, 0},
      {"tilt about y", [](Tree& t) { t.sprite->setRotationY(40); }, 0},
      {"flip", [](Tree& t) { t.sprite->setFlipX(true); }, 0},
      {"anchor", [](Tree& t) { t.sprite->setAnchorPoint({0, 1}); }, 0},
      {"anchor ignored for position",
       [](Tree& t) { t.sprite->setIgnoreAnchorPointForPosition(true); }, 0},
      {"content size (the picture stretched)",
       [](Tree& t) { t.sprite->setContentSize({80, 10}); }, 0},
      {"another picture", [](Tree& t) { t.sprite->setTexture("halves.png"); }, 0},
      {"colour", [](Tree& t) { t.sprite->setColor({10, 20, 30}); }, 0},
      {"opacity", [](Tree& t) { t.sprite->setOpacity(100); }, 0},
      {"parent's position", [](Tree& t) { t.parent->setPosition({70, 90}); }, 0},
      {"parent's scale", [](Tree& t) { t.parent->setScale(0.5f); }, 0},
      {"parent's rotation", [](Tree& t) { t.parent->setRotation(-30); }, 0},
      {"parent's anchor and size",
       [](Tree& t) {
         t.parent->setContentSize({40, 40});
         t.parent->setAnchorPoint({0.5f, 0.5f});
       },
       0},
      {"grandparent's position", [](Tree& t) { t.root->setPosition({5, -5}); }, 0},
      {"moved to another parent",
       [](Tree& t) {
         Ref<Sprite> s = t.sprite;
         s->removeFromParent(false);
         t.other->addChild(s);
       },
       0},
      {"moving", [](Tree& t) { t.sprite->runAction(moveBy(1, {30, -20})); }, 30},
      {"scaling", [](Tree& t) { t.sprite->runAction(scaleTo(1, 0.25f)); }, 30},
      {"turning", [](Tree& t) { t.sprite->runAction(rotateBy(1, 90)); }, 30},
      {"tilting", [](Tree& t) { t.sprite->runAction(rotateYTo(1, 60)); }, 30},
      {"jumping", [](Tree& t) { t.parent->runAction(jumpBy(1, {10, 0}, 30, 1)); }, 20},
      {"flipped by an action", [](Tree& t) { t.sprite->runAction(flipX(true)); }, 1},
      {"fading", [](Tree& t) { t.sprite->runAction(fadeTo(1, 40)); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree kept = makeTree(scene_.get(), c.picture);
    auto before = drawn(kept.root.get());
    ASSERT_EQ(before.size(), 1u);
    Tree fresh = makeTree(scene_.get(), c.picture);
    c.change(kept);
    c.change(fresh);
    for (int i = 0; i < c.frames; ++i) director().stepFrame();
    auto after = drawn(kept.root.get());
    EXPECT_TRUE(sameQuads(after, drawn(fresh.root.get())));
    EXPECT_FALSE(sameQuads(after, before)) << "the change shows";
    kept.root->removeFromParent();
    fresh.root->removeFromParent();
  }
}

// Pages fetched ahead go up a slice of rows a frame, or on the loader's thread with a context
// of its own (sharing the renderer's textures, as the window's does, or handing each over as
// an image), or on a loader made only when the first page needs it (as the window's is);
// either way the picture must not depend on how far the upload has come.
enum class Upload { Slices, SharedTextures, Images, MadeAtFirstPage };

class PageUploadTest : public RenderTest, public ::testing::WithParamInterface<Upload> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped() || GetParam() == Upload::Slices) return;
    if (GetParam() == Upload::MadeAtFirstPage) {
      auto loader = std::make_unique<DeferredLoader>(
          [] { return gl_->startLoader(OffscreenGL::Sharing::Textures); });
      loader->allow();
      renderer_->setLoader(std::move(loader));
      return;
    }
    auto loader = gl_->startLoader(GetParam() == Upload::Images ? OffscreenGL::Sharing::Images
                                                                : OffscreenGL::Sharing::Textures);
    ASSERT_TRUE(loader) << "a second surfaceless context";
    renderer_->setLoader(std::move(loader));
  }
  // Renders until the held page has been decoded and taken for upload: from then on it is
  // being sliced, or in the loader's hands.
  Texture* startUpload(const std::string& group = "tall") {
    textureCache().prefetchGroup(group);
    Texture* page = textureCache().get("atlas/" + group + "-1.png").get();
    for (int i = 0; i < 500 && renderer_->uploading() != page; ++i) {
      render();
      usleep(10000);
      if (GetParam() != Upload::Slices) {
        EXPECT_FALSE(page->pixelsHeld()) << "the loader decodes it band by band, never whole";
      }
    }
    return page;
  }
  // The group's page, uploaded ahead and on the GPU; its GL name.
  uint32_t uploadedAhead(const std::string& group) {
    textureCache().prefetchGroup(group);
    Texture* page = textureCache().get("atlas/" + group + "-1.png").get();
    for (int i = 0; i < 500 && !page->gpuHandle; ++i) {
      render();
      usleep(10000);
    }
    return page->gpuHandle & 0xffffffu;
  }
  // Renders until the GL name is no longer a texture (deleted on another thread, maybe).
  bool deletedSoon(uint32_t name) {
    for (int i = 0; i < 500 && glIsTexture(name); ++i) {
      render();
      usleep(1000);
    }
    return !glIsTexture(name);
  }
};

TEST_P(PageUploadTest, APageDrawnBeforeItsUploadIsDoneDrawsWhole) {
  Texture* page = startUpload();
  ASSERT_EQ(renderer_->uploading(), page) << "decoded and being sent";
  EXPECT_EQ(page->gpuHandle, 0u) << "not handed over in the frame it began";
  // Drawn now: the slices left go up at once, or the loader's upload is waited for; both
  // halves show.
  auto [top, bottom] = putHalves(scene_.get());
  auto px = render();
  EXPECT_EQ(renderer_->lastFrame().uploads, 1);
  EXPECT_EQ(at(px, 60, 100).r, 255);
  EXPECT_EQ(at(px, 140, 100).b, 255);
  EXPECT_NE(page->gpuHandle, 0u);
  EXPECT_FALSE(page->pixelsHeld()) << "the pixels are freed once on the GPU";
  // Asked for again, a page already on the GPU is not decoded again.
  textureCache().get("top.png");
  EXPECT_FALSE(page->decoding());
  EXPECT_FALSE(page->pixelsHeld());
}

TEST_P(PageUploadTest, APageLetGoBeforeItsUploadIsDoneIsDropped) {
  size_t before = Texture::gpuBytes();
  Texture* page = startUpload();
  ASSERT_EQ(renderer_->uploading(), page);
  // The scene it was fetched for has come and gone, and nothing draws from the page.
  textureCache().sceneChanged();
  textureCache().sceneChanged();
  int uploads = 0;
  for (int i = 0; i < 500 && textureCache().size() > 0; ++i) {
    textureCache().purgeUnused();
    render();
    uploads += renderer_->lastFrame().uploads;
    usleep(1000);
  }
  EXPECT_EQ(textureCache().size(), 0u) << "the upload let go of the page";
  EXPECT_EQ(uploads, 0);
  EXPECT_EQ(Texture::gpuBytes(), before);
}

TEST_P(PageUploadTest, ShuttingDownWithAnUploadUnderWayLeavesNothingBehind) {
  Texture* page = startUpload();
  ASSERT_EQ(renderer_->uploading(), page);
  // The window's order: scenes, then pictures, then the renderer (which waits for the upload
  // under way, deletes what it made and ends the loader's thread).
  scene_ = nullptr;
  director().reset();
  textureCache().clear();
  renderer_.reset();
  EXPECT_EQ(Texture::gpuBytes(), 0u);
  // The context is still good for the next renderer.
  renderer_ = std::make_unique<GLRenderer>();
  scene_ = Scene::create();
  director().runWithScene(scene_);
  put(scene_.get(), "red.png", {100, 100});
  EXPECT_EQ(at(render(), 100, 100).r, 255);
}

TEST_P(PageUploadTest, APageIsDecodedAgainForTheNextRenderer) {
  // A lost context: the next renderer's names mean nothing of the last one's, so the page,
  // decoded band by band into the old texture, is decoded again from its file.
  Texture* page = startUpload();
  auto [top, bottom] = putHalves(scene_.get());
  render();
  ASSERT_NE(page->gpuHandle, 0u);
  renderer_ = std::make_unique<GLRenderer>();
  auto px = render();
  EXPECT_EQ(renderer_->lastFrame().uploads, 1);
  EXPECT_EQ(at(px, 60, 100).r, 255);
  EXPECT_EQ(at(px, 140, 100).b, 255);
  EXPECT_FALSE(page->pixelsHeld());
}

TEST_P(PageUploadTest, ADamagedPageIsLoggedOnceAndDrawsNothing) {
  struct Case {
    const char* group;
    const char* picture;
  };
  for (Case c : {Case{"cut", "cut.png"}, Case{"short", "short.png"}}) {
    SCOPED_TRACE(c.group);
    size_t before = Texture::gpuBytes();
    resetLog();
    textureCache().prefetchGroup(c.group);
    for (int i = 0; i < 5; ++i) {
      render();
      usleep(5000);
    }
    // Drawn, wherever its upload has got to: what failed is not tried again.
    auto s = put(scene_.get(), c.picture, {100, 100});
    for (int i = 0; i < 3; ++i) {
      auto px = render();
      EXPECT_EQ(renderer_->lastFrame().quads, 0);
      EXPECT_EQ(at(px, 100, 100).r, 0);
    }
    std::string page = std::string("atlas/") + c.group + "-1.png";
    int lines = 0;
    for (const std::string& l : takeLogLines()) lines += l.find(page) != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Texture::gpuBytes(), before);
    s->removeFromParent();
  }
}

// A page let go goes back to the loader, which deletes it on its thread while it uploads the
// next one: it is deleted, the page going up meanwhile draws whole, and textures made after
// it are left alone.
TEST_P(PageUploadTest, APageLetGoIsDeletedWhileAnotherUploads) {
  uint32_t name = uploadedAhead("tall");
  ASSERT_NE(name, 0u);
  put(scene_.get(), "top.png", {100, 100})->setScale(0.1f);
  EXPECT_EQ(at(render(), 100, 100).r, 255);
  // The next scene's page is fetched; then the scene that drew "tall" goes.
  textureCache().sceneChanged();
  Texture* other = startUpload("other");
  ASSERT_EQ(renderer_->uploading(), other);
  scene_->removeAllChildren();
  textureCache().sceneChanged();
  textureCache().purgeUnused();
  EXPECT_TRUE(deletedSoon(name));
  // New textures stay through later frames.
  auto red = put(scene_.get(), "red.png", {40, 40});
  auto upper = put(scene_.get(), "upper.png", {100, 100});
  auto lower = put(scene_.get(), "lower.png", {160, 100});
  upper->setScale(0.1f);
  lower->setScale(0.1f);
  for (int i = 0; i < 5; ++i) render();
  auto px = render();
  EXPECT_EQ(at(px, 40, 40).r, 255);
  EXPECT_EQ(at(px, 100, 100).r, 255);
  EXPECT_EQ(at(px, 160, 100).b, 255);
}

TEST_P(PageUploadTest, ShuttingDownWithADeletionQueuedLeavesNothingBehind) {
  uint32_t name = uploadedAhead("tall");
  ASSERT_NE(name, 0u);
  put(scene_.get(), "top.png", {100, 100})->setScale(0.1f);
  render();
  // Let go: the renderer holds the name a frame before the loader is given it, and the
  // renderer goes first.
  scene_->removeAllChildren();
  textureCache().sceneChanged();
  textureCache().sceneChanged();
  textureCache().purgeUnused();
  render();
  scene_ = nullptr;
  director().reset();
  textureCache().clear();
  renderer_.reset();
  EXPECT_EQ(Texture::gpuBytes(), 0u);
  EXPECT_FALSE(glIsTexture(name)) << "deleted before the loader's thread ended";
}

std::string uploadName(const ::testing::TestParamInfo<Upload>& way) {
  switch (way.param) {
    case Upload::Slices:
      return "Slices";
    case Upload::SharedTextures:
      return "SharedTextures";
    case Upload::Images:
      return "Images";
    case Upload::MadeAtFirstPage:
      return "MadeAtFirstPage";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(EachWay, PageUploadTest,
                         ::testing::Values(Upload::Slices, Upload::SharedTextures, Upload::Images,
                                           Upload::MadeAtFirstPage),
                         uploadName);

// The window's loader is not made before its first frame is shown: a page fetched before then
// waits for allow(), unless it is drawn first, when the loader is made there and then; where
// no loader can be made, the renderer uploads the page itself. The page draws whole each way.
TEST_F(RenderTest, ALoaderMadeLaterStillDrawsEveryPageWhole) {
  struct Case {
    const char* name;
    bool drawnBeforeAllowed;
    bool canBeMade;
    int made;  // loaders made by the end
  };
  const Case cases[] = {
      {"allowed while the page waits", false, true, 1},
      {"drawn before it is allowed", true, true, 1},
      {"no second context to be had", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer_ = std::make_unique<GLRenderer>();
    int made = 0, asked = 0;
    auto owned = std::make_unique<DeferredLoader>([&]() -> std::unique_ptr<PageLoader> {
      ++asked;
      if (!c.canBeMade) return nullptr;
      ++made;
      return gl_->startLoader(OffscreenGL::Sharing::Textures);
    });
    DeferredLoader* loader = owned.get();
    renderer_->setLoader(std::move(owned));
    textureCache().prefetchGroup("tall");
    Texture* page = textureCache().get("atlas/tall-1.png").get();
    for (int i = 0; i < 20; ++i) render();
    EXPECT_EQ(renderer_->uploading(), page) << "handed over, waiting";
    EXPECT_EQ(asked, 0) << "nothing made before it is allowed or needed";
    EXPECT_EQ(page->gpuHandle, 0u);
    int uploads = 0;
    if (!c.drawnBeforeAllowed) {
      loader->allow();
      for (int i = 0; i < 500 && !page->gpuHandle; ++i) {
        render();
        uploads += renderer_->lastFrame().uploads;
        usleep(10000);
      }
      EXPECT_NE(page->gpuHandle, 0u) << "uploaded once allowed, before it is drawn";
    }
    auto [top, bottom] = putHalves(scene_.get());
    auto px = render();
    uploads += renderer_->lastFrame().uploads;
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(at(px, 60, 100).r, 255);
    EXPECT_EQ(at(px, 140, 100).b, 255);
    EXPECT_EQ(made, c.made);
    top->removeFromParent();
    bottom->removeFromParent();
    renderer_.reset();
    textureCache().clear();
  }
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
  std::vector<uint8_t> px(10 * 10 * 4);
  // Its own name: the plain and the shuffled run of this test may run at the same time.
  auto path = (fs::temp_directory_path() / ("png_writer_test_" + std::to_string(getpid()) + ".png"))
                  .string();
  EXPECT_FALSE(writePng(path, px, 10, 11));
  EXPECT_FALSE(writePng(path, px, 0, 10));
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", px, 10, 10));
  EXPECT_TRUE(writePng(path, px, 10, 10));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  fs::remove(path);
}

}  // namespace
