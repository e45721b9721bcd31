/*
 * Turns printed bytes and screen dumps into browser downloads. Both go through one PageLayout, and
 * the events it gives back go to handle, which names each page and passes it to the page's script
 * as text or picture. The job and page numbers carry over from call to call until a JobEnd event
 * clears them.
 */
#include "frontends/web/download_printer.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shared/services/cp437.h"
#include "shared/services/display.h"
#include "shared/services/printer_layout.h"

namespace vsl {
namespace {

// clang-format off
EM_JS(void, page_download_text, (const char* name, const char* text), {
    Module.web.downloadText(UTF8ToString(name), UTF8ToString(text));
});
// HEAPU32 is indexed in 32-bit words, so the byte address is divided by four: address 4096 is
// element 1024. The subarray is a view of the module's memory, not a copy.
EM_JS(void, page_download_picture, (const char* name, const std::uint32_t* rgb, int width, int height), {
    Module.web.downloadPicture(UTF8ToString(name), HEAPU32.subarray(rgb >> 2, (rgb >> 2) + width * height), width, height);
});
// clang-format on

// Jobs are numbered across both programs for as long as the page is open, so no
// download takes another's name.
int nextJob() {
    static int jobs = 0;
    return ++jobs;
}

class DownloadPrinter : public Printer {
public:
    bool write(std::string_view bytes) override { return handle(layout_.feed(bytes)); }
    bool dumpScreen(const Display& display) override { return handle(layout_.dump(renderRgb(display))); }
    void finish() override { handle(layout_.finish()); }

private:
    bool handle(const std::vector<LayoutEvent>& events) {
        for (const LayoutEvent& event : events) {
            if (event.kind == LayoutEvent::Kind::JobEnd) {
                job_ = 0;
                page_ = 0;
                continue;
            }
            // A job takes its number with its first page, so a JobEnd with no page before it uses
            // none up. The second page of job 3 is print-0003-002, and the next job begins at 001
            // again.
            if (job_ == 0) job_ = nextJob();
            ++page_;
            char name[40];
            std::snprintf(name, sizeof name, "print-%04d-%03d.%s", job_, page_, event.page.hasDump() ? "png" : "txt");
            if (event.page.hasDump()) {
                page_download_picture(name, event.page.dump.data(), kScreenWidth, kScreenHeight);
            } else {
                std::string text;
                for (const std::string& line : event.page.lines) text += cp437ToUtf8(line) + "\n";
                page_download_text(name, text.c_str());
            }
        }
        return true;
    }

    PageLayout layout_;
    int job_ = 0;
    int page_ = 0;
};

}  // namespace

std::unique_ptr<Printer> makeDownloadPrinter() { return std::make_unique<DownloadPrinter>(); }

}  // namespace vsl
