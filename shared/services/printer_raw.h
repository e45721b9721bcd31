// The raw printer: every byte sent is appended, exactly, to one file; each screen
// dump is written beside it as FILE-dump-N.png (N from 1, the first number whose file
// does not exist yet, so a program that replaces this one never overwrites a dump).
// Each write replaces the file whole with what it held and the new bytes (as every
// output file is replaced, atomic_file.h), so nothing waits in a buffer when the
// process is replaced or ends, and a link planted at the name is never written through.
// A printer device (or a pipe) at the name takes the bytes as they come.
#pragma once

#include <filesystem>

#include "shared/services/printer.h"

namespace vsl {

class RawPrinter : public Printer {
public:
    explicit RawPrinter(std::filesystem::path file) : file_(std::move(file)) {}
    bool write(std::string_view bytes) override;
    bool dumpScreen(const Display& display) override;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int nextDump_ = 1;
};

}  // namespace vsl
