// Runs one of the programs as a separate process, as a user or a batch job would, with
// a bounded time, and collects its exit status, output and text dump.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace vsl::testing {

struct ProgramRun {
    int exitStatus = -1;      // -1: killed after the time limit
    std::string errorOutput;  // what it wrote to stderr
    std::string standardOutput;
};

inline std::filesystem::path vistrelPath() { return VSL_VISTREL_PATH; }
#ifdef VSL_LODEMAR_PATH
inline std::filesystem::path lodemarPath() { return VSL_LODEMAR_PATH; }
#endif
inline std::filesystem::path sourceDir() { return VSL_SOURCE_DIR; }

// Where a tool the tests drive (Xvfb, tmux ...) is installed, from PATH.
inline std::optional<std::filesystem::path> findOnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / tool;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// Runs `program` in `workDir` with `args`. The environment is this process's without the
// variables that steer the programs, plus `environment` (a value of "" removes a variable).
inline ProgramRun runProgramIn(const std::filesystem::path& workDir, const std::filesystem::path& program,
                               const std::vector<std::string>& args,
                               std::map<std::string, std::string> environment = {},
                               std::chrono::seconds limit = std::chrono::seconds(60)) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name.starts_with("VISTREL") || environment.count(name)) continue;
        envText.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        if (!value.empty()) envText.push_back(name + "=" + value);

    const auto out = workDir / ".stdout";
    const auto err = workDir / ".stderr";
    std::vector<std::string> argText = {program.string()};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(workDir);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    std::filesystem::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);

    ProgramRun run;
    if (spawned != 0) {
        run.errorOutput = "cannot start " + program.string();
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.errorOutput = "killed after the time limit\n";
            run.standardOutput = readFile(out);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errorOutput += readFile(err);
    run.standardOutput = readFile(out);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// Row `row` (1-25) of a text dump, 80 characters of UTF-8 text.
inline std::string dumpRow(const std::string& dump, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) {
        start = dump.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const auto end = dump.find('\n', start);
    return dump.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace vsl::testing

namespace vsl::testing {

// UTF-8 text as code points, so a text dump row can be indexed by column.
inline std::u32string codePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t value = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Characters `width` long from row `row`, column `column` (both 1-based) of a text dump.
inline std::string dumpText(const std::string& dump, int row, int column, int width) {
    const std::u32string cells = codePoints(dumpRow(dump, row));
    std::string out;
    for (int c = column; c < column + width && c <= static_cast<int>(cells.size()); ++c) {
        const char32_t ch = cells[static_cast<std::size_t>(c - 1)];
        out += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return out;
}

// The code point shown at a row and column of a text dump.
inline char32_t dumpCell(const std::string& dump, int row, int column) {
    const std::u32string cells = codePoints(dumpRow(dump, row));
    return column >= 1 && column <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column - 1)] : 0;
}

// The colour index at the top-left pixel of a text cell of a pixel dump (the cell's
// background for a blank or a letter).
inline int cellBackground(const std::string& pixels, int row, int column) {
    const std::size_t at = static_cast<std::size_t>((row - 1) * 14) * 640 + static_cast<std::size_t>((column - 1) * 8);
    return at < pixels.size() ? static_cast<unsigned char>(pixels[at]) : -1;
}

}  // namespace vsl::testing
