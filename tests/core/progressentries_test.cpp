// SPDX-License-Identifier: MIT
#include "core/progressentries.h"

#include "progresstestdata.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrun {
namespace {

using namespace progresstest;

struct Resolved {
    double kp;
    double fieldJoint;
    double joints;
    std::optional<double> disagreement = std::nullopt;
};

struct ResolveCase {
    const char *name;
    LayingDirection direction;
    std::vector<ProgressEntry> entries;
    std::vector<Resolved> resolved; // in date order
};

void PrintTo(const ResolveCase &c, std::ostream *os) { *os << c.name; }

class ResolveTable : public testing::TestWithParam<ResolveCase> {};

constexpr auto kUp = LayingDirection::Increasing;
constexpr auto kDown = LayingDirection::Decreasing;

// From the start at KP 10, field joint 1000: 40 joints are field joint 1040 and 0.5 km.
const ResolveCase kResolveCases[] = {
    {"JointsGiveFieldJointAndKp", kUp, {entry(1, {.joints = 40})}, {{10.5, 1040, 40}}},
    {"FieldJointGivesJointsAndKp", kUp, {entry(1, {.fieldJoint = 1040})}, {{10.5, 1040, 40}}},
    {"KpGivesJointsAndFieldJoint", kUp, {entry(1, {.kp = 10.5})}, {{10.5, 1040, 40}}},
    {"FallingKps", kDown, {entry(1, {.joints = 40})}, {{9.5, 1040, 40}}},
    {"FallingKpGivesJoints", kDown, {entry(1, {.kp = 9.5})}, {{9.5, 1040, 40}}},
    // KP and joints typed: the field joint follows the joints.
    {"KpAndJoints", kUp, {entry(1, {.kp = 10.5, .joints = 40})}, {{10.5, 1040, 40}}},
    // Field joint and joints typed: the KP follows the field joint, 41 joints on.
    {"OneJointApartAgree", kUp, {entry(1, {.fieldJoint = 1041, .joints = 40})}, {{10.5125, 1041, 40}}},
    // Typed values are kept; the two furthest apart are 45 and 40 joints from the start.
    {"DisagreementFlagged", kUp, {entry(1, {.kp = 10.5, .fieldJoint = 1045, .joints = 40})},
     {{10.5, 1045, 40, 5.0}}},
    // 1.5 joints apart: 10.51875 km is 41.5 joints from the start, the count 40.
    {"MoreThanOneJointApart", kUp, {entry(1, {.kp = 10.51875, .joints = 40})}, {{10.51875, 1040, 40, 1.5}}},
    // Each entry from the one before: 50 joints from field joint 1040 to 1090; then
    // 11.875 km is 60 joints on from 11.125 km.
    {"EachFromTheOneBefore", kUp,
     {entry(1, {.joints = 40}), entry(2, {.fieldJoint = 1090}), entry(3, {.kp = 11.875})},
     {{10.5, 1040, 40}, {11.125, 1090, 50}, {11.875, 1150, 60}}},
    // A day with no progress typed as the same KP.
    {"StandingStill", kUp, {entry(1, {.kp = 10.5}), entry(2, {.kp = 10.5})}, {{10.5, 1040, 40}, {10.5, 1040, 0}}},
    // Given out of order, resolved in date order.
    {"DateOrder", kUp, {entry(2, {.joints = 50}), entry(1, {.joints = 40})}, {{10.5, 1040, 40}, {11.125, 1090, 50}}},
};

TEST_P(ResolveTable, FillsTheOtherPositions)
{
    const ResolveCase &c = GetParam();
    const auto resolved = resolveEntries(crewStart(c.direction), c.entries);
    ASSERT_EQ(resolved.size(), c.resolved.size());
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(resolved[i].kp, c.resolved[i].kp);
        EXPECT_DOUBLE_EQ(resolved[i].fieldJoint, c.resolved[i].fieldJoint);
        EXPECT_DOUBLE_EQ(resolved[i].joints, c.resolved[i].joints);
        ASSERT_EQ(resolved[i].disagreement.has_value(), c.resolved[i].disagreement.has_value());
        if (c.resolved[i].disagreement) {
            EXPECT_NEAR(*resolved[i].disagreement, *c.resolved[i].disagreement, 1e-9);
        }
        EXPECT_EQ(resolved[i].moment, c.entries[resolved[i].input].moment());
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, ResolveTable, testing::ValuesIn(kResolveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ResolveEntries, DerivedAndTypedKpAreOnePlace)
{
    // 12.2 m joints: 30 days of 41 joints are 15.006 km, which a sum of derived KPs holds
    // only to its last bits. The same KP typed next day is the same place: no step back,
    // no joints either way, and the typed value as typed.
    CrewStart start = crewStart();
    start.pipeLength = 12.2;
    std::vector<ProgressEntry> entries;
    for (int day = 1; day <= 30; ++day)
        entries.push_back(joints(day, 41));
    entries.push_back(entry(31, {.kp = 25.006}));
    const auto resolved = resolveEntries(start, entries);
    EXPECT_NEAR(resolved[29].kp, 25.006, 1e-12);
    EXPECT_EQ(resolved.back().kp, 25.006);
    EXPECT_EQ(resolved.back().joints, 0);
    EXPECT_EQ(resolved.back().fieldJoint, 1000 + 30 * 41);
    EXPECT_FALSE(resolved.back().disagreement);
}

struct CheckCase {
    const char *name;
    LayingDirection direction;
    std::vector<ProgressEntry> entries;
    ProgressCheck check;
    std::size_t entry; // the index refused
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class CheckTable : public testing::TestWithParam<CheckCase> {};

ProgressEntry withHours(ProgressEntry e, std::optional<double> worked, std::optional<double> lost)
{
    e.hoursWorked = worked;
    e.hoursLost = lost;
    return e;
}

const CheckCase kCheckCases[] = {
    {"NoPosition", kUp, {joints(1, 40), entry(2, {})}, ProgressCheck::NoPosition, 1},
    {"NegativeJoints", kUp, {joints(1, -1)}, ProgressCheck::NegativeCount, 0},
    {"NegativeHoursWorked", kUp, {withHours(joints(1, 40), -1, 0)}, ProgressCheck::NegativeCount, 0},
    {"NegativeHoursLost", kUp, {joints(1, 40), withHours(joints(2, 40), 10, -0.5)}, ProgressCheck::NegativeCount, 1},
    // The start is 1 May 06:00.
    {"BeforeStart", kUp, {joints(2, 40), entry(1, {.joints = 1}, encodeTime(5, 59, 0))}, ProgressCheck::BeforeStart,
     1},
    {"DateTwice", kUp, {joints(1, 40), entry(1, {.joints = 5}, encodeTime(22, 0, 0))}, ProgressCheck::DateTwice, 1},
    // Of two on one date, the one later in the list, wherever the dates sort.
    {"DateTwiceLaterInList", kUp, {joints(3, 40), joints(2, 40), joints(3, 10)}, ProgressCheck::DateTwice, 2},
    {"KpBack", kUp, {entry(1, {.kp = 10.5}), entry(2, {.kp = 10.4})}, ProgressCheck::KpBackwards, 1},
    {"KpBackBehindTheStart", kUp, {entry(1, {.kp = 9.9})}, ProgressCheck::KpBackwards, 0},
    {"KpBackFalling", kDown, {entry(1, {.kp = 9.5}), entry(2, {.kp = 9.6})}, ProgressCheck::KpBackwards, 1},
    // A KP more than a joint behind one derived from joints: 40 joints put the crew at KP
    // 10.5, and 10.48 is 1.6 joints back.
    {"KpBackFromDerived", kUp, {joints(1, 40), entry(2, {.kp = 10.48})}, ProgressCheck::KpBackwards, 1},
    // Behind a KP typed before, by any amount: typed values are not rounded against each other.
    {"KpBackFromTyped", kUp, {entry(1, {.kp = 10.5}), entry(2, {.kp = 10.499})}, ProgressCheck::KpBackwards, 1},
    {"FieldJointBack", kUp, {entry(1, {.fieldJoint = 1040}), entry(2, {.fieldJoint = 1039.5})},
     ProgressCheck::FieldJointBackwards, 1},
    // 1.1 joints behind the field joint KP 10.5 gives.
    {"FieldJointBackFromDerived", kUp, {entry(1, {.kp = 10.5}), entry(2, {.fieldJoint = 1038.9})},
     ProgressCheck::FieldJointBackwards, 1},
    // An entry added before an earlier-listed one: the clash is charged to the addition.
    {"ClashChargedToTheLaterInList", kUp, {entry(2, {.kp = 10.5}), entry(1, {.kp = 10.6})},
     ProgressCheck::KpBackwards, 1},
    // Numbers beyond the bounds, which would make the derived positions overflow or be
    // unreadable: refused for themselves, before any position is worked out.
    {"KpOutOfRange", kUp, {joints(1, 40), entry(2, {.kp = 1e300})}, ProgressCheck::OutOfRange, 1},
    {"KpJustBeyondTheBound", kUp, {entry(1, {.kp = 100'000.001})}, ProgressCheck::OutOfRange, 0},
    {"NegativeKpOutOfRange", kDown, {entry(1, {.kp = -1e308})}, ProgressCheck::OutOfRange, 0},
    {"FieldJointOutOfRange", kUp, {entry(1, {.fieldJoint = 1e15})}, ProgressCheck::OutOfRange, 0},
    {"JointsOutOfRange", kUp, {joints(1, 1e15)}, ProgressCheck::OutOfRange, 0},
    // Refused for themselves even where a later check would refuse the entry too.
    {"OutOfRangeBeforeBackwards", kUp, {entry(1, {.kp = 10.5}), entry(2, {.kp = -1e300})},
     ProgressCheck::OutOfRange, 1},
    // Each count within its bound, the positions they lead to beyond: 10,000,000 joints
    // from field joint 1000 (and KP 10, 125,000 km on), and field joint 9,000,000 twice.
    {"DerivedPositionOutOfRange", kUp, {joints(1, 10'000'000)}, ProgressCheck::OutOfRange, 0},
    {"DerivedPositionOutOfRangeLater", kUp, {joints(1, 7'000'000), joints(2, 7'000'000)}, ProgressCheck::OutOfRange,
     1},
};

TEST_P(CheckTable, RefusesTheEntry)
{
    const CheckCase &c = GetParam();
    try {
        resolveEntries(crewStart(c.direction), c.entries);
        FAIL() << "accepted";
    } catch (const ProgressCheckError &error) {
        EXPECT_EQ(error.check(), c.check) << error.what();
        EXPECT_EQ(error.entry(), c.entry) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, CheckTable, testing::ValuesIn(kCheckCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A KP typed to the metre and an exact count of joints are the same place up to a joint:
// 12.2 m joints from field joint 1000 at KP 23.450. KP 23.963 gives field joint 1042.049;
// the crew then counts 1042, which lies 0.049 joints behind, and lays none that day. The
// other way: field joint 1042 gives KP 23.9624, and KP 23.960 typed lies 0.2 joints behind.
struct MetreRoundedCase {
    const char *name;
    LayingDirection direction;
    std::vector<ProgressEntry> entries;
    std::vector<Resolved> resolved;
};

void PrintTo(const MetreRoundedCase &c, std::ostream *os) { *os << c.name; }

class MetreRounded : public testing::TestWithParam<MetreRoundedCase> {};

const MetreRoundedCase kMetreRounded[] = {
    {"CountAfterKp", kUp, {entry(1, {.kp = 23.963}), entry(2, {.fieldJoint = 1042}), joints(3, 10)},
     {{23.963, 1042.0491803278688, 42.0491803278688}, {23.963, 1042, 0}, {24.085, 1052, 10}}},
    {"KpAfterCount", kUp, {entry(1, {.fieldJoint = 1042}), entry(2, {.kp = 23.96}), joints(3, 10)},
     {{23.9624, 1042, 42}, {23.96, 1042, 0}, {24.082, 1052, 10}}},
    {"CountAfterKpFalling", kDown, {entry(1, {.kp = 22.937}), entry(2, {.fieldJoint = 1042})},
     {{22.937, 1042.0491803278688, 42.0491803278688}, {22.937, 1042, 0}}},
    {"KpAfterCountFalling", kDown, {entry(1, {.fieldJoint = 1042}), entry(2, {.kp = 22.94})},
     {{22.9376, 1042, 42}, {22.94, 1042, 0}}},
};

TEST_P(MetreRounded, WithinAJointIsNoStepBack)
{
    const MetreRoundedCase &c = GetParam();
    CrewStart start = crewStart(c.direction);
    start.kp = 23.45;
    start.pipeLength = 12.2;
    const auto resolved = resolveEntries(start, c.entries);
    ASSERT_EQ(resolved.size(), c.resolved.size());
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(resolved[i].kp, c.resolved[i].kp, 1e-9);
        EXPECT_NEAR(resolved[i].fieldJoint, c.resolved[i].fieldJoint, 1e-9);
        EXPECT_NEAR(resolved[i].joints, c.resolved[i].joints, 1e-9);
        EXPECT_FALSE(resolved[i].disagreement);
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, MetreRounded, testing::ValuesIn(kMetreRounded),
                         [](const auto &info) { return std::string(info.param.name); });

// Typed positions more than a joint apart are kept and flagged in the window's entries,
// and refused from `mustAgreeFrom` on: a line of a file whose field joint 1004 should have
// been 1040 would carry its fault into every entry after it.
TEST(ResolveEntries, TypedPositionsMustAgreeWhereAsked)
{
    const std::vector entries{joints(1, 40), entry(2, {.kp = 11, .fieldJoint = 1044, .joints = 40})};
    EXPECT_NEAR(resolveEntries(crewStart(), entries).back().disagreement.value(), 36, 1e-9);
    EXPECT_NEAR(resolveEntries(crewStart(), std::vector{entries[1], entries[0]}, 2).back().disagreement.value(), 36,
                1e-9);
    for (const std::size_t from : {std::size_t{0}, std::size_t{1}}) {
        try {
            resolveEntries(crewStart(), entries, from);
            ADD_FAILURE() << "accepted";
        } catch (const ProgressCheckError &error) {
            EXPECT_EQ(error.check(), ProgressCheck::Disagreement);
            EXPECT_EQ(error.entry(), 1u);
            EXPECT_STREQ(error.what(), "The field joint 1044 of the entry of 2024-05-02 disagrees with KP 11 by "
                                       "36 joints");
        }
    }
    // Up to a joint apart they agree; KP and joints alone are named without a field joint.
    EXPECT_NO_THROW(resolveEntries(crewStart(), std::vector{entry(1, {.kp = 10.5, .fieldJoint = 1041})}, 0));
    try {
        resolveEntries(crewStart(), std::vector{entry(1, {.kp = 10.5, .joints = 38.5})}, 0);
        ADD_FAILURE() << "accepted";
    } catch (const ProgressCheckError &error) {
        EXPECT_STREQ(error.what(), "The KP 10.5 of the entry of 2024-05-01 disagrees with its 38.5 joints by 1.5 "
                                   "joints");
    }
}

TEST(ResolveEntries, MessagesNameTheEntry)
{
    const auto messageOf = [](std::vector<ProgressEntry> entries) {
        try {
            resolveEntries(crewStart(), entries);
        } catch (const ProgressCheckError &error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(messageOf({entry(1, {.joints = 1}, encodeTime(5, 0, 0))}),
              "The entry of 2024-05-01 05:00 lies before the crew's start, 2024-05-01 06:00");
    EXPECT_EQ(messageOf({joints(1, 40), joints(1, 2)}), "The crew already has an entry of 2024-05-01");
    EXPECT_EQ(messageOf({entry(1, {.kp = 10.5}), entry(2, {.kp = 10.25})}),
              "The KP 10.25 of the entry of 2024-05-02 lies back from KP 10.5 against the direction of laying "
              "(rising KPs)");
    EXPECT_EQ(messageOf({joints(1, -3)}), "The entry of 2024-05-01 has a negative number of joints");
    EXPECT_EQ(messageOf({entry(1, {.kp = 1e300})}),
              "The KP 1e+300 of the entry of 2024-05-01 is out of range: a KP lies between -100,000 and 100,000 km");
    EXPECT_EQ(messageOf({entry(1, {.fieldJoint = -2e7})}),
              "The field joint -20000000 of the entry of 2024-05-01 is out of range: a field joint lies between "
              "-10,000,000 and 10,000,000");
    EXPECT_EQ(messageOf({joints(1, 1e15)}), "The number of joints 1e+15 of the entry of 2024-05-01 is out of range: "
                                            "an entry lays at most 10,000,000 joints");
    // 10,000,000 joints of 12.5 m from KP 10.
    EXPECT_EQ(messageOf({joints(1, 10'000'000)}),
              "The entry of 2024-05-01 brings the crew to KP 125010, which is out of range: a KP lies between "
              "-100,000 and 100,000 km");
}

// The bounds themselves are in range: KP 100,000 from KP 10 is 7,999,200 joints of 12.5 m.
TEST(ResolveEntries, AtTheBoundsAccepted)
{
    const auto rising = resolveEntries(crewStart(), std::vector{entry(1, {.kp = 100'000})});
    EXPECT_DOUBLE_EQ(rising.front().fieldJoint, 1000 + 7'999'200);
    const auto falling = resolveEntries(crewStart(LayingDirection::Decreasing), std::vector{entry(1, {.kp = -10})});
    EXPECT_DOUBLE_EQ(falling.front().fieldJoint, 2600);
    // Field joints from one bound to the other, on joints of a millimetre.
    CrewStart start = crewStart();
    start.fieldJoint = -10'000'000;
    start.pipeLength = 0.001;
    const auto counted = resolveEntries(start, std::vector{joints(1, 10'000'000), entry(2, {.fieldJoint = 1e7})});
    EXPECT_EQ(counted.back().fieldJoint, 1e7);
}

TEST(ResolveEntries, EntryAtTheStartIsAccepted)
{
    const auto resolved = resolveEntries(crewStart(), std::vector{entry(1, {.kp = 10}, encodeTime(6, 0, 0))});
    EXPECT_EQ(resolved.front().joints, 0);
}

TEST(ResolveEntries, StartMustBeWithinTheBounds)
{
    const struct {
        const char *name;
        void (*change)(CrewStart &);
        const char *fault;
    } cases[] = {
        {"NoPipeLength", [](CrewStart &s) { s.pipeLength = 0; }, "the linepipe length must be positive"},
        {"PipeLengthOutOfRange", [](CrewStart &s) { s.pipeLength = 1e300; },
         "the linepipe length 1e+300 m is out of range: a joint is at most 1,000 m long"},
        {"KpOutOfRange", [](CrewStart &s) { s.kp = -1e6; },
         "the KP -1000000 is out of range: a KP lies between -100,000 and 100,000 km"},
        {"FieldJointOutOfRange", [](CrewStart &s) { s.fieldJoint = 1e300; },
         "the field joint 1e+300 is out of range: a field joint lies between -10,000,000 and 10,000,000"},
    };
    EXPECT_FALSE(crewStartFault(crewStart()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CrewStart start = crewStart();
        c.change(start);
        EXPECT_EQ(crewStartFault(start), c.fault);
        EXPECT_THROW(resolveEntries(start, std::vector{joints(1, 40)}), Error);
    }
}

TEST(CrewStartBefore, WhereTheEarliestEntryBegan)
{
    // The earliest entry, 2 May, reached KP 11.5 and field joint 1120 after 40 joints: the
    // crew began 0.5 km and 40 joints back. The later KP is higher: rising KPs.
    const std::vector entries{entry(3, {.kp = 12, .fieldJoint = 1160, .joints = 40}),
                              entry(2, {.kp = 11.5, .fieldJoint = 1120, .joints = 40})};
    const CrewStart start = crewStartBefore(entries, 12.5);
    EXPECT_EQ(start.date, may(2));
    EXPECT_EQ(start.time, encodeTime(18, 0, 0));
    EXPECT_EQ(start.kp, 11);
    EXPECT_EQ(start.fieldJoint, 1080);
    EXPECT_EQ(start.direction, LayingDirection::Increasing);
    const auto resolved = resolveEntries(start, entries);
    EXPECT_FALSE(resolved[0].disagreement);
    EXPECT_FALSE(resolved[1].disagreement);
}

TEST(CrewStartBefore, FallingKps)
{
    const std::vector entries{entry(2, {.kp = 11.5, .fieldJoint = 1120, .joints = 40}), joints(3, 40),
                              entry(4, {.kp = 10.5})};
    const CrewStart start = crewStartBefore(entries, 12.5);
    EXPECT_EQ(start.direction, LayingDirection::Decreasing);
    EXPECT_EQ(start.kp, 12);
    EXPECT_EQ(resolveEntries(start, entries).back().joints, 40);
}

// The direction a file's entries show, from the earliest entry's KP: a crew's direction is
// fixed when its project is made, so a file that shows none is refused rather than taken
// as rising.
struct DirectionCase {
    const char *name;
    std::vector<ProgressEntry> entries;
    std::optional<LayingDirection> shown;
};

void PrintTo(const DirectionCase &c, std::ostream *os) { *os << c.name; }

class DirectionTable : public testing::TestWithParam<DirectionCase> {};

const ProgressEntry kStartAt11_5 = entry(2, {.kp = 11.5, .fieldJoint = 1120, .joints = 40});

const DirectionCase kDirections[] = {
    {"RisingKp", {kStartAt11_5, entry(3, {.kp = 12})}, LayingDirection::Increasing},
    {"FallingKp", {kStartAt11_5, entry(3, {.kp = 11})}, LayingDirection::Decreasing},
    // The latest KP that moves decides; entries without a KP come between.
    {"FallingThenJointsOnly", {joints(5, 40), kStartAt11_5, entry(3, {.kp = 11}), joints(4, 40)},
     LayingDirection::Decreasing},
    {"JointsOnly", {kStartAt11_5, joints(3, 40), joints(4, 40)}, std::nullopt},
    {"FieldJointsOnly", {kStartAt11_5, entry(3, {.fieldJoint = 1160})}, std::nullopt},
    {"OneEntry", {kStartAt11_5}, std::nullopt},
    // The same place to the millimetre has not moved.
    {"SameKpToTheMillimetre", {kStartAt11_5, entry(3, {.kp = 11.5000004, .joints = 0})}, std::nullopt},
};

TEST_P(DirectionTable, ShownByTheTypedKps)
{
    const DirectionCase &c = GetParam();
    EXPECT_EQ(directionOfTypedKps(c.entries), c.shown);
    if (c.shown) {
        EXPECT_EQ(crewStartBefore(c.entries, 12.5).direction, *c.shown);
    } else {
        EXPECT_THROW(crewStartBefore(c.entries, 12.5), UnknownDirectionError);
    }
    // A direction given is taken as it is, and places the start behind the earliest
    // entry's 40 joints (0.5 km) that way.
    const CrewStart falling = crewStartBefore(c.entries, 12.5, LayingDirection::Decreasing);
    EXPECT_EQ(falling.direction, LayingDirection::Decreasing);
    EXPECT_EQ(falling.kp, 12);
    const CrewStart rising = crewStartBefore(c.entries, 12.5, LayingDirection::Increasing);
    EXPECT_EQ(rising.kp, 11);
}

INSTANTIATE_TEST_SUITE_P(CrewStartBefore, DirectionTable, testing::ValuesIn(kDirections),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CrewStartBefore, EarliestEntryNeedsKpAndFieldJoint)
{
    const std::vector entries{entry(3, {.kp = 12, .fieldJoint = 1160}), entry(2, {.kp = 11.5, .joints = 40})};
    try {
        crewStartBefore(entries, 12.5);
        FAIL() << "accepted";
    } catch (const ProgressCheckError &error) {
        EXPECT_EQ(error.check(), ProgressCheck::NoPosition);
        EXPECT_EQ(error.entry(), 1u);
    }
}

// A file's numbers beyond the bounds are refused as the lines they are on, before the
// start is worked out from them (a KP of 1e308 less the joints laid made it overflow).
TEST(CrewStartBefore, NumbersOutOfRangeRefused)
{
    const struct {
        const char *name;
        std::vector<ProgressEntry> entries;
        double pipeLength;
        std::size_t entry;
    } cases[] = {
        {"KpOfTheEarliest", {entry(1, {.kp = 1e308, .fieldJoint = 1040, .joints = 40})}, 12.5, 0},
        {"JointsOfALater", {entry(1, {.kp = 10.5, .fieldJoint = 1040}), joints(2, 1e308)}, 12.5, 1},
        // Each within its bounds, the start they give beyond them: KP -99,000 less
        // 10,000,000 joints of 12.5 m.
        {"StartWorkedOut", {entry(1, {.kp = -99'000, .fieldJoint = 1e7, .joints = 1e7})}, 12.5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            crewStartBefore(c.entries, c.pipeLength, LayingDirection::Increasing);
            FAIL() << "accepted";
        } catch (const ProgressCheckError &error) {
            EXPECT_EQ(error.check(), ProgressCheck::OutOfRange) << error.what();
            EXPECT_EQ(error.entry(), c.entry) << error.what();
        }
    }
    EXPECT_THROW(crewStartBefore(std::vector{entry(1, {.kp = 10, .fieldJoint = 1, .joints = 1e7})}, 1e300), Error);
}

} // namespace
} // namespace kestrun
