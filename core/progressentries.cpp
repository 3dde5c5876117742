// SPDX-License-Identifier: MIT
#include "core/progressentries.h"

#include "core/extended.h"
#include "core/isodatetime.h"
#include "core/plainnumber.h"
#include "core/valueforms.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kestrun {

namespace {

using X = Extended;

// Typed positions that disagree by up to one joint agree: the joint in hand at the end of
// a shift is counted one way or the other. The margin absorbs the last bits of a KP.
constexpr double kJointTolerance = 1 + 1e-9;
// Field joint numbers derived from a KP carry last-bit noise.
constexpr double kFieldJointNoise = 1e-9;
// A KP in km to the millimetre.
constexpr int kMillimetreDecimals = 6;

std::string dateText(const ProgressEntry &entry)
{
    return formatIsoDate(entry.date);
}

std::string momentText(DateTime moment)
{
    return formatIsoDate(moment) + ' ' + formatIsoTime(moment - std::floor(moment));
}

std::string directionText(LayingDirection direction)
{
    return direction == LayingDirection::Increasing ? "rising" : "falling";
}

constexpr const char *kKpBounds = "a KP lies between -100,000 and 100,000 km";
constexpr const char *kFieldJointBounds = "a field joint lies between -10,000,000 and 10,000,000";
constexpr const char *kJointsBounds = "an entry lays at most 10,000,000 joints";

std::optional<std::string> pipeLengthFault(double pipeLength)
{
    if (!(pipeLength > 0))
        return "the linepipe length must be positive";
    if (!(pipeLength <= kMostPipeLength))
        return "the linepipe length " + formatPlainNumber(pipeLength) + " m is out of range: a joint is at most "
               "1,000 m long";
    return std::nullopt;
}

// The entry's own values, alone.
void checkOwnValues(const ProgressEntry &entry, std::size_t index)
{
    if (!entry.kp && !entry.fieldJoint && !entry.joints)
        throw ProgressCheckError(ProgressCheck::NoPosition, index,
                                 "The entry of " + dateText(entry) + " gives no KP, field joint or number of joints");
    const auto negative = [](const std::optional<double> &value) { return value && *value < 0; };
    const char *what = negative(entry.joints)        ? "joints"
                       : negative(entry.hoursWorked) ? "hours worked"
                       : negative(entry.hoursLost)   ? "hours lost"
                                                     : nullptr;
    if (what)
        throw ProgressCheckError(ProgressCheck::NegativeCount, index,
                                 "The entry of " + dateText(entry) + " has a negative number of " + what);
    const auto beyond = [](const std::optional<double> &value, double most) {
        return value && !(std::fabs(*value) <= most);
    };
    const auto outOfRange = [&](const std::string &value, const char *bounds) {
        return ProgressCheckError(ProgressCheck::OutOfRange, index,
                                  "The " + value + " of the entry of " + dateText(entry) + " is out of range: "
                                      + bounds);
    };
    if (beyond(entry.kp, kMostKp))
        throw outOfRange("KP " + formatPlainNumber(*entry.kp), kKpBounds);
    if (beyond(entry.fieldJoint, kMostFieldJoint))
        throw outOfRange("field joint " + formatPlainNumber(*entry.fieldJoint), kFieldJointBounds);
    if (beyond(entry.joints, kMostJoints))
        throw outOfRange("number of joints " + formatPlainNumber(*entry.joints), kJointsBounds);
}

// A position worked out for an entry beyond the bounds (many entries of many joints).
void checkDerived(const ProgressEntry &entry, std::size_t index, const ResolvedEntry &r)
{
    const auto refuse = [&](const std::string &position, const char *bounds) {
        throw ProgressCheckError(ProgressCheck::OutOfRange, index,
                                 "The entry of " + dateText(entry) + " brings the crew to " + position
                                     + ", which is out of range: " + bounds);
    };
    if (!(std::fabs(r.kp) <= kMostKp))
        refuse("KP " + formatPlainNumber(r.kp), kKpBounds);
    if (!(std::fabs(r.fieldJoint) <= kMostFieldJoint))
        refuse("field joint " + formatPlainNumber(r.fieldJoint), kFieldJointBounds);
}

// The positions an entry may give, in the order a disagreement names them.
enum class Typed {
    FieldJoint,
    Kp,
    Joints,
};

struct TypedCount {
    Typed what;
    double joints; // the joints the value stands for, from the position before
};

std::string typedText(const ProgressEntry &entry, Typed what)
{
    switch (what) {
    case Typed::FieldJoint: return "field joint " + formatPlainNumber(*entry.fieldJoint);
    case Typed::Kp: return "KP " + formatPlainNumber(*entry.kp);
    case Typed::Joints: return "its " + formatPlainNumber(*entry.joints) + " joints";
    }
    return {};
}

// "The field joint 104 of the entry of 2026-08-04 disagrees with KP 10.5 by 36 joints".
std::string disagreementText(const ProgressEntry &entry, Typed first, Typed second, double joints)
{
    return "The " + typedText(entry, first) + " of the entry of " + dateText(entry) + " disagrees with "
           + typedText(entry, second) + " by " + formatPlainNumber(roundedForDisplay(joints, 3)) + " joints";
}

// The entries' positions in date order; of two on one date, the one listed first first.
std::vector<std::size_t> dateOrderOf(std::span<const ProgressEntry> entries)
{
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return entries[a].date < entries[b].date; });
    return order;
}

// The dates in order; the entry listed later of two on one date is the one refused.
std::vector<std::size_t> dateOrder(const CrewStart &start, std::span<const ProgressEntry> entries)
{
    const std::vector<std::size_t> order = dateOrderOf(entries);
    const long long startMs = wholeMilliseconds(start.moment());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const ProgressEntry &entry = entries[order[k]];
        if (k > 0 && entries[order[k - 1]].date == entry.date)
            throw ProgressCheckError(ProgressCheck::DateTwice, std::max(order[k - 1], order[k]),
                                     "The crew already has an entry of " + dateText(entry));
        if (wholeMilliseconds(entry.moment()) < startMs)
            throw ProgressCheckError(ProgressCheck::BeforeStart, order[k],
                                     "The entry of " + momentText(entry.moment()) + " lies before the crew's start, "
                                         + momentText(start.moment()));
    }
    return order;
}

} // namespace

long long wholeMilliseconds(DateTime moment)
{
    return std::llround(moment * kMillisecondsPerDay);
}

double kpAhead(double kp, double reference, LayingDirection direction)
{
    return directionSign(direction)
           * (roundedForDisplay(kp, kMillimetreDecimals) - roundedForDisplay(reference, kMillimetreDecimals));
}

std::vector<ResolvedEntry> resolveEntries(const CrewStart &start, std::span<const ProgressEntry> entries,
                                          std::size_t mustAgreeFrom)
{
    if (const auto fault = crewStartFault(start))
        throw Error("The crew's start cannot be used: " + *fault);
    for (std::size_t i = 0; i < entries.size(); ++i)
        checkOwnValues(entries[i], i);
    const std::vector<std::size_t> order = dateOrder(start, entries);

    const double sign = directionSign(start.direction);
    const X jointKm = X(start.pipeLength) / kMetresPerKilometre;
    std::vector<ResolvedEntry> resolved;
    resolved.reserve(entries.size());
    // Where the entry before left the crew (the start for the first)...
    double previousKp = start.kp;
    double previousFj = start.fieldJoint;
    // ...and the last KP and field joint typed (the start's are the baseline's), which a
    // KP or field joint typed later never lies behind.
    double typedKp = start.kp;
    double typedFj = start.fieldJoint;
    for (const std::size_t index : order) {
        const ProgressEntry &entry = entries[index];
        // Of the entry and the one it is measured from, the later in the list is refused.
        const std::size_t blamed = resolved.empty() ? index : std::max(index, resolved.back().input);
        if (entry.kp) {
            // A KP typed to the metre may lie a little behind one derived from a count of
            // joints, as a count may lie behind a derived one: up to a joint is the same place.
            const bool behindTyped = kpAhead(*entry.kp, typedKp, start.direction) < 0;
            const double jointsBack = narrow(X(kpAhead(previousKp, *entry.kp, start.direction)) / jointKm);
            if (behindTyped || jointsBack > kJointTolerance)
                throw ProgressCheckError(ProgressCheck::KpBackwards, blamed,
                                         "The KP " + formatPlainNumber(*entry.kp) + " of the entry of "
                                             + dateText(entry) + " lies back from KP "
                                             + formatPlainNumber(behindTyped ? typedKp : previousKp)
                                             + " against the direction of laying (" + directionText(start.direction)
                                             + " KPs)");
        }
        if (entry.fieldJoint) {
            const bool behindTyped = *entry.fieldJoint < typedFj - kFieldJointNoise;
            if (behindTyped || *entry.fieldJoint < previousFj - kJointTolerance)
                throw ProgressCheckError(ProgressCheck::FieldJointBackwards, blamed,
                                         "The field joint " + formatPlainNumber(*entry.fieldJoint)
                                             + " of the entry of " + dateText(entry) + " is below field joint "
                                             + formatPlainNumber(behindTyped ? typedFj : previousFj)
                                             + " reached before it");
        }

        // The joints each typed value stands for, counted from the position before.
        std::vector<TypedCount> counts;
        // A KP at the place before, to the millimetre, or up to a joint behind it is no
        // joint either way.
        const double fromKp = entry.kp && kpAhead(*entry.kp, previousKp, start.direction) > 0
                                  ? narrow(X(sign) * (X(*entry.kp) - previousKp) / jointKm)
                                  : 0;
        if (entry.fieldJoint)
            counts.push_back({Typed::FieldJoint, narrow(X(*entry.fieldJoint) - previousFj)});
        if (entry.kp)
            counts.push_back({Typed::Kp, fromKp});
        if (entry.joints)
            counts.push_back({Typed::Joints, *entry.joints});

        ResolvedEntry r;
        r.input = index;
        r.moment = entry.moment();
        r.fieldJoint = entry.fieldJoint ? *entry.fieldJoint
                       : entry.joints   ? narrow(X(previousFj) + *entry.joints)
                                        : narrow(X(previousFj) + fromKp);
        // A field joint typed up to a joint behind the one before: no joint laid, and no
        // KP derived back from it.
        const double jointsOn = std::max(0.0, narrow(X(r.fieldJoint) - previousFj));
        r.joints = entry.joints ? *entry.joints : jointsOn;
        r.kp = entry.kp ? *entry.kp
                        : narrow((X(r.fieldJoint) - previousFj) * sign * start.pipeLength / kMetresPerKilometre
                                 + previousKp);
        if (!entry.kp && jointsOn == 0)
            r.kp = previousKp;
        if (counts.size() > 1) {
            // Of equal counts the first typed is named: a field joint before a KP before joints.
            const auto low = std::ranges::min_element(counts, {}, &TypedCount::joints);
            const auto high = std::ranges::max_element(counts, {}, &TypedCount::joints);
            if (high->joints - low->joints > kJointTolerance) {
                r.disagreement = high->joints - low->joints;
                if (index >= mustAgreeFrom)
                    throw ProgressCheckError(ProgressCheck::Disagreement, index,
                                             disagreementText(entry, std::min(low->what, high->what),
                                                              std::max(low->what, high->what), *r.disagreement));
            }
        }
        checkDerived(entry, index, r);
        previousKp = r.kp;
        previousFj = r.fieldJoint;
        if (entry.kp)
            typedKp = *entry.kp;
        if (entry.fieldJoint)
            typedFj = *entry.fieldJoint;
        resolved.push_back(r);
    }
    return resolved;
}

std::optional<std::string> crewStartFault(const CrewStart &start)
{
    if (auto fault = pipeLengthFault(start.pipeLength))
        return fault;
    if (!(std::fabs(start.kp) <= kMostKp))
        return "the KP " + formatPlainNumber(start.kp) + " is out of range: " + kKpBounds;
    if (!(std::fabs(start.fieldJoint) <= kMostFieldJoint))
        return "the field joint " + formatPlainNumber(start.fieldJoint) + " is out of range: " + kFieldJointBounds;
    return std::nullopt;
}

CrewStart crewStartFrom(const JobParameters &parameters, LayingDirection direction)
{
    return {.date = parameters.BaselineDate,
            .time = parameters.BaselineTime,
            .kp = parameters.BaselineKp,
            .fieldJoint = parameters.BaselineFj,
            .pipeLength = parameters.PipeLength,
            .direction = direction};
}

std::optional<LayingDirection> directionOfTypedKps(std::span<const ProgressEntry> entries)
{
    if (entries.empty())
        return std::nullopt;
    const std::vector<std::size_t> order = dateOrderOf(entries);
    const std::optional<double> &first = entries[order.front()].kp;
    if (!first)
        return std::nullopt;
    for (auto k = order.rbegin(); k + 1 != order.rend(); ++k) {
        const std::optional<double> &kp = entries[*k].kp;
        if (!kp)
            continue;
        const double ahead = kpAhead(*kp, *first, LayingDirection::Increasing);
        if (ahead != 0)
            return ahead > 0 ? LayingDirection::Increasing : LayingDirection::Decreasing;
    }
    return std::nullopt;
}

CrewStart crewStartBefore(std::span<const ProgressEntry> entries, double pipeLength,
                          std::optional<LayingDirection> given)
{
    if (entries.empty())
        throw Error("There is no entry to start the crew from");
    if (const auto fault = pipeLengthFault(pipeLength))
        throw Error("The crew's start cannot be used: " + *fault);
    for (std::size_t i = 0; i < entries.size(); ++i)
        checkOwnValues(entries[i], i);
    const std::vector<std::size_t> order = dateOrderOf(entries);
    const ProgressEntry &first = entries[order.front()];
    if (!first.kp || !first.fieldJoint)
        throw ProgressCheckError(ProgressCheck::NoPosition, order.front(),
                                 "The earliest entry, of " + dateText(first)
                                     + ", must give its KP and field joint: the project starts from it");
    const std::optional<LayingDirection> direction = given ? given : directionOfTypedKps(entries);
    if (!direction)
        throw UnknownDirectionError("The entries do not show the direction of laying: no KP typed in them lies "
                                    "away from the earliest entry's KP " + formatPlainNumber(*first.kp));
    const double joints = first.joints.value_or(0);
    const CrewStart start{
        .date = first.date,
        .time = first.time,
        .kp = narrow(X(*first.kp) - X(directionSign(*direction)) * joints * pipeLength / kMetresPerKilometre),
        .fieldJoint = narrow(X(*first.fieldJoint) - joints),
        .pipeLength = pipeLength,
        .direction = *direction};
    // The joints laid lead back from the earliest entry's position, perhaps beyond the bounds.
    if (const auto fault = crewStartFault(start))
        throw ProgressCheckError(ProgressCheck::OutOfRange, order.front(),
                                 "The crew's start worked out from the earliest entry, of " + dateText(first)
                                     + ", cannot be used: " + *fault);
    return start;
}

} // namespace kestrun
