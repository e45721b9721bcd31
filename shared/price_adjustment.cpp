/*
 * Rescales each day's prices in place by its adjusted close, or leaves them as traded, and either
 * way sets the note that priceCsvNotes appends.
 */
#include "shared/price_adjustment.h"

#include <cmath>

#include "shared/number_text.h"

namespace vsl {

void adjustForSplitsAndDividends(PriceCsvRead& read) {
    std::int64_t asTraded = 0;
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        PriceRecord& record = read.records[i];
        // A day beyond the end of the list gets NaN, which makes its factor NaN and so fails the
        // check below.
        const float adjusted = i < read.adjustedCloses.size() ? read.adjustedCloses[i] : NAN;
        // In double precision, so that each price is rounded to single once.
        const double factor = static_cast<double>(adjusted) / static_cast<double>(record.close);
        // Worked out on a copy, so a day that fails the check keeps all its traded prices, never a
        // mix. With close 100 and adjusted close 50 the factor is 0.5, and an open of 98 becomes
        // 49.
        PriceRecord result = record;
        result.open = static_cast<float>(record.open * factor);
        result.high = static_cast<float>(record.high * factor);
        result.low = static_cast<float>(record.low * factor);
        result.close = adjusted;
        if (!std::isfinite(factor) || !allFinite(result) || !isPresentDay(result)) {
            ++asTraded;
            continue;
        }
        record = result;
    }
    read.adjustmentNote = "prices adjusted for splits and dividends";
    if (asTraded > 0)
        read.adjustmentNote +=
            " (" + countText(asTraded) + (asTraded == 1 ? " day" : " days") + " without an adjusted close as traded)";
}

void keepPricesAsTraded(PriceCsvRead& read) { read.adjustmentNote = "prices as traded"; }

}  // namespace vsl
