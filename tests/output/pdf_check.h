// Looking into the PDF pages the printer writes, through the poppler tools: the text
// (pdftotext) and the picture (pdftoppm). Tests skip when the tools are not installed.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/services/printer_spool.h"
#include "tests/support/temp_dir.h"

namespace vsl::testing {

inline bool haveTool(const char* name) {
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (std::filesystem::exists(std::string(folder) + name)) return true;
    return false;
}

inline bool havePopplerTools() { return haveTool("pdftotext") && haveTool("pdftoppm"); }

// The text of a PDF file with its layout kept; nothing when it cannot be read.
inline std::optional<std::string> pdfText(const std::filesystem::path& pdf) {
    const auto out = std::filesystem::path(pdf.string() + ".txt");
    if (!runAndWait("pdftotext", {"-layout", pdf.string(), out.string()})) return std::nullopt;
    std::string text = readFile(out);
    std::filesystem::remove(out);
    return text;
}

// Runs of blanks as one: text tools place words by their position and may space them
// differently from the page, so texts are compared word by word.
inline std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

inline std::optional<RgbPicture> readPngFile(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

// A page (from 1) at 72 dots per inch: one pixel per point.
inline std::optional<RgbPicture> pdfPicture(const std::filesystem::path& pdf, int page = 1) {
    const std::string prefix = pdf.string() + "-page";
    const std::string number = std::to_string(page);
    if (!runAndWait("pdftoppm", {"-png", "-r", "72", "-f", number, "-l", number, "-singlefile", pdf.string(), prefix}))
        return std::nullopt;
    auto picture = readPngFile(prefix + ".png");
    std::filesystem::remove(prefix + ".png");
    return picture;
}

// The regular files of a folder by name.
inline std::vector<std::string> fileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How many pages the file has, counted as the pictures the poppler tools make of it;
// 0 when it cannot be read.
inline int pdfPageCount(const std::filesystem::path& pdf) {
    TempDir pages;
    if (!runAndWait("pdftoppm", {"-png", "-r", "4", pdf.string(), (pages / "p").string()})) return 0;
    return static_cast<int>(fileNames(pages.path()).size());
}

}  // namespace vsl::testing
