#include "shared/services/printer_pdf.h"

#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "shared/atomic_file.h"
#include "shared/services/display.h"
#include "shared/services/module_loader.h"
#include "shared/services/pdf/pdf_module.h"

namespace vsl {
namespace {

// Job number of a file named print-JJJJ-PPP.pdf, or 0.
int jobOf(const std::string& name) {
    int job = 0, page = 0, used = 0;
    if (std::sscanf(name.c_str(), "print-%d-%d.pdf%n", &job, &page, &used) != 2) return 0;
    if (used != static_cast<int>(name.size()) || job < 0) return 0;
    return job;
}

}  // namespace

std::string pdfPage(const PrintedPage& page) {
    // The drawing library is loaded with the first page, so a run that prints nothing
    // never maps it.
    static const ModuleSymbol draw = moduleSymbol(kPdfModule, kPdfPageSymbol);
    std::string bytes;
    if (draw.address == nullptr) {
        static const bool told = [] {
            std::fprintf(stderr, "printer: no PDF pages can be drawn: %s\n", draw.error.c_str());
            return true;
        }();
        (void)told;
        return bytes;
    }
    if (!reinterpret_cast<PdfPageFunction>(draw.address)(page, bytes)) bytes.clear();
    return bytes;
}

bool PdfPrinter::destinationUsable() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    return std::filesystem::is_directory(dir_, ec) && ::access(dir_.c_str(), W_OK | X_OK) == 0;
}

bool PdfPrinter::deliver(const std::filesystem::path&) { return true; }

int PdfPrinter::nextJobNumber() const {
    int highest = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const int job = jobOf(it->path().filename().string());
        if (job > highest) highest = job;
    }
    return highest + 1;
}

bool PdfPrinter::writePage(const PrintedPage& page) {
    if (job_ == 0) {
        job_ = nextJobNumber();
        page_ = 0;
    }
    ++page_;
    char name[64];
    std::snprintf(name, sizeof name, "print-%04d-%03d.pdf", job_, page_);
    const std::string bytes = pdfPage(page);
    if (bytes.empty()) return false;
    const std::filesystem::path file = dir_ / name;
    if (!replaceFileAtomically(file, bytes, nullptr)) return false;
    return deliver(file);
}

bool PdfPrinter::handle(std::vector<LayoutEvent> events) {
    bool ok = true;
    for (const LayoutEvent& event : events) {
        if (event.kind == LayoutEvent::Kind::JobEnd) {
            job_ = 0;
            page_ = 0;
        } else if (!writePage(event.page)) {
            ok = false;
        }
    }
    return ok;
}

bool PdfPrinter::write(std::string_view bytes) {
    if (!destinationUsable()) return false;
    return handle(layout_.feed(bytes));
}

bool PdfPrinter::dumpScreen(const Display& display) {
    if (!destinationUsable()) return false;
    return handle(layout_.dump(renderRgb(display)));
}

void PdfPrinter::finish() {
    std::vector<LayoutEvent> events = layout_.finish();
    if (events.empty()) return;
    if (!destinationUsable() || !handle(std::move(events)))
        std::fprintf(stderr, "printer: the last page could not be written to %s\n", dir_.string().c_str());
}

}  // namespace vsl
