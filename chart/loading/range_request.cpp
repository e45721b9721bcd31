#include "chart/loading/range_request.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/loading/load_messages.h"
#include "shared/calendar.h"
#include "shared/number_text.h"

namespace vsl::chart {

namespace {

// The whole part of a typed number, held far beyond any file's record count.
std::int64_t wholeNumber(std::string_view text) {
    const double value = fixTrunc(readNumber(text));
    constexpr double limit = 1e15;
    return static_cast<std::int64_t>(std::fmax(-limit, std::fmin(limit, value)));
}

RangeRequestRead refused(std::string_view message) { return RangeRequestRead{std::nullopt, std::string(message)}; }

// A date is written with slashes, or with two dashes or two dots (01-02-07, 1.2.07);
// one dash or dot is a count's sign or point.
bool writtenAsDate(std::string_view text) {
    const auto count = [&](char separator) { return std::count(text.begin(), text.end(), separator); };
    return count('/') > 0 || count('-') >= 2 || count('.') >= 2;
}

std::optional<int> typedDay(std::string_view text) { return textToDay(normaliseDateSeparators(text)); }

}  // namespace

RangeRequestRead readRangeRequest(std::string_view beginAt, std::string_view endAt) {
    RangeRequest request;
    if (beginAt.empty()) return RangeRequestRead{request, {}};

    if (writtenAsDate(beginAt)) {
        request.mode = RangeMode::Dates;
        const std::optional<int> begin = typedDay(beginAt);
        if (!begin) return refused(kMessageBadBeginDate);
        request.beginDay = *begin;
        if (!endAt.empty()) {
            request.endDay = typedDay(endAt);
            if (!request.endDay) return refused(kMessageBadEndDate);
        }
        return RangeRequestRead{request, {}};
    }

    if (endAt.empty()) {
        request.count = wholeNumber(beginAt);
        if (request.count < 1) return refused(kMessageBelowOne);
        return RangeRequestRead{request, {}};
    }

    request.mode = RangeMode::Positions;
    request.first = wholeNumber(beginAt);
    request.second = wholeNumber(endAt);
    if (request.first < request.second) std::swap(request.first, request.second);
    if (request.second < 1) return refused(kMessageBelowOne);
    return RangeRequestRead{request, {}};
}

}  // namespace vsl::chart
