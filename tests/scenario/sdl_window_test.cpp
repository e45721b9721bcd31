// The chart program in a real window: a virtual X server, keys typed through the X test
// extension, and screenshots of the whole screen compared with what the headless run of
// the same keys shows, cell by cell, at the place the window's 4:3 picture area gives.
#if defined(VSL_VISTREL_PATH) && VSL_HAVE_SDL

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontends/sdl/sdl_picture_area.h"
#include "shared/services/display.h"
#include "tests/frontends/sdl_xwd_image.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace vsl {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using testing::TempDir;
using testing::XwdImage;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kMenuBlue = 0x0000AA;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A process of the test, ended on every way out of it: asked first, killed after a grace.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 const std::filesystem::path& workDir, const std::filesystem::path& logFile) {
        std::vector<std::string> argText = args;
        std::vector<std::string> envText = environment;
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (auto& a : argText) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
        // Its own process group, so a signal to the test's terminal does not reach it twice.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return false;
    }
    // The exit status once the process has ended within `limit`, else nothing.
    std::optional<int> waitForExit(SteadyClock::duration limit) {
        const auto deadline = SteadyClock::now() + limit;
        while (running() && SteadyClock::now() < deadline) std::this_thread::sleep_for(20ms);
        if (running()) return std::nullopt;
        return exitStatus_;
    }
    void stop() {
        if (!running()) return;
        kill(pid_, SIGTERM);
        if (waitForExit(3s)) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

// This process's environment without what steers the programs or picks a display, plus `extra`.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name.starts_with("VISTREL") || name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "SDL_VIDEODRIVER")
            continue;
        out.push_back(entry);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

struct CommandResult {
    int status = -1;
    std::string output;
};

// A tool on `display`, cut off after `seconds` so a lost window fails instead of hanging.
CommandResult runTool(const std::string& display, const std::string& command, int seconds = 10) {
    const std::string line =
        "DISPLAY=" + display + " timeout " + std::to_string(seconds) + " " + command + " 2>/dev/null";
    CommandResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A virtual X server on the first free display number from 90 on.
struct VirtualScreen {
    std::string display;
    std::unique_ptr<ChildProcess> server;
};

std::optional<VirtualScreen> startVirtualScreen(const TempDir& dir) {
    for (int number = 90; number < 140; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
        VirtualScreen screen;
        screen.display = ":" + std::to_string(number);
        screen.server =
            std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", screen.display, "-screen", "0",
                                                                    "1024x768x24", "-nolisten", "tcp", "-noreset"},
                                           childEnvironment({}), dir.path(), dir / "xvfb.log");
        if (!screen.server->started()) return std::nullopt;
        // The lock file names the server that won the number: ours, or one started meanwhile.
        auto ours = [&] { return std::atoi(testing::readFile(lock).c_str()) == screen.server->pid(); };
        const auto deadline = SteadyClock::now() + 20s;
        while (screen.server->running() && SteadyClock::now() < deadline) {
            if (std::filesystem::exists(socket) && ours() &&
                runTool(screen.display, "xdotool getmouselocation", 5).status == 0)
                return screen;
            std::this_thread::sleep_for(50ms);
        }
        // Taken by another server meanwhile, or too slow: try the next number.
    }
    return std::nullopt;
}

struct WindowPlace {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
};

std::optional<WindowPlace> windowPlace(const std::string& display, const std::string& id) {
    const CommandResult r = runTool(display, "xdotool getwindowgeometry --shell " + id);
    if (r.status != 0) return std::nullopt;
    WindowPlace place;
    place.id = id;
    std::stringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (name == "X") place.x = value;
        if (name == "Y") place.y = value;
        if (name == "WIDTH") place.width = value;
        if (name == "HEIGHT") place.height = value;
    }
    if (place.width <= 0 || place.height <= 0) return std::nullopt;
    return place;
}

// The picture area in screen coordinates.
PictureArea pictureAreaOf(const WindowPlace& window) {
    PictureArea area = fitPicture(window.width, window.height);
    area.x += window.x;
    area.y += window.y;
    return area;
}

std::optional<XwdImage> takeScreenshot(const std::string& display, const TempDir& dir) {
    const auto file = dir / "screen.xwd";
    if (runTool(display, "xwd -root -silent -out " + file.string()).status != 0) return std::nullopt;
    return testing::readXwd(testing::readFile(file)).image;
}

std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

PictureArea insetByOne(const PictureArea& r) { return {r.x + 1, r.y + 1, r.width - 2, r.height - 2}; }

struct Cell {
    int row = 0;
    int column = 0;
};

// Whether `rgb` is a mixture of the colours `allowed`: each of its channels between their
// least and greatest, as the smooth fitting of the enlarged picture makes between pixels.
bool mixtureOf(std::uint32_t rgb, const std::set<std::uint32_t>& allowed) {
    for (int shift : {0, 8, 16}) {
        const std::uint32_t channel = (rgb >> shift) & 0xFF;
        std::uint32_t least = 0xFF;
        std::uint32_t greatest = 0;
        for (std::uint32_t colour : allowed) {
            least = std::min(least, (colour >> shift) & 0xFF);
            greatest = std::max(greatest, (colour >> shift) & 0xFF);
        }
        if (channel < least || channel > greatest) return false;
    }
    return true;
}

// Where the screenshot differs from the expected 640 x 350 screen (colour indices), cell
// by cell: a cell may show only colours of its own pixels (or, where the picture is fitted
// smoothly, mixtures of them), and must show every colour of its inner pixels. The border
// pixel of each cell is left out, where scaling may pick the neighbour's pixel. Empty when
// the picture matches.
std::string pictureProblems(const XwdImage& shot, const PictureArea& area, const std::string& expected,
                            std::optional<Cell> skip = std::nullopt) {
    std::ostringstream problems;
    int count = 0;
    if (area.x < 0 || area.y < 0 || area.x + area.width > shot.width || area.y + area.height > shot.height)
        return "the picture area lies outside the screen";
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            if (skip && skip->row == row && skip->column == column) continue;
            const int left = (column - 1) * kCellWidth;
            const int top = (row - 1) * kCellHeight;
            std::set<std::uint32_t> allowed;
            std::set<std::uint32_t> required;
            for (int y = 0; y < kCellHeight; ++y) {
                for (int x = 0; x < kCellWidth; ++x) {
                    const auto index =
                        static_cast<unsigned char>(expected[static_cast<std::size_t>(top + y) * kScreenWidth +
                                                            static_cast<std::size_t>(left + x)]);
                    const std::uint32_t rgb = colourRgb(index);
                    allowed.insert(rgb);
                    if (x >= 1 && x < kCellWidth - 1 && y >= 1 && y < kCellHeight - 1) required.insert(rgb);
                }
            }
            const PictureArea inner = insetByOne(scaleToArea(area, left, top, kCellWidth, kCellHeight));
            std::set<std::uint32_t> seen;
            for (int y = inner.y; y < inner.y + inner.height; ++y)
                for (int x = inner.x; x < inner.x + inner.width; ++x) seen.insert(shot.at(x, y));
            for (std::uint32_t rgb : seen)
                if (!allowed.count(rgb) && !mixtureOf(rgb, allowed) && count++ < 8)
                    problems << "row " << row << " column " << column << " shows " << hex(rgb) << "; ";
            for (std::uint32_t rgb : required)
                if (!seen.count(rgb) && count++ < 8)
                    problems << "row " << row << " column " << column << " lacks " << hex(rgb) << "; ";
        }
    }
    if (count > 8) problems << "and " << (count - 8) << " more";
    return problems.str();
}

// The setup screen's own look, independent of the headless reference: the menu blue fills
// the empty rows of the box, and each label is white text on that blue at its row.
std::string setupScreenProblems(const XwdImage& shot, const PictureArea& area) {
    struct Label {
        int row;
        const char* text;
    };
    static constexpr Label kLabels[] = {{8, "Stock Ticker Symbol --------------"},
                                        {9, "Begin Chart at -------------------"},
                                        {10, "End Chart at ---------------------"},
                                        {13, "Data file path -------------------"},
                                        {14, "Data file extention (.xxx) -------"}};
    constexpr int kLabelColumn = 7;
    std::ostringstream problems;
    auto cellColours = [&](int row, int column) {
        const PictureArea inner =
            insetByOne(scaleToArea(area, (column - 1) * kCellWidth, (row - 1) * kCellHeight, kCellWidth, kCellHeight));
        std::set<std::uint32_t> seen;
        for (int y = inner.y; y < inner.y + inner.height; ++y)
            for (int x = inner.x; x < inner.x + inner.width; ++x) seen.insert(shot.at(x, y));
        return seen;
    };
    for (int row : {11, 12})
        for (int column = 5; column <= 75; ++column)
            if (cellColours(row, column) != std::set<std::uint32_t>{kMenuBlue})
                problems << "row " << row << " column " << column << " is not plain menu blue; ";
    for (const Label& label : kLabels) {
        const std::string text = label.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int column = kLabelColumn + static_cast<int>(i);
            const auto seen = cellColours(label.row, column);
            const std::set<std::uint32_t> expected =
                text[i] == ' ' ? std::set<std::uint32_t>{kMenuBlue} : std::set<std::uint32_t>{kMenuBlue, kWhite};
            bool shows = true;
            for (std::uint32_t rgb : expected) shows = shows && seen.count(rgb) == 1;
            for (std::uint32_t rgb : seen) shows = shows && (expected.count(rgb) == 1 || mixtureOf(rgb, expected));
            if (!shows)
                problems << "row " << label.row << " column " << column << " ('" << text[i]
                         << "') is not white on menu blue; ";
        }
    }
    return problems.str();
}

// Screenshots until `problemsOf` finds none or `limit` passes; the last problems otherwise.
std::string settle(const std::string& display, const TempDir& dir,
                   const std::function<std::string(const XwdImage&)>& problemsOf, SteadyClock::duration limit = 30s) {
    const auto deadline = SteadyClock::now() + limit;
    std::string problems = "no screenshot could be taken";
    do {
        if (const auto shot = takeScreenshot(display, dir)) {
            problems = problemsOf(*shot);
            if (problems.empty()) return {};
        }
        std::this_thread::sleep_for(100ms);
    } while (SteadyClock::now() < deadline);
    return problems;
}

std::string blackOutside(const XwdImage& shot, const WindowPlace& window, const PictureArea& area) {
    for (int y = window.y; y < window.y + window.height; ++y)
        for (int x = window.x; x < window.x + window.width; ++x) {
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            if (!inside && shot.at(x, y) != kBlack)
                return "the bar beside the picture shows " + hex(shot.at(x, y)) + " at " + std::to_string(x) + "," +
                       std::to_string(y);
        }
    return {};
}

TEST(SdlWindow, ShowsTheSetupScreenScaledIntoTheWindowAndTakesTypedKeys) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "timeout"})
        if (!testing::findOnPath(tool)) GTEST_SKIP() << tool << " is not installed (tools/install-deps.sh installs it)";
    const std::filesystem::path program = testing::vistrelPath();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " was not built";

    // What the screen must show at each step, from a headless run of the same keys.
    TempDir reference;
    const testing::ProgramRun headless =
        testing::runProgramIn(reference.path(), program,
                              {"--frontend=headless", "--keys",
                               "{pixels title.bin}{Enter}{pixels setup.bin}ibm{pixels typed.bin}{Esc}{pixels back.bin}",
                               "--text-dump", "typed.txt"});
    ASSERT_EQ(headless.exitStatus, 0) << headless.errorOutput;
    std::map<std::string, std::string> expected;
    for (const char* name : {"title", "setup", "typed", "back"}) {
        expected[name] = testing::readFile(reference / (std::string(name) + ".bin"));
        ASSERT_EQ(expected[name].size(), static_cast<std::size_t>(kScreenWidth) * kScreenHeight) << name;
    }

    TempDir run;
    const auto screen = startVirtualScreen(run);
    if (!screen) GTEST_SKIP() << "no virtual X server could be started: " << testing::readFile(run / "xvfb.log");
    const std::string& display = screen->display;

    ChildProcess vistrel({program.string(), "--frontend=sdl"}, childEnvironment({"DISPLAY=" + display}), run.path(),
                         run / "vistrel.log");
    ASSERT_TRUE(vistrel.started());
    auto log = [&] { return "\nvistrel said: " + testing::readFile(run / "vistrel.log"); };

    const CommandResult search = runTool(display, "xdotool search --sync --onlyvisible --name vistrel", 30);
    ASSERT_EQ(search.status, 0) << "no window named vistrel appeared" << log();
    const std::string id = search.output.substr(0, search.output.find('\n'));
    std::optional<WindowPlace> window = windowPlace(display, id);
    ASSERT_TRUE(window) << log();
    EXPECT_EQ(window->width, 960);
    EXPECT_EQ(window->height, 720);
    runTool(display, "xdotool windowfocus --sync " + id, 5);

    // The title box first: the window is drawn and its program waits for a key.
    auto matches = [&](const std::string& picture, std::optional<Cell> cursor) {
        return [&, cursor](const XwdImage& shot) {
            return pictureProblems(shot, pictureAreaOf(*window), picture, cursor);
        };
    };
    ASSERT_EQ(settle(display, run, matches(expected["title"], std::nullopt)), "") << "title box" << log();

    ASSERT_EQ(runTool(display, "xdotool key Return").status, 0);
    const Cell fieldStart{8, 43};
    ASSERT_EQ(settle(display, run, matches(expected["setup"], fieldStart)), "") << "setup screen" << log();
    const auto setupShot = takeScreenshot(display, run);
    ASSERT_TRUE(setupShot);
    EXPECT_EQ(setupScreenProblems(*setupShot, pictureAreaOf(*window)), "");

    // The cursor blinks as an underline at the start of the ticker field.
    {
        const PictureArea area = pictureAreaOf(*window);
        const PictureArea underline = scaleToArea(area, (fieldStart.column - 1) * kCellWidth,
                                                  (fieldStart.row - 1) * kCellHeight + 11, kCellWidth, 2);
        // On, the underline is drawn over the fitted picture; off, the picture shows there.
        std::set<std::uint32_t> middles;
        const auto deadline = SteadyClock::now() + 8s;
        while (middles.size() < 2 && SteadyClock::now() < deadline) {
            const auto shot = takeScreenshot(display, run);
            if (!shot) continue;
            middles.insert(shot->at(underline.x + underline.width / 2, underline.y + underline.height / 2));
            std::this_thread::sleep_for(40ms);
        }
        EXPECT_EQ(middles.size(), 2u) << "the cursor did not blink";
    }

    // Letters typed as text arrive as typed; the field shows them upper-cased.
    ASSERT_EQ(runTool(display, "xdotool type --delay 60 ibm").status, 0);
    const Cell afterTyping{8, 46};
    ASSERT_EQ(settle(display, run, matches(expected["typed"], afterTyping)), "") << "typed ticker" << log();

    // Esc goes back to the title box.
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    ASSERT_EQ(settle(display, run, matches(expected["back"], std::nullopt)), "") << "back at the title" << log();

    // A wider window letterboxes the picture between black bars. The title box has no
    // blinking cursor, so only the window's own events can bring the new picture.
    ASSERT_EQ(runTool(display, "xdotool windowsize " + id + " 1000 720").status, 0);
    const auto deadline = SteadyClock::now() + 10s;
    while (SteadyClock::now() < deadline) {
        window = windowPlace(display, id);
        if (window && window->width == 1000 && window->height == 720) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(window && window->width == 1000 && window->height == 720) << "the window kept its size";
    EXPECT_EQ(fitPicture(1000, 720), (PictureArea{20, 0, 960, 720}));
    ASSERT_EQ(settle(display, run,
                     [&](const XwdImage& shot) {
                         return pictureProblems(shot, pictureAreaOf(*window), expected["back"]) +
                                blackOutside(shot, *window, pictureAreaOf(*window));
                     }),
              "")
        << "letterboxed" << log();

    // Esc on the title box ends the program normally.
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    EXPECT_EQ(vistrel.waitForExit(10s), std::optional<int>(0)) << log();
}

// The sample series in a folder of its own, with a settings file naming it.
void layOutSampleData(const TempDir& dir) {
    std::filesystem::create_directories(dir / "DATA");
    for (const char* name : {"GOOG.VSL", "MSFT.VSL"})
        std::filesystem::copy_file(testing::sourceDir() / "sample" / name, dir / "DATA" / name);
    testing::writeFile(dir / "vistrel.cfg", "15,1,0,\"DATA\\\",\"GOOG\",\"\",\"\",\".VSL\",1\r\n");
}

TEST(SdlWindow, ChartsTheSampleAndSwitchesToTheDataEntryProgramAndBack) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "timeout"})
        if (!testing::findOnPath(tool)) GTEST_SKIP() << tool << " is not installed (tools/install-deps.sh installs it)";
    const std::filesystem::path program = testing::vistrelPath();

    // The pictures each step must show, from headless runs of the same keys.
    TempDir reference;
    layOutSampleData(reference);
    const testing::ProgramRun chart = testing::runProgramIn(
        reference.path(), program,
        {"--frontend=headless", "--keys",
         "{pixels title.bin}x{F10}{pixels chart.bin}{Esc}{pixels setup.bin}{F2}{pixels elsewhere.bin}",
         "--clock=2026-12-22T10:00:00"});
    ASSERT_EQ(chart.exitStatus, 0) << chart.errorOutput;
    const testing::ProgramRun entry =
        testing::runProgramIn(reference.path(), testing::lodemarPath(),
                              {"--frontend=headless", "--keys", "{pixels entry.bin}{Esc}{pixels exit.bin}"});
    ASSERT_EQ(entry.exitStatus, 0) << entry.errorOutput;
    std::map<std::string, std::string> expected;
    for (const char* name : {"title", "chart", "setup", "elsewhere", "entry", "exit"}) {
        expected[name] = testing::readFile(reference / (std::string(name) + ".bin"));
        ASSERT_EQ(expected[name].size(), static_cast<std::size_t>(kScreenWidth) * kScreenHeight) << name;
    }

    TempDir run;
    layOutSampleData(run);
    const auto screen = startVirtualScreen(run);
    if (!screen) GTEST_SKIP() << "no virtual X server could be started: " << testing::readFile(run / "xvfb.log");
    const std::string& display = screen->display;
    ChildProcess vistrel({program.string(), "--frontend=sdl"}, childEnvironment({"DISPLAY=" + display}), run.path(),
                         run / "vistrel.log");
    ASSERT_TRUE(vistrel.started());
    auto log = [&] { return "\nthe programs said: " + testing::readFile(run / "vistrel.log"); };

    // Each program's window, found by its title once it is shown.
    // A window found may still be replaced by the one the program settles on (the other
    // program's window closing, the kept placement put back): looked for again until one
    // answers for its place.
    auto windowOf = [&](const char* name) -> std::optional<WindowPlace> {
        const auto deadline = SteadyClock::now() + 30s;
        do {
            const CommandResult search =
                runTool(display, std::string("xdotool search --sync --onlyvisible --name ") + name, 10);
            if (search.status != 0) continue;
            const std::string id = search.output.substr(0, search.output.find('\n'));
            runTool(display, "xdotool windowfocus --sync " + id, 5);
            if (auto place = windowPlace(display, id)) return place;
            std::this_thread::sleep_for(50ms);
        } while (SteadyClock::now() < deadline);
        return std::nullopt;
    };
    auto shows = [&](const std::optional<WindowPlace>& window, const std::string& picture) {
        return [&, window](const XwdImage& shot) { return pictureProblems(shot, pictureAreaOf(*window), picture); };
    };

    std::optional<WindowPlace> window = windowOf("vistrel");
    ASSERT_TRUE(window) << "no vistrel window" << log();
    ASSERT_EQ(settle(display, run, shows(window, expected["title"])), "") << "title box" << log();
    ASSERT_EQ(runTool(display, "xdotool key x").status, 0);
    ASSERT_EQ(runTool(display, "xdotool key F10").status, 0);
    // The chart: frame, grid, bars, labels and volume pane where the headless run puts them.
    ASSERT_EQ(settle(display, run, shows(window, expected["chart"])), "") << "chart" << log();

    // Esc to the setup screen, F2 and D: the data entry program takes the place of the chart
    // program. Each key goes once the screen before it is shown (a screen may drop keys
    // typed ahead of it); a blinking cursor matches whenever it is dark.
    for (const auto& [key, next] : {std::pair{"Escape", "setup"}, std::pair{"F2", "elsewhere"}}) {
        ASSERT_EQ(runTool(display, std::string("xdotool key ") + key).status, 0) << key;
        ASSERT_EQ(settle(display, run, shows(window, expected[next])), "") << next << log();
    }
    ASSERT_EQ(runTool(display, "xdotool key d").status, 0);
    window = windowOf("lodemar");
    ASSERT_TRUE(window) << "no lodemar window" << log();
    ASSERT_EQ(settle(display, run, shows(window, expected["entry"])), "") << "lodemar main screen" << log();

    // Esc opens the exit menu, whose Enter starts the chart program again.
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    ASSERT_EQ(settle(display, run, shows(window, expected["exit"])), "") << "exit menu" << log();
    ASSERT_EQ(runTool(display, "xdotool key Return").status, 0);
    window = windowOf("vistrel");
    ASSERT_TRUE(window) << "no vistrel window after the exit menu" << log();
    ASSERT_EQ(settle(display, run, shows(window, expected["title"])), "") << "title box again" << log();
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    EXPECT_EQ(vistrel.waitForExit(10s), std::optional<int>(0)) << log();
}

// Waits until the window has the size asked for; its place and size then, or nothing.
std::optional<WindowPlace> windowOfSize(const std::string& display, const std::string& id, int width, int height) {
    const auto deadline = SteadyClock::now() + 10s;
    std::optional<WindowPlace> window;
    while (SteadyClock::now() < deadline) {
        window = windowPlace(display, id);
        if (window && window->width == width && window->height == height) return window;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

TEST(SdlWindow, FillsTheScreenOnF11AndKeepsItsSizeAndStateForTheNextRun) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "timeout", "evilwm"})
        if (!testing::findOnPath(tool)) GTEST_SKIP() << tool << " is not installed (tools/install-deps.sh installs it)";
    const std::filesystem::path program = testing::vistrelPath();
    TempDir reference;
    const testing::ProgramRun headless =
        testing::runProgramIn(reference.path(), program, {"--frontend=headless", "--keys", "{pixels title.bin}"});
    ASSERT_EQ(headless.exitStatus, 0) << headless.errorOutput;
    const std::string title = testing::readFile(reference / "title.bin");

    TempDir run;
    const auto screen = startVirtualScreen(run);
    if (!screen) GTEST_SKIP() << "no virtual X server could be started: " << testing::readFile(run / "xvfb.log");
    const std::string& display = screen->display;
    // Full screen is the window manager's to give, as on every desktop.
    ChildProcess windowManager({"evilwm"}, childEnvironment({"DISPLAY=" + display}), run.path(), run / "wm.log");
    ASSERT_TRUE(windowManager.started());
    auto log = [&] { return "\nvistrel said: " + testing::readFile(run / "vistrel.log"); };
    auto start = [&] {
        return std::make_unique<ChildProcess>(std::vector<std::string>{program.string(), "--frontend=sdl"},
                                              childEnvironment({"DISPLAY=" + display}), run.path(),
                                              run / "vistrel.log");
    };
    auto windowId = [&]() -> std::string {
        const CommandResult search = runTool(display, "xdotool search --sync --onlyvisible --name vistrel", 30);
        if (search.status != 0) return {};
        const std::string id = search.output.substr(0, search.output.find('\n'));
        runTool(display, "xdotool windowfocus --sync " + id, 5);
        return id;
    };
    auto showsTitle = [&](const WindowPlace& window) {
        return [&, window](const XwdImage& shot) {
            return pictureProblems(shot, pictureAreaOf(window), title) +
                   blackOutside(shot, window, pictureAreaOf(window));
        };
    };

    auto vistrel = start();
    std::string id = windowId();
    ASSERT_FALSE(id.empty()) << "no window" << log();
    ASSERT_TRUE(windowOfSize(display, id, 960, 720)) << log();

    // F11: the whole 1024 x 768 screen, the picture in its 4:3 shape across it.
    ASSERT_EQ(runTool(display, "xdotool key F11").status, 0);
    std::optional<WindowPlace> window = windowOfSize(display, id, 1024, 768);
    ASSERT_TRUE(window) << "the window did not fill the screen" << log();
    EXPECT_EQ(fitPicture(1024, 768), (PictureArea{0, 0, 1024, 768}));
    ASSERT_EQ(settle(display, run, showsTitle(*window)), "") << "full screen" << log();

    // F11 again: the window as it was; then a new size, kept for the next run.
    ASSERT_EQ(runTool(display, "xdotool key F11").status, 0);
    ASSERT_TRUE(windowOfSize(display, id, 960, 720)) << "the window did not come back" << log();
    ASSERT_EQ(runTool(display, "xdotool windowsize " + id + " 700 600").status, 0);
    window = windowOfSize(display, id, 700, 600);
    ASSERT_TRUE(window) << log();
    ASSERT_EQ(settle(display, run, showsTitle(*window)), "") << "resized" << log();
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    ASSERT_EQ(vistrel->waitForExit(10s), std::optional<int>(0)) << log();
    const std::string kept = testing::readFile(run / "vistrel.win");
    EXPECT_TRUE(kept.ends_with(" 700 600 0\n")) << kept;

    // The next run opens at that size; ended in full screen, the one after opens so.
    vistrel = start();
    id = windowId();
    ASSERT_FALSE(id.empty()) << log();
    ASSERT_TRUE(windowOfSize(display, id, 700, 600)) << "the size was not kept" << log();
    ASSERT_EQ(runTool(display, "xdotool key F11").status, 0);
    ASSERT_TRUE(windowOfSize(display, id, 1024, 768)) << log();
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    ASSERT_EQ(vistrel->waitForExit(10s), std::optional<int>(0)) << log();
    EXPECT_TRUE(testing::readFile(run / "vistrel.win").ends_with(" 700 600 1\n"));

    vistrel = start();
    id = windowId();
    ASSERT_FALSE(id.empty()) << log();
    window = windowOfSize(display, id, 1024, 768);
    ASSERT_TRUE(window) << "the run did not open full screen" << log();
    ASSERT_EQ(settle(display, run, showsTitle(*window)), "") << "opened full screen" << log();
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    EXPECT_EQ(vistrel->waitForExit(10s), std::optional<int>(0)) << log();
}

TEST(SdlWindow, AClickOnABarOpensTheDataCursorAndTheWheelZooms) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "timeout"})
        if (!testing::findOnPath(tool)) GTEST_SKIP() << tool << " is not installed (tools/install-deps.sh installs it)";
    const std::filesystem::path program = testing::vistrelPath();
    TempDir reference;
    layOutSampleData(reference);
    const testing::ProgramRun headless =
        testing::runProgramIn(reference.path(), program,
                              {"--frontend=headless", "--keys",
                               "{pixels title.bin}x{F10}{pixels chart.bin}{click 400 140}{pixels cursor.bin}{Esc}"
                               "{wheel-up 300 100}{pixels zoomed.bin}",
                               "--clock=2026-12-22T10:00:00"});
    ASSERT_EQ(headless.exitStatus, 0) << headless.errorOutput;

    TempDir run;
    layOutSampleData(run);
    const auto screen = startVirtualScreen(run);
    if (!screen) GTEST_SKIP() << "no virtual X server could be started: " << testing::readFile(run / "xvfb.log");
    const std::string& display = screen->display;
    ChildProcess vistrel({program.string(), "--frontend=sdl"}, childEnvironment({"DISPLAY=" + display}), run.path(),
                         run / "vistrel.log");
    ASSERT_TRUE(vistrel.started());
    auto log = [&] { return "\nvistrel said: " + testing::readFile(run / "vistrel.log"); };
    const CommandResult search = runTool(display, "xdotool search --sync --onlyvisible --name vistrel", 30);
    ASSERT_EQ(search.status, 0) << log();
    const std::string id = search.output.substr(0, search.output.find('\n'));
    runTool(display, "xdotool windowfocus --sync " + id, 5);
    const std::optional<WindowPlace> window = windowPlace(display, id);
    ASSERT_TRUE(window) << log();
    auto shows = [&](const char* name) {
        const std::string picture = testing::readFile(reference / name);
        return [&, picture](const XwdImage& shot) { return pictureProblems(shot, pictureAreaOf(*window), picture); };
    };
    ASSERT_EQ(settle(display, run, shows("title.bin")), "") << "title box" << log();
    ASSERT_EQ(runTool(display, "xdotool key x").status, 0);
    ASSERT_EQ(runTool(display, "xdotool key F10").status, 0);
    ASSERT_EQ(settle(display, run, shows("chart.bin")), "") << "chart" << log();

    // The window point over screen pixel (400, 140), through the picture's scale.
    const PictureArea area = pictureAreaOf(*window);
    auto pointOver = [&](int x, int y) {
        return std::to_string(area.x + x * area.width / kScreenWidth + 1) + " " +
               std::to_string(area.y + y * area.height / kScreenHeight + 1);
    };
    ASSERT_EQ(runTool(display, "xdotool mousemove " + pointOver(400, 140) + " click 1").status, 0);
    ASSERT_EQ(settle(display, run, shows("cursor.bin")), "") << "the data cursor on the bar clicked" << log();
    ASSERT_EQ(runTool(display, "xdotool key Escape").status, 0);
    ASSERT_EQ(runTool(display, "xdotool mousemove " + pointOver(300, 100) + " click 4").status, 0);
    ASSERT_EQ(settle(display, run, shows("zoomed.bin")), "") << "zoomed in by the wheel" << log();
}

}  // namespace
}  // namespace vsl

#endif  // VSL_VISTREL_PATH && VSL_HAVE_SDL
