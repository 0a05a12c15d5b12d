// The tests' reading of PNG pictures: the size from the header, and, where
// the tests are built with libpng, every pixel's red, green and blue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::view::testing {

struct PictureSize {
  uint32_t width = 0, height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The width and height of the PNG's header; nothing when it is no PNG.
std::optional<PictureSize> pngsize(const std::string& png);

// Whether decodepng() can decode (the tests were built with libpng).
bool candecodepng();

struct Pixels {
  PictureSize size;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
};

// Every pixel of the PNG; nothing when it cannot be decoded.
std::optional<Pixels> decodepng(const std::string& png);

}  // namespace corvane::view::testing
