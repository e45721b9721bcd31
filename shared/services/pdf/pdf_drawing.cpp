#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shared/services/cp437.h"
#include "shared/services/display.h"
#include "shared/services/font_data.h"
#include "shared/services/pdf/pdf_module.h"

namespace vsl {
namespace {

// US Letter in points, half-inch margins: 80 columns of 6.75 points make the 7.5 inches
// a pica printer prints, and 66 lines fill the 10 inches between the margins.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kMargin = 36;
constexpr double kColumnWidth = (kPageWidth - 2 * kMargin) / kPrinterColumns;
constexpr double kLineHeight = (kPageHeight - 2 * kMargin) / kPrinterLinesPerPage;
// A dump goes on a sheet of its own turned sideways, as wide as the margins allow, at
// the 4:3 shape the 640 x 350 display is seen in: 10 by 7.5 inches, the whole sheet
// within the margins.
constexpr double kDumpPageWidth = kPageHeight;
constexpr double kDumpPageHeight = kPageWidth;
constexpr double kDumpWidth = kDumpPageWidth - 2 * kMargin;
constexpr double kDumpHeight = kDumpWidth * 3 / 4;
static_assert(kDumpHeight <= kDumpPageHeight - 2 * kMargin);

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The printer's own type: the display's 8 x 14 character cells, each lit dot a square, so
// every code page 437 character prints as the screen shows it and no system font is
// needed. One em is the 14 dots of a cell's height; the baseline is under dot row 11.
constexpr double kDotsPerEm = 14;
constexpr double kAscentDots = 11;

cairo_status_t initPrinterFont(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
    extents->ascent = kAscentDots / kDotsPerEm;
    extents->descent = (kCellHeight - kAscentDots) / kDotsPerEm;
    extents->height = 1;
    extents->max_x_advance = kCellWidth / kDotsPerEm;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t renderPrinterGlyph(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr,
                                  cairo_text_extents_t* extents) {
    const Glyph8x14& pattern = glyph8x14Of(static_cast<std::uint8_t>(glyph & 0xFF));
    for (int row = 0; row < kCellHeight; ++row) {
        const std::uint8_t bits = pattern[static_cast<std::size_t>(row)];
        // Runs of lit dots as one rectangle each: fewer, cleaner shapes in the file.
        for (int x = 0; x < kCellWidth;) {
            if (!(bits & (0x80u >> x))) {
                ++x;
                continue;
            }
            int end = x;
            while (end < kCellWidth && (bits & (0x80u >> end))) ++end;
            cairo_rectangle(cr, x / kDotsPerEm, (row - kAscentDots) / kDotsPerEm, (end - x) / kDotsPerEm,
                            1 / kDotsPerEm);
            x = end;
        }
    }
    cairo_fill(cr);
    extents->x_advance = kCellWidth / kDotsPerEm;
    return CAIRO_STATUS_SUCCESS;
}

void drawText(cairo_t* cr, const PrintedPage& page) {
    cairo_font_face_t* face = cairo_user_font_face_create();
    cairo_user_font_face_set_init_func(face, initPrinterFont);
    cairo_user_font_face_set_render_glyph_func(face, renderPrinterGlyph);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, kLineHeight);
    cairo_set_source_rgb(cr, 0, 0, 0);
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    for (std::size_t row = 0; row < page.lines.size(); ++row) {
        const std::string& line = page.lines[row];
        if (line.empty()) continue;
        const double baseline =
            kMargin + static_cast<double>(row) * kLineHeight + kLineHeight * kAscentDots / kDotsPerEm;
        // The glyphs are the code page 437 codes themselves; the clusters tie each to its
        // character, so the text can be found and copied out of the file.
        std::string utf8;
        glyphs.clear();
        clusters.clear();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto code = static_cast<std::uint8_t>(line[i]);
            const std::size_t before = utf8.size();
            appendUtf8(utf8, code == ' ' ? U' ' : cp437ToUnicode(code));
            glyphs.push_back({code, kMargin + static_cast<double>(i) * kColumnWidth, baseline});
            clusters.push_back({static_cast<int>(utf8.size() - before), 1});
        }
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               cairo_text_cluster_flags_t{});
    }
    cairo_font_face_destroy(face);  // the context keeps it while it needs it
}

void drawDump(cairo_t* cr, const PrintedPage& page) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < kScreenWidth; ++x) row[x] = page.dump[static_cast<std::size_t>(y * kScreenWidth + x)];
    }
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, kMargin, kMargin);
    cairo_scale(cr, kDumpWidth / kScreenWidth, kDumpHeight / kScreenHeight);
    cairo_set_source_surface(cr, image, 0, 0);
    // Whole pixels, as the screen shows them: no smoothing between them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

}  // namespace
}  // namespace vsl

struct vsl::PdfDocument {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool drawn = true;
};

extern "C" vsl::PdfDocument* vslPdfOpen(std::string& bytes) {
    using namespace vsl;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, kPageWidth, kPageHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "vistrel");
    return new PdfDocument{surface, cairo_create(surface)};
}

extern "C" bool vslPdfAddPage(vsl::PdfDocument* document, const vsl::PrintedPage& page) {
    using namespace vsl;
    cairo_t* cr = document->cr;
    const bool dump = page.hasDump() && page.dump.size() == static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
    // The size is the page's own, set before anything is drawn on it.
    if (dump) cairo_pdf_surface_set_size(document->surface, kDumpPageWidth, kDumpPageHeight);
    else cairo_pdf_surface_set_size(document->surface, kPageWidth, kPageHeight);
    if (dump) drawDump(cr, page);
    drawText(cr, page);
    // Each page is written out as it is finished, so a long document never waits whole
    // in memory as pixels.
    cairo_show_page(cr);
    document->drawn = document->drawn && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    return document->drawn;
}

extern "C" bool vslPdfClose(vsl::PdfDocument* document) {
    const bool drawn = document->drawn && cairo_status(document->cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(document->cr);
    cairo_surface_finish(document->surface);
    const bool finished = cairo_surface_status(document->surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(document->surface);
    delete document;
    return drawn && finished;
}
