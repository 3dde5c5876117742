// SPDX-License-Identifier: MIT
#include "ui/chart/chartdocuments.h"

#include "ui/chart/chartview.h"
#include "ui/chart/contrast.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>

namespace {

// The chart draws in pixels of 96 dots per inch; other devices scale to them.
constexpr double kChartDotsPerInch = 96;
// chartPageFont converts this to chart pixels: 9 × 96 / 72 = 12 pixels.
constexpr double kTextPoints = 9;

} // namespace

QPalette paperPalette(const QPalette &screen)
{
    // Roles not set below keep the screen palette's colours.
    QPalette paper = screen;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paper.setColor(group, QPalette::Base, Qt::white);
        paper.setColor(group, QPalette::Window, Qt::white);
        paper.setColor(group, QPalette::Text, Qt::black);
        paper.setColor(group, QPalette::WindowText, Qt::black);
        paper.setColor(group, QPalette::Link, QColor(0, 0, 192));
        paper.setColor(group, QPalette::Highlight, withContrast(screen.color(group, QPalette::Highlight), Qt::white, 3));
    }
    return paper;
}

QByteArray chartSvg(const ChartView &view, const QSize &size, const QPalette &palette, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A view box equal to the size makes one SVG unit one chart pixel, matching the
    // 96-dots-per-inch resolution set next.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(int(kChartDotsPerInch));
    generator.setTitle(title);
    QPainter painter(&generator);
    view.paint(painter, QRectF(QPointF(0, 0), size), palette);
    // Ending the painter before reading the buffer makes the generator write out the whole
    // document.
    painter.end();
    return buffer.data();
}

QByteArray chartPng(const ChartView &view, const QSize &size, const QPalette &palette)
{
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    // With a ratio of 2, the view still paints in the coordinates of size. For example, 400 × 300
    // becomes an image of 800 × 600 pixels.
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    view.paint(painter, QRectF(QPointF(0, 0), size), palette);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

ChartPageLayout chartPageLayout(const QRectF &page, const QSizeF &text, double gap)
{
    const double besideWidth = page.width() - text.width() - gap;
    const double belowHeight = page.height() - text.height() - gap;
    // The beside placement counts only when the text's height fits the page; otherwise its area is
    // 0.
    const double besideArea = besideWidth > 0 && text.height() <= page.height() ? besideWidth * page.height() : 0;
    const double belowArea = belowHeight > 0 ? page.width() * belowHeight : 0;
    // For example, a 1000 × 700 page with 300 × 400 text and a gap of 20 gives 476000 beside
    // against 280000 below. The chart takes 680 × 700 and the text stands at the right. Ties go to
    // the beside placement.
    if (besideArea >= belowArea && besideArea > 0)
        return {QRectF(page.left(), page.top(), besideWidth, page.height()),
                QRectF(page.right() - text.width(), page.top(), text.width(), page.height())};
    if (belowArea > 0)
        return {QRectF(page.left(), page.top(), page.width(), belowHeight),
                QRectF(page.left(), page.bottom() - text.height(), page.width(), text.height())};
    // More text than a page holds: the chart keeps a third of the page, the text runs on
    // below it (and off the page).
    const double chartHeight = page.height() / 3;
    return {QRectF(page.left(), page.top(), page.width(), chartHeight),
            QRectF(page.left(), page.top() + chartHeight + gap, page.width(), page.height() - chartHeight - gap)};
}

QFont chartPageFont()
{
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPixelSize(int(kTextPoints * kChartDotsPerInch / 72 + 0.5));
    return fixed;
}

void paintChartPage(QPainter &painter, QPagedPaintDevice &device, const ChartView &view, const QStringList &lines,
                    const QPalette &palette)
{
    const int dotsPerInch = device.logicalDpiY();
    const double scale = dotsPerInch / kChartDotsPerInch;
    // The paint rectangle is measured in device dots, then divided by the scale to give the page
    // in chart pixels. For example, a 300-dots-per-inch writer scales by 3.125.
    const QRect paintRect = device.pageLayout().paintRectPixels(dotsPerInch);
    const QRectF page(0, 0, paintRect.width() / scale, paintRect.height() / scale);

    painter.save();
    painter.scale(scale, scale);
    // Filling with the palette's Base colour gives the page the same background the chart expects.
    painter.fillRect(page, palette.color(QPalette::Base));

    const QFont fixed = chartPageFont();
    const QFontMetricsF metrics(fixed);
    double textWidth = 0;
    for (const QString &line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const ChartPageLayout layout =
        chartPageLayout(page, QSizeF(textWidth, lines.size() * metrics.lineSpacing()), 2 * metrics.averageCharWidth());
    view.paint(painter, layout.chart, palette);

    painter.setFont(fixed);
    painter.setPen(palette.color(QPalette::Text));
    double y = layout.text.top();
    for (const QString &line : lines) {
        // drawText places text on its baseline, so the ascent is added to put each line's top at
        // y.
        painter.drawText(QPointF(layout.text.left(), y + metrics.ascent()), line);
        y += metrics.lineSpacing();
    }
    // Restoring undoes the scale, leaving the caller's painter as it was handed in.
    painter.restore();
}

QByteArray chartPdf(const ChartView &view, const QStringList &lines, const QPalette &palette, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 300 dots per inch, paintChartPage scales chart pixels by 300 / 96 = 3.125.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(title);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        paintChartPage(painter, writer, view, lines, palette);
    }
    return buffer.data();
}
