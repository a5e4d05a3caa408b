// The hatches of the soil column, drawn into a legend swatch as a PNG page would show them:
// each pattern its own picture, none spilling out of its rectangle.
#include "host/log/hatches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/utf8.h"

namespace lithonote::host {
namespace {

constexpr double kPixelsPerUnit = 0.12;  // 12 pixels a millimetre, as lnhost's PNG pages
constexpr int kWidth = 150;              // pixels: a swatch of 10 x 5 mm with room around it
constexpr int kHeight = 90;

// The pixels of the pattern drawn into the rectangle, black on white.
std::vector<unsigned char> Drawn(LogPattern pattern, const HatchArea& area) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
    FillWithHatch(cr, pattern, area);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < kHeight; ++y) {
        pixels.insert(pixels.end(), data + y * stride, data + y * stride + kWidth);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

// A fingerprint of a picture (FNV-1a): pictures told apart by it differ.
std::uint64_t Fingerprint(const std::vector<unsigned char>& pixels) {
    std::uint64_t hash = 14695981039346656037u;
    for (const unsigned char pixel : pixels) {
        hash = (hash ^ pixel) * 1099511628211u;
    }
    return hash;
}

std::string Caption(LogPattern pattern) {
    return platform::ToUtf8(LogPatternCaption(pattern));
}

const HatchArea kSwatch{125, 125, 1125, 625};

TEST(Hatches, EachPatternIsAPictureOfItsOwn) {
    std::map<std::uint64_t, LogPattern> seen;
    for (std::size_t i = 0; i < kLogPatternCount; ++i) {
        const auto pattern = static_cast<LogPattern>(i);
        const auto pixels = Drawn(pattern, kSwatch);
        std::size_t inked = 0;
        for (const unsigned char alpha : pixels) {
            inked += alpha > 64 ? 1u : 0u;
        }
        if (pattern == LogPattern::Other) {
            EXPECT_EQ(inked, 0u) << "nothing is known of it";
        } else {
            EXPECT_GT(inked, 40u) << Caption(pattern);
        }
        const auto [same, added] = seen.emplace(Fingerprint(pixels), pattern);
        EXPECT_TRUE(added) << Caption(pattern) << " looks like " << Caption(same->second);
    }
}

TEST(Hatches, NoPatternSpillsOutOfItsRectangle) {
    const int left = static_cast<int>(kSwatch.x1 * kPixelsPerUnit);
    const int right = static_cast<int>(kSwatch.x2 * kPixelsPerUnit);
    const int top = static_cast<int>(kSwatch.y1 * kPixelsPerUnit);
    const int bottom = static_cast<int>(kSwatch.y2 * kPixelsPerUnit);
    for (std::size_t i = 0; i < kLogPatternCount; ++i) {
        const auto pattern = static_cast<LogPattern>(i);
        const auto pixels = Drawn(pattern, kSwatch);
        std::size_t outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (x < left || x > right || y < top || y > bottom) {
                    outside += pixels[static_cast<std::size_t>(y * kWidth + x)] != 0 ? 1u : 0u;
                }
            }
        }
        EXPECT_EQ(outside, 0u) << Caption(pattern);
    }
}

// A layer thinner than a row of marks still shows its pattern.
TEST(Hatches, AThinLayerKeepsItsMarks) {
    for (const LogPattern pattern :
         {LogPattern::Plutonic, LogPattern::Volcanic, LogPattern::Pyroclastic, LogPattern::Talus}) {
        const auto pixels = Drawn(pattern, {125, 300, 1125, 360});  // 0.6 mm
        std::size_t inked = 0;
        for (const unsigned char alpha : pixels) {
            inked += alpha > 64 ? 1u : 0u;
        }
        EXPECT_GT(inked, 5u) << Caption(pattern);
    }
}

}  // namespace
}  // namespace lithonote::host
