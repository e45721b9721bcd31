#include "frontends/terminal/terminal_session.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace vsl {
namespace {

// Alternate screen on (the shell's screen comes back untouched at the end), line wrap
// off (writing the last column never scrolls), cursor hidden.
constexpr char kEnterModes[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// String terminator (ends an image cut off mid-way), colours reset, line wrap on,
// cursor shown, alternate screen off.
constexpr char kRestoreModes[] = "\x1b\\\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// Signals that end the process: the terminal is restored, then the signal does what it
// did before (ends the process, or reaches a sanitizer's handler with its report).
constexpr std::array<int, 10> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                                SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGTRAP};

struct Session {
    int inputFd = -1;
    int outputFd = -1;
    termios saved{};
    termios raw{};
    volatile std::sig_atomic_t active = 0;
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t resumed = 0;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::array<struct sigaction, kEndingSignals.size()> previousEnding{};
    std::array<bool, kEndingSignals.size()> installed{};
    struct sigaction previousStop {};
    struct sigaction previousContinue {};
    struct sigaction previousResize {};
    bool handlersInstalled = false;
    bool exitHookRegistered = false;
};

Session session;

// Everything below that a signal handler calls is async-signal-safe: write, tcsetattr,
// sigaction, sigprocmask, raise.
void writeBytes(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void leaveModes() {
    writeBytes(session.outputFd, kRestoreModes, sizeof kRestoreModes - 1);
    ::tcsetattr(session.inputFd, TCSAFLUSH, &session.saved);
}

void enterModes() {
    ::tcsetattr(session.inputFd, TCSAFLUSH, &session.raw);
    writeBytes(session.outputFd, kEnterModes, sizeof kEnterModes - 1);
}

void wake() {
    const char byte = 1;
    const int saved = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(session.wakeWrite, &byte, 1);
    errno = saved;
}

void onEndingSignal(int signal) {
    const int savedErrno = errno;
    if (session.active) {
        session.active = 0;
        leaveModes();
    }
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (kEndingSignals[i] == signal) ::sigaction(signal, &session.previousEnding[i], nullptr);
    // Blocked while this handler runs: it takes effect, with the old action, on return.
    ::raise(signal);
    errno = savedErrno;
}

void onStop(int) {
    const int savedErrno = errno;
    if (session.active) leaveModes();
    struct sigaction stopNow {};
    stopNow.sa_handler = SIG_DFL;
    sigemptyset(&stopNow.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &stopNow, &ours);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(SIGTSTP);  // the process stops here until it is continued
    ::sigaction(SIGTSTP, &ours, nullptr);
    errno = savedErrno;
}

void onContinue(int) {
    // A shell does not give a stopped program its terminal modes back.
    if (session.active) enterModes();
    session.resumed = 1;
    wake();
}

void onResize(int) {
    session.resized = 1;
    wake();
}

void install(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, previous);
}

void installHandlers() {
    if (session.handlersInstalled) return;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(kEndingSignals[i], nullptr, &current);
        // A signal the caller ignores (nohup) stays ignored.
        session.installed[i] = current.sa_handler != SIG_IGN;
        if (session.installed[i]) install(kEndingSignals[i], onEndingSignal, &session.previousEnding[i]);
    }
    install(SIGTSTP, onStop, &session.previousStop);
    install(SIGCONT, onContinue, &session.previousContinue);
    install(SIGWINCH, onResize, &session.previousResize);
    session.handlersInstalled = true;
}

void removeHandlers() {
    if (!session.handlersInstalled) return;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (session.installed[i]) ::sigaction(kEndingSignals[i], &session.previousEnding[i], nullptr);
    ::sigaction(SIGTSTP, &session.previousStop, nullptr);
    ::sigaction(SIGCONT, &session.previousContinue, nullptr);
    ::sigaction(SIGWINCH, &session.previousResize, nullptr);
    session.handlersInstalled = false;
}

bool openWakePipe() {
    if (session.wakeRead >= 0) return true;
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    session.wakeRead = fds[0];
    session.wakeWrite = fds[1];
    return true;
}

}  // namespace

bool startTerminalSession(int inputFd, int outputFd, std::string* error) {
    if (session.active) {
        *error = "the terminal is already in use by this program";
        return false;
    }
    if (!::isatty(inputFd) || !::isatty(outputFd)) {
        *error = "the terminal frontend needs a terminal on standard input and output (try --frontend=headless)";
        return false;
    }
    termios saved{};
    if (::tcgetattr(inputFd, &saved) != 0) {
        *error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
        return false;
    }
    if (!openWakePipe()) {
        *error = std::string("cannot prepare the terminal: ") + std::strerror(errno);
        return false;
    }
    termios raw = saved;
    // Every key as it is pressed, nothing echoed, no flow control, Enter as carriage return;
    // Ctrl+C and Ctrl+Z still reach the process as signals.
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    session.inputFd = inputFd;
    session.outputFd = outputFd;
    session.saved = saved;
    session.raw = raw;
    session.resized = 0;
    session.resumed = 0;
    installHandlers();
    if (!session.exitHookRegistered) {
        // A call to exit() from anywhere still gives the terminal back.
        std::atexit(endTerminalSession);
        session.exitHookRegistered = true;
    }
    enterModes();
    session.active = 1;
    return true;
}

void endTerminalSession() {
    if (!session.active) return;
    session.active = 0;
    leaveModes();
    removeHandlers();
}

int sessionWakeFd() { return session.wakeRead; }

SessionSignals takeSessionSignals() {
    char drain[64];
    while (session.wakeRead >= 0 && ::read(session.wakeRead, drain, sizeof drain) > 0) {
    }
    SessionSignals signals;
    signals.resized = session.resized != 0;
    signals.resumed = session.resumed != 0;
    session.resized = 0;
    session.resumed = 0;
    return signals;
}

const std::string& sessionRestoreBytes() {
    static const std::string bytes(kRestoreModes, sizeof kRestoreModes - 1);
    return bytes;
}

}  // namespace vsl
