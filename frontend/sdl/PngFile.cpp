/*
 * Converts between RgbaImage and PNG files through libpng's simplified API, with RGBA as the pixel
 * format both ways. Writing goes to a ".partial" file beside the target and then renames it, while
 * reading takes the size from the header before it decodes the pixels. Failures come back as
 * return values: a message from writing, nullopt from reading.
 */
#include "frontend/sdl/PngFile.h"

#include <png.h>

#include <system_error>

namespace Frontend {

std::optional<std::string> WritePng(const std::filesystem::path& file, const RgbaImage& image) {
  // libpng reads as many bytes as the dimensions say, so a shorter vector would be read past its
  // end. The casts keep the product out of int; a 2 x 3 picture needs 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    return "cannot write " + file.string() + ": the picture is empty or of the wrong size";
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  std::filesystem::path partial = file;
  partial += ".partial";
  if (!png_image_write_to_file(&png, partial.c_str(), 0, image.pixels.data(), 0, nullptr)) {
    const std::string why = png.message;
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return "cannot write " + file.string() + ": " + why;
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return "cannot write " + file.string() + ": " + error.message();
  }
  return std::nullopt;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  // PNG_IMAGE_SIZE depends on the format, so the format has to be set before this.
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace Frontend
