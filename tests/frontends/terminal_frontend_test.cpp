// The terminal frontend on a pseudo-terminal: raw mode and its undoing on every way out,
// keys through the line, the screen drawn into it, resizing.
#include "frontends/terminal/terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "frontends/terminal/terminal_session.h"
#include "shared/services/machine.h"

namespace vsl {
namespace {

using namespace std::chrono_literals;

struct Pty {
    int master = -1;
    int slave = -1;
    Pty(int columns = 80, int rows = 25) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) master = slave = -1;
    }
    ~Pty() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    bool ok() const { return master >= 0; }
    void resize(int columns, int rows) const {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master, TIOCSWINSZ, &size);
    }
    void type(std::string_view bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    termios modes() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return t;
    }
    // Everything the far side has written so far (waits a moment for stragglers).
    std::string drain(std::chrono::milliseconds settle = 50ms) const {
        std::string out;
        char buffer[8192];
        pollfd fd{master, POLLIN, 0};
        while (::poll(&fd, 1, static_cast<int>(settle.count())) > 0) {
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }
};

// Reads what the frontend writes while a test runs, so the line never fills up.
class OutputReader {
public:
    // thread_ is the last member, so the mutex, flag and text exist before run() can touch them.
    // Create the reader after the Pty, so that it is joined before the descriptor closes.
    explicit OutputReader(int fd) : fd_(fd), thread_([this] { run(); }) {}
    ~OutputReader() {
        // The flag must be set before join(); run() sees it within about 10 ms because its poll
        // does not wait longer.
        stop_ = true;
        thread_.join();
    }
    std::string take() {
        // Gives the thread time to collect what was just written. Taking the text also empties it,
        // so the next call returns newer output alone.
        std::this_thread::sleep_for(30ms);
        std::lock_guard lock(mutex_);
        return std::exchange(text_, {});
    }

private:
    void run() {
        char buffer[8192];
        while (!stop_) {
            pollfd fd{fd_, POLLIN, 0};
            if (::poll(&fd, 1, 10) <= 0) continue;
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) continue;
            std::lock_guard lock(mutex_);
            text_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    int fd_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string text_;
    std::thread thread_;
};

bool cooked(const termios& t) { return (t.c_lflag & ICANON) && (t.c_lflag & ECHO); }
bool sameModes(const termios& a, const termios& b) {
    // Compares the four flag words; control characters and line speeds are left out.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

TEST(TerminalFrontend, NeedsATerminal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string error;
    EXPECT_EQ(TerminalFrontend::open("vistrel", fds[0], fds[1], &error), nullptr);
    EXPECT_NE(error.find("needs a terminal"), std::string::npos) << error;
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TerminalFrontend, TakesRawModeAndGivesTheTerminalBackAsItWas) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios before = pty.modes();
    ASSERT_TRUE(cooked(before));
    std::string error;
    auto frontend = TerminalFrontend::open("vistrel", pty.slave, pty.slave, &error);
    ASSERT_TRUE(frontend) << error;

    const termios raw = pty.modes();
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | IEXTEN));
    EXPECT_FALSE(raw.c_iflag & (ICRNL | IXON));
    EXPECT_TRUE(raw.c_lflag & ISIG) << "Ctrl+C must still end the program";
    const std::string start = pty.drain();
    // Inside tmux the kitty question is not asked (tmux would answer it itself), nor on
    // the Linux console, which would print it.
    const char* term = std::getenv("TERM");
    const bool asks = std::getenv("TMUX") == nullptr && !(term != nullptr && std::string(term) == "linux");
    const std::string kittyQuestion = asks ? kKittyQuery : "";
    EXPECT_EQ(start,
              "\x1b[?1049h"        // the alternate screen
              "\x1b[?7l"           // no line wrap
              "\x1b[?25l" +        // no cursor
                  kittyQuestion +  // does it draw kitty pictures?
                  "\x1b[c");       // which terminal is this?

    frontend->shutdown();
    EXPECT_TRUE(sameModes(pty.modes(), before));
    EXPECT_EQ(pty.drain(), sessionRestoreBytes());
    frontend->shutdown();
    frontend.reset();
    EXPECT_EQ(pty.drain(), "") << "shut down once, restored once";
}

TEST(TerminalFrontend, KeysComeThroughTheLineAndALoneEscAfterItsTimeout) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    std::string error;
    auto frontend = TerminalFrontend::open("vistrel", pty.slave, pty.slave, &error);
    ASSERT_TRUE(frontend) << error;
    OutputReader output(pty.master);
    Machine machine(*frontend);

    pty.type("g\x1b[A\x1bOP\r\x7f");
    const std::vector<Key> expected = {Key::ofCharacter('g'), Key::ofScan(ScanCode::Up), Key::ofScan(ScanCode::F1),
                                       Key::ofCharacter(kEnter), Key::ofCharacter(kBackspace)};
    for (const Key& want : expected) {
        const std::optional<Key> got = machine.waitKeyFor(5.0);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, want);
    }

    pty.type("\x1b");
    const double before = frontend->now();
    const std::optional<Key> esc = machine.waitKeyFor(5.0);
    ASSERT_TRUE(esc);
    EXPECT_EQ(*esc, Key::ofCharacter(kEsc));
    EXPECT_GE(frontend->now() - before, 0.09) << "told from a sequence only by the timeout";
    EXPECT_LT(frontend->now() - before, 1.0);

    // The answer to the start-up question is no key; it says whether images can be drawn.
    pty.type("\x1b[?62;4;22c");
    EXPECT_FALSE(machine.waitKeyFor(0.2));
    EXPECT_EQ(frontend->drawsImages(), sixelEncoderAvailable());
    pty.type("\x1b[?1;2c");
    EXPECT_FALSE(machine.waitKeyFor(0.2));
    EXPECT_FALSE(frontend->drawsImages());
    // A kitty answer: pictures go out in its protocol, whatever the attributes said.
    pty.type("\x1b_Gi=31;OK\x1b\\");
    EXPECT_FALSE(machine.waitKeyFor(0.2));
    EXPECT_EQ(frontend->protocol(), ImageProtocol::Kitty);

    // A pause keeps keys for later, and lasts its time.
    pty.type("x");
    const double pauseStart = frontend->now();
    machine.pause(0.2);
    EXPECT_GE(frontend->now() - pauseStart, 0.2);
    EXPECT_EQ(machine.pollKey(), Key::ofCharacter('x'));
}

TEST(TerminalFrontend, TheScreenIsDrawnAndThenOnlyItsChanges) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    std::string error;
    auto frontend = TerminalFrontend::open("vistrel", pty.slave, pty.slave, &error);
    ASSERT_TRUE(frontend) << error;
    OutputReader output(pty.master);
    Machine machine(*frontend);

    machine.setColour(14, 1);
    machine.locate(3, 5);
    machine.print("Hello");
    machine.waitKeyFor(0.01);
    const std::string first = output.take();
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(first.find("\x1b[93;44mHello"), std::string::npos);  // SGR yellow on blue

    machine.locate(3, 5);
    machine.print("J");
    machine.locate(10, 20);
    machine.setCursorVisible(true);
    machine.waitKeyFor(0.01);
    EXPECT_EQ(output.take(),
              "\x1b[3;5H"  // CUP to the changed cell
              "\x1b[44m"   // SGR blue background; the blanks since left the yellow foreground
              "J"
              "\x1b[10;20H"  // CUP to where the program put the cursor
              "\x1b[?25h");  // DECTCEM on

    machine.waitKeyFor(0.01);
    EXPECT_EQ(output.take(), "") << "nothing changed, nothing sent";

    machine.setGraphicsMode();
    for (int y = 0; y < 350; ++y) machine.plotPixel(100, y, 14);
    machine.waitKeyFor(0.01);
    const std::string picture = output.take();
    // x 100 is the right-hand dot column of terminal column 13 (the pen is still the
    // yellow of the text before).
    EXPECT_NE(picture.find("\u28B8"), std::string::npos) << "the line as braille dots";
    EXPECT_NE(picture.find("\x1b[?25l"), std::string::npos) << "no cursor in graphics mode";
}

TEST(TerminalFrontend, ATooSmallTerminalShowsTheNoticeAndAResizeRedraws) {
    Pty pty(60, 20);
    ASSERT_TRUE(pty.ok());
    std::string error;
    auto frontend = TerminalFrontend::open("vistrel", pty.slave, pty.slave, &error);
    ASSERT_TRUE(frontend) << error;
    OutputReader output(pty.master);
    Machine machine(*frontend);
    machine.print("Menu");

    machine.waitKeyFor(0.01);
    const std::string small = output.take();
    EXPECT_NE(small.find("This terminal is 60 x 20; vistrel needs at least 80 x 25."), std::string::npos) << small;
    EXPECT_EQ(small.find("Menu"), std::string::npos);

    // Now large enough, the terminal must show the text printed before the notice was drawn,
    // without the program printing it again.
    pty.resize(100, 30);
    ::raise(SIGWINCH);
    machine.waitKeyFor(0.05);
    const std::string resized = output.take();
    EXPECT_NE(resized.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(resized.find("Menu"), std::string::npos);

    // Every resize draws the whole screen again: the terminal may have lost it.
    ::raise(SIGWINCH);
    machine.waitKeyFor(0.05);
    EXPECT_NE(output.take().find("Menu"), std::string::npos);
}

// In a child process, so the ways out that end a process can be taken.
enum class WayOut { Interrupt, Terminate, HangUp, Crash, Abort, Exit, Exception };

struct WayOutCase {
    const char* label;
    WayOut way;
};

// Runs in the forked child and does not return, so the child cannot carry on with the parent's
// tests. Status 90 means that the frontend did not open and 91 that a signal left the process
// alive; 3 and 4 are the expected ends of the exit() and exception cases.
[[noreturn]] void runChild(const Pty& pty, WayOut way) {
    const int nullFd = ::open("/dev/null", O_WRONLY);
    ::dup2(nullFd, STDERR_FILENO);  // a sanitizer's crash report is not this test's output
    std::string error;
    auto frontend = TerminalFrontend::open("vistrel", pty.slave, pty.slave, &error);
    if (!frontend) ::_exit(90);
    switch (way) {
        case WayOut::Interrupt: ::raise(SIGINT); break;
        case WayOut::Terminate: ::raise(SIGTERM); break;
        case WayOut::HangUp: ::raise(SIGHUP); break;
        case WayOut::Crash: ::raise(SIGSEGV); break;
        case WayOut::Abort: std::abort();
        // exit() does not destroy local objects, so the destructor of `frontend` does not run here
        // and the restoring must come about another way.
        case WayOut::Exit: std::exit(3);
        case WayOut::Exception:
            // What runProgram does with an exception: the frontend shuts down.
            try {
                throw std::runtime_error("broken");
            } catch (const std::exception&) {
                // _exit() below skips destructors and exit handlers, so the terminal has to be
                // restored by this call.
                frontend->shutdown();
            }
            ::_exit(4);
    }
    ::_exit(91);  // the signal did not end the process
}

TEST(TerminalFrontend, TheTerminalIsRestoredOnEveryWayOut) {
    const std::vector<WayOutCase> cases = {
        {"Ctrl+C", WayOut::Interrupt},    {"kill", WayOut::Terminate}, {"hang-up", WayOut::HangUp},
        {"crash", WayOut::Crash},         {"abort", WayOut::Abort},    {"exit()", WayOut::Exit},
        {"exception", WayOut::Exception},
    };
    for (const WayOutCase& c : cases) {
        Pty pty;
        ASSERT_TRUE(pty.ok());
        const termios before = pty.modes();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) runChild(pty, c.way);

        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << c.label << ": the child did not end";
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 90 || WEXITSTATUS(status) == 91))
            << c.label << ": exit status " << WEXITSTATUS(status);
        EXPECT_TRUE(sameModes(pty.modes(), before)) << c.label;
        const std::string output = pty.drain();
        EXPECT_TRUE(output.ends_with(sessionRestoreBytes())) << c.label;
    }
}

TEST(TerminalFrontend, AStopGivesTheTerminalBackAndGoingOnTakesItAgain) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios before = pty.modes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A process group of its own with its parent outside it may be stopped by Ctrl+Z.
        ::setpgid(0, 0);
        std::string error;
        auto frontend = TerminalFrontend::open("vistrel", pty.slave, pty.slave, &error);
        if (!frontend) ::_exit(90);
        ::raise(SIGTSTP);
        // Going on: still in raw mode, and shut down as usual.
        termios now{};
        ::tcgetattr(pty.slave, &now);
        // raise() above returns once SIGCONT has let the process go on, so these modes are those
        // after the stop. Status 92 reports that raw mode was not taken again.
        const bool raw = !(now.c_lflag & ICANON);
        frontend->shutdown();
        ::_exit(raw ? 0 : 92);
    }
    // Waits up to 10 seconds for a change in the child's state. WNOHANG keeps waitpid from
    // blocking; `flags` chooses which changes count besides the child's end.
    auto waitFor = [&](int flags, int* status) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(child, status, WNOHANG | flags) == child) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    };
    int status = 0;
    // WUNTRACED makes waitpid report a stopped child too, and WIFSTOPPED tells that from one that
    // has ended.
    const bool stopped = waitFor(WUNTRACED, &status) && WIFSTOPPED(status);
    EXPECT_TRUE(stopped);
    if (stopped) {
        EXPECT_TRUE(sameModes(pty.modes(), before)) << "stopped: the shell gets its terminal back";
    }
    ::kill(child, SIGCONT);
    // FAIL() leaves the test at once, so the child is killed and collected before it.
    if (!waitFor(0, &status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the child did not end";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(sameModes(pty.modes(), before));
}

}  // namespace
}  // namespace vsl
