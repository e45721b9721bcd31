// Golden pictures: a screen's pixel dump (640 x 350 colour indices) compared exactly with a
// PNG kept in tests/golden/. A missing golden is written beside where it belongs as
// NAME-CANDIDATE.png and the check fails; a mismatch writes NAME-ACTUAL.png and fails with
// the count and bounding box of the differing pixels. With VSL_UPDATE_GOLDENS=1 in the
// environment (tools/update-goldens.sh) every missing or changed golden is written as a
// candidate and the check passes, so that the script can put the candidates in place.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/services/display.h"
#include "shared/services/png_file.h"

namespace vsl::testing {

inline std::filesystem::path goldenDirectory() { return std::filesystem::path(VSL_SOURCE_DIR) / "tests" / "golden"; }

// A PNG of the 16 standard colours read back as colour indices; nothing when the file
// cannot be read, has another size, or holds a pixel of another colour.
inline std::optional<std::vector<std::uint8_t>> readIndexedPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    if (image.width != kScreenWidth || image.height != kScreenHeight) {
        png_image_free(&image);
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t value =
            (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
        int index = -1;
        for (int c = 0; c < 16; ++c)
            if (colourRgb(c) == value) index = c;
        if (index < 0) return std::nullopt;
        pixels[i] = static_cast<std::uint8_t>(index);
    }
    return pixels;
}

inline bool writeIndexedPng(const std::filesystem::path& file, const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint32_t> rgb(pixels.size());
    std::transform(pixels.begin(), pixels.end(), rgb.begin(), [](std::uint8_t p) { return colourRgb(p & 0x0F); });
    return writePng(file, rgb, kScreenWidth, kScreenHeight, nullptr);
}

// The check against `directory` / NAME.png (tests use matchesGolden below).
inline ::testing::AssertionResult matchesGoldenIn(const std::filesystem::path& directory, const std::string& name,
                                                  const std::vector<std::uint8_t>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(kScreenWidth) * kScreenHeight)
        return ::testing::AssertionFailure() << name << ": the pixel dump holds " << pixels.size() << " bytes";
    const std::filesystem::path golden = directory / (name + ".png");
    const std::filesystem::path candidate = directory / (name + "-CANDIDATE.png");
    const std::filesystem::path actual = directory / (name + "-ACTUAL.png");
    const char* update = std::getenv("VSL_UPDATE_GOLDENS");
    const bool updating = update != nullptr && std::string(update) == "1";

    const std::optional<std::vector<std::uint8_t>> expected =
        std::filesystem::exists(golden) ? readIndexedPng(golden) : std::nullopt;
    if (!expected) {
        writeIndexedPng(candidate, pixels);
        if (updating) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << ": no golden picture; the screen was written to " << candidate
                                             << " - look at it, then rename it to " << golden.filename();
    }
    long differing = 0;
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
            if ((*expected)[i] == pixels[i]) continue;
            ++differing;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (differing == 0) {
        std::filesystem::remove(actual);
        return ::testing::AssertionSuccess();
    }
    if (updating) {
        writeIndexedPng(candidate, pixels);
        return ::testing::AssertionSuccess();
    }
    writeIndexedPng(actual, pixels);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ within (" << left << "," << top
                                         << ")-(" << right << "," << bottom << "); the screen was written to "
                                         << actual;
}

inline ::testing::AssertionResult matchesGolden(const std::string& name, const std::vector<std::uint8_t>& pixels) {
    return matchesGoldenIn(goldenDirectory(), name, pixels);
}

}  // namespace vsl::testing
