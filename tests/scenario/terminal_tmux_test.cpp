// Both programs in a real terminal: a tmux server of the test's own runs a shell in an
// 80 x 25 pane, keys go in with send-keys, and the screen comes back with capture-pane.
// Every wait has a deadline, so a lost key fails instead of hanging.
#if defined(VSL_VISTREL_PATH)

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace vsl {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using testing::TempDir;

constexpr const char* kPrompt = "vsl-prompt$";

struct CommandResult {
    int status = -1;  // -1: killed after the time limit
    std::string output;
};

// Runs a command (no shell) with a time limit and returns its standard output.
CommandResult runCommand(const std::vector<std::string>& args, std::chrono::seconds limit = 10s) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Not inside another tmux, even when the tests run in one.
        if (!entry.starts_with("TMUX=") && !entry.starts_with("TMUX_PANE=")) envText.push_back(entry);
    }
    std::vector<std::string> argText = args;
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    CommandResult result;
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    const auto deadline = SteadyClock::now() + limit;
    char buffer[8192];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A tmux server of this test alone (its socket in a folder of its own), with one shell
// in one pane; the server and its socket go with the object.
class TmuxPane {
public:
    TmuxPane(const std::filesystem::path& tmuxPath, const std::filesystem::path& workDir, int columns, int rows)
        : tmux_(tmuxPath.string()) {
        socket_ = (socketDir_ / "tmux").string();
        // A shell without the user's start-up files or the variables that steer the programs.
        const std::string shell = std::string("env -u VISTREL -u VISTREL_FRONTEND -u VISTREL_DRIVE_X") +
                                  " -u VISTREL_PRINTER PS1='" + kPrompt + " ' bash --norc --noprofile -i";
        started_ = tmux({"-f", "/dev/null", "new-session", "-d", "-s", "main", "-x", std::to_string(columns), "-y",
                         std::to_string(rows), "-c", workDir.string(), shell})
                       .status == 0;
        if (started_) tmux({"set-option", "-g", "escape-time", "0"});
    }
    ~TmuxPane() { tmux({"kill-server"}); }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    bool started() const { return started_; }
    // Keys by tmux's names ("Enter", "Escape", "F10").
    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> args = {"send-keys", "-t", "main"};
        args.insert(args.end(), names.begin(), names.end());
        tmux(args);
    }
    // Text typed as it stands, then Enter.
    void typeLine(const std::string& text) {
        tmux({"send-keys", "-t", "main", "-l", text});
        keys({"Enter"});
    }
    void resize(int columns, int rows) {
        tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
    }
    // The pane's screen as text, or with its colour escapes kept.
    enum class Escapes { Dropped, Kept };
    std::string capture(Escapes escapes = Escapes::Dropped) {
        std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
        if (escapes == Escapes::Kept) args.push_back("-e");
        return tmux(args).output;
    }
    // Waits until the screen satisfies `ready`; returns the last capture either way.
    std::string waitFor(const std::function<bool(const std::string&)>& ready, Escapes escapes = Escapes::Dropped,
                        SteadyClock::duration limit = 20s) {
        const auto deadline = SteadyClock::now() + limit;
        std::string screen = capture(escapes);
        while (!ready(screen) && SteadyClock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            screen = capture(escapes);
        }
        return screen;
    }
    std::string waitForText(const std::string& text) {
        return waitFor([&](const std::string& screen) { return screen.find(text) != std::string::npos; });
    }

private:
    CommandResult tmux(std::vector<std::string> args) {
        args.insert(args.begin(), {tmux_, "-S", socket_});
        return runCommand(args);
    }

    TempDir socketDir_;
    std::string tmux_;
    std::string socket_;
    bool started_ = false;
};

bool contains(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// Lines of a capture.
std::vector<std::string> linesOf(const std::string& screen) {
    std::vector<std::string> lines;
    std::stringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The sample data in a folder of its own, set up as `make run` does.
class SampleFolder {
public:
    SampleFolder() {
        std::filesystem::create_directory(dir_ / "DATA");
        for (const auto& entry : std::filesystem::directory_iterator(testing::sourceDir() / "sample"))
            if (entry.path().extension() == ".VSL")
                std::filesystem::copy_file(entry.path(), dir_ / "DATA" / entry.path().filename());
        testing::writeFile(dir_ / "vistrel.cfg", "15,1,0,\"DATA\\\",\"GOOG\",\"\",\"\",\".VSL\",1\r\n");
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

// A run of vistrel in a tmux pane, started from the shell's prompt.
class TerminalRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> tmux = testing::findOnPath("tmux");
        if (!tmux) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
        if (!testing::findOnPath("bash")) GTEST_SKIP() << "bash is not installed";
        pane_.emplace(*tmux, sample_.path(), columns(), rows());
        ASSERT_TRUE(pane_->started()) << "tmux did not start a session";
        ASSERT_TRUE(contains(pane_->waitForText(kPrompt), kPrompt)) << "no shell prompt";
    }
    virtual int columns() const { return 80; }
    virtual int rows() const { return 25; }

    // Starts vistrel with the terminal frontend; the shell says how it ended (in words
    // the command line itself does not hold).
    void startVistrel() {
        pane_->typeLine("'" + testing::vistrelPath().string() + "' --frontend=terminal; echo vistrel \"ended: $?\"");
    }
    std::string waitForTitleBox() {
        return pane_->waitFor([](const std::string& s) {
            return contains(s, "V I S T R E L") && contains(s, "Strike any key to continue...");
        });
    }
    std::string waitForSetupScreen() {
        return pane_->waitFor([](const std::string& s) {
            return contains(s, "Stock Ticker Symbol --------------  GOOG") && contains(s, "F10=Create Chart");
        });
    }
    // Esc from the setup screen to the title box, Esc again to the shell.
    void leaveFromSetupScreen() {
        pane_->keys({"Escape"});
        const std::string title = waitForTitleBox();
        ASSERT_TRUE(contains(title, "V I S T R E L")) << title;
        pane_->keys({"Escape"});
        const std::string shell = pane_->waitForText("vistrel ended: ");
        EXPECT_TRUE(contains(shell, "vistrel ended: 0")) << shell;
    }

    SampleFolder sample_;
    std::optional<TmuxPane> pane_;
};

TEST_F(TerminalRun, TitleBoxThenSetupScreenThenBackToANormalShell) {
    startVistrel();
    const std::string title = waitForTitleBox();
    ASSERT_TRUE(contains(title, "V I S T R E L")) << title;
    EXPECT_TRUE(contains(title, "Technical Charting Program")) << title;
    EXPECT_TRUE(contains(title, "\u2554\u2550\u2550")) << "the box in its code page 437 lines:\n" << title;

    pane_->keys({"Enter"});
    const std::string setup = waitForSetupScreen();
    ASSERT_TRUE(contains(setup, "Stock Ticker Symbol --------------  GOOG")) << setup;
    EXPECT_TRUE(contains(setup, "Data file path -------------------  DATA\\")) << setup;

    leaveFromSetupScreen();
    // The shell's own screen is back (the command line typed before is on it), and the
    // terminal is in its normal mode again: lines edited, keys echoed.
    pane_->typeLine("stty -a; echo stty-$((6 * 7))-done");
    // Waited for up to the prompt after it: the shell prints the prompt a moment later.
    const std::string shell = pane_->waitForText("stty-42-done\n" + std::string(kPrompt));
    EXPECT_TRUE(contains(shell, "--frontend=terminal")) << shell;
    EXPECT_TRUE(std::regex_search(shell, std::regex("(^|\\s)icanon(\\s|$)"))) << shell;
    EXPECT_TRUE(std::regex_search(shell, std::regex("(^|\\s)echo(\\s|$)"))) << shell;
    EXPECT_TRUE(std::regex_search(shell, std::regex("(^|\\s)icrnl(\\s|$)"))) << shell;
    EXPECT_TRUE(contains(shell, "stty-42-done\n" + std::string(kPrompt))) << "the prompt is back:\n" << shell;
}

// The cells of a capture with escapes kept: each character with the colours it was
// drawn in ("" for the terminal's own colour).
struct CapturedCell {
    std::string character;  // UTF-8
    std::string foreground;
    std::string background;
};

std::vector<std::vector<CapturedCell>> cellsOf(const std::string& screen) {
    std::vector<std::vector<CapturedCell>> rows;
    std::string foreground, background;
    for (const std::string& line : linesOf(screen)) {
        std::vector<CapturedCell> row;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                const std::size_t end = line.find('m', i);
                if (end == std::string::npos) break;
                std::stringstream codes(line.substr(i + 2, end - i - 2));
                for (std::string code; std::getline(codes, code, ';');) {
                    const int n = code.empty() ? 0 : std::stoi(code);
                    if (n == 0) foreground.clear(), background.clear();
                    else if (n == 39) foreground.clear();
                    else if (n == 49) background.clear();
                    else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) foreground = code;
                    else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) background = code;
                }
                i = end + 1;
                continue;
            }
            const auto lead = static_cast<unsigned char>(line[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            row.push_back({line.substr(i, length), foreground, background});
            i += length;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool isColour(const std::string& code) { return !code.empty() && code != "30" && code != "40"; }

// Braille cells (U+2800-U+28FF, three bytes from E2 A0 80) drawn in a colour other than
// black in rows [first, last) (from 0).
int colouredBraille(const std::string& screen, int first, int last) {
    const auto rows = cellsOf(screen);
    int count = 0;
    for (int r = first; r < last && r < static_cast<int>(rows.size()); ++r)
        for (const CapturedCell& cell : rows[static_cast<std::size_t>(r)])
            if (cell.character.size() == 3 && cell.character.compare(0, 2, "\xE2\xA0") >= 0 &&
                cell.character.compare(0, 2, "\xE2\xA3") <= 0 && cell.character != "\u2800" &&
                isColour(cell.foreground))
                ++count;
    return count;
}

// The price labels read down the right-hand side of a capture: a number of up to four
// digits standing alone at the end of its line, where only the frame's edge (braille
// dots, or the frame's top and bottom lines) may follow it.
std::vector<int> priceLabelsOf(const std::vector<std::string>& lines) {
    std::vector<int> labels;
    const std::regex label("(^|\\s)(\\d{3,4})\\s*$");
    for (std::size_t row = 3; row < lines.size(); ++row) {
        // Each character beyond ASCII read as a blank.
        std::string plain;
        for (std::size_t i = 0; i < lines[row].size(); ++i) {
            const auto byte = static_cast<unsigned char>(lines[row][i]);
            if (byte < 0x80) plain += static_cast<char>(byte);
            else if (byte >= 0xC0) plain += ' ';
        }
        std::smatch m;
        if (std::regex_search(plain, m, label)) labels.push_back(std::stoi(m[2]));
    }
    return labels;
}

TEST_F(TerminalRun, AChartDrawnForTheCellsWithItsTextsAsCharacters) {
    startVistrel();
    ASSERT_TRUE(contains(waitForTitleBox(), "V I S T R E L"));
    pane_->keys({"Enter"});
    ASSERT_TRUE(contains(waitForSetupScreen(), "GOOG"));
    pane_->keys({"F10"});

    // The bars between the header (row 3) and the date labels, in braille dots.
    const std::string chart =
        pane_->waitFor([](const std::string& s) { return colouredBraille(s, 3, 17) >= 100 && contains(s, "GOOG  "); },
                       TmuxPane::Escapes::Kept);
    EXPECT_GE(colouredBraille(chart, 3, 17), 100) << chart;
    const std::string text = pane_->capture();
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_GE(lines.size(), 25u) << text;
    EXPECT_TRUE(lines[0].starts_with("Tech  Sup/Res")) << "the menu line as characters:\n" << text;
    EXPECT_TRUE(lines[2].starts_with("GOOG  03/13/08 to 10/14/08           Hi = 602.45   Low = 310.3   Last = 362.71"))
        << "the header as characters:\n"
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("03/13   04/08   05/01"))) << "date labels as characters:\n" << text;
    // The price labels beside the grid (300 to 620 in steps of 20), drawn as pixels, read
    // as characters at the right-hand edge, top to bottom, each in a row of its own: where
    // two would share a row the later is left out.
    const std::vector<int> labels = priceLabelsOf(lines);
    EXPECT_GE(labels.size(), 12u) << text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i] % 20, 0) << labels[i];
        EXPECT_TRUE(labels[i] >= 300 && labels[i] <= 620) << labels[i];
        if (i > 0) {
            EXPECT_LT(labels[i], labels[i - 1]) << text;
        }
    }
    EXPECT_EQ(labels.front(), 620) << text;
    EXPECT_EQ(labels.back(), 300) << text;

    pane_->keys({"Escape"});
    ASSERT_TRUE(contains(waitForSetupScreen(), "GOOG"));
    leaveFromSetupScreen();
}

TEST_F(TerminalRun, FromTheChartProgramToTheDataEntryProgramAndBack) {
    if (!std::filesystem::exists(testing::vistrelPath().parent_path() / "lodemar"))
        GTEST_SKIP() << "the data entry program is not built";
    startVistrel();
    ASSERT_TRUE(contains(waitForTitleBox(), "V I S T R E L"));
    pane_->keys({"Enter"});
    ASSERT_TRUE(contains(waitForSetupScreen(), "GOOG"));
    pane_->keys({"F2"});
    ASSERT_TRUE(contains(pane_->waitForText("D - Go to Data Entry Program"), "D - Go to Data Entry Program"));
    pane_->keys({"d"});
    const std::string entry = pane_->waitForText("Lodemar - Data Entry Program");
    ASSERT_TRUE(contains(entry, "Lodemar - Data Entry Program")) << entry;
    pane_->keys({"Escape"});
    ASSERT_TRUE(contains(pane_->waitForText("Hit <Return> to go to Vistrel"), "Hit <Return> to go to Vistrel"));
    pane_->keys({"Enter"});
    const std::string back = waitForTitleBox();
    ASSERT_TRUE(contains(back, "V I S T R E L")) << back;
    pane_->keys({"Escape"});
    const std::string shell = pane_->waitForText("vistrel ended: ");
    EXPECT_TRUE(contains(shell, "vistrel ended: 0")) << shell;
}

TEST_F(TerminalRun, TheDataEntryProgramsClosingWordsStayOnTheRestoredTerminal) {
    if (!std::filesystem::exists(testing::vistrelPath().parent_path() / "lodemar"))
        GTEST_SKIP() << "the data entry program is not built";
    pane_->typeLine("'" + (testing::vistrelPath().parent_path() / "lodemar").string() +
                    "' --frontend=terminal; echo lodemar \"ended: $?\"");
    ASSERT_TRUE(contains(pane_->waitForText("Lodemar - Data Entry Program"), "Lodemar - Data Entry Program"));
    pane_->keys({"Escape"});
    ASSERT_TRUE(contains(pane_->waitForText("Hit <Return> to go to Vistrel"), "Hit <Return> to go to Vistrel"));
    pane_->keys({"Escape"});
    const std::string shell = pane_->waitForText("lodemar ended: ");
    EXPECT_TRUE(contains(shell, "Lodemar Terminated.\nlodemar ended: 0")) << shell;
}

class SmallTerminalRun : public TerminalRun {
protected:
    int columns() const override { return 70; }
    int rows() const override { return 20; }
};

TEST_F(SmallTerminalRun, ATooSmallTerminalIsToldSoAndGrowingItShowsTheScreen) {
    startVistrel();
    const std::string small = pane_->waitForText("needs at least 80 x 25");
    EXPECT_TRUE(contains(small, "This terminal is 70 x 20; vistrel needs at least 80 x 25.")) << small;
    EXPECT_FALSE(contains(small, "V I S T R E L")) << small;

    pane_->resize(80, 25);
    const std::string title = waitForTitleBox();
    ASSERT_TRUE(contains(title, "V I S T R E L")) << title;
    EXPECT_FALSE(contains(title, "needs at least")) << title;
    pane_->keys({"Escape"});
    EXPECT_TRUE(contains(pane_->waitForText("vistrel ended: "), "vistrel ended: 0"));
}

// A terminal larger than the text screen.
class WideTerminalRun : public TerminalRun {
protected:
    int columns() const override { return 100; }
    int rows() const override { return 30; }
};

TEST_F(WideTerminalRun, TheChartFillsTheWholeTerminalAndItsTextsReadAsCharacters) {
    startVistrel();
    ASSERT_TRUE(contains(waitForTitleBox(), "V I S T R E L"));
    pane_->keys({"Enter"});
    ASSERT_TRUE(contains(waitForSetupScreen(), "GOOG"));
    pane_->keys({"F10"});
    pane_->waitFor(
        [](const std::string& s) { return contains(s, "GOOG ") && contains(s, "362.71") && contains(s, "300"); });
    const std::string text = pane_->capture();
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_GE(lines.size(), 30u) << text;
    // Each run of text starts where its first cell falls across the wider picture.
    EXPECT_TRUE(std::regex_search(lines[0], std::regex("^Tech +Sup/Res +Vol"))) << text;
    EXPECT_TRUE(std::regex_search(lines[2], std::regex("^GOOG +03/13/08 +to +10/14/08 +Hi += +602.45 +Low += +310.3")))
        << "the header:\n"
        << text;
    // The price labels (300 to 600) at the right-hand edge of all 100 columns, on more rows
    // than an 80 x 25 picture would give them.
    const std::vector<int> labels = priceLabelsOf(lines);
    EXPECT_EQ(labels.size(), 17u) << "every price label, 620 to 300, at the right edge:\n" << text;
    pane_->keys({"Escape"});
    ASSERT_TRUE(contains(waitForSetupScreen(), "GOOG"));
    leaveFromSetupScreen();
}

}  // namespace
}  // namespace vsl

#endif
