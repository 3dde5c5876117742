// SPDX-License-Identifier: MIT
#include "core/achievedrate.h"

#include "core/progressentries.h"
#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;

struct RateCase {
    const char *name;
    std::vector<ProgressEntry> entries;
    WorkCalendar calendar;
    std::optional<AchievedRate> AchievedRates::*span;
    std::size_t from;
    double joints;
    double days;
    double jointsPerDay;
    double kmPerDay;
    double minutesPerJoint;
};

void PrintTo(const RateCase &c, std::ostream *os) { *os << c.name; }

class RateTable : public testing::TestWithParam<RateCase> {};

const RateCase kRateCases[] = {
    // 10 May over 9 May: 40 joints in a day, 0.5 km; 1440 minutes / 40.
    {"LastEntry", tenDays(), {}, &AchievedRates::lastEntry, 8, 40, 1, 40, 0.5, 36},
    // 3 May 18:00 is exactly 7 days before 10 May 18:00: 50+60+40+50+60+40+... from the
    // 4th to the 10th = 340 joints over 7 days: 48.571428... joints/day, 4.25 km / 7,
    // 10080 minutes / 340.
    {"SevenDays", tenDays(), {}, &AchievedRates::lastSevenDays, 2, 340, 7, 340.0 / 7, 4.25 / 7, 10080.0 / 340},
    // From 1 May 18:00: 450 joints over 9 days, 50 a day, 0.625 km, 28.8 minutes.
    {"ToDate", tenDays(), {}, &AchievedRates::toDate, 0, 450, 9, 50, 0.625, 28.8},
    // With 06:00 to 18:00 on Monday to Saturday (12 hours a day; 5 May is a Sunday):
    // 4 May, then 6 to 10 May hold 6 windows after 3 May 18:00: 340 joints over 6 working
    // days; 72 working hours are 4320 minutes for 340 joints.
    {"SevenDaysWorking", tenDays(), dayShift(), &AchievedRates::lastSevenDays, 2, 340, 6, 340.0 / 6, 4.25 / 6,
     4320.0 / 340},
    // 2, 3, 4 and 6 to 10 May: 8 windows, 96 hours; 450 joints.
    {"ToDateWorking", tenDays(), dayShift(), &AchievedRates::toDate, 0, 450, 8, 56.25, 5.625 / 8, 5760.0 / 450},
};

TEST_P(RateTable, HandComputed)
{
    const RateCase &c = GetParam();
    const auto resolved = resolveEntries(crewStart(), c.entries);
    const AchievedRates rates = achievedRates(resolved, 12.5, c.calendar);
    const std::optional<AchievedRate> &rate = rates.*c.span;
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->from, c.from);
    EXPECT_EQ(rate->to, resolved.size() - 1);
    EXPECT_DOUBLE_EQ(rate->joints, c.joints);
    EXPECT_DOUBLE_EQ(rate->days, c.days);
    EXPECT_DOUBLE_EQ(rate->jointsPerDay, c.jointsPerDay);
    EXPECT_DOUBLE_EQ(rate->kmPerDay, c.kmPerDay);
    ASSERT_TRUE(rate->minutesPerJoint);
    EXPECT_DOUBLE_EQ(*rate->minutesPerJoint, c.minutesPerJoint);
}

INSTANTIATE_TEST_SUITE_P(Progress, RateTable, testing::ValuesIn(kRateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AchievedRates, SevenDaysBackIsTheLatestEntryAtLeastAWeekBefore)
{
    // Entries on 1, 2 and 9 May: 9 May less 7 days is 2 May, which counts (at least 7
    // days); with the 2nd taken away the span goes back to the 1st, the latest before.
    std::vector entries{joints(1, 40), joints(2, 40), joints(9, 70)};
    EXPECT_EQ(achievedRates(resolveEntries(crewStart(), entries), 12.5, {}).lastSevenDays->from, 1u);
    entries.erase(entries.begin() + 1);
    EXPECT_EQ(achievedRates(resolveEntries(crewStart(), entries), 12.5, {}).lastSevenDays->from, 0u);
    // Less than a week of entries: from the first.
    const std::vector fewDays{joints(1, 40), joints(3, 40), joints(4, 40)};
    const auto rates = achievedRates(resolveEntries(crewStart(), fewDays), 12.5, {});
    EXPECT_EQ(rates.lastSevenDays->from, 0u);
    EXPECT_DOUBLE_EQ(rates.lastSevenDays->jointsPerDay, 80.0 / 3);
}

TEST(AchievedRates, SpansWithoutTime)
{
    // One entry: no span ends anywhere but where it starts.
    const auto one = achievedRates(resolveEntries(crewStart(), std::vector{joints(1, 40)}), 12.5, {});
    EXPECT_FALSE(one.lastEntry);
    EXPECT_FALSE(one.lastSevenDays);
    EXPECT_FALSE(one.toDate);
    EXPECT_EQ(one.lastEntryMissing, NoRate::NoEarlierEntry);
    EXPECT_EQ(one.lastSevenDaysMissing, NoRate::NoEarlierEntry);
    EXPECT_EQ(one.toDateMissing, NoRate::NoEarlierEntry);
    // A Saturday shift to a Sunday one holds no working time (Sunday is off): there are
    // entries, and the rate is missing for that reason, not for want of them.
    const std::vector weekend{joints(4, 40), joints(5, 10)};
    const auto rates = achievedRates(resolveEntries(crewStart(), weekend), 12.5, dayShift());
    EXPECT_FALSE(rates.lastEntry);
    EXPECT_EQ(rates.lastEntryMissing, NoRate::NoWorkingTime);
    EXPECT_EQ(rates.toDateMissing, NoRate::NoWorkingTime);
    // The Sunday entry after a working week: the last entry's span holds no working time,
    // the week's does.
    const std::vector week{joints(1, 40), joints(2, 40), joints(3, 40), joints(4, 40), joints(5, 10)};
    const auto sunday = achievedRates(resolveEntries(crewStart(), week), 12.5, dayShift());
    EXPECT_FALSE(sunday.lastEntry);
    EXPECT_EQ(sunday.lastEntryMissing, NoRate::NoWorkingTime);
    ASSERT_TRUE(sunday.toDate);
    EXPECT_FALSE(sunday.toDateMissing);
    // A day without joints is a rate of 0, with no minutes per joint.
    const std::vector idle{joints(1, 40), joints(2, 0)};
    const auto still = achievedRates(resolveEntries(crewStart(), idle), 12.5, {});
    ASSERT_TRUE(still.lastEntry);
    EXPECT_EQ(still.lastEntry->jointsPerDay, 0);
    EXPECT_FALSE(still.lastEntry->minutesPerJoint);
}

} // namespace
} // namespace kestrun
