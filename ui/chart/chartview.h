// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"
#include "ui/chart/chartmapping.h"

#include <QDateTime>
#include <QFont>
#include <QWidget>

#include <optional>

class ChartLayer;

// A time-value chart: a date-time axis along the bottom, a value axis on the left and an
// optional secondary axis on the right, with a layer drawn inside. The wheel zooms the
// time axis around the cursor, a drag pans, Home fits the layer's extent. The mouse over
// the plot reports the moment and value under it.
//
// One paint routine serves the screen, export and print: paint() takes its rectangle and
// palette and reads nothing from the device.
class ChartView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDateTime visibleFrom READ visibleFrom WRITE setVisibleFrom NOTIFY visibleRangeChanged)
    Q_PROPERTY(QDateTime visibleTo READ visibleTo WRITE setVisibleTo NOTIFY visibleRangeChanged)
public:
    explicit ChartView(QWidget *parent = nullptr);

    // The layer is not owned; null shows empty axes.
    void setLayer(const ChartLayer *layer);
    void setRegionalSettings(const kestrun::RegionalSettings &settings);
    void setValueAxisTitle(const QString &title);
    // Shown above the right-hand axis when the layer labels it.
    void setSecondaryAxisTitle(const QString &title);

    // The visible moments as date-times without a time zone (UTC stands for "none").
    QDateTime visibleFrom() const;
    QDateTime visibleTo() const;
    void setVisibleFrom(const QDateTime &from);
    void setVisibleTo(const QDateTime &to);
    // The same in days since 30 December 1899, with the value range.
    void setVisibleRange(double timeFrom, double timeTo, double valueLow, double valueHigh);
    double timeFrom() const { return m_timeFrom; }
    double timeTo() const { return m_timeTo; }
    double valueLow() const { return m_valueLow; }
    double valueHigh() const { return m_valueHigh; }

    // Shows the layer's extent with a margin on every side, and follows it again.
    void fitToContent();
    // The layer's picture changed: redraws, and fits the new extent while the view follows
    // it (from the start and after each fit, until the user zooms or pans).
    void layerChanged();
    // Draws the chart into rect of any device.
    void paint(QPainter &painter, const QRectF &rect, const QPalette &palette) const;
    // Where moments and values land when the chart fills rect.
    ChartMapping mapping(const QRectF &rect) const;

    // Between the axis's day counts and date-times (UTC), as the core reads its moments;
    // invalid (NaN) outside the years 1 to 9999.
    static QDateTime toDateTime(double days);
    static double toDays(const QDateTime &dateTime);

signals:
    void visibleRangeChanged();
    // The mouse rests over the plot at this moment and value.
    void hovered(double time, double value);
    // The mouse left the plot.
    void hoverLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRectF plotRect(const QRectF &rect) const;
    void applyMapping(const ChartMapping &mapping);
    // Tells the read-out what lies under the mouse at `position`, or that it is off the plot.
    void reportHover(QPointF position);
    void reportHoverUnderMouse();
    void updateFont();

    const ChartLayer *m_layer = nullptr;
    kestrun::RegionalSettings m_settings;
    QString m_valueAxisTitle;
    QString m_secondaryAxisTitle;
    QFont m_font; // pixel-sized, so a scaled painter draws it at the same size
    double m_timeFrom = 0, m_timeTo = 1, m_valueLow = 0, m_valueHigh = 1;
    bool m_followsContent = true;
    bool m_dragging = false;
    QPointF m_dragFrom;
    std::optional<QPointF> m_mouse; // where the mouse last moved over the view
};
