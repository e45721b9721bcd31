// The browser's printer: the byte stream laid out as a character printer would
// (printer_layout.h), each job's text pages offered as one text download
// (print-JJJJ.txt, pages parted by form feeds) and each screen dump as a PNG download
// (print-JJJJ-PPP.png, the screen as shown).
#pragma once

#include <memory>

#include "shared/services/printer.h"

namespace vsl {

std::unique_ptr<Printer> makeDownloadPrinter();

}  // namespace vsl
