#include "shared/services/printer.h"

#include "shared/services/module_loader.h"
#include "shared/services/pdf/pdf_module.h"
#include "shared/services/printer_pdf.h"
#include "shared/services/printer_raw.h"
#include "shared/services/printer_spool.h"

namespace vsl {
namespace {

// A printer that is switched off: nothing it is sent arrives.
class NoPrinter : public Printer {
public:
    bool write(std::string_view) override { return false; }
    bool dumpScreen(const Display&) override { return false; }
};

bool pdfPagesAvailable() {
#ifdef VSL_HAVE_CAIRO
    return moduleInstalled(kPdfModule);
#else
    return false;
#endif
}

}  // namespace

std::unique_ptr<Printer> makePrinter(std::string_view target, const std::filesystem::path& defaultPdfDir,
                                     std::string* error) {
    auto fail = [&](std::string message) -> std::unique_ptr<Printer> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (target == "none") return std::make_unique<NoPrinter>();
    if (target.starts_with("raw:")) {
        const std::string_view file = target.substr(4);
        if (file.empty()) return fail("the raw printer needs a file: raw:FILE");
        return std::make_unique<RawPrinter>(std::filesystem::path(std::string(file)));
    }
    const bool pageLaying =
        target.empty() || target == "pdf" || target.starts_with("pdf:") || target == "lp" || target.starts_with("lp:");
    // Without the PDF drawing module (a build without cairo, or the module not installed
    // beside the program) the page-laying printers take the printer's place as a
    // switched-off one, so the programs still run. Only the file is looked for here:
    // the module itself is loaded with the first page.
    if (pageLaying && !pdfPagesAvailable()) return std::make_unique<NoPrinter>();
    if (target.empty() || target == "pdf" || target == "pdf:") return std::make_unique<PdfPrinter>(defaultPdfDir);
    if (target.starts_with("pdf:"))
        return std::make_unique<PdfPrinter>(std::filesystem::path(std::string(target.substr(4))));
    if (target == "lp" || target == "lp:") return std::make_unique<SpoolPrinter>(std::string());
    if (target.starts_with("lp:")) return std::make_unique<SpoolPrinter>(std::string(target.substr(3)));
    return fail("unknown printer \"" + std::string(target) + "\" (use pdf:DIR, raw:FILE, lp, lp:QUEUE or none)");
}

}  // namespace vsl
