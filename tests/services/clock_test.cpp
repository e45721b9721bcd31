/*
 * Drives the machine's clock from a fixed start time and reads it back as text, as seconds since
 * midnight and as a date override. Each machine gets its own fake frontend, and time passes only
 * when a test calls advance on it. A date change must keep the time of day running, while an
 * impossible date must leave everything as it was.
 */
#include <gtest/gtest.h>

#include "shared/services/machine.h"
#include "tests/support/fake_frontend.h"

namespace vsl {
namespace {

using testing::FakeFrontend;

// std::tm counts years from 1900 and months from 0, so December 1999 is stored as tm_year 99 and
// tm_mon 11.
MachineOptions startingAt(int year, int month, int day, int hour, int minute, int second) {
    MachineOptions options;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    options.startClock = t;
    return options;
}

TEST(Clock, RunsFromTheStartClockWithTheFrontendsSeconds) {
    FakeFrontend frontend;
    Machine machine(frontend, startingAt(1999, 12, 31, 23, 59, 58));
    EXPECT_EQ(machine.dateText(), "12-31-1999");
    EXPECT_EQ(machine.timeText(), "23:59:58");
    // 23 * 3600 + 59 * 60 + 58 = 86398.
    EXPECT_DOUBLE_EQ(machine.secondsSinceMidnight(), 86398.0);
    // Two and a half seconds from 23:59:58 pass midnight by half a second: day, month and year all
    // roll over, the text drops the fraction and secondsSinceMidnight keeps it.
    frontend.advance(2.5);
    EXPECT_EQ(machine.dateText(), "01-01-2000");
    EXPECT_EQ(machine.timeText(), "00:00:00");
    EXPECT_DOUBLE_EQ(machine.secondsSinceMidnight(), 0.5);
}

TEST(Clock, SetDateMovesOnlyTheDateAndIsReported) {
    FakeFrontend frontend;
    Machine machine(frontend, startingAt(2024, 3, 14, 10, 20, 30));
    EXPECT_FALSE(machine.dateOverride().has_value());
    machine.setDate(2023, 11, 2);
    EXPECT_EQ(machine.dateText(), "11-02-2023");
    EXPECT_EQ(machine.timeText(), "10:20:30");
    frontend.advance(60);
    EXPECT_EQ(machine.timeText(), "10:21:30");
    ASSERT_TRUE(machine.dateOverride().has_value());
    // The override is in std::tm's counting too: 2023 - 1900 = 123, and November is 10.
    EXPECT_EQ(machine.dateOverride()->tm_year, 123);
    EXPECT_EQ(machine.dateOverride()->tm_mon, 10);
    EXPECT_EQ(machine.dateOverride()->tm_mday, 2);
}

TEST(Clock, ImpossibleDatesAreRefused) {
    const struct { int year, month, day; } cases[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {2024, 0, 10}};
    for (const auto& c : cases) {
        // A new machine for each case, so a date wrongly accepted in one cannot upset the next.
        FakeFrontend frontend;
        Machine machine(frontend, startingAt(2024, 3, 14, 10, 20, 30));
        machine.setDate(c.year, c.month, c.day);
        EXPECT_EQ(machine.dateText(), "03-14-2024") << c.year << "-" << c.month << "-" << c.day;
        EXPECT_FALSE(machine.dateOverride().has_value());
    }
    FakeFrontend frontend;
    Machine machine(frontend, startingAt(2024, 3, 14, 10, 20, 30));
    machine.setDate(2024, 2, 29);  // a leap day is fine
    EXPECT_EQ(machine.dateText(), "02-29-2024");
}

}  // namespace
}  // namespace vsl
