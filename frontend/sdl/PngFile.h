#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Frontend {

// Pixels as rows from the top, four bytes each: red, green, blue, alpha.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// Writes the image as a PNG file. It is written beside the target and renamed over it once complete, so a failed
// write leaves no half-written picture. Gives the error, naming the file, when it cannot be written.
std::optional<std::string> WritePng(const std::filesystem::path& file, const RgbaImage& image);
// Reads a PNG file as RGBA; nothing when it is not a readable PNG.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file);

}  // namespace Frontend
