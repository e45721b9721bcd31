#include "frontends/headless/headless_frontend.h"

#include <array>
#include <cstdio>

#include "shared/atomic_file.h"
#include "shared/services/cp437.h"
#include "shared/services/display.h"
#include "shared/services/png_file.h"

namespace vsl {

HeadlessFrontend::HeadlessFrontend(HeadlessOptions options) : options_(std::move(options)) {}

void HeadlessFrontend::wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) {
    // A key is released only into an empty buffer; dump commands met before it record the
    // screen as the program left it after the previous key. A {wait S} holds whatever comes
    // next, key or dump, until S seconds have passed on the program's clock, so
    // "{wait 5}{text t.txt}" records the screen five seconds on.
    if (keys.empty()) {
        while (next_ < options_.script.size()) {
            const ScriptItem& item = options_.script[next_];
            if (const auto* hold = std::get_if<ScriptWait>(&item)) {
                holdUntil_ = clock_ + hold->seconds;
                ++next_;
                continue;
            }
            if (holdUntil_ && *holdUntil_ > clock_) {
                if (deadline && *deadline < *holdUntil_) {
                    clock_ = std::max(clock_, *deadline);
                    return;
                }
                clock_ = *holdUntil_;
            }
            holdUntil_.reset();
            if (const auto* dump = std::get_if<ScriptDump>(&item)) {
                runDump(*dump);
                ++next_;
                continue;
            }
            keys.push_back(std::get<ScriptKey>(item).key);
            ++next_;
            if (kind == WaitKind::KeyOrDeadline) return;
            break;
        }
    } else if (kind == WaitKind::KeyOrDeadline) {
        return;
    }
    if (deadline) {
        clock_ = std::max(clock_, *deadline);
        return;
    }
    if (keys.empty()) throw RunEnded{0};  // script used up while the program waits for a key
}

std::vector<std::string> HeadlessFrontend::handoverArguments() {
    std::vector<std::string> args = {"--frontend=headless", "--keys", formatKeyScript(options_.script, next_)};
    if (!options_.screenshotFile.empty()) args.insert(args.end(), {"--screenshot", options_.screenshotFile});
    if (!options_.textDumpFile.empty()) args.insert(args.end(), {"--text-dump", options_.textDumpFile});
    // The replacing program writes the end-of-run files; this one must not.
    shutDown_ = true;
    return args;
}

void HeadlessFrontend::shutdown() {
    if (shutDown_ || display_ == nullptr) return;
    shutDown_ = true;
    std::string error;
    if (!options_.screenshotFile.empty() && !writeScreenshot(*display_, options_.screenshotFile, &error))
        errors_.push_back(error);
    if (!options_.textDumpFile.empty() && !writeTextDump(*display_, options_.textDumpFile, &error))
        errors_.push_back(error);
}

void HeadlessFrontend::writeScreenshotNow() {
    std::string error;
    if (display_ != nullptr && !options_.screenshotFile.empty() &&
        !writeScreenshot(*display_, options_.screenshotFile, &error))
        errors_.push_back(error);
}

void HeadlessFrontend::runDump(const ScriptDump& dump) {
    if (display_ == nullptr) return;
    std::string error;
    bool ok = true;
    switch (dump.kind) {
        case DumpKind::Screenshot: ok = writeScreenshot(*display_, dump.file, &error); break;
        case DumpKind::Text: ok = writeTextDump(*display_, dump.file, &error); break;
        case DumpKind::Pixels: ok = writePixelDump(*display_, dump.file, &error); break;
    }
    if (!ok) errors_.push_back(error);
}

std::string textDump(const Display& display) {
    std::string out;
    out.reserve(kTextRows * (kTextColumns + 1) * 2);
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column)
            appendUtf8(out, cp437ToUnicode(display.shownCell(row, column).character));
        out += '\n';
    }
    return out;
}

std::vector<std::uint8_t> pixelDump(const Display& display) {
    // The 16 colours have 16 distinct RGB values, so the rendered picture gives back the
    // colour index of every pixel in text and graphics mode alike.
    const std::vector<std::uint32_t> rgb = renderRgb(display);
    std::array<std::uint32_t, 16> palette{};
    for (int c = 0; c < 16; ++c) palette[c] = colourRgb(c);
    std::vector<std::uint8_t> out(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        std::uint8_t index = 0;
        for (std::uint8_t c = 0; c < 16; ++c)
            if (palette[c] == rgb[i]) index = c;
        out[i] = index;
    }
    return out;
}

namespace {
bool writeBytes(const std::string& file, const void* data, std::size_t size, std::string* error) {
    return replaceFileAtomically(file, std::string_view(static_cast<const char*>(data), size), error, FileUse::Output);
}
}  // namespace

bool writeScreenshot(const Display& display, const std::string& file, std::string* error) {
    if (display.mode() == ScreenMode::Graphics) {
        // The frame's colour indices go to the file as they are, with the palette's colours.
        std::array<std::uint32_t, 16> colours{};
        for (int index = 0; index < 16; ++index)
            colours[static_cast<std::size_t>(index)] = colourRgb(display.paletteEntry(index));
        return writeIndexedPng(file, display.frame(), kScreenWidth, kScreenHeight, colours, error);
    }
    return writePng(file, renderRgb(display), kScreenWidth, kScreenHeight, error);
}

bool writeTextDump(const Display& display, const std::string& file, std::string* error) {
    const std::string text = textDump(display);
    return writeBytes(file, text.data(), text.size(), error);
}

bool writePixelDump(const Display& display, const std::string& file, std::string* error) {
    const std::vector<std::uint8_t> pixels = pixelDump(display);
    return writeBytes(file, pixels.data(), pixels.size(), error);
}

}  // namespace vsl
