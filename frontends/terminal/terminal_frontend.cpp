#include "frontends/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "frontends/terminal/terminal_block_picture.h"
#include "frontends/terminal/terminal_cell_chart.h"
#include "frontends/terminal/terminal_session.h"
#include "frontends/terminal/terminal_size_notice.h"
#include "frontends/terminal/terminal_text_screen.h"
#include "shared/services/display.h"

namespace vsl {
namespace {

// Terminals send a key's whole sequence at once; an Esc with nothing after it for this
// long was the Esc key. Short enough not to be felt, long enough for a slow link.
constexpr double kEscapeTimeoutSeconds = 0.1;

// While the program is busy, a growing drawing still shows, a few times a second when
// every showing is a whole image.
constexpr double kBusyPresentSeconds = 0.03;
constexpr double kBusyImageSeconds = 0.25;
// A busy program polls thousands of times a second; the terminal is asked far less often.
constexpr double kBusyInputCheckSeconds = 0.002;

// A wait longer than this is split, so the millisecond count stays in range.
constexpr double kLongestWaitMs = 3'600'000.0;

// DA1: asks what the terminal is; the answer says whether it draws sixel images.
constexpr char kAskDeviceAttributes[] = "\x1b[c";
// Every kitty picture placement taken off the screen, the pictures forgotten.
constexpr char kKittyDeleteAll[] = "\x1b_Ga=d,d=A,q=2\x1b\\";
// SGR 0 and ED 2: the whole screen cleared in the terminal's own colours.
constexpr char kClearScreen[] = "\x1b[0m\x1b[2J";
// DECTCEM off, then CUP to the top-left corner, where an image starts.
constexpr char kImageStart[] = "\x1b[?25l\x1b[1;1H";

std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Whether the tmux this runs in passes escapes through to the terminal outside it
// (allow-passthrough, tmux 3.3 and later, off by default): only then may a picture be
// sent that tmux itself cannot show.
bool tmuxPassesEscapesThrough() {
    FILE* answer = ::popen("tmux show-options -gqv allow-passthrough 2>/dev/null", "r");
    if (answer == nullptr) return false;
    char text[32] = {};
    const std::size_t got = std::fread(text, 1, sizeof text - 1, answer);
    ::pclose(answer);
    const std::string value(text, got);
    return value.starts_with("on") || value.starts_with("all");
}

double monotonicSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

int millisecondsUntil(double seconds) {
    if (seconds <= 0) return 0;
    return static_cast<int>(std::ceil(std::min(seconds * 1000.0, kLongestWaitMs)));
}

}  // namespace

TerminalFrontend::TerminalFrontend(std::string programName, int inputFd, int outputFd)
    : programName_(std::move(programName)), inputFd_(inputFd), outputFd_(outputFd) {}

std::unique_ptr<TerminalFrontend> TerminalFrontend::open(const std::string& programName, int inputFd, int outputFd,
                                                         std::string* error) {
    std::unique_ptr<TerminalFrontend> frontend(new TerminalFrontend(programName, inputFd, outputFd));
    if (!startTerminalSession(inputFd, outputFd, error)) return nullptr;
    frontend->open_ = true;
    frontend->startSeconds_ = monotonicSeconds();
    frontend->measure();
    frontend->iterm_ = environmentOffersItermImages(environmentText("TERM_PROGRAM"), environmentText("LC_TERMINAL"));
    if (!environmentText("TMUX").empty()) {
        frontend->passthrough_ = tmuxPassesEscapesThrough();
        // tmux answers the questions itself, so the terminal outside is known only by the
        // names it left in the environment.
        frontend->kitty_ = frontend->passthrough_ && !environmentText("KITTY_WINDOW_ID").empty();
        frontend->iterm_ = frontend->iterm_ && frontend->passthrough_;
    } else if (environmentText("TERM") != "linux") {
        // Asked before the device attributes, whose answer every terminal gives: a kitty
        // answer, when there is one, arrives first. (The Linux console knows no such
        // strings and would print this one.)
        frontend->send(kKittyQuery);
    }
    frontend->send(kAskDeviceAttributes);
    return frontend;
}

TerminalFrontend::~TerminalFrontend() { shutdown(); }

void TerminalFrontend::attach(const Display& display) {
    display_ = &display;
    dirty_ = true;
}

double TerminalFrontend::now() { return monotonicSeconds() - startSeconds_; }

std::vector<std::string> TerminalFrontend::handoverArguments() { return {"--frontend=terminal"}; }

void TerminalFrontend::shutdown() {
    if (!open_) return;
    open_ = false;
    endTerminalSession();
}

void TerminalFrontend::measure() {
    winsize size{};
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns_ = size.ws_col;
        rows_ = size.ws_row;
        pixels_ = PixelSize{size.ws_xpixel, size.ws_ypixel};
    } else {
        // A terminal that does not tell its size is taken to be the classic one.
        columns_ = kTextColumns;
        rows_ = kTextRows;
        pixels_ = PixelSize{};
    }
}

void TerminalFrontend::send(const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(outputFd_, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd out{outputFd_, POLLOUT, 0};
                ::poll(&out, 1, 100);
                continue;
            }
            // The terminal is gone; the next wait ends the run.
            inputClosed_ = true;
            return;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

void TerminalFrontend::answerSignals() {
    const SessionSignals signals = takeSessionSignals();
    if (signals.resized) measure();
    if (signals.resized || signals.resumed) {
        painter_.invalidate();
        shown_ = Shown::Nothing;
        dirty_ = true;
    }
}

ImageProtocol TerminalFrontend::protocol() const {
    if (imagesFailed_) return ImageProtocol::Cells;
    if (kitty_) return ImageProtocol::Kitty;
    if (iterm_) return ImageProtocol::Iterm;
    if (sixel_) return ImageProtocol::Sixel;
    return ImageProtocol::Cells;
}

void TerminalFrontend::presentImage(std::string& out) {
    // The image keeps clear of the last row, so the terminal never scrolls under it.
    const int rowHeight = pixels_.height / rows_;
    const PixelSize area{pixels_.width, pixels_.height - rowHeight};
    const PixelSize size = sixelPictureSize(area);
    std::optional<std::string> image;
    switch (protocol()) {
        case ImageProtocol::Kitty: image = kittyImage(framePng(*display_, size)); break;
        case ImageProtocol::Iterm: image = itermImage(framePng(*display_, size), size); break;
        case ImageProtocol::Sixel: image = sixelImage(*display_, size); break;
        case ImageProtocol::Cells: break;
    }
    if (!image) {
        imagesFailed_ = true;
        return;
    }
    if (passthrough_ && protocol() != ImageProtocol::Sixel) image = tmuxPassthrough(*image);
    if (shown_ != Shown::Image) out += kClearScreen;
    out += kImageStart;
    out += *image;
    painter_.invalidate();
    shown_ = Shown::Image;
}

std::string TerminalFrontend::imageRemoval() const {
    if (protocol() != ImageProtocol::Kitty) return {};
    return passthrough_ ? tmuxPassthrough(kKittyDeleteAll) : std::string(kKittyDeleteAll);
}

void TerminalFrontend::present() {
    if (display_ == nullptr || !open_) return;
    answerSignals();
    if (!dirty_ && display_->revision() == shownRevision_) return;

    std::string out;
    const bool images = drawsImages();
    if (shown_ == Shown::Image && (display_->mode() == ScreenMode::Text || !images)) {
        out += imageRemoval();
        out += kClearScreen;
        painter_.invalidate();
    }
    if (!holdsTextScreen(columns_, rows_)) {
        out += painter_.paint(terminalSizeNotice(programName_, columns_, rows_), std::nullopt);
        shown_ = Shown::Cells;
    } else if (display_->mode() == ScreenMode::Text) {
        out += painter_.paint(textScreenCells(*display_), textScreenCursor(*display_));
        shown_ = Shown::Cells;
    } else {
        // Without the terminal's pixel size an image could not be fitted to it.
        if (images && pixels_.width > 0 && pixels_.height > 0) presentImage(out);
        if (shown_ != Shown::Image || !drawsImages()) {
            out += painter_.paint(cellChart(*display_, blockPictureSize(columns_, rows_)), std::nullopt);
            shown_ = Shown::Cells;
        }
    }
    send(out);
    shownRevision_ = display_->revision();
    dirty_ = false;
    lastPresentSeconds_ = now();
}

void TerminalFrontend::takeInput(std::string_view bytes, KeyQueue& keys) {
    inputs_.clear();
    parser_.feed(bytes, inputs_);
    for (const TerminalInput& input : inputs_) {
        if (input.kind == TerminalInput::Kind::Key) {
            keys.push_back(input.key);
        } else if (input.kind == TerminalInput::Kind::KittyGraphics) {
            if (input.drawsKittyImages != kitty_) dirty_ = true;
            kitty_ = input.drawsKittyImages;
        } else {
            const bool images = input.sixel && sixelEncoderAvailable();
            if (images != sixel_) dirty_ = true;
            sixel_ = images;
        }
    }
}

bool TerminalFrontend::inputReady(int timeoutMs, short* wakeEvents) {
    pollfd fds[2] = {{inputFd_, POLLIN, 0}, {sessionWakeFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeoutMs);
    *wakeEvents = ready > 0 ? fds[1].revents : 0;
    if (ready <= 0) return false;
    if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0) {
        inputClosed_ = true;
        return false;
    }
    return (fds[0].revents & (POLLIN | POLLHUP)) != 0;
}

void TerminalFrontend::readInput(KeyQueue& keys) {
    char buffer[4096];
    short wakeEvents = 0;
    while (!inputClosed_ && inputReady(0, &wakeEvents)) {
        const ssize_t got = ::read(inputFd_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            // The terminal hung up.
            inputClosed_ = true;
            break;
        }
        lastByteSeconds_ = now();
        takeInput(std::string_view(buffer, static_cast<std::size_t>(got)), keys);
        if (static_cast<std::size_t>(got) < sizeof buffer) break;
    }
}

void TerminalFrontend::resolveEscape(KeyQueue& keys) {
    if (!parser_.pending() || now() - lastByteSeconds_ < kEscapeTimeoutSeconds) return;
    inputs_.clear();
    parser_.timeout(inputs_);
    for (const TerminalInput& input : inputs_)
        if (input.kind == TerminalInput::Kind::Key) keys.push_back(input.key);
}

void TerminalFrontend::wait(KeyQueue& keys, std::optional<double> deadline, WaitKind kind) {
    assert(display_ != nullptr && "attach comes before the first wait");
    assert((deadline || kind == WaitKind::KeyOrDeadline) && "a pause has a deadline");
    for (;;) {
        if (inputClosed_) throw RunEnded{0};
        present();
        if (kind == WaitKind::KeyOrDeadline && !keys.empty()) return;
        const double t = now();
        if (deadline && t >= *deadline) return;
        if (!deadline && kind == WaitKind::DeadlineOnly) return;

        int timeoutMs = deadline ? millisecondsUntil(*deadline - t) : -1;
        if (parser_.pending()) {
            const int escapeMs = millisecondsUntil(lastByteSeconds_ + kEscapeTimeoutSeconds - t);
            timeoutMs = timeoutMs < 0 ? escapeMs : std::min(timeoutMs, escapeMs);
        }
        short wakeEvents = 0;
        if (inputReady(timeoutMs, &wakeEvents)) readInput(keys);
        resolveEscape(keys);
    }
}

void TerminalFrontend::poll(KeyQueue& keys) {
    const double t = now();
    if (t - lastInputCheckSeconds_ >= kBusyInputCheckSeconds) {
        lastInputCheckSeconds_ = t;
        readInput(keys);
        resolveEscape(keys);
    }
    // A hang-up is answered at the next wait, where the program expects the run may end.
    const double interval = drawsImages() && display_ != nullptr && display_->mode() == ScreenMode::Graphics
                                ? kBusyImageSeconds
                                : kBusyPresentSeconds;
    if (t - lastPresentSeconds_ >= interval) present();
}

}  // namespace vsl
