// The replacement of this program by another: the process image is replaced (exec).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "shared/services/program_starter.h"

namespace vsl {
namespace {

std::string dateOption(const std::tm& date) {
    char text[40];
    std::snprintf(text, sizeof text, "--date=%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return text;
}

// An executable file the system can start: a compiled program or a script with its
// interpreter line. Anything else would fail only after this program has shut its
// frontend down, too late to stay.
bool looksStartable(const std::filesystem::path& program) {
    std::FILE* file = std::fopen(program.c_str(), "rb");
    if (!file) return false;
    unsigned char head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    const bool compiled = got == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
    const bool script = got >= 2 && head[0] == '#' && head[1] == '!';
    return compiled || script;
}

class ProcessReplacement final : public ProgramStarter {
public:
    bool canStart(const std::filesystem::path& program) const override {
        // A relative name would be found from whatever folder the user happens to be in,
        // where anyone could have planted a program of that name.
        if (!program.is_absolute()) return false;
        struct stat info {};
        return ::stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(program.c_str(), X_OK) == 0 &&
               looksStartable(program);
    }

    void start(const std::filesystem::path& program, const ProgramHandover& handover) override {
        std::vector<std::string> arguments{program.string()};
        arguments.insert(arguments.end(), handover.arguments.begin(), handover.arguments.end());
        if (handover.date) arguments.push_back(dateOption(*handover.date));
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::fflush(nullptr);
        ::execv(program.c_str(), argv.data());
    }
};

}  // namespace

ProgramStarter& processReplacement() {
    static ProcessReplacement replacement;
    return replacement;
}

}  // namespace vsl
