// The headless frontend: no display. Keys come from a key script, released one at a time
// only when the program waits; a virtual clock jumps forward over every wait, so a
// three-second pause costs no real time. Writes screenshots, text and pixel dumps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/key_script.h"
#include "shared/services/frontend.h"

namespace vsl {

struct HeadlessOptions {
    std::vector<ScriptItem> script;
    std::string screenshotFile;  // end-of-run PNG, or empty
    std::string textDumpFile;    // end-of-run text dump, or empty
};

class HeadlessFrontend final : public Frontend {
public:
    explicit HeadlessFrontend(HeadlessOptions options);

    void attach(const Display& display) override { display_ = &display; }
    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override;
    void poll(KeyQueue&) override {}
    double now() override { return clock_; }
    std::vector<std::string> handoverArguments() override;
    void shutdown() override;

    // The end-of-run screenshot goes to `file` instead (empty: none).
    void setScreenshotFile(std::string file) { options_.screenshotFile = std::move(file); }
    // Writes the end-of-run screenshot now, as the screen stands (a failure joins errors()).
    void writeScreenshotNow();
    // Failures of a dump command or an end-of-run file (reported on stderr by the caller).
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void runDump(const ScriptDump& dump);

    HeadlessOptions options_;
    const Display* display_ = nullptr;
    std::size_t next_ = 0;             // next script item
    double clock_ = 0;                 // seconds since the run started
    std::optional<double> holdUntil_;  // a {wait S} holds the next key until then
    bool shutDown_ = false;
    std::vector<std::string> errors_;
};

// The screen dumps of the headless contract, also used by scenario tests.
// 25 rows of exactly 80 characters, UTF-8, each ended by a line feed.
std::string textDump(const Display& display);
// 640 x 350 bytes, each the colour index 0-15 of a pixel as the display shows it.
std::vector<std::uint8_t> pixelDump(const Display& display);
bool writeScreenshot(const Display& display, const std::string& file, std::string* error);
bool writeTextDump(const Display& display, const std::string& file, std::string* error);
bool writePixelDump(const Display& display, const std::string& file, std::string* error);

}  // namespace vsl
