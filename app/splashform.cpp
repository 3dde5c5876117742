// SPDX-License-Identifier: MIT
#include "app/splashform.h"

#include "ui/widgets/windowplacement.h"

#include <QCloseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSvgRenderer>

SplashForm::SplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(256, 253);
    centreWindow(this);
    // The timer runs from creation; its tick is handled only once the event loop runs.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SplashForm::TimerTimer);
    m_timer.start(kDisplayMilliseconds);
    // The picture is drawn on a thread of its own while the window is made and shown (the
    // picture holds no text, and drawing on a QImage is safe off the main thread); the
    // first paint takes it from there.
    m_drawing = std::async(std::launch::async, &SplashForm::drawnPicture, size(), devicePixelRatioF());
}

SplashForm::~SplashForm() = default;

void SplashForm::paintEvent(QPaintEvent *)
{
    // The picture is drawn once for the window's size and pixel density and kept: showing
    // the window paints it, and so does the repaint that start-up asks for right after.
    if (m_drawing.valid())
        m_picture = m_drawing.get();
    const qreal dpr = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.deviceIndependentSize() != QSizeF(size()) || m_picture.devicePixelRatio() != dpr)
        m_picture = drawnPicture(size(), dpr);

    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(0, 0, m_picture);

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

QImage SplashForm::drawnPicture(QSize size, qreal dpr)
{
    QSvgRenderer picture(QStringLiteral(":/pictures/splash.svg"));
    if (!picture.isValid())
        return {};
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(size))); // the square picture stretched over the client area
    return image;
}

void SplashForm::closeEvent(QCloseEvent *event)
{
    m_timer.stop();
    event->accept(); // WA_DeleteOnClose frees the window once closing has finished
}

void SplashForm::TimerTimer()
{
    close();
}
