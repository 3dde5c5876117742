// SPDX-License-Identifier: MIT
#include "core/regionaltime.h"

#include "core/regionalformat.h"
#include "testregionalsettings.h"

#include <gtest/gtest.h>

using kestrun::RegionalSettings;

namespace {

// A time format, and the same format expected after its seconds are taken out.
struct SecondsCase {
    const char *name;
    std::string format, expected;
};

class TimeFormatWithoutSeconds : public testing::TestWithParam<SecondsCase> {};

TEST_P(TimeFormatWithoutSeconds, DropsTheFieldWithItsSeparatorOrItsUnit)
{
    // Works on the pattern text alone, with no settings. The system rows expect the seconds to go
    // with the separator or unit word before them and the unit after them, while anything after
    // that stays: the zone "t", brackets, parentheses, a comma, or quoted text such as 'ч'. A
    // short format with no seconds comes back unchanged.
    EXPECT_EQ(kestrun::timeFormatWithoutSeconds(GetParam().format), GetParam().expected);
}

// The long and short time formats the system's locale data gives (Qt 6.4), as they come
// ("t" is the time zone) and as the regional settings keep them (zone taken out).
INSTANTIATE_TEST_SUITE_P(SystemFormats, TimeFormatWithoutSeconds,
    testing::Values(
        SecondsCase{"JapaneseLong", "H時mm分ss秒 t", "H時mm分 t"},
        SecondsCase{"JapaneseLongKept", "H時mm分ss秒", "H時mm分"},
        SecondsCase{"JapaneseShort", "H:mm", "H:mm"},
        SecondsCase{"KoreanLong", "AP h시 m분 s초 t", "AP h시 m분 t"},
        SecondsCase{"KoreanLongKept", "AP h시 m분 s초", "AP h시 m분"},
        SecondsCase{"KoreanShort", "AP h:mm", "AP h:mm"},
        SecondsCase{"ChineseChinaLong", "t HH:mm:ss", "t HH:mm"},
        SecondsCase{"ChineseTaiwanLong", "Bh:mm:ss [t]", "Bh:mm [t]"},
        SecondsCase{"ChineseTaiwanLongKept", "APh:mm:ss", "APh:mm"},
        SecondsCase{"ThaiLong", "H นาฬิกา mm นาที ss วินาที t", "H นาฬิกา mm นาที t"},
        SecondsCase{"ThaiLongKept", "H นาฬิกา mm นาที ss วินาที", "H นาฬิกา mm นาที"},
        SecondsCase{"LaoLong", "H ໂມງ m ນາທີ ss ວິນາທີ t", "H ໂມງ m ນາທີ t"},
        SecondsCase{"FrenchCanadaLong", "HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' t"},
        SecondsCase{"FrenchCanadaLongKept", "HH 'h' mm 'min' ss 's'", "HH 'h' mm 'min'"},
        SecondsCase{"FrenchCanadaShort", "HH 'h' mm", "HH 'h' mm"},
        SecondsCase{"FrenchBelgiumLong", "H 'h' mm 'min' ss 's' t", "H 'h' mm 'min' t"},
        SecondsCase{"FrenchSwitzerlandLong", "HH.mm:ss 'h' t", "HH.mm 'h' t"},
        SecondsCase{"FrenchFranceLong", "HH:mm:ss t", "HH:mm t"},
        SecondsCase{"GermanLong", "HH:mm:ss t", "HH:mm t"},
        SecondsCase{"HungarianLong", "H:mm:ss t", "H:mm t"},
        SecondsCase{"FinnishLong", "H.mm.ss t", "H.mm t"},
        SecondsCase{"FinnishShort", "H.mm", "H.mm"},
        SecondsCase{"EnglishUnitedStatesLong", "h:mm:ss AP t", "h:mm AP t"},
        SecondsCase{"EnglishUnitedStatesLongKept", "h:mm:ss AP", "h:mm AP"},
        SecondsCase{"EnglishUnitedStatesShort", "h:mm AP", "h:mm AP"},
        SecondsCase{"EnglishUnitedKingdomLong", "HH:mm:ss t", "HH:mm t"},
        SecondsCase{"SpanishLong", "H:mm:ss (t)", "H:mm (t)"},
        SecondsCase{"ArabicEgyptLong", "h:mm:ss AP t", "h:mm AP t"},
        SecondsCase{"HebrewLong", "H:mm:ss t", "H:mm t"},
        SecondsCase{"RussianLong", "HH:mm:ss t", "HH:mm t"},
        SecondsCase{"BulgarianLong", "H:mm:ss 'ч'. t", "H:mm 'ч'. t"},
        SecondsCase{"BulgarianShort", "H:mm 'ч'.", "H:mm 'ч'."},
        SecondsCase{"BelarusianLong", "HH:mm:ss, t", "HH:mm, t"},
        SecondsCase{"DzongkhaLong", "ཆུ་ཚོད་ h སྐར་མ་ mm:ss AP t", "ཆུ་ཚོད་ h སྐར་མ་ mm AP t"},
        SecondsCase{"LowGermanLong", "'Klock' H.mm:ss (t)", "'Klock' H.mm (t)"},
        SecondsCase{"EsperantoLong", "H-'a' 'horo' 'kaj' m:ss t", "H-'a' 'horo' 'kaj' m t"}),
    [](const auto &info) { return std::string(info.param.name); });

// Milliseconds go with the seconds, whether after a full stop or a decimal comma, and so does a
// unit after them. A designator right after the seconds stays in place. With no separator "HHmmss"
// becomes "HHmm". Letters in quotes are text, so 'ss' is kept.
INSTANTIATE_TEST_SUITE_P(OtherFormats, TimeFormatWithoutSeconds,
    testing::Values(SecondsCase{"WithMilliseconds", "HH:mm:ss.zzz", "HH:mm"},
                    SecondsCase{"WithMillisecondsAfterADecimalComma", "HH:mm:ss,zzz 'Uhr'", "HH:mm 'Uhr'"},
                    SecondsCase{"UnitsWithMilliseconds", "H時mm分ss.zzz秒", "H時mm分"},
                    SecondsCase{"UnitsThenDesignator", "h時mm分ss秒 AP", "h時mm分 AP"},
                    SecondsCase{"DesignatorWithoutBlank", "hh:mm:ssAP", "hh:mmAP"},
                    SecondsCase{"NoSeparator", "HHmmss", "HHmm"},
                    SecondsCase{"QuotedLettersAreText", "HH:mm 'ss'", "HH:mm 'ss'"},
                    SecondsCase{"NoSeconds", "HH 'h' mm", "HH 'h' mm"}),
    [](const auto &info) { return std::string(info.param.name); });

// What the chart writes with them: the seconds' unit never stays behind without its field.
TEST(TimeFormatWithoutSecondsText, UnitsFollowTheirFields)
{
    // Default settings except where changed below, so "AP" writes the default designators until
    // the Korean one is set.
    RegionalSettings s;
    // 08:05:09 has a one-digit hour and minute, so padded and bare fields differ: "H" gives 8,
    // "HH" 08, "mm" 05 and "m" 5.
    const double time = testsettings::kJan2nd2006 + testsettings::timeOfDay(8, 5, 9);
    const auto written = [&](const std::string &longTimeFormat) {
        // Removes the seconds first and then writes with the result, which is how the chart uses
        // the two together.
        return kestrun::formatByPattern(time, kestrun::timeFormatWithoutSeconds(longTimeFormat), s);
    };
    EXPECT_EQ(written("H時mm分ss秒"), "8時05分");
    EXPECT_EQ(written("HH 'h' mm 'min' ss 's'"), "08 h 05 min");
    // 8:05 is before noon, so only the am designator matters for the Korean pattern.
    s.amDesignator = "오전";
    EXPECT_EQ(written("AP h시 m분 s초"), "오전 8시 5분");
}

TEST(ShortDateTimeFormatWithoutSeconds, ShortDateThenTimeToTheMinute)
{
    // The short date format and the long time format without its seconds, joined by one blank.
    EXPECT_EQ(kestrun::shortDateTimeFormatWithoutSeconds(RegionalSettings::englishUnitedStates()), "M/d/yyyy h:mm AP");
    RegionalSettings japanese;
    japanese.shortDateFormat = "yyyy/MM/dd";
    japanese.longTimeFormat = "H時mm分ss秒";
    EXPECT_EQ(kestrun::shortDateTimeFormatWithoutSeconds(japanese), "yyyy/MM/dd H時mm分");
    // 14:20:59 is written as 14時20分: the seconds are cut off, not rounded up to the next minute.
    EXPECT_EQ(kestrun::formatByPattern(testsettings::kJan2nd2006 + testsettings::timeOfDay(14, 20, 59),
                                       kestrun::shortDateTimeFormatWithoutSeconds(japanese), japanese),
              "2006/01/02 14時20分");
}

struct SeparatorCase {
    const char *name;
    // A long and a short time format as the settings keep them, and the one separator expected
    // from the pair.
    std::string longFormat, shortFormat, expected;
};

class TimeSeparatorOf : public testing::TestWithParam<SeparatorCase> {};

TEST_P(TimeSeparatorOf, OneSeparatorBetweenDigits)
{
    // The rows expect the separator between the long format's digit fields. When the long format
    // uses unit words, the short format's separator is taken. When both use units, a colon is
    // returned. A full stop in the long format wins over the short format's colon ("HH.mm:ss"
    // gives "."). With no separator the result is empty, and a blank is returned as a blank.
    EXPECT_EQ(kestrun::timeSeparatorOf(GetParam().longFormat, GetParam().shortFormat), GetParam().expected);
}

// Long and short formats as the regional settings keep them (time zone taken out).
INSTANTIATE_TEST_SUITE_P(SystemFormats, TimeSeparatorOf,
    testing::Values(SeparatorCase{"JapaneseUnitsTakeTheShortFormats", "H時mm分ss秒", "H:mm", ":"},
                    SeparatorCase{"KoreanUnitsTakeTheShortFormats", "AP h시 m분 s초", "AP h:mm", ":"},
                    SeparatorCase{"ThaiUnitsTakeTheShortFormats", "H นาฬิกา mm นาที ss วินาที", "HH:mm", ":"},
                    SeparatorCase{"LaoUnitsTakeTheShortFormats", "H ໂມງ m ນາທີ ss ວິນາທີ", "H:mm", ":"},
                    SeparatorCase{"FrenchBelgiumUnitsTakeTheShortFormats", "H 'h' mm 'min' ss 's'", "HH:mm", ":"},
                    SeparatorCase{"FrenchCanadaUnitsInBothGiveAColon", "HH 'h' mm 'min' ss 's'", "HH 'h' mm", ":"},
                    SeparatorCase{"DzongkhaUnitsInBothGiveAColon", "ཆུ་ཚོད་ h སྐར་མ་ mm:ss AP", "ཆུ་ཚོད་ h སྐར་མ་ mm AP",
                                  ":"},
                    SeparatorCase{"EsperantoUnitsTakeTheShortFormats", "H-'a' 'horo' 'kaj' m:ss", "HH:mm", ":"},
                    SeparatorCase{"ChineseChina", "HH:mm:ss", "HH:mm", ":"},
                    SeparatorCase{"ChineseTaiwan", "APh:mm:ss", "Bh:mm", ":"},
                    SeparatorCase{"Hungarian", "H:mm:ss", "H:mm", ":"},
                    SeparatorCase{"German", "HH:mm:ss", "HH:mm", ":"},
                    SeparatorCase{"EnglishUnitedStates", "h:mm:ss AP", "h:mm AP", ":"},
                    SeparatorCase{"FinnishFullStop", "H.mm.ss", "H.mm", "."},
                    SeparatorCase{"DanishFullStop", "HH.mm.ss", "HH.mm", "."},
                    SeparatorCase{"FrenchSwitzerlandKeepsItsFullStop", "HH.mm:ss 'h'", "HH:mm", "."},
                    SeparatorCase{"LowGermanFullStop", "'Klock' H.mm:ss", "'Kl'. H.mm", "."},
                    SeparatorCase{"BulgarianUnitAfterTheTime", "H:mm:ss 'ч'.", "H:mm 'ч'.", ":"}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(OtherFormats, TimeSeparatorOf,
    testing::Values(SeparatorCase{"NoSeparator", "HHmmss", "HHmm", ""},
                    SeparatorCase{"BlankSeparator", "HH mm ss", "HH mm", " "},
                    SeparatorCase{"NoMinuteAfterTheHour", "mm:ss", "mm", ":"},
                    SeparatorCase{"NoShortFormat", "H時mm分ss秒", "", ":"}),
    [](const auto &info) { return std::string(info.param.name); });

struct WordCase {
    const char *name;
    // A literal piece of a time format, and whether it is expected to count as a word.
    std::string literal;
    bool word;
};

class HoldsWord : public testing::TestWithParam<WordCase> {};

TEST_P(HoldsWord, LettersNotSeparators)
{
    // The rows expect punctuation and blanks to count as separators, including no-break spaces, a
    // right-to-left mark before a colon and a fullwidth colon. Any letter counts as a word,
    // accented or not and in any script. A lone byte that does not make a whole UTF-8 character
    // counts as a word too.
    EXPECT_EQ(kestrun::holdsWord(GetParam().literal), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Table, HoldsWord,
    testing::Values(WordCase{"Colon", ":", false}, WordCase{"FullStopAndBlank", ". ", false},
                    WordCase{"Empty", "", false}, WordCase{"NoBreakSpace", "\u00A0", false},
                    WordCase{"NarrowNoBreakSpace", "\u202F", false},
                    WordCase{"RightToLeftMarkAndColon", "\u200F:", false},
                    WordCase{"FullwidthColon", "\uFF1A", false}, WordCase{"LatinUnit", " h ", true},
                    WordCase{"KanjiUnit", "時", true}, WordCase{"HangulUnitAndBlank", "시 ", true},
                    WordCase{"ThaiUnit", " นาที ", true}, WordCase{"AccentedLetter", "é", true},
                    WordCase{"BrokenByte", "\xE6", true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
