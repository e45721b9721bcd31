/*
 * Turns the layout's events into PDF files: a page event draws onto the open document, a job end
 * closes it and writes it out under the next free number. The document is opened by its first page
 * and its bytes gather in memory, so the folder sees nothing until the job ends. Drawing goes
 * through three functions looked up in a module at run time. A page that fails to draw spoils its
 * whole document, which is then closed but not written.
 */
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

// Number of a file named print-NNNN.pdf, or 0.
int documentOf(const std::string& name) {
    int number = 0, used = 0;
    // When ".pdf" does not match, sscanf still returns 1 but leaves `used` at 0, so the length
    // check below rejects the name. That check also refuses a tail: "print-0012.pdf.bak" gives 14
    // against a size of 18.
    if (std::sscanf(name.c_str(), "print-%d.pdf%n", &number, &used) != 1) return 0;
    if (used != static_cast<int>(name.size()) || number < 0) return 0;
    return number;
}

struct PdfDrawing {
    PdfOpenFunction open = nullptr;
    PdfAddPageFunction addPage = nullptr;
    PdfCloseFunction close = nullptr;
};

// The drawing library is loaded with the first page, so a run that prints nothing never
// maps it. Nothing (told once) when it cannot be loaded.
const PdfDrawing* pdfDrawing() {
    // Set once per process, so a failed load is remembered too: later calls return null without a
    // second message.
    static const PdfDrawing* drawing = []() -> const PdfDrawing* {
        const ModuleSymbol open = moduleSymbol(kPdfModule, kPdfOpenSymbol);
        const ModuleSymbol addPage = moduleSymbol(kPdfModule, kPdfAddPageSymbol);
        const ModuleSymbol close = moduleSymbol(kPdfModule, kPdfCloseSymbol);
        for (const ModuleSymbol* symbol : {&open, &addPage, &close}) {
            if (symbol->address != nullptr) continue;
            std::fprintf(stderr, "printer: no PDF pages can be drawn: %s\n", symbol->error.c_str());
            return nullptr;
        }
        static const PdfDrawing loaded{reinterpret_cast<PdfOpenFunction>(open.address),
                                       reinterpret_cast<PdfAddPageFunction>(addPage.address),
                                       reinterpret_cast<PdfCloseFunction>(close.address)};
        return &loaded;
    }();
    return drawing;
}

}  // namespace

PdfPrinter::~PdfPrinter() { discardDocument(); }

bool PdfPrinter::destinationUsable() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // Making a file in a folder takes both write and search permission.
    return std::filesystem::is_directory(dir_, ec) && ::access(dir_.c_str(), W_OK | X_OK) == 0;
}

bool PdfPrinter::deliver(const std::filesystem::path&) { return true; }

int PdfPrinter::nextDocumentNumber() const {
    int highest = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const int number = documentOf(it->path().filename().string());
        if (number > highest) highest = number;
    }
    // Gaps are not filled: with print-0001.pdf and print-0007.pdf present the next is 8.
    return highest + 1;
}

bool PdfPrinter::addPage(const PrintedPage& page) {
    const PdfDrawing* pdf = pdfDrawing();
    if (pdf == nullptr) return false;
    if (document_ == nullptr) {
        bytes_.clear();
        documentDrawn_ = true;
        document_ = pdf->open(bytes_);
        if (document_ == nullptr) return false;
    }
    if (!pdf->addPage(document_, page)) documentDrawn_ = false;
    return documentDrawn_;
}

void PdfPrinter::discardDocument() {
    // An open document implies that the module loaded, so the pointer is not null here.
    if (document_ != nullptr) pdfDrawing()->close(document_);
    document_ = nullptr;
    bytes_.clear();
}

bool PdfPrinter::writeDocument() {
    if (document_ == nullptr) return true;  // nothing came out of the printer
    // The close stands first so that it runs even when a page failed; `bytes_` is taken only after
    // it.
    const bool drawn = pdfDrawing()->close(document_) && documentDrawn_;
    document_ = nullptr;
    const std::string bytes = std::move(bytes_);
    bytes_.clear();
    if (!drawn || !destinationUsable()) return false;
    char name[64];
    std::snprintf(name, sizeof name, "print-%04d.pdf", nextDocumentNumber());
    const std::filesystem::path file = dir_ / name;
    if (!replaceFileAtomically(file, bytes, nullptr, FileUse::Output)) return false;
    return deliver(file);
}

bool PdfPrinter::handle(std::vector<LayoutEvent> events) {
    bool ok = true;
    for (const LayoutEvent& event : events) {
        const bool done = event.kind == LayoutEvent::Kind::JobEnd ? writeDocument() : addPage(event.page);
        // Events after a failed one are still handled, so a job end still closes its document.
        ok = ok && done;
    }
    return ok;
}

bool PdfPrinter::write(std::string_view bytes) {
    if (!destinationUsable()) return false;
    return handle(layout_.feed(bytes));
}

bool PdfPrinter::dumpScreen(const Display& display) {
    if (!destinationUsable()) return false;
    return handle(layout_.dump(renderPaperRgb(display)));
}

bool PdfPrinter::endDocument() { return handle(layout_.finish()); }

void PdfPrinter::finish() {
    if (!endDocument())
        std::fprintf(stderr, "printer: the last document could not be written to %s\n", dir_.string().c_str());
}

}  // namespace vsl
