/*
 * Appends bytes to one file and writes each screen dump under the next free number.
 */
#include "shared/services/printer_raw.h"

#include <cstdio>

#include "shared/services/display.h"
#include "shared/services/png_file.h"

namespace vsl {

bool RawPrinter::write(std::string_view bytes) {
    std::FILE* out = std::fopen(file_.c_str(), "ab");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Buffered bytes may reach the file only at closing, so a full disk can show up here first.
    const bool closed = std::fclose(out) == 0;
    return written && closed;
}

bool RawPrinter::dumpScreen(const Display& display) {
    std::error_code ec;
    std::filesystem::path target;
    for (;; ++nextDump_) {
        target = file_;
        target += "-dump-" + std::to_string(nextDump_) + ".png";
        if (!std::filesystem::exists(target, ec)) break;
    }
    if (!writePng(target, renderRgb(display), kScreenWidth, kScreenHeight, nullptr)) return false;
    // Advances only after success, so a failed dump's number is tried again.
    ++nextDump_;
    return true;
}

}  // namespace vsl
