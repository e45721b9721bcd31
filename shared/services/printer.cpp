#include "shared/services/printer.h"

#include "shared/services/printer_raw.h"

namespace vsl {
namespace {

// A printer that is switched off: nothing it is sent arrives.
class NoPrinter : public Printer {
public:
    bool write(std::string_view) override { return false; }
    bool dumpScreen(const Display&) override { return false; }
};

}  // namespace

std::unique_ptr<Printer> makePrinter(std::string_view spec, const std::filesystem::path& defaultPdfDir,
                                     std::string* error) {
    auto fail = [&](std::string message) -> std::unique_ptr<Printer> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (spec == "none") return std::make_unique<NoPrinter>();
    if (spec.starts_with("raw:")) {
        const std::string_view file = spec.substr(4);
        if (file.empty()) return fail("the raw printer needs a file: raw:FILE");
        return std::make_unique<RawPrinter>(std::filesystem::path(std::string(file)));
    }
    // The page-laying sinks are not built yet; until then they take the printer's
    // place as a switched-off one.
    if (spec.empty() || spec == "pdf" || spec.starts_with("pdf:")) {
        (void)defaultPdfDir;
        return std::make_unique<NoPrinter>();
    }
    if (spec == "lp" || spec.starts_with("lp:")) return std::make_unique<NoPrinter>();
    return fail("unknown printer \"" + std::string(spec) + "\" (use pdf:DIR, raw:FILE, lp, lp:QUEUE or none)");
}

}  // namespace vsl
