// SPDX-License-Identifier: MIT
#include "ui/dialogs/workcalendardialog.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/regionalparse.h"
#include "core/valueforms.h"
#include "support/storevalue.h"
#include "ui/grid/dateedit.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/widgets/regionaldirection.h"
#include "ui/widgets/timespinbox.h"
#include "ui/widgets/windowplacement.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// How a holiday is written in the list.
constexpr const char *kHolidayForm = "dd mmm yyyy";

QString holidayText(kestrun::DateTime day, const kestrun::RegionalSettings &settings)
{
    return inRegionalDirection(QString::fromUtf8(kestrun::formatDateTime(day, kHolidayForm, settings)), settings);
}

// Wide enough for the widest holiday in the regional month names, with the scroll bar.
int holidayListWidth(const QListWidget &list, const kestrun::RegionalSettings &settings)
{
    int widest = 0;
    for (unsigned month = 1; month <= 12; ++month) {
        const kestrun::DateTime day = kestrun::encodeDate(2000, month, 28);
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(holidayText(day, settings)));
    }
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    return widest + scrollBar + 2 * list.frameWidth() + 4 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
}

// A scroll area that asks for its whole content: QScrollArea's own hint stops at 24 lines
// of text, which would make the dialog scroll on any screen.
class WholeContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

QLabel *messageLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    QPalette warning = label->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    label->setPalette(warning);
    label->hide();
    return label;
}

} // namespace

WorkCalendarDialog::WorkCalendarDialog(const kestrun::WorkCalendar &current, const kestrun::RegionalSettings &settings,
                                       kestrun::DateTime openAt, const std::vector<std::string> &unread,
                                       QWidget *owner)
    : QDialog(owner), m_settings(settings), m_spanSettings(settings), m_holidays(current.holidays)
{
    m_spanSettings.shortDateFormat = kestrun::withFourDigitYear(settings.shortDateFormat);
    setObjectName(QStringLiteral("WorkCalendarDialog"));
    setWindowTitle(tr("Working Time"));

    m_enabled = new QCheckBox(tr("&Count only working time"), this);
    m_enabled->setObjectName(QStringLiteral("EnabledCheck"));
    m_enabled->setChecked(current.enabled);

    m_dayStart = new TimeSpinBox(m_settings, this);
    m_dayStart->setObjectName(QStringLiteral("DayStartEdit"));
    m_dayStart->setMinutes(current.dayStartMinutes % kMinutesPerDay);
    m_dayEnd = new TimeSpinBox(m_settings, this);
    m_dayEnd->setObjectName(QStringLiteral("DayEndEdit"));
    m_dayEnd->setMinutes(current.dayEndMinutes % kMinutesPerDay);
    auto *shift = new QFormLayout;
    shift->addRow(tr("Day &starts at"), m_dayStart);
    shift->addRow(tr("Day &ends at"), m_dayEnd);
    auto *shiftNote = new QLabel(tr("An end at or before the start runs into the next day; "
                                    "an end equal to the start is a 24-hour day."), this);
    shiftNote->setWordWrap(true);

    auto *daysBox = new QGroupBox(tr("Working days"), this);
    // The regional week reads in the region's direction: its first day at the right in
    // a right-to-left region, whatever direction the rest of the window runs; the picker's
    // week below runs the same way.
    followRegionalDirection(daysBox, settings);
    auto *days = new QHBoxLayout(daysBox);
    for (int position = 0; position < 7; ++position) {
        const int day = settings.weekdayAt(position);
        auto *box = new QCheckBox(QString::fromUtf8(settings.shortDayNames[std::size_t(day)]), daysBox);
        box->setObjectName(QStringLiteral("WorkDay%1").arg(day));
        box->setChecked(current.workDays[std::size_t(day)]);
        days->addWidget(box);
        m_workDays[std::size_t(day)] = box;
    }

    m_message = messageLabel(QStringLiteral("MessageLabel"), this);
    QWidget *holidaysBox = buildHolidays();
    if (const QDate open = qDateOf(openAt); open.isValid())
        m_holidayCalendar->setSelectedDate(open);
    pickedDayChanged();

    QLabel *unreadNote = messageLabel(QStringLiteral("UnreadLabel"), this);
    if (!unread.empty()) {
        QStringList values;
        for (const std::string &value : unread)
            values << QString::fromUtf8(value);
        unreadNote->setText(tr("Could not be read from the settings file: %1. OK leaves it out; Cancel keeps it.")
                                .arg(values.join(QStringLiteral("; "))));
        unreadNote->show();
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));

    // Everything but the messages and the buttons scrolls where the screen is smaller than
    // the dialog (a small screen at a large scale); elsewhere the dialog shows it whole.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("DialogContent"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_enabled);
    contentLayout->addLayout(shift);
    contentLayout->addWidget(shiftNote);
    contentLayout->addWidget(daysBox);
    contentLayout->addWidget(holidaysBox, 1);
    m_scroll = new WholeContentScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("DialogScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(unreadNote);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &WorkCalendarDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WorkCalendarDialog::reject);
    connect(m_enabled, &QCheckBox::toggled, this, &WorkCalendarDialog::updateEnabled);
    for (QCheckBox *box : m_workDays)
        connect(box, &QCheckBox::toggled, m_message, &QLabel::hide);

    showHolidays();
}

QWidget *WorkCalendarDialog::buildHolidays()
{
    auto *holidaysBox = new QGroupBox(tr("Holidays"), this);
    m_holidayCalendar = new QCalendarWidget(holidaysBox);
    m_holidayCalendar->setObjectName(QStringLiteral("HolidayCalendar"));
    // Every week row of a month stays visible, whatever the scale: the widget's own minimum
    // lets the layout cut off its last row.
    m_holidayCalendar->setMinimumSize(m_holidayCalendar->sizeHint());
    // Any date a holiday can have, as the span's end takes.
    m_holidayCalendar->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    followRegionalDirection(m_holidayCalendar, m_settings);
    m_holidayFrom = new QLabel(holidaysBox);
    m_holidayFrom->setObjectName(QStringLiteral("HolidayFromLabel"));
    m_holidayTo = new DateEdit(m_spanSettings, holidaysBox);
    m_holidayTo->setObjectName(QStringLiteral("HolidayToEdit"));
    m_holidayTo->setTextForms(
        [this](const QString &typed) -> QVariant {
            const auto day = kestrun::parseDate(typed.toStdString(), m_spanSettings, QDate::currentDate().year());
            return day ? QVariant::fromValue(DateTimeValue{*day}) : QVariant();
        },
        [this](const QVariant &value) {
            return QString::fromUtf8(kestrun::formatShortDate(value.value<DateTimeValue>().days, m_spanSettings));
        });
    // A grid's editor fills its cell; here it stands among framed fields, as wide as a date.
    m_holidayTo->lineEdit()->setFrame(true);
    m_holidayTo->setAutoFillBackground(false);
    const QString widestDate = QString::fromUtf8(kestrun::formatShortDate(kestrun::encodeDate(2000, 12, 28), m_spanSettings));
    m_holidayTo->lineEdit()->setMinimumWidth(m_holidayTo->fontMetrics().horizontalAdvance(widestDate + u'0')
                                             + 4 * m_holidayTo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    followRegionalDirection(m_holidayTo->lineEdit(), m_spanSettings);
    m_holidayList = new QListWidget(holidaysBox);
    m_holidayList->setObjectName(QStringLiteral("HolidayList"));
    m_holidayList->setMinimumWidth(holidayListWidth(*m_holidayList, m_settings));
    m_add = new QPushButton(tr("&Add"), holidaysBox);
    m_add->setObjectName(QStringLiteral("AddHolidayButton"));
    m_add->setAutoDefault(false);
    m_remove = new QPushButton(tr("&Remove"), holidaysBox);
    m_remove->setObjectName(QStringLiteral("RemoveHolidayButton"));
    m_remove->setAutoDefault(false);
    // Beside the picker, top down: the span, then what to do with it; the dialog grows no
    // taller than the picker, which counts on a small screen at a large scale.
    auto *toLabel = new QLabel(tr("&To"), holidaysBox);
    toLabel->setBuddy(m_holidayTo);
    auto *holidayButtons = new QVBoxLayout;
    holidayButtons->addWidget(new QLabel(tr("From"), holidaysBox));
    holidayButtons->addWidget(m_holidayFrom);
    holidayButtons->addWidget(toLabel);
    holidayButtons->addWidget(m_holidayTo);
    holidayButtons->addSpacing(fontMetrics().height() / 2);
    holidayButtons->addWidget(m_add);
    holidayButtons->addWidget(m_remove);
    holidayButtons->addStretch(1);
    auto *holidays = new QHBoxLayout(holidaysBox);
    holidays->addWidget(m_holidayCalendar);
    holidays->addLayout(holidayButtons);
    holidays->addWidget(m_holidayList, 1);

    connect(m_add, &QPushButton::clicked, this, &WorkCalendarDialog::addHolidays);
    connect(m_remove, &QPushButton::clicked, this, &WorkCalendarDialog::removeHoliday);
    connect(m_holidayCalendar, &QCalendarWidget::selectionChanged, this, &WorkCalendarDialog::pickedDayChanged);
    connect(m_holidayTo, &InplaceEdit::textChanged, this, &WorkCalendarDialog::showSpan);
    connect(m_holidayList, &QListWidget::currentRowChanged, this, &WorkCalendarDialog::updateEnabled);
    connect(m_holidayList, &QListWidget::currentRowChanged, this, &WorkCalendarDialog::showChosenHoliday);
    return holidaysBox;
}

void WorkCalendarDialog::showEvent(QShowEvent *event)
{
    if (!m_fitted) {
        m_fitted = true;
        fitToScreen();
    }
    QDialog::showEvent(event);
}

void WorkCalendarDialog::fitToScreen()
{
    // The whole content where the screen has room, else as much as its available area
    // takes (frame included), the rest scrolled to; centred over the owner, on the screen.
    QSize wanted = sizeHint();
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) {
        const QSize room = screen->availableGeometry().size().shrunkBy(expectedFrameMargins());
        // Scrolled up and down, the content keeps its width beside the scroll bar.
        if (wanted.height() > room.height())
            wanted.rwidth() += m_scroll->verticalScrollBar()->sizeHint().width();
        if (wanted.width() > room.width())
            wanted.rheight() += m_scroll->horizontalScrollBar()->sizeHint().height();
        wanted = wanted.boundedTo(room);
    }
    resize(wanted);
    centreWindow(this, parentWidget());
    keepWindowOnScreen(this);
}

QMargins WorkCalendarDialog::expectedFrameMargins() const
{
    // A window manager frames the dialog only once it is shown: until then its owner's
    // frame stands for its own.
    const QWidget *framed = parentWidget() ? parentWidget()->window() : nullptr;
    const QWindow *handle = framed ? framed->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

kestrun::WorkCalendar WorkCalendarDialog::calendar() const
{
    kestrun::WorkCalendar c;
    c.enabled = m_enabled->isChecked();
    c.dayStartMinutes = m_dayStart->minutes();
    c.dayEndMinutes = m_dayEnd->minutes();
    for (std::size_t day = 0; day < 7; ++day)
        c.workDays[day] = m_workDays[day]->isChecked();
    c.holidays = m_holidays;
    return c;
}

void WorkCalendarDialog::accept()
{
    const auto days = calendar().workDays;
    if (m_enabled->isChecked() && std::none_of(days.begin(), days.end(), [](bool works) { return works; })) {
        showMessage(tr("Choose at least one working day, or switch the working-time calendar off."));
        return;
    }
    QDialog::accept();
}

void WorkCalendarDialog::showMessage(const QString &message)
{
    m_message->setText(message);
    m_message->show();
}

QDate WorkCalendarDialog::spanEnd() const
{
    const auto day = kestrun::parseDate(m_holidayTo->text().toStdString(), m_spanSettings, QDate::currentDate().year());
    return day ? qDateOf(*day) : QDate();
}

void WorkCalendarDialog::pickedDayChanged()
{
    // A new first day starts a span of that day alone.
    const QDate from = m_holidayCalendar->selectedDate();
    m_holidayFrom->setText(holidayText(dateTimeOf(from), m_settings));
    const QString to = QString::fromUtf8(kestrun::formatShortDate(dateTimeOf(from), m_spanSettings));
    if (m_holidayTo->text() == to)
        showSpan();
    else
        m_holidayTo->setText(to); // shows the span through textChanged
}

void WorkCalendarDialog::showSpan()
{
    m_message->hide();
    m_holidayCalendar->setDateTextFormat(QDate(), QTextCharFormat());
    QDate from = m_holidayCalendar->selectedDate();
    QDate to = spanEnd();
    if (!to.isValid())
        return;
    if (to < from)
        std::swap(from, to);
    // A span Add would refuse is not drawn: the message says why when Add is clicked.
    if (from == to || from.daysTo(to) >= qint64(kestrun::kMaxHolidays))
        return;
    QTextCharFormat inSpan;
    QColor shade = palette().color(QPalette::Highlight);
    shade.setAlpha(64);
    inSpan.setBackground(shade);
    for (QDate day = from; day <= to; day = day.addDays(1))
        m_holidayCalendar->setDateTextFormat(day, inSpan);
}

void WorkCalendarDialog::addHolidays()
{
    QDate from = m_holidayCalendar->selectedDate();
    QDate to = spanEnd();
    if (!to.isValid()) {
        showMessage(tr("'%1' is not a valid date").arg(m_holidayTo->text()));
        m_holidayTo->setFocus();
        m_holidayTo->selectAll();
        return;
    }
    if (to < from)
        std::swap(from, to);
    // The days not yet in the list; the walk ends as soon as they would pass the limit,
    // so even a span of centuries costs no more than the limit's worth of days.
    std::vector<kestrun::DateTime> added;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        const kestrun::DateTime holiday = dateTimeOf(day);
        if (std::binary_search(m_holidays.begin(), m_holidays.end(), holiday))
            continue;
        if (m_holidays.size() + added.size() == kestrun::kMaxHolidays) {
            showMessage(tr("A calendar holds at most %1 holidays, and the list has %2: add fewer days, "
                           "or remove some first.")
                            .arg(QString::fromUtf8(kestrun::formatGroupedFixed(double(kestrun::kMaxHolidays), 0, m_settings)),
                                 QString::fromUtf8(kestrun::formatGroupedFixed(double(m_holidays.size()), 0, m_settings))));
            return;
        }
        added.push_back(holiday);
    }
    const auto middle = m_holidays.insert(m_holidays.end(), added.begin(), added.end());
    std::inplace_merge(m_holidays.begin(), middle, m_holidays.end());
    showHolidays();
    const kestrun::DateTime first = dateTimeOf(from);
    m_holidayList->setCurrentRow(int(std::lower_bound(m_holidays.begin(), m_holidays.end(), first) - m_holidays.begin()));
    // The span is in: the picker shows its first day, the next span starts from there.
    m_holidayCalendar->setSelectedDate(from);
    pickedDayChanged();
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
    QStringList items;
    items.reserve(qsizetype(m_holidays.size()));
    for (kestrun::DateTime day : m_holidays)
        items << holidayText(day, m_settings);
    m_holidayList->addItems(items);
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
                                                      kestrun::DateTime openAt, const std::vector<std::string> &unread)
{
    WorkCalendarDialog dialog(current, settings, openAt, unread, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.calendar();
}
