// The PDF drawing module (vsl_pdf.so): one laid-out page drawn as the bytes of a
// one-page PDF file through cairo, loaded by the PDF printer with its first page.
#pragma once

#include <string>

#include "shared/services/printer_layout.h"

namespace vsl {

inline constexpr const char* kPdfModule = "vsl_pdf";
inline constexpr const char* kPdfPageSymbol = "vslPdfPage";

// Appends the page's PDF file to `bytes`; false when cairo could not draw it.
using PdfPageFunction = bool (*)(const PrintedPage& page, std::string& bytes);

}  // namespace vsl

extern "C" bool vslPdfPage(const vsl::PrintedPage& page, std::string& bytes);
