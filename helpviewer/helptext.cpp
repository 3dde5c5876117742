// SPDX-License-Identifier: MIT
#include "helpviewer/helptext.h"

#include <QStringDecoder>

#include <array>
#include <utility>

QString decodeHelpText(const QByteArray &bytes)
{
    // Stateless decoding of the whole array: a single invalid sequence anywhere sets hasError, and
    // then the whole text is read as Latin-1, which maps each byte to one character and cannot
    // fail.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

namespace {

// Matched case-insensitively, so "&AMP;" also gives '&'.
constexpr std::array<std::pair<const char *, char16_t>, 6> kNamedReferences{{
    {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'},
}};

// The code point of a numeric reference's digits ("38" or "x26"), 0 when malformed.
char32_t numericReference(QStringView digits)
{
    int base = 10;
    if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
        base = 16;
        digits = digits.mid(1);
    }
    // At most 8 digits, so the value cannot overflow char32_t: 8 hex digits reach at most
    // 0xFFFFFFFF, which is then checked against 0x10FFFF after the loop.
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    char32_t value = 0;
    for (const QChar c : digits) {
        const int digit = c >= u'0' && c <= u'9' ? c.unicode() - u'0'
            : base == 16 && c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
            : base == 16 && c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
            : -1;
        if (digit < 0)
            return 0;
        value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
    }
    // 0 also means malformed, so "&#0;" stays as written.
    return value <= 0x10FFFF ? value : 0;
}

} // namespace

QString decodeHtmlEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(u'&', at);
        if (amp < 0) {
            result.append(QStringView(text).mid(at));
            break;
        }
        result.append(QStringView(text).mid(at, amp - at));
        const qsizetype semicolon = text.indexOf(u';', amp + 1);
        bool replaced = false;
        // A reference needs a non-empty name and its ';' at most 10 characters after the '&'; in
        // "&amp;" the distance is 4.
        if (semicolon > amp + 1 && semicolon - amp <= 10) {
            const QStringView name = QStringView(text).mid(amp + 1, semicolon - amp - 1);
            if (name.startsWith(u'#')) {
                if (const char32_t code = numericReference(name.mid(1))) {
                    result.append(QString::fromUcs4(&code, 1));
                    replaced = true;
                }
            } else {
                for (const auto &[entity, character] : kNamedReferences) {
                    if (name.compare(QLatin1String(entity), Qt::CaseInsensitive) == 0) {
                        result.append(QChar(character));
                        replaced = true;
                        break;
                    }
                }
            }
        }
        if (replaced) {
            at = semicolon + 1;
        } else {
            // An unmatched '&' is copied and the scan resumes right after it, so "&&amp;" gives
            // "&&": the first '&' fails with the name "&amp", and the second decodes.
            result.append(u'&');
            at = amp + 1;
        }
    }
    return result;
}
