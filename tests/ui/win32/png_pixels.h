// The pixels of a PNG file, read by the system's image codecs, for tests of screenshots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lithonote::testing {

struct PngPixels {
    unsigned width = 0;
    unsigned height = 0;
    // 32-bit BGRA, rows top down.
    std::vector<std::uint32_t> pixels;

    std::size_t DistinctColours() const;
};

// Empty for a file that is not a PNG.
PngPixels ReadPng(const std::string& path);

}  // namespace lithonote::testing
