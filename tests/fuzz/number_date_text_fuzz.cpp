// Number and date texts as the user types them: any text reads as a number (0 when it is
// none) and as a day or none, and a day read is one the calendar shows back.
#include <cmath>
#include <cstdlib>
#include <string>

#include "shared/calendar.h"
#include "shared/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double number = vsl::readNumber(text);
    const float single = vsl::readSingle(text);
    (void)vsl::isNumberText(text);
    (void)vsl::numberText(single);
    (void)vsl::printedNumber(single);
    if (std::isfinite(number)) (void)vsl::roundHalfEven(number);
    if (const std::optional<int> day = vsl::textToDay(text)) {
        if (vsl::dayToText(*day).size() != 8) std::abort();
    }
    (void)vsl::parseCalendarDate(vsl::normaliseDateSeparators(text));
    return 0;
}
