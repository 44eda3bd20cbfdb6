// A printed page as poppler draws it: the first page of a PDF rasterized in
// grey by pdftoppm and read back pixel by pixel.
#pragma once

#include <fstream>
#include <string>

#include "tests/harness/shell_output.h"

namespace print_scenario {

struct Raster {
  int width = 0, height = 0;
  std::string pixels;
  bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           static_cast<unsigned char>(pixels[static_cast<size_t>(y * width + x)]) < 128;
  }
};

// A grey-scale raster read from pdftoppm's PGM output.
inline Raster ReadPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Raster r;
  in >> magic >> r.width >> r.height >> maxValue;
  in.get();
  r.pixels.assign(static_cast<size_t>(r.width * r.height), '\0');
  in.read(r.pixels.data(), static_cast<std::streamsize>(r.pixels.size()));
  return r;
}

// The first page of the PDF bytes, in grey at the resolution given; base
// names the PDF and PGM files written on the way.
inline Raster Rasterise(const std::string& pdf, const std::string& base, int dpi = 300) {
  std::ofstream(base + ".pdf", std::ios::binary) << pdf;
  tessary::test::Shell("pdftoppm -r " + std::to_string(dpi) + " -gray -f 1 -l 1 -singlefile '" +
                       base + ".pdf' '" + base + "'");
  return ReadPgm(base + ".pgm");
}

}  // namespace print_scenario
