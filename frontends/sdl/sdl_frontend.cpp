#include "frontends/sdl/sdl_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "frontends/sdl/sdl_keys.h"
#include "frontends/sdl/sdl_picture_area.h"
#include "shared/services/display.h"

#if defined(__SANITIZE_ADDRESS__)
#define VSL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VSL_LEAK_CHECKED 1
#endif
#endif
#if defined(VSL_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace vsl {
namespace {

// The window system's libraries keep a few allocations for the life of the process and
// unload the code that made them; the leak checker of sanitizer builds would blame us.
struct ForeignAllocations {
#if defined(VSL_LEAK_CHECKED)
    __lsan::ScopedDisabler disabler;
#else
    ForeignAllocations() {}  // only marks the scope; user-provided so the marker is no unused variable
#endif
};

constexpr int kDefaultWindowWidth = 960;
constexpr int kDefaultWindowHeight = 720;
constexpr int kMinimumWindowWidth = 160;
constexpr int kMinimumWindowHeight = 120;

// The text cursor is on and off for about 16 frames of a 60 Hz display each.
constexpr std::uint64_t kBlinkHalfPeriodMs = 267;
// The underline covers scan lines 11 and 12 of a 14-line cell.
constexpr int kCursorTopLine = 11;
constexpr int kCursorLines = 2;

// While the program is busy, a long drawing still shows as it grows.
constexpr std::uint64_t kBusyPresentIntervalMs = 30;
// A busy program may poll thousands of times a second; asking the window system for
// events every time would cost more than the drawing.
constexpr std::uint64_t kBusyPumpIntervalMs = 2;

// A wait longer than this is split, so the millisecond count stays in range.
constexpr double kLongestWaitMs = 3'600'000.0;

}  // namespace

namespace {

// A kept place is taken only when the window would show on a display now attached, so a
// window last put on a screen since unplugged does not open out of sight.
bool onSomeDisplay(const WindowPlacement& placement) {
    const SDL_Rect window{placement.x, placement.y, placement.width, placement.height};
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds{};
        SDL_Rect overlap{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) &&
            overlap.w >= kMinimumWindowWidth / 2 && overlap.h >= kMinimumWindowHeight / 2)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlFrontend> SdlFrontend::open(const std::string& programName,
                                               const std::filesystem::path& placementFile, std::string* error) {
    // Ctrl+C and a kill end the process at once; SDL would only turn them into a close
    // request that a busy program does not see until it next waits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whole screen pixels keep text and one-pixel chart lines sharp and their colours exact.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

    const ForeignAllocations foreign;
    std::unique_ptr<SdlFrontend> frontend(new SdlFrontend());
    auto fail = [&](const std::string& what) {
        *error = what + ": " + SDL_GetError();
        frontend->shutdown();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a window");
    frontend->sdlStarted_ = true;

    WindowPlacement placement{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                              kDefaultWindowWidth, kDefaultWindowHeight, false};
    if (!placementFile.empty()) {
        if (const std::optional<WindowPlacement> kept = loadWindowPlacement(placementFile)) {
            placement.width = std::max(kept->width, kMinimumWindowWidth);
            placement.height = std::max(kept->height, kMinimumWindowHeight);
            placement.fullScreen = kept->fullScreen;
            if (onSomeDisplay(*kept)) {
                placement.x = kept->x;
                placement.y = kept->y;
            }
        }
    }
    frontend->placementFile_ = placementFile;
    frontend->placement_ = placement;

    // High-density screens get a drawing surface of their own pixel count, so the picture
    // is scaled once, by us, and stays sharp.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    frontend->window_ =
        SDL_CreateWindow(programName.c_str(), placement.x, placement.y, placement.width, placement.height, flags);
    if (frontend->window_ == nullptr) return fail("cannot open a window");
    SDL_SetWindowMinimumSize(frontend->window_, kMinimumWindowWidth, kMinimumWindowHeight);

    frontend->renderer_ = SDL_CreateRenderer(frontend->window_, -1, 0);
    if (frontend->renderer_ == nullptr)
        frontend->renderer_ = SDL_CreateRenderer(frontend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (frontend->renderer_ == nullptr) return fail("cannot draw in the window");

    frontend->recreateTexture();
    if (frontend->texture_ == nullptr) return fail("cannot draw in the window");
    frontend->noteWindowedPlace();

    SDL_StartTextInput();
    frontend->startTicksMs_ = SDL_GetTicks64();
    return frontend;
}

SdlFrontend::~SdlFrontend() { shutdown(); }

void SdlFrontend::recreateTexture() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    textureFilled_ = false;
    windowDirty_ = true;
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    enlargedCurrent_ = false;
}

SDL_Texture* SdlFrontend::enlargedPicture(const PictureArea& area) {
    const WholeMultiple size = wholeMultipleFor(area);
    if ((size.width == area.width && size.height == area.height) || targetsRefused_) return texture_;
    if (enlarged_ == nullptr || !(enlargedSize_ == size)) {
        if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
        enlarged_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
        enlargedSize_ = size;
        enlargedCurrent_ = false;
        if (enlarged_ == nullptr) {
            targetsRefused_ = true;
            return texture_;
        }
        SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
    if (!enlargedCurrent_) {
        if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) {
            targetsRefused_ = true;
            return texture_;
        }
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        enlargedCurrent_ = true;
    }
    return enlarged_;
}

void SdlFrontend::noteWindowedPlace() {
    if (window_ == nullptr) return;
    placement_.fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (placement_.fullScreen) return;
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
}

void SdlFrontend::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) noteWindowedPlace();
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) placement_.fullScreen = !full;
    windowDirty_ = true;
}

void SdlFrontend::keepPlacement() {
    if (window_ == nullptr || placementFile_.empty()) return;
    noteWindowedPlace();
    // A place that cannot be kept (a read-only folder) costs only the next run's place.
    saveWindowPlacement(placementFile_, placement_);
}

void SdlFrontend::attach(const Display& display) { display_ = &display; }

bool SdlFrontend::cursorOn(std::uint64_t ticksMs) const {
    if (display_->mode() != ScreenMode::Text || !display_->cursorVisible()) return false;
    return ((ticksMs - startTicksMs_) / kBlinkHalfPeriodMs) % 2 == 0;
}

int SdlFrontend::msUntilBlink(std::uint64_t ticksMs) const {
    if (display_->mode() != ScreenMode::Text || !display_->cursorVisible()) return -1;
    return static_cast<int>(kBlinkHalfPeriodMs - (ticksMs - startTicksMs_) % kBlinkHalfPeriodMs);
}

void SdlFrontend::present() {
    if (display_ == nullptr || renderer_ == nullptr || texture_ == nullptr) return;
    const std::uint64_t ticksMs = SDL_GetTicks64();
    const bool pictureChanged = !textureFilled_ || display_->revision() != shownRevision_;
    const int row = display_->cursorRow();
    const int column = display_->cursorColumn();
    const bool cursor = cursorOn(ticksMs) && row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns;
    const bool cursorChanged = cursor != cursorShown_ || (cursor && (row != cursorRow_ || column != cursorColumn_));
    if (!pictureChanged && !cursorChanged && !windowDirty_) return;

    const std::vector<std::uint32_t> picture = pictureChanged ? renderRgb(*display_) : std::vector<std::uint32_t>{};
    const ForeignAllocations foreign;
    if (pictureChanged) {
        SDL_UpdateTexture(texture_, nullptr, picture.data(), kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
        enlargedCurrent_ = false;
        shownRevision_ = display_->revision();
        textureFilled_ = true;
    }

    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PictureArea area = fitPicture(outputWidth, outputHeight);
    SDL_Texture* const shownTexture = area.empty() ? texture_ : enlargedPicture(area);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    if (!area.empty()) {
        const SDL_Rect target{area.x, area.y, area.width, area.height};
        SDL_RenderCopy(renderer_, shownTexture, nullptr, &target);
        if (cursor) {
            // The cursor takes the colour of the character under it, as on the PC.
            const TextCell& cell = display_->cell(display_->visiblePage(), row, column);
            const std::uint32_t rgb = colourRgb(cell.foreground);
            const PictureArea line = scaleToArea(area, (column - 1) * kCellWidth,
                                                 (row - 1) * kCellHeight + kCursorTopLine, kCellWidth, kCursorLines);
            const SDL_Rect underline{line.x, line.y, line.width, std::max(line.height, 1)};
            SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                   static_cast<Uint8>(rgb), SDL_ALPHA_OPAQUE);
            SDL_RenderFillRect(renderer_, &underline);
        }
    }
    SDL_RenderPresent(renderer_);

    cursorShown_ = cursor;
    cursorRow_ = row;
    cursorColumn_ = column;
    windowDirty_ = false;
    lastPresentMs_ = ticksMs;
}

void SdlFrontend::handleEvent(const SDL_Event& event, KeyQueue& keys) {
    switch (event.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_KEYDOWN: {
            // F11 belongs to the window, as in every program that has a full screen; the
            // PC's programs never see it.
            if (event.key.keysym.sym == SDLK_F11 &&
                (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT | KMOD_GUI)) == 0) {
                if (event.key.repeat == 0) toggleFullScreen();
                suppressText_ = false;
                break;
            }
            const KeyDownTranslation translation = translateKeyDown(event.key.keysym.sym, event.key.keysym.mod);
            suppressText_ = translation.suppressText;
            if (translation.key) keys.push_back(*translation.key);
            break;
        }
        case SDL_TEXTINPUT:
            // The text an Alt or Ctrl combination brings belongs to the key-down just taken.
            if (suppressText_) {
                suppressText_ = false;
                break;
            }
            for (const Key& key : keysOfTypedText(event.text.text)) keys.push_back(key);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED: windowDirty_ = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: pushMouse(MouseAction::Move, event.motion.x, event.motion.y, keys); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                pushMouse(event.type == SDL_MOUSEBUTTONDOWN ? MouseAction::Press : MouseAction::Release, event.button.x,
                          event.button.y, keys);
            break;
        case SDL_MOUSEWHEEL: {
            const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            for (int i = 0; i < std::min(std::abs(steps), 8); ++i)
                pushMouse(steps > 0 ? MouseAction::WheelUp : MouseAction::WheelDown, x, y, keys);
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
            windowDirty_ = true;
            enlargedCurrent_ = false;
            break;
        case SDL_RENDER_DEVICE_RESET: recreateTexture(); break;
        default: break;
    }
}

void SdlFrontend::pushMouse(MouseAction action, int windowX, int windowY, KeyQueue& keys) {
    // Window coordinates count the window system's points; the picture is placed in the
    // renderer's pixels, more of them on a high-density screen.
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const int x = static_cast<int>(static_cast<std::int64_t>(windowX) * outputWidth / windowWidth);
    const int y = static_cast<int>(static_cast<std::int64_t>(windowY) * outputHeight / windowHeight);
    const std::optional<ScreenPixel> pixel =
        screenPixelAt(fitPicture(outputWidth, outputHeight), x, y, action == MouseAction::Release);
    if (pixel) keys.push_back(Key::ofMouse(action, pixel->x, pixel->y));
}

void SdlFrontend::wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) {
    assert(display_ != nullptr && "attach comes before the first wait");
    assert((deadline || kind == WaitKind::KeyOrDeadline) && "a pause has a deadline");
    if (quitRequested_) throw RunEnded{0};
    present();
    for (;;) {
        if (kind == WaitKind::KeyOrDeadline && !keys.empty()) return;
        const std::uint64_t ticksMs = SDL_GetTicks64();
        int timeoutMs = -1;
        if (deadline) {
            const double remainingMs = (*deadline - static_cast<double>(ticksMs - startTicksMs_) / 1000.0) * 1000.0;
            if (remainingMs <= 0) return;
            timeoutMs = static_cast<int>(std::ceil(std::min(remainingMs, kLongestWaitMs)));
        } else if (kind == WaitKind::DeadlineOnly) {
            return;
        }
        if (const int blinkMs = msUntilBlink(ticksMs); blinkMs >= 0 && (timeoutMs < 0 || blinkMs < timeoutMs))
            timeoutMs = blinkMs;

        {
            const ForeignAllocations foreign;
            SDL_Event event;
            const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
            if (got != 0) {
                handleEvent(event, keys);
                while (SDL_PollEvent(&event) != 0) handleEvent(event, keys);
            }
        }
        if (quitRequested_) throw RunEnded{0};
        present();
    }
}

void SdlFrontend::poll(KeyQueue& keys) {
    const std::uint64_t ticksMs = SDL_GetTicks64();
    if (ticksMs - lastPumpMs_ >= kBusyPumpIntervalMs) {
        lastPumpMs_ = ticksMs;
        const ForeignAllocations foreign;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handleEvent(event, keys);
    }
    // A close request is answered at the next wait, where the program expects the run
    // may end, not in the middle of a drawing.
    if (ticksMs - lastPresentMs_ >= kBusyPresentIntervalMs) present();
}

double SdlFrontend::now() { return static_cast<double>(SDL_GetTicks64() - startTicksMs_) / 1000.0; }

std::vector<std::string> SdlFrontend::handoverArguments() { return {"--frontend=sdl"}; }

void SdlFrontend::shutdown() {
    const ForeignAllocations foreign;
    keepPlacement();
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        sdlStarted_ = false;
    }
}

std::unique_ptr<Frontend> makeSdlFrontend(const std::string& programName, const std::filesystem::path& placementFile,
                                          std::string* error) {
    return SdlFrontend::open(programName, placementFile, error);
}

}  // namespace vsl
