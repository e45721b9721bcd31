// The window frontend: the display in a resizable window through SDL2, scaled to the
// original screen's 4:3 shape, with the keys of a modern keyboard as the PC's keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/services/frontend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace vsl {

class SdlFrontend final : public Frontend {
public:
    // Opens the window titled `programName`; nothing, with `error` set, when SDL cannot.
    static std::unique_ptr<SdlFrontend> open(const std::string& programName, std::string* error);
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
    void handleEvent(const SDL_Event& event, KeyQueue& keys);
    bool cursorOn(std::uint64_t ticksMs) const;
    int msUntilBlink(std::uint64_t ticksMs) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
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

    bool sdlStarted_ = false;
    bool suppressText_ = false;
    bool quitRequested_ = false;
};

// The window frontend as a Frontend, or nothing with `error` set.
std::unique_ptr<Frontend> makeSdlFrontend(const std::string& programName, std::string* error);

}  // namespace vsl
