// SPDX-License-Identifier: MIT
#pragma once

#include "core/error.h"
#include "core/jobparameters.h"
#include "core/progressentry.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrun {

// What a list of entries must keep to: each a clear refusal, for the entry it names.
enum class ProgressCheck {
    NoPosition,          // none of KP, field joint and joints given
    BeforeStart,         // before the crew's start
    DateTwice,           // a second entry on a date the crew already has
    KpBackwards,         // a KP against the direction of laying
    FieldJointBackwards, // a field joint below the one reached before it
    NegativeCount,       // negative joints, hours worked or hours lost
    OutOfRange,          // a KP, field joint or number of joints beyond the bounds below
    Disagreement,        // typed positions more than a joint apart, where they must agree
};

// The bounds of a crew's numbers, typed or derived. No line reaches them (the longest
// pipelines are a few thousand km; 10,000,000 joints of 12 m are 120,000 km), and within
// them every derived position, rate and forecast stays finite and is shown in full: a KP
// to the millimetre and a field joint to a thousandth keep within the 15 digits a double
// holds, where a KP of 1e300 typed by mistake made every figure of the project overflow.
inline constexpr double kMostKp = 100'000;             // km, either side of KP 0
inline constexpr double kMostFieldJoint = 10'000'000;  // either side of field joint 0
inline constexpr double kMostJoints = 10'000'000;      // laid in one entry
inline constexpr double kMostPipeLength = 1'000;       // metres per joint

class ProgressCheckError : public Error {
public:
    ProgressCheckError(ProgressCheck check, std::size_t entry, const std::string &message)
        : Error(message), m_check(check), m_entry(entry) {}
    ProgressCheck check() const noexcept { return m_check; }
    // The index, in the list given, of the entry refused: of two entries that clash, the
    // one later in the list (the one being added).
    std::size_t entry() const noexcept { return m_entry; }

private:
    ProgressCheck m_check;
    std::size_t m_entry;
};

// The entries of one crew with every position filled, in date order. Each entry's
// missing values come from the one before it (the crew's start for the first) and the
// linepipe length: field joint numbers rise by the joints laid, the KP moves by a
// linepipe length per joint in the direction of laying. A field joint typed is the
// entry's position; the joints, when not typed, are the difference to the field joint
// before; a KP, when not typed, follows the field joint. Typed values are never changed.
//
// A KP or field joint typed never lies behind the last one typed before it. It may lie
// up to a joint behind a position derived from the other kind, as the disagreement rule
// takes typed values up to a joint apart to agree (a KP to the metre gives a field joint
// with a fraction, and the last whole joint is what a crew counts); such an entry lays no
// joint, and its derived position stays where the one before left the crew.
//
// Entries whose typed positions disagree by more than a joint are kept and flagged,
// except those listed at `mustAgreeFrom` or after (the lines of a file brought in: a
// typing error there would carry into every later entry), which are refused
// (ProgressCheck::Disagreement).
// Throws ProgressCheckError for the first entry, in date order, that breaks a rule of
// ProgressCheck (the entries' own values are checked first, in the order listed, so that
// no arithmetic runs on a number out of range: within the bounds none can overflow);
// kestrun::Error for a start that crewStartFault refuses.
inline constexpr std::size_t kNoEntryMustAgree = static_cast<std::size_t>(-1);
std::vector<ResolvedEntry> resolveEntries(const CrewStart &start, std::span<const ProgressEntry> entries,
                                          std::size_t mustAgreeFrom = kNoEntryMustAgree);

// What makes a crew's start unusable, as the end of a sentence ("the linepipe length
// must be positive"); none for a start within the bounds above.
std::optional<std::string> crewStartFault(const CrewStart &start);

// The start of a crew made from the current parameters: their baseline and linepipe length.
CrewStart crewStartFrom(const JobParameters &parameters, LayingDirection direction);

// Entries that cannot show the direction of laying they were laid in, with none given.
class UnknownDirectionError : public Error {
public:
    using Error::Error;
};

// The direction of laying the typed KPs show: from the earliest entry's KP to the latest
// typed KP that lies elsewhere (to the millimetre). None when no typed KP moves from it:
// a file of joints or field joints alone, or of a single entry.
std::optional<LayingDirection> directionOfTypedKps(std::span<const ProgressEntry> entries);

// The start of a crew whose record begins with the entries of a file: where the earliest
// entry's joints began (its KP and field joint less the joints laid in it), at its
// date-time, laying in the direction given, else in the one its typed KPs show. The
// earliest entry must give its KP and field joint (ProgressCheckError NoPosition
// otherwise); entries that show no direction, with none given, throw
// UnknownDirectionError. Each entry's own values are checked first (a ProgressCheckError
// as resolveEntries throws it, so a KP of 1e308 is refused, not overflowed), and the
// start found must pass crewStartFault (ProgressCheckError OutOfRange for the earliest
// entry); the order of the entries is resolveEntries' to check.
CrewStart crewStartBefore(std::span<const ProgressEntry> entries, double pipeLength,
                          std::optional<LayingDirection> direction = std::nullopt);

} // namespace kestrun
