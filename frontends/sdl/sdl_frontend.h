// The window frontend: the display in a resizable window through SDL2, scaled to the
// original screen's 4:3 shape, with the keys of a modern keyboard as the PC's keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontends/sdl/sdl_picture_area.h"
#include "frontends/sdl/window_placement.h"
#include "shared/services/frontend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace vsl {

class SdlFrontend final : public Frontend {
public:
    // Opens the window titled `programName`; nothing, with `error` set, when SDL cannot.
    // The window takes the place, size and full-screen state kept in `placementFile` and
    // keeps them there when the run ends (an empty path: none kept).
    static std::unique_ptr<SdlFrontend> open(const std::string& programName, const std::filesystem::path& placementFile,
                                             std::string* error);
    ~SdlFrontend() override;
    SdlFrontend(const SdlFrontend&) = delete;
    SdlFrontend& operator=(const SdlFrontend&) = delete;

    void attach(const Display& display) override;
    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override;
    void poll(KeyQueue& keys) override;
    double now() override;
    std::vector<std::string> handoverArguments() override;
    void shutdown() override;

private:
    SdlFrontend() = default;

    // Shows the display when it, the cursor's blink or the window changed since last time.
    void present();
    void recreateTexture();
    // The picture enlarged pixel for pixel to a whole multiple of the screen for `area`:
    // the texture to fit smoothly into it, or the screen texture itself where no
    // enlargement is needed or the renderer cannot draw into textures.
    SDL_Texture* enlargedPicture(const PictureArea& area);
    void toggleFullScreen();
    // The window's place and size while it is not full screen, for the next run.
    void noteWindowedPlace();
    void keepPlacement();
    void handleEvent(const SDL_Event& event, KeyQueue& keys);
    // A mouse event at a window point, as the screen pixel under it (none outside the picture).
    void pushMouse(MouseAction action, int windowX, int windowY, KeyQueue& keys);
    bool cursorOn(std::uint64_t ticksMs) const;
    int msUntilBlink(std::uint64_t ticksMs) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* enlarged_ = nullptr;  // the whole-multiple picture, or nothing
    WholeMultiple enlargedSize_;
    bool enlargedCurrent_ = false;  // holds the screen texture's picture
    bool targetsRefused_ = false;   // the renderer cannot draw into a texture
    const Display* display_ = nullptr;
    std::uint64_t startTicksMs_ = 0;
    std::uint64_t lastPresentMs_ = 0;
    std::uint64_t lastPumpMs_ = 0;

    // What the window shows now, so a present happens only when something changed.
    bool textureFilled_ = false;
    std::uint64_t shownRevision_ = 0;
    bool windowDirty_ = true;
    bool cursorShown_ = false;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;

    std::filesystem::path placementFile_;
    WindowPlacement placement_;  // windowed place and size, and whether full screen

    bool sdlStarted_ = false;
    bool suppressText_ = false;
    bool quitRequested_ = false;
};

// The window frontend as a Frontend, or nothing with `error` set.
std::unique_ptr<Frontend> makeSdlFrontend(const std::string& programName, const std::filesystem::path& placementFile,
                                          std::string* error);

}  // namespace vsl
