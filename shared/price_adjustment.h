// Prices adjusted for splits and dividends on import, from a download's adjusted close
// column: what a trader charting a long history wants, where the traded prices jump at
// every split. Only an import asks for it; a chart of a CSV file shows it as traded.
#pragma once

#include "shared/price_csv.h"

namespace vsl {

// Each day's open, high, low and close multiplied by its adjusted close divided by its
// close (the close becomes the adjusted close), the volume as traded. A day without an
// adjusted close, with a close of 0, or that would be left without a price keeps its
// traded prices, and the note counts it.
// Sets the read's adjustment note; the read must hold adjusted closes.
void adjustForSplitsAndDividends(PriceCsvRead& read);

// The prices kept as traded, said in the read's adjustment note.
void keepPricesAsTraded(PriceCsvRead& read);

}  // namespace vsl
