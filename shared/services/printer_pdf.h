// The emulated printer of pdf:DIR. The byte stream is laid out as a character printer
// would (printer_layout.h) and every page that comes out is written at once as a
// one-page PDF file in DIR:
//
//   print-JJJJ-PPP.pdf   JJJJ the job, PPP the page within it (both from 1, zero-padded)
//
// A job ends with the printer's reset command (Esc "@") and at the end of the run
// (finish); the next page starts a new job, numbered one above the highest job already
// in DIR, so a later run or the program that replaces this one never overwrites a page.
// A page is text in 80 columns of monospace type, 66 lines on a US Letter sheet, or a
// screen dump at the display's 4:3 shape across the top of the sheet. DIR is created
// when missing; when it cannot be created or written, every operation fails, as a
// printer that is off line does. Each file is written beside its name and renamed into
// place, so no half-written page is ever seen.
#pragma once

#include <filesystem>
#include <string>

#include "shared/services/printer.h"
#include "shared/services/printer_layout.h"

namespace vsl {

// One laid-out page as the bytes of a one-page PDF file; empty when it cannot be drawn.
std::string pdfPage(const PrintedPage& page);

class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(std::filesystem::path dir) : dir_(std::move(dir)) {}
    bool write(std::string_view bytes) override;
    bool dumpScreen(const Display& display) override;
    void finish() override;
    const std::filesystem::path& directory() const { return dir_; }

protected:
    // A page file is complete in the folder; a sink that passes pages on (the spooler)
    // takes it from here. False: the page could not be delivered.
    virtual bool deliver(const std::filesystem::path& file);
    // The folder exists (made when missing) and can be written.
    virtual bool destinationUsable();
    void setDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }

private:
    bool handle(std::vector<LayoutEvent> events);
    bool writePage(const PrintedPage& page);
    int nextJobNumber() const;

    std::filesystem::path dir_;
    PageLayout layout_;
    int job_ = 0;   // 0: no page of the current job written yet
    int page_ = 0;  // pages of the current job written so far
};

}  // namespace vsl
