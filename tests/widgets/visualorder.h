// SPDX-License-Identifier: MIT
#pragma once

// What a reader sees of a text laid out on one line: its ASCII characters (digits,
// separators, Latin letters; no blanks) in the order they stand from left to right, after
// Qt's bidirectional layout. The Arabic 9 January 2006 ("9\u200F/1\u200F/2006") reads
// "2006/1/9" when it is laid out right to left, as its reader reads it, and "92006/1/"
// when the marks in it are left to fight a left-to-right line.

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace visualorder {

// `paragraph`: the line's own direction, as the widget that shows the text gives it (a
// painter and an item view: left to right; a label: Qt::LayoutDirectionAuto, from the
// text's first strong character).
inline QString visualOrder(const QString &text, Qt::LayoutDirection paragraph = Qt::LeftToRight,
                           const QFont &font = QFont())
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(paragraph);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    struct Placed {
        double x;
        QChar c;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() <= u' ' || c.unicode() >= 0x7F)
            continue;
        // The middle of the character, between its leading and its trailing edge: which
        // edge is left depends on the direction it was laid out in.
        const double x = (line.cursorToX(i, QTextLine::Leading) + line.cursorToX(i, QTextLine::Trailing)) / 2;
        placed.push_back({x, c});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.x < b.x; });
    QString seen;
    for (const Placed &p : placed)
        seen += p.c;
    return seen;
}

// The direction a text document gives a line of plain text of its own, as a label whose text
// can be selected lays it out: from the line's first strong character, looked for even
// inside an isolate.
inline Qt::LayoutDirection documentDirection(const QString &line)
{
    QTextDocument document;
    document.setPlainText(line);
    return document.firstBlock().textDirection();
}

} // namespace visualorder
