/*
 * Drives the SDL frontend through its public calls, with events put into SDL's own queue by the
 * fixture's push helpers. A call to poll or wait then moves them, translated, into a KeyQueue that
 * the test inspects. The tests fix the order of keys, the moment each kind of wait returns, how a
 * closed window ends the run, and the clock that deadlines are measured on. Each test opens its
 * own frontend and shuts it down again. Without SDL in the build nothing here is compiled.
 */
#if VSL_HAVE_SDL

#include "frontends/sdl/sdl_frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "shared/services/display.h"

namespace vsl {
namespace {

// The frontend's event handling and waits, on SDL's window-less video driver with
// events pushed as the window system would deliver them.
class SdlFrontendEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen when SDL's video starts, so the hint has to come before open.
        // Override priority makes it win over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string error;
        frontend_ = SdlFrontend::open("vistrel", {}, &error);
        // Skipping returns from SetUp at once and the test body does not run, so the tests may use
        // frontend_ without a check.
        if (!frontend_) GTEST_SKIP() << "SDL's dummy video driver is not available: " << error;
        frontend_->attach(display_);
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp as well, when there is no frontend to shut down.
        if (frontend_) frontend_->shutdown();
        // Hints belong to the whole process; one left set would impose the dummy driver on later
        // tests.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    // Queues the key press alone. SDL reports typed text as a separate event, so a test that wants
    // both must push both. A failed assertion leaves only this helper, not the calling test.
    static void pushKeyDown(SDL_Keycode keycode, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = keycode;
        event.key.keysym.mod = modifiers;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void pushText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event's text is a fixed array. One byte is held back for the terminator, and strncpy
        // fills the unused part of its span with zeros.
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void pushQuit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Declared before the frontend so that it is destroyed after it, as the frontend is attached
    // to it.
    Display display_;
    std::unique_ptr<SdlFrontend> frontend_;
};

TEST_F(SdlFrontendEvents, KeysArriveInOrderAndAltKeysDropTheirText) {
    pushKeyDown(SDLK_g);
    pushText("g");
    pushKeyDown(SDLK_b, KMOD_LALT);  // the text "b" that comes with it is no key of its own
    pushText("b");
    pushKeyDown(SDLK_m, KMOD_LSHIFT);
    pushText("M");
    pushKeyDown(SDLK_RETURN);
    pushKeyDown(SDLK_x, KMOD_LALT);  // no text this time: the next letter must still arrive
    pushKeyDown(SDLK_y);
    pushText("y");
    pushKeyDown(SDLK_F10);

    KeyQueue keys;
    // There is no deadline, so only the queued events can end this wait, and a single call must
    // gather all seven keys.
    frontend_->wait(keys, std::nullopt, WaitKind::KeyOrDeadline);
    const KeyQueue expected = {Key::ofCharacter('g'),     Key::ofScan(ScanCode::AltB), Key::ofCharacter('M'),
                               Key::ofCharacter(kEnter),  Key::ofScan(ScanCode::AltX), Key::ofCharacter('y'),
                               Key::ofScan(ScanCode::F10)};
    EXPECT_EQ(keys, expected);
}

TEST_F(SdlFrontendEvents, WaitsEndAtTheDeadlineOrAtAKeyAsTheirKindSays) {
    constexpr double kPauseSeconds = 0.15;
    struct Case {
        const char* label;
        WaitKind kind;
        bool keyFirst;
        bool returnsAtOnce;
    };
    const Case cases[] = {
        {"a wait for a key without one lasts to the deadline", WaitKind::KeyOrDeadline, false, false},
        {"a wait for a key with one queued returns at once", WaitKind::KeyOrDeadline, true, true},
        {"a pause lasts to the deadline", WaitKind::DeadlineOnly, false, false},
        {"a pause lasts to the deadline with a key queued", WaitKind::DeadlineOnly, true, false},
    };
    for (const Case& c : cases) {
        KeyQueue keys;
        if (c.keyFirst) {
            pushText("a");
            // Moves the key out of SDL's queue into the program's before timing starts, so the
            // wait is tested against a key that is already waiting in keys.
            frontend_->poll(keys);
            SDL_Delay(5);  // past the pump interval, so the next poll asks SDL again
            frontend_->poll(keys);
            ASSERT_EQ(keys.size(), 1u) << c.label;
        }
        const double start = frontend_->now();
        // The deadline is a moment on the frontend's clock, not a length of time.
        frontend_->wait(keys, start + kPauseSeconds, c.kind);
        const double waited = frontend_->now() - start;
        if (c.returnsAtOnce) {
            EXPECT_LT(waited, kPauseSeconds) << c.label;
        } else {
            // The clock counts whole milliseconds: a wait that reached its deadline may
            // read a hair short of it once the start is taken off in floating point.
            EXPECT_GE(waited, kPauseSeconds - 0.0005) << c.label;
            // The extra second leaves room for a busy machine and still catches a wait that
            // overshoots badly.
            EXPECT_LT(waited, kPauseSeconds + 1.0) << c.label;
        }
        EXPECT_EQ(keys.size(), c.keyFirst ? 1u : 0u) << c.label << ": queued keys stay for the program";
    }
}

TEST_F(SdlFrontendEvents, ClosingTheWindowEndsTheRunAtTheNextWait) {
    KeyQueue keys;
    pushQuit();
    EXPECT_NO_THROW(frontend_->poll(keys)) << "a busy program is not interrupted mid-drawing";
    // Caught by hand because the exit status is checked too. FAIL returns from the test and does
    // not end up in the handler.
    try {
        frontend_->wait(keys, std::nullopt, WaitKind::KeyOrDeadline);
        FAIL() << "the wait returned after the window was closed";
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.exitStatus, 0);
    }
}

// Here no poll has seen the event first, so the wait itself must find it; if it were missed,
// nothing else would end the wait.
TEST_F(SdlFrontendEvents, ClosingTheWindowEndsAWaitWithoutDeadline) {
    KeyQueue keys;
    pushQuit();
    EXPECT_THROW(frontend_->wait(keys, std::nullopt, WaitKind::KeyOrDeadline), RunEnded);
}

TEST_F(SdlFrontendEvents, ClockStartsAtZeroAndHandoverKeepsTheWindowFrontend) {
    const double first = frontend_->now();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 5.0);
    // Well above the clock's step of one millisecond, so the second reading must be larger.
    SDL_Delay(20);
    EXPECT_GT(frontend_->now(), first);
    EXPECT_EQ(frontend_->handoverArguments(), std::vector<std::string>{"--frontend=sdl"});
}

}  // namespace
}  // namespace vsl

#endif  // VSL_HAVE_SDL
