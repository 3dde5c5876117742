// SPDX-License-Identifier: MIT
#include "ui/grid/gridrowpainter.h"

#include "ui/grid/gridcategoryrow.h"
#include "ui/grid/grideditorrow.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Horizontal paddings in pixels: the caption text's indent from its cell's left edge, the text
// margin from a cell's other edges, and the gap on each side of a category icon.
constexpr int kCaptionIndent = 6;
constexpr int kTextMargin = 3;
constexpr int kIconMargin = 4;

// Mixes each RGB channel linearly, so t = 0 gives a, t = 1 gives b and 0.55 lies just past
// halfway; alpha is not mixed, so the result is always opaque.
QColor blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

GridRowPainter::GridRowPainter(QPainter &painter, const QPalette &palette, const QFont &font, bool active)
    : m_painter(painter), m_palette(palette), m_font(font), m_active(active)
{
}

QRect GridRowPainter::captionTextRect(const QRect &captionCell)
{
    return captionCell.adjusted(kCaptionIndent, 0, -kTextMargin, 0);
}

// Keeps kIconMargin + kIconSize + kIconMargin = 4 + 16 + 4 = 24 pixels free on the left whether or
// not an icon is drawn, and kCaptionIndent = 6 on the right.
QRect GridRowPainter::categoryTextRect(const QRect &rowRect)
{
    return rowRect.adjusted(kIconMargin + kIconSize + kIconMargin, 0, -kCaptionIndent, 0);
}

QFont GridRowPainter::categoryFont(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// Grid lines are the base colour moved 55% toward the palette's Mid colour, so they stay faint on
// the value background.
QColor GridRowPainter::lineColor() const
{
    return blend(m_palette.color(QPalette::Base), m_palette.color(QPalette::Mid), 0.55);
}

void GridRowPainter::paintCategory(const GridCategoryRow &row, const QRect &rect, const QIcon &icon, bool focused) const
{
    const QColor base = m_palette.color(QPalette::Base);
    const QColor accent = m_palette.color(QPalette::Highlight);
    // The band runs left to right from a weaker to a stronger accent tint: 55% to 80% when focused
    // in an active grid, 30% to 45% when focused but inactive, 6% to 28% otherwise.
    QLinearGradient band(rect.topLeft(), rect.topRight());
    if (focused) {
        band.setColorAt(0, blend(base, accent, m_active ? 0.55 : 0.3));
        band.setColorAt(1, blend(base, accent, m_active ? 0.8 : 0.45));
    } else {
        band.setColorAt(0, blend(base, accent, 0.06));
        band.setColorAt(1, blend(base, accent, 0.28));
    }
    m_painter.fillRect(rect, band);
    m_painter.setPen(blend(base, accent, 0.45));
    m_painter.drawLine(rect.bottomLeft(), rect.bottomRight());

    if (!icon.isNull()) {
        // Centres the icon vertically; a 24-pixel row puts its top at rect.top() + (24 - 16) / 2 =
        // rect.top() + 4.
        QRect iconRect(rect.left() + kIconMargin, rect.top() + (rect.height() - kIconSize) / 2, kIconSize, kIconSize);
        icon.paint(&m_painter, iconRect);
    }
    const QFont font = categoryFont(m_font);
    m_painter.setFont(font);
    // Highlighted text is used only when the heading is focused and the grid active; otherwise the
    // text is tinted 55% toward the accent.
    QColor text = focused && m_active ? m_palette.color(QPalette::HighlightedText)
                                      : blend(m_palette.color(QPalette::Text), accent, 0.55);
    m_painter.setPen(text);
    const QRect textRect = categoryTextRect(rect);
    // Elides with the metrics of the bold font that is drawn, so the ellipsis fits the
    // right-aligned text exactly.
    const QString caption = QFontMetrics(font).elidedText(row.caption(), Qt::ElideRight, textRect.width());
    m_painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

void GridRowPainter::paintEditorRow(const GridEditorRow &row, const QRect &caption, const QRect &value, bool focused) const
{
    const QColor base = m_palette.color(QPalette::Base);
    QColor captionFill = blend(base, m_palette.color(QPalette::Button), 0.55);
    QColor captionText = row.captionStyle().resolve(m_palette, m_palette.color(QPalette::Text));
    // A focused caption gets the full highlight in an active grid and a 30% tint otherwise; its
    // text switches to HighlightedText only when active and keeps its style colour when not.
    if (focused) {
        captionFill = m_active ? m_palette.color(QPalette::Highlight)
                               : blend(base, m_palette.color(QPalette::Highlight), 0.3);
        if (m_active)
            captionText = m_palette.color(QPalette::HighlightedText);
    }
    m_painter.fillRect(caption, captionFill);
    m_painter.fillRect(value, base);

    // Thin grid lines: under the row and between the caption and the value.
    m_painter.setPen(lineColor());
    // The bottom line spans both cells, and the divider stands at caption.right() + 1, the first
    // pixel column past the caption cell.
    m_painter.drawLine(caption.left(), caption.bottom(), value.right(), caption.bottom());
    m_painter.drawLine(caption.right() + 1, caption.top(), caption.right() + 1, caption.bottom());

    m_painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const QRect captionTextArea = captionTextRect(caption);
    m_painter.setPen(captionText);
    m_painter.drawText(captionTextArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       metrics.elidedText(row.caption(), Qt::ElideRight, captionTextArea.width()));

    // The value text keeps kTextMargin on both sides and takes the row's left or right alignment,
    // centred vertically.
    const QRect valueTextArea = value.adjusted(kTextMargin, 0, -kTextMargin, 0);
    m_painter.setPen(row.contentStyle().resolve(m_palette, m_palette.color(QPalette::Text)));
    m_painter.drawText(valueTextArea, int(row.alignment()) | Qt::AlignVCenter | Qt::TextSingleLine,
                       metrics.elidedText(row.displayText(), Qt::ElideRight, valueTextArea.width()));
}
