// A PNG decoded a band of rows at a time (libpng's row reading), into RGBA8 rows from the top.
// An atlas page goes up to the GPU band after band this way, so the whole decoded page is never
// in memory beside the driver's copy. Not in the browser build, which decodes whole pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class PngRows {
 public:
  // Reads the header of `file` (the whole file's bytes, kept until the last row is read or the
  // reader is closed). Null, with `error` set, when it is not a PNG libpng can read.
  static std::unique_ptr<PngRows> open(std::vector<unsigned char> file, std::string& error);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The next `rows` rows (width() * 4 bytes each, straight alpha as stored) into `out`. False
  // when the file turns out damaged, or more rows are asked for than are left; every later
  // call is false too. The file's bytes are let go with the last row.
  bool read(uint8_t* out, int rows);
  const std::string& error() const { return error_; }
  // Lets go of the file's bytes and libpng's state now.
  void close();

 private:
  struct State;
  PngRows() = default;

  std::unique_ptr<State> state_;
  int width_ = 0, height_ = 0;
  int row_ = 0;  // rows read so far
  std::string error_;
};

}  // namespace eng
