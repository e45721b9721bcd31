#include "shared/services/printer_layout.h"

#include <utility>

namespace vsl {
namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kResetCommand = '@';

}  // namespace

PageLayout::PageLayout() { clearPage(); }

void PageLayout::clearPage() {
    lines_.assign(kPrinterLinesPerPage, std::string());
    pageHasText_ = false;
}

void PageLayout::ejectPage(std::vector<LayoutEvent>& events) {
    // A sheet with nothing printed on it is not worth a file: paper moved by line feeds
    // alone (the empty line before a form feed) leaves no page behind.
    if (pageHasText_) {
        PrintedPage page;
        page.lines = std::move(lines_);
        for (auto& text : page.lines)
            while (!text.empty() && text.back() == ' ') text.pop_back();
        events.push_back({LayoutEvent::Kind::Page, std::move(page)});
        jobHasPages_ = true;
    }
    clearPage();
    line_ = 0;
    column_ = 0;
}

void PageLayout::endJob(std::vector<LayoutEvent>& events) {
    if (jobHasPages_) events.push_back({LayoutEvent::Kind::JobEnd, {}});
    jobHasPages_ = false;
}

void PageLayout::lineFeed(std::vector<LayoutEvent>& events) {
    if (++line_ < kPrinterLinesPerPage) return;
    // Continuous paper: the next line is the first of the next page.
    const int column = column_;
    ejectPage(events);
    column_ = column;
}

void PageLayout::put(std::uint8_t code, std::vector<LayoutEvent>& events) {
    if (column_ >= kPrinterColumns) {
        // A line longer than the carriage goes on at the start of the next one.
        column_ = 0;
        lineFeed(events);
    }
    std::string& text = lines_[static_cast<std::size_t>(line_)];
    const auto at = static_cast<std::size_t>(column_);
    if (text.size() <= at) text.resize(at + 1, ' ');
    text[at] = static_cast<char>(code);
    if (code != ' ') pageHasText_ = true;
    ++column_;
}

std::vector<LayoutEvent> PageLayout::feed(std::string_view bytes) {
    std::vector<LayoutEvent> events;
    for (const char byte : bytes) {
        const auto code = static_cast<std::uint8_t>(byte);
        if (afterEscape_) {
            afterEscape_ = false;
            if (code == kResetCommand) {
                ejectPage(events);  // the reset brings the head to the top of a new sheet
                endJob(events);
            }
            continue;
        }
        switch (code) {
            case kEscape: afterEscape_ = true; break;
            case kCarriageReturn: column_ = 0; break;
            case kLineFeed: lineFeed(events); break;
            case kFormFeed: ejectPage(events); break;
            default:
                if (code >= 32 && code != 127) put(code, events);
                break;
        }
    }
    return events;
}

std::vector<LayoutEvent> PageLayout::dump(std::vector<std::uint32_t> rgb) {
    std::vector<LayoutEvent> events;
    ejectPage(events);
    PrintedPage page;
    page.lines.assign(kPrinterLinesPerPage, std::string());
    page.dump = std::move(rgb);
    events.push_back({LayoutEvent::Kind::Page, std::move(page)});
    jobHasPages_ = true;
    return events;
}

std::vector<LayoutEvent> PageLayout::finish() {
    std::vector<LayoutEvent> events;
    afterEscape_ = false;
    if (pageHasText_) ejectPage(events);
    endJob(events);
    return events;
}

}  // namespace vsl
