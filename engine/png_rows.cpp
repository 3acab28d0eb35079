#include "engine/png_rows.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/texture.h"

namespace eng {

// libpng reports a damaged file by jumping out of the call that met it (longjmp): every call
// into it below sits in a function of its own that holds nothing with a destructor.
struct PngRows::State {
  std::vector<unsigned char> file;
  size_t at = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[160] = {};
  bool interlaced = false;
  // An interlaced file comes in passes over the whole picture, so it is decoded whole here and
  // handed out by rows (the packer never writes one; a picture from elsewhere might be).
  std::vector<uint8_t> whole;

  ~State() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }

  static void onError(png_structp png, png_const_charp what) {
    auto* s = static_cast<State*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", what);
    png_longjmp(png, 1);
  }
  static void onWarning(png_structp, png_const_charp) {}
  static void readBytes(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<State*>(png_get_io_ptr(png));
    if (s->file.size() - s->at < n) png_error(png, "the file ends early");
    std::memcpy(out, s->file.data() + s->at, n);
    s->at += n;
  }

  // The header, and the conversions that make every colour type RGBA8: palettes and grey
  // expanded, transparency chunks turned into alpha, 16 bits cut to their high byte (as the
  // whole-picture decoder does), opaque alpha added where there is none.
  bool readHeader(png_uint_32& w, png_uint_32& h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "not RGBA8 after conversion");
    return true;
  }
  bool readRows(uint8_t* out, int rows, size_t stride) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int i = 0; i < rows; ++i) png_read_row(png, out + size_t(i) * stride, nullptr);
    return true;
  }
  bool readWhole(png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
  }
};

std::unique_ptr<PngRows> PngRows::open(std::vector<unsigned char> file, std::string& error) {
  std::unique_ptr<PngRows> r(new PngRows);
  r->state_ = std::make_unique<State>();
  State& s = *r->state_;
  s.file = std::move(file);
  if (s.file.size() < 8 || png_sig_cmp(s.file.data(), 0, 8) != 0) {
    error = "not a PNG";
    return nullptr;
  }
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, &State::onError, &State::onWarning);
  s.info = s.png ? png_create_info_struct(s.png) : nullptr;
  if (!s.info) {
    error = "out of memory";
    return nullptr;
  }
  png_set_read_fn(s.png, &s, &State::readBytes);
  png_uint_32 w = 0, h = 0;
  if (!s.readHeader(w, h) || w == 0 || h == 0) {
    error = s.message[0] ? s.message : "cannot decode";
    return nullptr;
  }
  r->width_ = int(w);
  r->height_ = int(h);
  return r;
}

PngRows::~PngRows() = default;

void PngRows::close() {
  state_.reset();
}

bool PngRows::read(uint8_t* out, int rows) {
  if (!state_ || rows < 0 || rows > height_ - row_) {
    if (error_.empty()) error_ = state_ ? "more rows asked for than the picture has" : "closed";
    close();
    return false;
  }
  State& s = *state_;
  size_t stride = size_t(width_) * 4;
  bool ok = true;
  if (s.interlaced) {
    if (s.whole.empty()) {
      s.whole.resize(stride * size_t(height_));
      std::vector<png_bytep> at(static_cast<size_t>(height_));
      for (size_t y = 0; y < at.size(); ++y) at[y] = s.whole.data() + y * stride;
      ok = s.readWhole(at.data());
    }
    if (ok) std::memcpy(out, s.whole.data() + size_t(row_) * stride, size_t(rows) * stride);
  } else {
    ok = s.readRows(out, rows, stride);
  }
  if (!ok) {
    error_ = s.message[0] ? s.message : "cannot decode";
    close();
    return false;
  }
  row_ += rows;
  if (row_ == height_) close();  // the file's bytes are not needed past the last row
  return true;
}

}  // namespace eng
