// Where the window was and how big, and whether it filled the screen, kept between runs
// in a small text file of the program directory ("x y width height full-screen"), so a
// person who arranged the window finds it there again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vsl {

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The file's name in the program directory.
inline constexpr const char* kWindowPlacementFile = "vistrel.win";

// The placement a file's text names; nothing when it is not one (a size out of range,
// stray text), so a damaged file only costs the remembered place.
std::optional<WindowPlacement> parseWindowPlacement(std::string_view text);
std::string windowPlacementText(const WindowPlacement& placement);

// Read from, and written (atomically) to, `file`; reading gives nothing when the file is
// missing or unreadable, and a write that fails changes nothing.
std::optional<WindowPlacement> loadWindowPlacement(const std::filesystem::path& file);
bool saveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace vsl
