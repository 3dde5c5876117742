// SPDX-License-Identifier: MIT
#pragma once

#include "core/regionalsettings.h"
#include "ui/widgets/timetyping.h"

#include <QAbstractSpinBox>

// A time of day in hours and minutes, 24-hour, with the regional time separator, typed
// as the grid's time rows are (TimeTyping): a click that brings the focus selects the
// whole text, as Tab does, so clicking in and typing 0715 gives 07:15. Up, Down, the
// arrows and the wheel step the section under the cursor.
class TimeSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY minutesChanged USER true)

public:
    explicit TimeSpinBox(const kestrun::RegionalSettings &settings, QWidget *parent = nullptr);

    // Minutes after midnight, 0 to 1439.
    int minutes() const { return m_minutes; }
    void setMinutes(int minutes);

    void stepBy(int steps) override;
    // As wide as the widest time: a time field does not grow with its dialog.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void minutesChanged(int minutes);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<long long> secondsOf(const QString &text) const;
    void takeText();

    kestrun::RegionalSettings m_settings;
    TimeTyping m_typing;
    int m_minutes = 0;
    bool m_selectOnRelease = false;
};
