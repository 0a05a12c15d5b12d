// The PNG header read by hand; the pixels through libpng's simplified API.
#include "support/view/pngpicture.h"

#ifdef CORVANE_TESTS_HAVE_LIBPNG
#include <png.h>
#endif

namespace corvane::view::testing {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

// Reads four bytes, highest first, without a bounds check; the caller must know that offset + 4
// lies within the text.
uint32_t bigendian(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

}  // namespace

// The signature, then the IHDR chunk: length, type, width, height.
std::optional<PictureSize> pngsize(const std::string& png) {
  // 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and height (4
  // each). Testing the size first keeps the reads at 16 and 20 in bounds.
  if (png.size() < 24 || png.compare(0, 8, kSignature, 8) != 0 || png.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  return PictureSize{bigendian(png, 16), bigendian(png, 20)};
}

#ifdef CORVANE_TESTS_HAVE_LIBPNG

bool candecodepng() { return true; }

std::optional<Pixels> decodepng(const std::string& png) {
  png_image image{};
  // libpng refuses an image structure whose version is not set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
  // The format must be chosen before PNG_IMAGE_SIZE, which works out the buffer from it: three
  // bytes a pixel here. The row stride of 0 below asks for rows without padding, so the loop can
  // step through all pixels by threes.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  Pixels pixels;
  pixels.size = {image.width, image.height};
  for (size_t i = 0; i + 2 < bytes.size(); i += 3)
    pixels.rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  return pixels;
}

#else

bool candecodepng() { return false; }

std::optional<Pixels> decodepng(const std::string&) { return std::nullopt; }

#endif

}  // namespace corvane::view::testing
