// The browser's printer: the byte stream laid out as a character printer would
// (printer_layout.h), each page offered as a download as soon as it comes out of the
// printer: a text page as print-JJJJ-PPP.txt, a screen dump as print-JJJJ-PPP.png (the
// screen as shown). JJJJ counts the jobs (a job ends with the printer's reset and when
// the program ends), PPP the pages within one.
#pragma once

#include <memory>

#include "shared/services/printer.h"

namespace vsl {

std::unique_ptr<Printer> makeDownloadPrinter();

}  // namespace vsl
