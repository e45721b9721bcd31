#include "shared/services/printer_spool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

extern char** environ;

namespace vsl {
namespace {

// A new folder of our own under the temporary directory (mkdtemp: nobody else can have
// put anything there); empty when none can be made.
std::filesystem::path makePrivateFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "vistrel-spool-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// The program as posix_spawnp would find it: a path as it stands, a bare name on PATH.
bool programExists(const std::filesystem::path& program) {
    const std::string name = program.string();
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string folder(folders.substr(0, colon));
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return false;
}

}  // namespace

bool runAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> text{program.string()};
    text.insert(text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : text) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The spooler must not read the keyboard or write over the screen of a terminal frontend.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

SpoolPrinter::SpoolPrinter(std::string queue, std::filesystem::path spooler)
    : PdfPrinter({}), queue_(std::move(queue)), spooler_(std::move(spooler)) {}

SpoolPrinter::~SpoolPrinter() { SpoolPrinter::finish(); }

bool SpoolPrinter::destinationUsable() {
    // Without a spooler there is no printer attached.
    if (!programExists(spooler_)) return false;
    if (directory().empty()) setDirectory(makePrivateFolder());
    return !directory().empty() && PdfPrinter::destinationUsable();
}

void SpoolPrinter::finish() {
    PdfPrinter::finish();
    if (directory().empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(directory(), ec);
    setDirectory({});
}

bool SpoolPrinter::deliver(const std::filesystem::path& file) {
    std::vector<std::string> arguments;
    if (!queue_.empty()) arguments = {"-d", queue_};
    arguments.push_back(file.string());
    const bool spooled = runAndWait(spooler_, arguments);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return spooled;
}

}  // namespace vsl
