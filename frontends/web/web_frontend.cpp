#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "frontends/web/browser_storage.h"
#include "frontends/web/dom_keys.h"
#include "frontends/web/file_uploads.h"
#include "shared/services/cp437.h"
#include "shared/services/display.h"

namespace vsl {
namespace {

// The cursor is lit and dark for a quarter of a second each, as the display's own
// hardware blinks it.
constexpr double kBlinkHalfPeriod = 0.25;
// How long a wait sleeps between looks at the page's keys: short enough that a key
// shows at once, long enough to leave the browser idle.
constexpr double kKeyLookInterval = 0.015;

// clang-format off
EM_JS(void, page_present, (const std::uint8_t* rgba, int width, int height, const char* text), {
    Module.web.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, UTF8ToString(text));
});
EM_JS(int, page_take_key, (), {
    return Module.web.takeKey();
});
EM_JS(void, page_program, (const char* name), {
    Module.web.program(UTF8ToString(name));
});
EM_JS(void, page_waiting_for_key, (int waiting), {
    Module.web.waitingForKey(waiting !== 0);
});
EM_JS(void, page_notice, (const char* text), {
    Module.web.notice(UTF8ToString(text));
});
// clang-format on

// The 25 rows as the person reads them, for the page's text copy (assistive tools, tests).
std::string shownText(const Display& display) {
    std::string rows;
    for (int row = 1; row <= kTextRows; ++row) {
        std::string line;
        for (int column = 1; column <= kTextColumns; ++column)
            line += static_cast<char>(display.shownCell(row, column).character);
        rows += cp437ToUtf8(line);
        if (row < kTextRows) rows += '\n';
    }
    return rows;
}

}  // namespace

// The page's keydown handler: the packed PC key of the event, or -1 when the key is
// the browser's. `modifiers`: 1 Alt, 2 Ctrl, 4 Meta.
extern "C" EMSCRIPTEN_KEEPALIVE int vsl_page_key(const char* code, const char* key, int modifiers) {
    const std::optional<Key> translated =
        translateDomKeyDown({code, key, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0});
    return translated ? packedKey(*translated) : -1;
}

// The page's pointer handlers: the packed mouse event at the canvas point, or -1.
extern "C" EMSCRIPTEN_KEEPALIVE int vsl_page_mouse(int action, double x, double y, double width, double height) {
    return packedMouse(action, x, y, width, height);
}

WebFrontend::WebFrontend() : start_(emscripten_get_now() / 1000.0) {}

void WebFrontend::attach(const Display& display) {
    display_ = &display;
    shownAnything_ = false;
}

double WebFrontend::now() { return emscripten_get_now() / 1000.0 - start_; }

void WebFrontend::present() {
    if (!display_) return;
    const bool cursorLit = display_->cursorVisible() && std::fmod(now(), 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
    if (shownAnything_ && display_->revision() == shownRevision_ && cursorLit == shownCursor_) return;
    const std::vector<std::uint32_t> rgb =
        renderRgb(*display_, cursorLit ? CursorDrawing::Underline : CursorDrawing::None);
    rgba_.resize(rgb.size() * 4);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgba_[4 * i] = static_cast<std::uint8_t>(rgb[i] >> 16);
        rgba_[4 * i + 1] = static_cast<std::uint8_t>(rgb[i] >> 8);
        rgba_[4 * i + 2] = static_cast<std::uint8_t>(rgb[i]);
        rgba_[4 * i + 3] = 255;
    }
    page_present(rgba_.data(), kScreenWidth, kScreenHeight, shownText(*display_).c_str());
    shownRevision_ = display_->revision();
    shownCursor_ = cursorLit;
    shownAnything_ = true;
}

void WebFrontend::takeKeys(KeyQueue& keys) {
    // -1 when no key is waiting.
    for (int packed = page_take_key(); packed >= 0; packed = page_take_key()) keys.push_back(unpackedKey(packed));
}

void WebFrontend::wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) {
    // The program has finished a step: what it changed in its files goes to the
    // browser's storage before the person can close the page on it.
    syncBrowserStorage();
    for (;;) {
        present();
        serveFileUploads();
        takeKeys(keys);
        if (kind == WaitKind::KeyOrDeadline && !keys.empty()) break;
        const double left = deadline ? *deadline - now() : kKeyLookInterval;
        if (left <= 0) break;
        // The page (and a test driving it) may know that the program now does nothing
        // but wait for a key.
        page_waiting_for_key(kind == WaitKind::KeyOrDeadline && !deadline);
        emscripten_sleep(static_cast<unsigned>(std::ceil(std::min(left, kKeyLookInterval) * 1000.0)));
    }
    page_waiting_for_key(0);
    // The program acts on the key next: the files it may open are the stored ones.
    if (!keys.empty()) refreshFromBrowserStorage();
}

void WebFrontend::poll(KeyQueue& keys) { takeKeys(keys); }

void WebFrontend::shutdown() {
    // The canvas keeps the last picture; the display goes with its machine.
    present();
    display_ = nullptr;
    syncBrowserStorage();
}

void WebFrontend::announceProgram(const std::string& name) { page_program(name.c_str()); }

void WebFrontend::notice(const std::string& text) { page_notice(text.c_str()); }

void WebFrontend::waitForRestart(const std::string& name, const std::string& ending) {
    notice(ending + " Press a key to start " + name + " again.");
    KeyQueue keys;
    wait(keys, std::nullopt, WaitKind::KeyOrDeadline);
    notice("");
}

}  // namespace vsl
