#include "shared/services/printer.h"

#include "shared/services/printer_raw.h"
#ifdef VSL_HAVE_CAIRO
#include "shared/services/printer_pdf.h"
#include "shared/services/printer_spool.h"
#endif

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
#ifdef VSL_HAVE_CAIRO
    if (spec.empty() || spec == "pdf" || spec == "pdf:") return std::make_unique<PdfPrinter>(defaultPdfDir);
    if (spec.starts_with("pdf:")) return std::make_unique<PdfPrinter>(std::filesystem::path(std::string(spec.substr(4))));
    if (spec == "lp" || spec == "lp:") return std::make_unique<SpoolPrinter>(std::string());
    if (spec.starts_with("lp:")) return std::make_unique<SpoolPrinter>(std::string(spec.substr(3)));
#else
    // A build without the PDF library has no page-laying printers: they take the
    // printer's place as a switched-off one, so the programs still run.
    if (spec.empty() || spec == "pdf" || spec.starts_with("pdf:") || spec == "lp" || spec.starts_with("lp:")) {
        (void)defaultPdfDir;
        return std::make_unique<NoPrinter>();
    }
#endif
    return fail("unknown printer \"" + std::string(spec) + "\" (use pdf:DIR, raw:FILE, lp, lp:QUEUE or none)");
}

}  // namespace vsl
