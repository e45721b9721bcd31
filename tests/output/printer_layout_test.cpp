// The page layout of the emulated printer: bytes in, pages and job ends out.
#include <gtest/gtest.h>

#include "shared/services/printer_layout.h"

namespace vsl {
namespace {

// The pages a stream makes when the run ends after it, each page as its non-empty lines
// ("3:text" for line 3) or "dump"; "|" marks a job end.
std::string layOut(const std::vector<std::string>& writes, bool dumpAfterFirst = false) {
    PageLayout layout;
    std::string out;
    auto record = [&](const std::vector<LayoutEvent>& events) {
        for (const auto& event : events) {
            if (event.kind == LayoutEvent::Kind::JobEnd) {
                out += "|";
                continue;
            }
            out += "[";
            if (event.page.hasDump()) out += "dump";
            for (std::size_t i = 0; i < event.page.lines.size(); ++i)
                if (!event.page.lines[i].empty()) out += std::to_string(i) + ":" + event.page.lines[i] + ";";
            out += "]";
        }
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        record(layout.feed(writes[i]));
        if (i == 0 && dumpAfterFirst) record(layout.dump(std::vector<std::uint32_t>(640 * 350, 0)));
    }
    record(layout.finish());
    return out;
}

TEST(PageLayout, ControlBytesMoveTheHead) {
    const struct {
        const char* label;
        std::vector<std::string> writes;
        std::string pages;
    } cases[] = {
        {"lines end with CR LF", {"Date\r\n 1/ 5/90\r\n"}, "[0:Date;1: 1/ 5/90;]|"},
        {"LF alone keeps the column", {"AB\nCD"}, "[0:AB;1:  CD;]|"},
        {"CR alone prints over the line", {"AB\rC"}, "[0:CB;]|"},
        {"form feed ends the page",
         {"A\x0c"
          "B"},
         "[0:A;][0:B;]|"},
        {"a form feed on an empty sheet makes no page", {"\x0c\x0c\r\n\x0c"}, ""},
        {"blanks alone are no page", {"     \r\n"}, ""},
        {"reset ends the page and the job", {"A\x1b@B"}, "[0:A;]|[0:B;]|"},
        {"reset split across two writes", {"A\x1b", "@B"}, "[0:A;]|[0:B;]|"},
        {"other escape commands are swallowed", {"A\x1bxB"}, "[0:AB;]|"},
        {"other control bytes are ignored",
         {"\x01\x07\x7f"
          "A\t"},
         "[0:A;]|"},
        {"code page 437 characters are kept", {"\xc9\xcd\xbb"}, "[0:\xc9\xcd\xbb;]|"},
        {"the 81st character starts the next line",
         {std::string(80, 'x') + "y"},
         "[0:" + std::string(80, 'x') + ";1:y;]|"},
    };
    for (const auto& c : cases) EXPECT_EQ(layOut(c.writes), c.pages) << c.label;
}

TEST(PageLayout, SixtySevenLinesFillOnePageAndStartTheNext) {
    std::string stream;
    for (int i = 1; i <= 67; ++i) stream += "L" + std::to_string(i) + "\r\n";
    PageLayout layout;
    std::vector<LayoutEvent> events = layout.feed(stream);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].page.lines.front(), "L1");
    EXPECT_EQ(events[0].page.lines.back(), "L66");
    events = layout.finish();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].page.lines[0], "L67");
    EXPECT_EQ(events[1].kind, LayoutEvent::Kind::JobEnd);
}

TEST(PageLayout, ADumpIsAPageOfItsOwn) {
    // Text before the dump comes out first; the empty line and form feed that follow a
    // dump (autoprint's) make no blank page; text after it starts a new page.
    EXPECT_EQ(layOut({"title\r\n", "\r\n\x0c\r\n", "after"}, true), "[0:title;][dump][1:after;]|");
    EXPECT_EQ(layOut({""}, true), "[dump]|");
}

}  // namespace
}  // namespace vsl
