// SPDX-License-Identifier: MIT
#include "ui/widgets/regionaldirection.h"

#include <QLineEdit>
#include <QStyle>

namespace {

// Unicode's isolates: unlike an embedding, an isolate does not count as a strong character
// of the line it stands in, so a label does not take its direction from the date in it. A
// text document (a label whose text can be selected) looks for its direction inside the
// isolate too: the left-to-right mark before it gives such a line the direction of the
// program's windows whatever comes first.
constexpr char16_t kLeftToRightMark = 0x200E;
constexpr char16_t kRightToLeftIsolate = 0x2067;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

} // namespace

QString inRegionalDirection(const QString &text, const kestrun::RegionalSettings &settings)
{
    if (!settings.rightToLeft || text.isEmpty())
        return text;
    return QString(QChar(kLeftToRightMark)) + QChar(kRightToLeftIsolate) + text + QChar(kPopDirectionalIsolate);
}

void followRegionalDirection(QWidget *widget, const kestrun::RegionalSettings &settings)
{
    if (!settings.rightToLeft || !widget)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // The side the text stands on now, kept in absolute terms: a right-to-left line
        // edit would otherwise move a left-aligned date to the right of its cell.
        const Qt::Alignment side = QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
        edit->setLayoutDirection(Qt::RightToLeft);
        edit->setAlignment(side | Qt::AlignAbsolute);
        return;
    }
    widget->setLayoutDirection(Qt::RightToLeft);
}
