// The printer: a character device with a screen dump. Sinks behind one interface:
//   none       - no printer attached: every operation fails, as a switched-off printer does;
//   raw:FILE   - the exact bytes appended to FILE, each dump beside it as FILE-dump-N.png;
//   pdf:DIR    - pages laid out and written as PDF files into DIR (printer_pdf.h);
//   lp[:QUEUE] - finished PDF pages handed to the system's print spooler (printer_spool.h).
// A build without cairo, or without its PDF drawing module beside the program, accepts
// pdf and lp and lets them behave as none.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vsl {

class Display;

class Printer {
public:
    virtual ~Printer() = default;
    // Bytes as sent to a character printer (text, CR, LF, FF, escape sequences).
    virtual bool write(std::string_view bytes) = 0;
    // A dump of the whole graphics screen as the display shows it.
    virtual bool dumpScreen(const Display& display) = 0;
    // One printing command is done: what it printed since the last one comes out as one
    // document (one PDF file, one spooler job). False: that document could not be
    // delivered. A printer that sends each byte on as it comes has nothing to do.
    virtual bool endDocument() { return true; }
    // The run ends: finish any document in progress.
    virtual void finish() {}
};

// Makes the printer of a setting ("pdf:DIR", "raw:FILE", "lp", "lp:QUEUE", "none").
// An empty target, "pdf" and "pdf:" are the default, pdf into `defaultPdfDir`. Nothing, with `error` set,
// for a target that is not one of these.
std::unique_ptr<Printer> makePrinter(std::string_view target, const std::filesystem::path& defaultPdfDir,
                                     std::string* error);

}  // namespace vsl
