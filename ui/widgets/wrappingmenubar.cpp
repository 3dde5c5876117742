// SPDX-License-Identifier: MIT
#include "ui/widgets/wrappingmenubar.h"

#include <QActionEvent>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

// One line: a QMenuBar that also tells how wide its entries are, measured the way it
// places them.
class WrappingMenuBar::Line : public QMenuBar {
public:
    // Native menus are turned off because each line must draw its own entries inside this widget.
    explicit Line(QWidget *parent) : QMenuBar(parent)
    {
        // Several lines cannot share one global menu of the desktop.
        setNativeMenuBar(false);
    }

    // The room an entry takes, the spacing after it included; 0 for what takes none.
    int entryWidth(const QAction *action) const
    {
        // Hidden entries and separators take no room, so they never make a line wrap, but they
        // stay in their run.
        if (!action->isVisible() || action->isSeparator())
            return 0;
        QSize size;
        // An icon is measured at the small icon size in place of the text; the text is measured
        // with its access-key marker handled as it is drawn; the style then adds its padding.
        if (!action->icon().isNull()) {
            const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
            size = QSize(icon, icon);
        } else if (!action->text().isEmpty()) {
            size = fontMetrics().size(Qt::TextShowMnemonic, action->text());
        }
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        size = style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, size, this);
        // The spacing after each entry is added so that framing() plus the entries' widths gives a
        // whole line's width.
        return size.isEmpty() ? 0 : size.width() + spacing();
    }
    // The room a line takes besides its entries: frame and margins on both sides and the
    // spacing before the first entry.
    int framing() const
    {
        const int frame = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
        const int margin = style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
        return 2 * (frame + margin) + spacing();
    }

private:
    int spacing() const { return style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this); }
};

WrappingMenuBar::WrappingMenuBar(QWidget *parent) : QWidget(parent)
{
    // A fixed vertical policy with height-for-width makes the layout give exactly
    // heightForWidth().
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The first line must always exist: runsFor(), lineHeight() and sizeHint() all measure with
    // it.
    m_lines.push_back(new Line(this));
}

QAction *WrappingMenuBar::addSeparator()
{
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    return separator;
}

std::vector<QList<QAction *>> WrappingMenuBar::runsFor(int width) const
{
    // One line serves to measure every run, since all lines share one font and style.
    const auto *measure = static_cast<const Line *>(m_lines.front());
    std::vector<QList<QAction *>> runs(1);
    int used = measure->framing();
    for (QAction *action : actions()) {
        const int entry = measure->entryWidth(action);
        // A run is closed only when a visible entry overflows and the run already holds something,
        // so an entry wider than the whole width gets a line of its own. Example: width 200,
        // framing 10, entries 80, 80, 80: the totals are 90 and 170, then 250 overflows, so the
        // third entry starts a second run.
        if (entry > 0 && used + entry > width && !runs.back().isEmpty()) {
            runs.emplace_back();
            used = measure->framing();
        }
        runs.back().append(action);
        used += entry;
    }
    return runs;
}

int WrappingMenuBar::linesFor(int width) const
{
    return int(runsFor(width).size());
}

int WrappingMenuBar::lineHeight() const
{
    return m_lines.front()->sizeHint().height();
}

QSize WrappingMenuBar::sizeHint() const
{
    // On one line: as wide as the entries, one line high.
    const auto *measure = static_cast<const Line *>(m_lines.front());
    int width = measure->framing();
    for (QAction *action : actions())
        width += measure->entryWidth(action);
    return {width, lineHeight()};
}

QSize WrappingMenuBar::minimumSizeHint() const
{
    // No minimum width is given because wrapping absorbs any narrowing; the bar keeps at least one
    // line's height.
    return {0, lineHeight()};
}

int WrappingMenuBar::heightForWidth(int width) const
{
    return linesFor(width) * lineHeight();
}

void WrappingMenuBar::actionEvent(QActionEvent *event)
{
    QWidget::actionEvent(event);
    relayout();
}

void WrappingMenuBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void WrappingMenuBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Each line gets the new font, so the measuring line and the shown lines agree.
        for (QMenuBar *line : m_lines)
            line->setFont(font());
        relayout();
    }
}

void WrappingMenuBar::relayout()
{
    const std::vector<QList<QAction *>> runs = runsFor(width());
    const int before = lineCount();
    while (m_lines.size() < runs.size()) {
        auto *line = new Line(this);
        line->setFont(font());
        line->setVisible(true);
        m_lines.push_back(line);
    }
    while (m_lines.size() > runs.size()) {
        delete m_lines.back();
        m_lines.pop_back();
    }
    const int height = lineHeight();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QMenuBar *line = m_lines[i];
        // A line's entries are rebuilt only when its run changed, so most resizes leave the menu
        // bars untouched.
        if (line->actions() != runs[i]) {
            for (QAction *action : line->actions())
                line->removeAction(action);
            line->addActions(runs[i]);
        }
        line->setGeometry(0, int(i) * height, width(), height);
        line->show();
    }
    // The height depends only on the line count, so the layout is asked again only when that count
    // changes.
    if (lineCount() != before)
        updateGeometry();
}
