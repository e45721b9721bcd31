// The emulated printer of pdf:DIR. The byte stream is laid out as a character printer
// would (printer_layout.h) and everything one printing command prints - the pages of a
// data listing, one screen dump, a whole autoprint run - is one PDF file in DIR:
//
//   print-NNNN.pdf   NNNN the document, from 1, zero-padded
//
// The file is written as soon as the command ends (endDocument), when the printer's
// reset command (Esc "@") ends the job, and at the end of the run (finish). Its number
// is one above the highest already in DIR, so a later run or the program that replaces
// this one never overwrites a document. A page is text in 80 columns of monospace type,
// 66 lines on a US Letter sheet, or a screen dump at the display's 4:3 shape across a
// sheet turned sideways, on paper: the screen's background (colour 0) is the white of
// the sheet and every other colour prints in its ink (paper_ink.h). DIR is created when missing; when it cannot
// be created or written, every operation fails, as a printer that is off line does. Each
// file is written beside its name and renamed into place, so no half-written document
// is ever seen.
#pragma once

#include <filesystem>
#include <string>

#include "shared/services/printer.h"
#include "shared/services/printer_layout.h"

namespace vsl {

struct PdfDocument;

class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~PdfPrinter() override;
    bool write(std::string_view bytes) override;
    bool dumpScreen(const Display& display) override;
    bool endDocument() override;
    void finish() override;
    const std::filesystem::path& directory() const { return dir_; }

protected:
    // A document file is complete in the folder; a sink that passes documents on (the
    // spooler) takes it from here. False: the document could not be delivered.
    virtual bool deliver(const std::filesystem::path& file);
    // The folder exists (made when missing) and can be written.
    virtual bool destinationUsable();
    void setDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }

private:
    bool handle(std::vector<LayoutEvent> events);
    bool addPage(const PrintedPage& page);
    bool writeDocument();
    void discardDocument();
    int nextDocumentNumber() const;

    std::filesystem::path dir_;
    PageLayout layout_;
    PdfDocument* document_ = nullptr;  // the document being drawn; nothing between documents
    std::string bytes_;                // its PDF bytes so far
    bool documentDrawn_ = true;        // every page of it could be drawn
};

}  // namespace vsl
