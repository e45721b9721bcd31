// The PDF drawing module (vsl_pdf.so): laid-out pages drawn one after another into one
// PDF file through cairo, loaded by the PDF printer with its first page.
#pragma once

#include <string>

#include "shared/services/printer_layout.h"

namespace vsl {

inline constexpr const char* kPdfModule = "vsl_pdf";
inline constexpr const char* kPdfOpenSymbol = "vslPdfOpen";
inline constexpr const char* kPdfAddPageSymbol = "vslPdfAddPage";
inline constexpr const char* kPdfCloseSymbol = "vslPdfClose";

// One PDF file being drawn; only the module sees inside.
struct PdfDocument;

// A new document whose bytes are appended to `bytes` as it is drawn; nothing when cairo
// cannot start one. `bytes` must outlive the document.
using PdfOpenFunction = PdfDocument* (*)(std::string& bytes);
// The next page of the document; false when cairo could not draw it.
using PdfAddPageFunction = bool (*)(PdfDocument* document, const PrintedPage& page);
// Completes the file and frees the document; false when any of it could not be drawn.
using PdfCloseFunction = bool (*)(PdfDocument* document);

}  // namespace vsl

extern "C" vsl::PdfDocument* vslPdfOpen(std::string& bytes);
extern "C" bool vslPdfAddPage(vsl::PdfDocument* document, const vsl::PrintedPage& page);
extern "C" bool vslPdfClose(vsl::PdfDocument* document);
