// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <future>

// The start-up picture: borderless, above every other window, closes itself after three
// seconds and frees itself. Not modal, so the main window takes input while it shows.
class SplashForm : public QWidget {
    Q_OBJECT
public:
    explicit SplashForm(QWidget *parent = nullptr);
    ~SplashForm() override;

    static constexpr int kDisplayMilliseconds = 3000;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void TimerTimer();
    // The picture drawn for a size in logical pixels at a pixel density; null when the
    // picture does not read.
    static QImage drawnPicture(QSize size, qreal dpr);

    QTimer m_timer;
    std::future<QImage> m_drawing;
    QImage m_picture;
};
