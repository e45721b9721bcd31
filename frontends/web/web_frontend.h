// The browser frontend: the display drawn onto the page's canvas, keys taken from the
// page, and every wait a yield to the browser, so the programs' flow stays as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/services/frontend.h"

namespace vsl {

class WebFrontend : public Frontend {
public:
    WebFrontend();

    void attach(const Display& display) override;
    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override;
    void poll(KeyQueue& keys) override;
    double now() override;
    std::vector<std::string> handoverArguments() override { return {}; }
    void shutdown() override;

    // The page names the program that runs now (its title, the program buttons).
    void announceProgram(const std::string& name);
    // A line under the canvas, in the programs' own words.
    void notice(const std::string& text);
    // The program has ended (`ending` says how): the last screen stays until a key
    // starts it again.
    void waitForRestart(const std::string& name, const std::string& ending);

private:
    void present();
    void takeKeys(KeyQueue& keys);

    const Display* display_ = nullptr;
    double start_ = 0;
    std::uint64_t shownRevision_ = 0;
    bool shownAnything_ = false;
    bool shownCursor_ = false;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace vsl
