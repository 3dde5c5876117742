// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QPalette>
#include <QSize>
#include <QStringList>

class ChartView;
class QPainter;
class QPagedPaintDevice;
class QRectF;

// The chart as files and pages, drawn by the view's one paint routine. The results are
// bytes, so the caller writes them whole (or not at all).
QByteArray chartSvg(const ChartView &view, const QSize &size, const QPalette &palette, const QString &title);
// Twice the pixels of size, at a device pixel ratio of 2: the same picture, sharper.
QByteArray chartPng(const ChartView &view, const QSize &size, const QPalette &palette);
// An A4 landscape page: the chart above, the text lines below in a fixed-width font.
QByteArray chartPdf(const ChartView &view, const QStringList &lines, const QPalette &palette, const QString &title);
// That page on any paged device (a PDF writer, a printer), filling its paint rectangle.
void paintChartPage(QPainter &painter, QPagedPaintDevice &device, const ChartView &view, const QStringList &lines,
                    const QPalette &palette);

// Black on white, the screen palette's highlight kept: for paper.
QPalette paperPalette(const QPalette &screen);
