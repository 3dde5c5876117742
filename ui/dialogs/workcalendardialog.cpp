// SPDX-License-Identifier: MIT
#include "ui/dialogs/workcalendardialog.h"

#include "core/civildatetime.h"
#include "core/valueforms.h"
#include "ui/widgets/datetimevalue.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// How a holiday is written in the list.
constexpr const char *kHolidayForm = "dd mmm yyyy";

QTime timeOf(int minutes)
{
    return QTime(minutes / 60, minutes % 60);
}

int minutesOf(const QTime &time)
{
    return time.hour() * 60 + time.minute();
}

QString text(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Wide enough for the widest holiday in the regional month names, with the scroll bar.
int holidayListWidth(const QListWidget &list, const kestrun::RegionalSettings &settings)
{
    int widest = 0;
    for (unsigned month = 1; month <= 12; ++month) {
        const kestrun::DateTime day = kestrun::encodeDate(2000, month, 28);
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(
                                      text(kestrun::formatDateTime(day, kHolidayForm, settings))));
    }
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    return widest + scrollBar + 2 * list.frameWidth() + 4 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
}

} // namespace

WorkCalendarDialog::WorkCalendarDialog(const kestrun::WorkCalendar &current, const kestrun::RegionalSettings &settings,
                                       kestrun::DateTime openAt, QWidget *owner)
    : QDialog(owner), m_settings(settings), m_holidays(current.holidays)
{
    setObjectName(QStringLiteral("WorkCalendarDialog"));
    setWindowTitle(tr("Working Time"));

    m_enabled = new QCheckBox(tr("&Count only working time"), this);
    m_enabled->setObjectName(QStringLiteral("EnabledCheck"));
    m_enabled->setChecked(current.enabled);

    // The regional time form, 24-hour.
    const QString timeFormat = QStringLiteral("HH") + text(settings.timeSeparator) + QStringLiteral("mm");
    m_dayStart = new QTimeEdit(timeOf(current.dayStartMinutes % kMinutesPerDay), this);
    m_dayStart->setObjectName(QStringLiteral("DayStartEdit"));
    m_dayStart->setDisplayFormat(timeFormat);
    m_dayEnd = new QTimeEdit(timeOf(current.dayEndMinutes % kMinutesPerDay), this);
    m_dayEnd->setObjectName(QStringLiteral("DayEndEdit"));
    m_dayEnd->setDisplayFormat(timeFormat);
    auto *shift = new QFormLayout;
    shift->addRow(tr("Day &starts at"), m_dayStart);
    shift->addRow(tr("Day &ends at"), m_dayEnd);
    auto *shiftNote = new QLabel(tr("An end at or before the start runs into the next day; "
                                    "an end equal to the start is a 24-hour day."), this);
    shiftNote->setWordWrap(true);

    auto *daysBox = new QGroupBox(tr("Working days"), this);
    auto *days = new QHBoxLayout(daysBox);
    for (int position = 0; position < 7; ++position) {
        const int day = settings.weekdayAt(position);
        auto *box = new QCheckBox(text(settings.shortDayNames[std::size_t(day)]), daysBox);
        box->setObjectName(QStringLiteral("WorkDay%1").arg(day));
        box->setChecked(current.workDays[std::size_t(day)]);
        days->addWidget(box);
        m_workDays[std::size_t(day)] = box;
    }

    auto *holidaysBox = new QGroupBox(tr("Holidays"), this);
    m_holidayCalendar = new QCalendarWidget(holidaysBox);
    m_holidayCalendar->setObjectName(QStringLiteral("HolidayCalendar"));
    if (const QDate open = qDateOf(openAt); open.isValid())
        m_holidayCalendar->setSelectedDate(open);
    // Every week row of a month stays visible, whatever the scale: the widget's own minimum
    // lets the layout cut off its last row.
    m_holidayCalendar->setMinimumSize(m_holidayCalendar->sizeHint());
    m_holidayList = new QListWidget(holidaysBox);
    m_holidayList->setObjectName(QStringLiteral("HolidayList"));
    m_holidayList->setMinimumWidth(holidayListWidth(*m_holidayList, m_settings));
    m_add = new QPushButton(tr("&Add"), holidaysBox);
    m_add->setObjectName(QStringLiteral("AddHolidayButton"));
    m_add->setAutoDefault(false);
    m_remove = new QPushButton(tr("&Remove"), holidaysBox);
    m_remove->setObjectName(QStringLiteral("RemoveHolidayButton"));
    m_remove->setAutoDefault(false);
    auto *holidayButtons = new QVBoxLayout;
    holidayButtons->addWidget(m_add);
    holidayButtons->addWidget(m_remove);
    holidayButtons->addStretch(1);
    auto *holidays = new QHBoxLayout(holidaysBox);
    holidays->addWidget(m_holidayCalendar);
    holidays->addLayout(holidayButtons);
    holidays->addWidget(m_holidayList, 1);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    m_message->setWordWrap(true);
    QPalette warning = m_message->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    m_message->setPalette(warning);
    m_message->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addLayout(shift);
    layout->addWidget(shiftNote);
    layout->addWidget(daysBox);
    layout->addWidget(holidaysBox, 1);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &WorkCalendarDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WorkCalendarDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &WorkCalendarDialog::addHoliday);
    connect(m_remove, &QPushButton::clicked, this, &WorkCalendarDialog::removeHoliday);
    connect(m_enabled, &QCheckBox::toggled, this, &WorkCalendarDialog::updateEnabled);
    connect(m_holidayList, &QListWidget::currentRowChanged, this, &WorkCalendarDialog::updateEnabled);
    connect(m_holidayList, &QListWidget::currentRowChanged, this, &WorkCalendarDialog::showChosenHoliday);
    for (QCheckBox *box : m_workDays)
        connect(box, &QCheckBox::toggled, m_message, &QLabel::hide);

    showHolidays();
    updateEnabled();
}

kestrun::WorkCalendar WorkCalendarDialog::calendar() const
{
    kestrun::WorkCalendar c;
    c.enabled = m_enabled->isChecked();
    c.dayStartMinutes = minutesOf(m_dayStart->time());
    c.dayEndMinutes = minutesOf(m_dayEnd->time());
    for (std::size_t day = 0; day < 7; ++day)
        c.workDays[day] = m_workDays[day]->isChecked();
    c.holidays = m_holidays;
    return c;
}

void WorkCalendarDialog::accept()
{
    const auto days = calendar().workDays;
    if (m_enabled->isChecked() && std::none_of(days.begin(), days.end(), [](bool works) { return works; })) {
        m_message->setText(tr("Choose at least one working day, or switch the working-time calendar off."));
        m_message->show();
        return;
    }
    QDialog::accept();
}

void WorkCalendarDialog::addHoliday()
{
    const kestrun::DateTime day = dateTimeOf(m_holidayCalendar->selectedDate());
    const auto at = std::lower_bound(m_holidays.begin(), m_holidays.end(), day);
    if (at == m_holidays.end() || *at != day)
        m_holidays.insert(at, day);
    showHolidays();
    m_holidayList->setCurrentRow(int(std::lower_bound(m_holidays.begin(), m_holidays.end(), day) - m_holidays.begin()));
}

void WorkCalendarDialog::removeHoliday()
{
    const int row = m_holidayList->currentRow();
    if (row < 0 || row >= int(m_holidays.size()))
        return;
    m_holidays.erase(m_holidays.begin() + row);
    showHolidays();
    m_holidayList->setCurrentRow(std::min(row, int(m_holidays.size()) - 1));
}

void WorkCalendarDialog::showHolidays()
{
    m_holidayList->clear();
    for (kestrun::DateTime day : m_holidays)
        m_holidayList->addItem(text(kestrun::formatDateTime(day, kHolidayForm, m_settings)));
    updateEnabled();
}

void WorkCalendarDialog::showChosenHoliday()
{
    const int row = m_holidayList->currentRow();
    if (row >= 0 && row < int(m_holidays.size()))
        m_holidayCalendar->setSelectedDate(qDateOf(m_holidays[std::size_t(row)]));
}

void WorkCalendarDialog::updateEnabled()
{
    m_message->hide();
    m_remove->setEnabled(m_holidayList->currentRow() >= 0);
}

std::optional<kestrun::WorkCalendar> editWorkCalendar(QWidget *owner, const kestrun::WorkCalendar &current,
                                                      const kestrun::RegionalSettings &settings,
                                                      kestrun::DateTime openAt)
{
    WorkCalendarDialog dialog(current, settings, openAt, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.calendar();
}
