// How a character printer puts a byte stream on paper: 80 columns, 66 lines a page.
// Carriage return goes back to column 1, line feed down one line (a full page goes on
// to the next), form feed ends the page, Esc "@" resets the printer and so ends the
// job. A screen dump is a page of its own. Other control bytes, and Esc followed by
// anything but "@", are ignored. A job is what one document holds: it also ends with
// each printing command of the programs and at the end of the run (finish). Pure
// bookkeeping: the sinks that make files of the pages (printer_pdf.h) sit behind it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vsl {

inline constexpr int kPrinterColumns = 80;
inline constexpr int kPrinterLinesPerPage = 66;

struct PrintedPage {
    // kPrinterLinesPerPage lines of code page 437 text, trailing blanks dropped.
    std::vector<std::string> lines;
    // A screen dump: 640 x 350 pixels of 0xRRGGBB; empty for a text page.
    std::vector<std::uint32_t> dump;
    bool hasDump() const { return !dump.empty(); }
};

struct LayoutEvent {
    enum class Kind { Page, JobEnd };
    Kind kind = Kind::Page;
    PrintedPage page;  // for Kind::Page
};

class PageLayout {
public:
    PageLayout();
    // The events the bytes cause, in order: pages that came out, the end of a job.
    std::vector<LayoutEvent> feed(std::string_view bytes);
    // A dump: the page in progress comes out first when it holds anything, then the dump
    // on its own page.
    std::vector<LayoutEvent> dump(std::vector<std::uint32_t> rgb);
    // The end of a printing command or of the run: the page in progress comes out when
    // it holds text, and the job ends. A sheet with nothing on it stays in the printer
    // with the head where it is, so the line feeds of one command still move the next.
    std::vector<LayoutEvent> finish();

    int line() const { return line_; }  // 0-based position of the print head
    int column() const { return column_; }
    bool pageHasText() const { return pageHasText_; }

private:
    void ejectPage(std::vector<LayoutEvent>& events);
    void endJob(std::vector<LayoutEvent>& events);
    void lineFeed(std::vector<LayoutEvent>& events);
    void put(std::uint8_t code, std::vector<LayoutEvent>& events);
    void clearPage();

    std::vector<std::string> lines_;
    int line_ = 0;
    int column_ = 0;
    bool pageHasText_ = false;  // a character other than a blank is on the page
    bool jobHasPages_ = false;
    bool afterEscape_ = false;  // the last byte was Esc; its command byte comes next
};

}  // namespace vsl
