// The programs' clock: the run's start (given, or the host's local time) plus the
// frontend's seconds, plus any days the programs moved their date by. The host's
// own clock is never set.
#include <cmath>
#include <cstdio>

#include "shared/services/machine.h"

namespace vsl {
namespace {

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

std::tm Machine::clockAt(double runSeconds) const {
    const double offset = runSeconds + startOffsetDays_ * kSecondsPerDay;
    const std::time_t t = startTime_ + static_cast<std::time_t>(std::floor(offset));
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

double Machine::secondsSinceMidnight() {
    const double run = frontend_.now();
    const std::tm t = clockAt(run);
    const double offset = run + startOffsetDays_ * kSecondsPerDay;
    const double fraction = offset - std::floor(offset);
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + fraction;
}

std::string Machine::dateText() {
    const std::tm t = clockAt(frontend_.now());
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return text;
}

std::string Machine::timeText() {
    const std::tm t = clockAt(frontend_.now());
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

void Machine::setDate(int year, int month, int day) {
    const double run = frontend_.now();
    const std::tm now = clockAt(run);
    std::tm wanted = now;
    wanted.tm_year = year - 1900;
    wanted.tm_mon = month - 1;
    wanted.tm_mday = day;
    wanted.tm_isdst = -1;
    std::tm current = now;
    current.tm_isdst = -1;
    const std::time_t target = std::mktime(&wanted);
    const std::time_t from = std::mktime(&current);
    // A date that does not exist (February 30) is refused rather than rolled over.
    if (target == static_cast<std::time_t>(-1) || from == static_cast<std::time_t>(-1) ||
        wanted.tm_year != year - 1900 || wanted.tm_mon != month - 1 || wanted.tm_mday != day)
        return;
    startOffsetDays_ += std::difftime(target, from) / kSecondsPerDay;
    dateOverride_ = wanted;
}

std::optional<std::tm> Machine::dateOverride() const { return dateOverride_; }

}  // namespace vsl
