// Compares two renderings of a drawing, pixel by pixel.
//
//   render_compare A.png B.png
//
// A pixel is off when any of its channels (red, green, blue, alpha, 8 bits
// each, not premultiplied) differs by more than 48; the images differ when
// more than 1 % of the pixels are off. Images of different sizes differ.
// Prints "same" or "differs" with the share of pixels off; exits 0 for the
// same, 1 for different, 2 when an image cannot be read.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kChannelTolerance = 48;
constexpr double kPixelShareTolerance = 0.01;

struct Image {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> rgba;
};

std::optional<Image> ReadPng(const char* file, std::string& why) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file)) {
    why = std::string(file) + ": " + image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    why = std::string(file) + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_compare A.png B.png\n");
    return 2;
  }
  std::string why;
  const std::optional<Image> a = ReadPng(argv[1], why);
  const std::optional<Image> b = a ? ReadPng(argv[2], why) : std::nullopt;
  if (!a || !b) {
    std::fprintf(stderr, "render_compare: %s\n", why.c_str());
    return 2;
  }
  if (a->width != b->width || a->height != b->height) {
    std::printf("differs: sizes %ux%u and %ux%u\n", a->width, a->height, b->width, b->height);
    return 1;
  }
  const std::size_t pixels = static_cast<std::size_t>(a->width) * a->height;
  std::size_t off = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (std::abs(int(a->rgba[i * 4 + c]) - int(b->rgba[i * 4 + c])) > kChannelTolerance) {
        ++off;
        break;
      }
    }
  }
  const double share = pixels ? static_cast<double>(off) / static_cast<double>(pixels) : 0;
  const bool differs = share > kPixelShareTolerance;
  std::printf("%s: %zu of %zu pixels off (%.2f %%)\n", differs ? "differs" : "same", off, pixels, share * 100);
  return differs ? 1 : 0;
}
