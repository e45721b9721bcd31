// The terminal frontend: text mode as ANSI colour text, graphics mode as a sixel image
// where the terminal draws them and as a half-block picture elsewhere, keys read in raw
// mode. The terminal is given back as it was on every way out (see terminal_session.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/terminal_images.h"
#include "frontends/terminal/terminal_input.h"
#include "frontends/terminal/terminal_painter.h"
#include "frontends/terminal/terminal_sixel.h"
#include "shared/services/frontend.h"

namespace vsl {

class TerminalFrontend final : public Frontend {
public:
    // Takes the terminal on `inputFd` / `outputFd`; nothing, with `error` set, when they
    // are not a terminal. `programName` names the program in the too-small message.
    static std::unique_ptr<TerminalFrontend> open(const std::string& programName, int inputFd, int outputFd,
                                                  std::string* error);
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    void attach(const Display& display) override;
    // Its character pictures of a chart are made from the drawings and the drawn texts.
    bool wantsDrawingRecords() const override { return true; }
    void wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) override;
    void poll(KeyQueue& keys) override;
    double now() override;
    std::vector<std::string> handoverArguments() override;
    void shutdown() override;

    // Whether graphics mode goes out as images (the terminal said it draws them).
    bool drawsImages() const { return protocol() != ImageProtocol::Cells; }
    // How pictures go out now: the best the terminal offers.
    ImageProtocol protocol() const;

private:
    TerminalFrontend(std::string programName, int inputFd, int outputFd);

    // Shows the display when it, the terminal's size or what the terminal can do changed.
    void present();
    void presentImage(std::string& out);
    // What takes the pictures shown so far off the screen, where clearing it does not.
    std::string imageRemoval() const;
    // Takes whatever input has arrived, without waiting.
    void readInput(KeyQueue& keys);
    void takeInput(std::string_view bytes, KeyQueue& keys);
    void resolveEscape(KeyQueue& keys);
    void answerSignals();
    void measure();
    void send(const std::string& bytes);
    bool inputReady(int timeoutMs, short* wakeEvents);

    std::string programName_;
    int inputFd_;
    int outputFd_;
    const Display* display_ = nullptr;
    bool open_ = false;
    double startSeconds_ = 0;

    TerminalInputParser parser_;
    std::vector<TerminalInput> inputs_;
    double lastByteSeconds_ = 0;
    double lastInputCheckSeconds_ = -1;
    bool inputClosed_ = false;

    int columns_ = 0;
    int rows_ = 0;
    PixelSize pixels_;           // of the whole terminal; 0 x 0 when it does not say
    bool sixel_ = false;         // the device attributes named sixel graphics (and we can write them)
    bool kitty_ = false;         // the kitty graphics query was answered OK
    bool iterm_ = false;         // the environment names a terminal with inline images
    bool passthrough_ = false;   // inside tmux, which passes our pictures' escapes through
    bool imagesFailed_ = false;  // a picture could not be made: characters from then on

    enum class Shown { Nothing, Cells, Image };
    Shown shown_ = Shown::Nothing;
    TerminalPainter painter_;
    bool dirty_ = true;
    std::uint64_t shownRevision_ = 0;
    double lastPresentSeconds_ = 0;
};

}  // namespace vsl
