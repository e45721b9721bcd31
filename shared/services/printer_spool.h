// The printer of lp[:QUEUE]: documents made as for pdf:DIR, each finished document handed
// at once to the system's print spooler as `lp FILE` or `lp -d QUEUE FILE` (run directly,
// no shell between, so a queue name is never read as a command). The files live in a
// private folder under the system's temporary directory, made when the first thing is
// printed; a file goes as soon as the spooler has taken it, and the folder at the end of
// the run (finish). A spooler that cannot be started or reports a failure makes the
// printer operation that finished the document fail.
#pragma once

#include <filesystem>
#include <string>

#include "shared/services/printer_pdf.h"

namespace vsl {

class SpoolPrinter : public PdfPrinter {
public:
    // `spooler`: the program run for each page (found on PATH when it has no folder).
    explicit SpoolPrinter(std::string queue, std::filesystem::path spooler = "lp");
    ~SpoolPrinter() override;
    void finish() override;

protected:
    bool deliver(const std::filesystem::path& file) override;
    bool destinationUsable() override;

private:
    std::string queue_;
    std::filesystem::path spooler_;
};

// Runs `program` with `arguments` (no shell) and waits for it; true when it exits with 0.
bool runAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace vsl
