// The baker's picture packer: what the Python baker cannot do quickly, done on pixels.
//
//   tc_pack_pictures pack LIST         packs a group of pictures into atlas pages
//   tc_pack_pictures premultiply IN OUT   writes IN with its colours premultiplied by alpha
//
// LIST is text, one setting or picture a line:
//   pages NAME_PREFIX      page files are NAME_PREFIX1.png, NAME_PREFIX2.png, ... (asset names)
//   out DIR                the asset folder the pages are written into
//   index FILE             where the index lines go ("page" and "frame", see below)
//   limit N                largest page side (default 2048)
//   narrow                 where the group fits on one page, as small as it packs: the width
//                          (in steps of 32 pixels) whose one page of at most limit x limit
//                          pixels has the least area, where a page of the full width would
//                          leave a wide strip half empty; a group that needs more pages has
//                          pages of the full width
//   picture NAME PNG       a picture to pack, in the order given (the baker sorts them)
//
// Every picture is trimmed to its ink (the pixels with any alpha) plus a one-pixel transparent
// border, so that a scaled sprite's edge blends exactly as the untrimmed picture's did. Edges
// where the ink reaches the picture's own border are extruded into the padding around it
// instead, as clamping to the edge did for a picture of its own. Pixels are premultiplied.
//
// A picture of one colour throughout (a full-screen dimmer) is stored as a small swatch of
// that colour instead, which the engine stretches over the picture's whole size: a 768 x 1280
// picture costs 4 MB of texture memory in every scene, its swatch a few hundred bytes.
//
// Index lines, pixels from the top left:
//   page NAME WIDTH HEIGHT
//   frame NAME PAGE X Y W H OX OY WIDTH HEIGHT
//   swatch NAME PAGE X Y W H WIDTH HEIGHT
// X Y W H is the trimmed rectangle on the page, OX OY where it sits in the picture, WIDTH
// HEIGHT the picture's own size (what the game sees). A swatch's X Y W H is its texels, all of
// the picture's colour, and so is the padding around them.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPad = 2;  // between pictures on a page: the filter never reaches a neighbour
// A one-colour picture's texels on its page, a side (the engine samples their middle).
constexpr int kSwatch = 4;
// Smaller one-colour pictures stay as they are: a swatch would save nothing worth the odd case.
constexpr int kSwatchFrom = 64 * 64;

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA
  uint8_t* at(int x, int y) { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

bool load(const std::string& path, Image& img) {
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
  if (!data) {
    std::cerr << "tc_pack_pictures: cannot read " << path << ": " << stbi_failure_reason() << "\n";
    return false;
  }
  img.px.assign(data, data + size_t(img.w) * size_t(img.h) * 4);
  stbi_image_free(data);
  return true;
}

void premultiply(Image& img) {
  for (size_t i = 0; i < img.px.size(); i += 4) {
    unsigned a = img.px[i + 3];
    for (int k = 0; k < 3; ++k)
      img.px[i + size_t(k)] = uint8_t((img.px[i + size_t(k)] * a + 127) / 255);
  }
}

bool save(const std::string& path, const Image& img) {
  // Unfiltered rows: the asset checks read single pixels without undoing filters, and the
  // engine's decoder is no slower for it.
  stbi_write_force_png_filter = 0;
  std::string tmp = path + ".tmp";
  if (!stbi_write_png(tmp.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4) ||
      std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::cerr << "tc_pack_pictures: cannot write " << path << "\n";
    return false;
  }
  return true;
}

struct Picture {
  std::string name, file;
  Image img;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // kept rectangle in the picture, x1/y1 exclusive
  int page = -1, px = 0, py = 0;       // where the kept rectangle lands
  int fullW = 0, fullH = 0;            // a swatch's picture size (0: not a swatch)
};

// A picture of one colour to its very edges becomes a kSwatch x kSwatch picture of that
// colour, remembered with its own size. One with any transparent margin keeps its pixels: its
// edge blends into the margin when scaled, which a stretched swatch would not.
void swatchIfOneColour(Picture& p) {
  Image& m = p.img;
  if (size_t(m.w) * size_t(m.h) < kSwatchFrom) return;
  for (size_t i = 4; i < m.px.size(); i += 4)
    if (!std::equal(m.px.begin() + long(i), m.px.begin() + long(i) + 4, m.px.begin())) return;
  if (m.px[3] == 0) return;  // nothing drawn: trimmed to one pixel already
  p.fullW = m.w;
  p.fullH = m.h;
  std::vector<uint8_t> colour(m.px.begin(), m.px.begin() + 4);
  m.w = m.h = kSwatch;
  m.px.resize(size_t(kSwatch) * kSwatch * 4);
  for (size_t i = 0; i < m.px.size(); i += 4)
    std::copy_n(colour.begin(), 4, m.px.begin() + long(i));
}

// The ink's bounding box grown by one transparent pixel, inside the picture.
void trim(Picture& p) {
  Image& m = p.img;
  int x0 = m.w, y0 = m.h, x1 = 0, y1 = 0;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y)[3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
  if (x0 >= x1) {  // nothing drawn at all: keep one transparent pixel
    x0 = y0 = 0;
    x1 = y1 = 1;
  }
  p.x0 = std::max(0, x0 - 1);
  p.y0 = std::max(0, y0 - 1);
  p.x1 = std::min(m.w, x1 + 1);
  p.y1 = std::min(m.h, y1 + 1);
}

// Bottom-left skyline packing on pages of a fixed width.
struct Page {
  int w, h;
  int area() const { return w * used; }
  std::vector<int> sky;  // height used, per column
  int used = 0;
  Page(int width, int height) : w(width), h(height), sky(size_t(width), 0) {}
  bool place(int rw, int rh, int& ox, int& oy) {
    int best = -1, bestY = h;
    for (int x = 0; x + rw <= w; ++x) {
      int y = *std::max_element(sky.begin() + x, sky.begin() + x + rw);
      if (y + rh <= h && y < bestY) {  // lowest, then leftmost
        bestY = y;
        best = x;
      }
    }
    if (best < 0) return false;
    std::fill(sky.begin() + best, sky.begin() + best + rw, bestY + rh);
    ox = best;
    oy = bestY;
    used = std::max(used, bestY + rh);
    return true;
  }
};

int pack(const std::string& listFile) {
  std::ifstream list(listFile);
  if (!list) {
    std::cerr << "tc_pack_pictures: cannot read " << listFile << "\n";
    return 1;
  }
  std::string prefix, outDir, indexFile, line;
  int limit = 2048;
  bool narrow = false;
  std::vector<Picture> pics;
  while (std::getline(list, line)) {
    std::istringstream l(line);
    std::string key;
    l >> key;
    if (key == "pages") l >> prefix;
    if (key == "out") l >> outDir;
    if (key == "index") l >> indexFile;
    if (key == "limit") l >> limit;
    if (key == "narrow") narrow = true;
    if (key == "picture") {
      Picture p;
      l >> p.name >> p.file;
      pics.push_back(std::move(p));
    }
  }
  if (prefix.empty() || outDir.empty() || indexFile.empty()) {
    std::cerr << "tc_pack_pictures: " << listFile << " needs pages, out and index lines\n";
    return 1;
  }
  for (Picture& p : pics) {
    if (!load(p.file, p.img)) return 1;
    swatchIfOneColour(p);
    trim(p);
    if (p.x1 - p.x0 + 2 * kPad > limit || p.y1 - p.y0 + 2 * kPad > limit) {
      std::cerr << "tc_pack_pictures: " << p.name << " is larger than a page\n";
      return 1;
    }
  }
  // Pages `width` wide: the last page first, then a new one, so a scene's pictures stay
  // together on few pages.
  auto layOut = [&](int width) {
    std::vector<Page> pages;
    for (Picture& p : pics) {
      int rw = p.x1 - p.x0 + 2 * kPad, rh = p.y1 - p.y0 + 2 * kPad;
      int x = 0, y = 0;
      if (pages.empty() || !pages.back().place(rw, rh, x, y)) {
        pages.emplace_back(width, limit);
        if (!pages.back().place(rw, rh, x, y)) return std::vector<Page>{};  // too narrow
      }
      p.page = int(pages.size()) - 1;
      p.px = x + kPad;
      p.py = y + kPad;
    }
    return pages;
  };
  int width = limit;
  if (narrow) {
    int best = -1;
    for (int w = 32; w < limit; w += 32) {
      std::vector<Page> tried = layOut(w);
      if (tried.size() == 1 && (best < 0 || tried[0].area() < best)) {
        best = tried[0].area();
        width = w;
      }
    }
  }
  std::vector<Page> pages = layOut(width);
  std::ofstream index(indexFile, std::ios::trunc);
  for (size_t k = 0; k < pages.size(); ++k) {
    Image page;
    // Cropped to what was used, in steps of four pixels.
    int usedW = 0;
    for (int x = 0; x < pages[k].w; ++x)
      if (pages[k].sky[size_t(x)]) usedW = x + 1;
    page.w = (usedW + 3) / 4 * 4;
    page.h = (pages[k].used + 3) / 4 * 4;
    page.px.assign(size_t(page.w) * size_t(page.h) * 4, 0);
    std::string name = prefix + std::to_string(k + 1) + ".png";
    for (Picture& p : pics) {
      if (p.page != int(k)) continue;
      Image& m = p.img;
      premultiply(m);
      int w = p.x1 - p.x0, h = p.y1 - p.y0;
      // Source pixel for a page pixel, clamped into the kept rectangle where the ink reaches
      // the picture's border (extruded), transparent elsewhere in the padding.
      for (int dy = -kPad; dy < h + kPad; ++dy)
        for (int dx = -kPad; dx < w + kPad; ++dx) {
          int sx = p.x0 + dx, sy = p.y0 + dy;
          bool inside = dx >= 0 && dx < w && dy >= 0 && dy < h;
          if (!inside) {
            // A padding pixel repeats the edge only across a border of the picture itself.
            bool okX = (dx >= 0 && dx < w) || (dx < 0 ? p.x0 == 0 : p.x1 == m.w);
            bool okY = (dy >= 0 && dy < h) || (dy < 0 ? p.y0 == 0 : p.y1 == m.h);
            if (!okX || !okY) continue;
            sx = std::clamp(sx, p.x0, p.x1 - 1);
            sy = std::clamp(sy, p.y0, p.y1 - 1);
          }
          std::copy_n(m.at(sx, sy), 4, page.at(p.px + dx, p.py + dy));
        }
      if (p.fullW)
        index << "swatch " << p.name << ' ' << name << ' ' << p.px << ' ' << p.py << ' ' << w << ' '
              << h << ' ' << p.fullW << ' ' << p.fullH << "\n";
      else
        index << "frame " << p.name << ' ' << name << ' ' << p.px << ' ' << p.py << ' ' << w << ' '
              << h << ' ' << p.x0 << ' ' << p.y0 << ' ' << m.w << ' ' << m.h << "\n";
      std::vector<uint8_t>().swap(m.px);
    }
    if (!save(outDir + "/" + name, page)) return 1;
    index << "page " << name << ' ' << page.w << ' ' << page.h << "\n";
  }
  return index ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "pack" && argc == 3) return pack(argv[2]);
  if (mode == "premultiply" && argc == 4) {
    Image img;
    if (!load(argv[2], img)) return 1;
    premultiply(img);
    return save(argv[3], img) ? 0 : 1;
  }
  std::cerr << "usage: tc_pack_pictures pack LIST | premultiply IN.png OUT.png\n";
  return 2;
}
