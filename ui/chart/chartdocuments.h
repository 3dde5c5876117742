// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QSize>
#include <QStringList>

class ChartView;
class QPainter;
class QPagedPaintDevice;

// The chart as files and pages, drawn by the view's one paint routine. The results are
// bytes, so the caller writes them whole (or not at all).
QByteArray chartSvg(const ChartView &view, const QSize &size, const QPalette &palette, const QString &title);
// Twice the pixels of size, at a device pixel ratio of 2: the same picture, sharper.
QByteArray chartPng(const ChartView &view, const QSize &size, const QPalette &palette);
// Where the chart and a block of text stand on a page, `gap` apart: the text beside the
// chart (on the right) or below it, whichever leaves the chart the larger part of the page.
struct ChartPageLayout {
    QRectF chart;
    QRectF text;
};
ChartPageLayout chartPageLayout(const QRectF &page, const QSizeF &text, double gap);
// The fixed-width font the page's text lines are set in: 9 points, readable on paper, in
// the chart's pixels.
QFont chartPageFont();

// An A4 landscape page: the chart with the text lines beside or below it (see
// chartPageLayout) in chartPageFont.
QByteArray chartPdf(const ChartView &view, const QStringList &lines, const QPalette &palette, const QString &title);
// That page on any paged device (a PDF writer, a printer), filling its paint rectangle.
void paintChartPage(QPainter &painter, QPagedPaintDevice &device, const ChartView &view, const QStringList &lines,
                    const QPalette &palette);

// Black on white, the screen palette's highlight kept (darkened where it would be too
// pale on white): for paper and files.
QPalette paperPalette(const QPalette &screen);
