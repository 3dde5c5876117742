// SPDX-License-Identifier: MIT
#include "ui/chart/chartdocuments.h"

#include "ui/chart/chartview.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

// The chart draws in pixels of 96 dots per inch; other devices scale to them.
constexpr double kChartDotsPerInch = 96;
constexpr double kTextPoints = 8;

} // namespace

QPalette paperPalette(const QPalette &screen)
{
    QPalette paper = screen;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paper.setColor(group, QPalette::Base, Qt::white);
        paper.setColor(group, QPalette::Window, Qt::white);
        paper.setColor(group, QPalette::Text, Qt::black);
        paper.setColor(group, QPalette::WindowText, Qt::black);
        paper.setColor(group, QPalette::Link, QColor(0, 0, 192));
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
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(int(kChartDotsPerInch));
    generator.setTitle(title);
    QPainter painter(&generator);
    view.paint(painter, QRectF(QPointF(0, 0), size), palette);
    painter.end();
    return buffer.data();
}

QByteArray chartPng(const ChartView &view, const QSize &size, const QPalette &palette)
{
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    view.paint(painter, QRectF(QPointF(0, 0), size), palette);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

void paintChartPage(QPainter &painter, QPagedPaintDevice &device, const ChartView &view, const QStringList &lines,
                    const QPalette &palette)
{
    const int dotsPerInch = device.logicalDpiY();
    const double scale = dotsPerInch / kChartDotsPerInch;
    const QRect paintRect = device.pageLayout().paintRectPixels(dotsPerInch);
    const QRectF page(0, 0, paintRect.width() / scale, paintRect.height() / scale);

    painter.save();
    painter.scale(scale, scale);
    painter.fillRect(page, palette.color(QPalette::Base));

    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPixelSize(int(kTextPoints * kChartDotsPerInch / 72 + 0.5));
    const QFontMetricsF metrics(fixed);
    const double textHeight = lines.size() * metrics.lineSpacing();
    const double gap = metrics.lineSpacing();
    const QRectF chart(page.left(), page.top(), page.width(), std::max(page.height() - textHeight - gap, page.height() / 3));
    view.paint(painter, chart, palette);

    painter.setFont(fixed);
    painter.setPen(palette.color(QPalette::Text));
    double y = chart.bottom() + gap;
    for (const QString &line : lines) {
        painter.drawText(QPointF(page.left(), y + metrics.ascent()), line);
        y += metrics.lineSpacing();
    }
    painter.restore();
}

QByteArray chartPdf(const ChartView &view, const QStringList &lines, const QPalette &palette, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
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
