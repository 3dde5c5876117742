// SPDX-License-Identifier: MIT
#pragma once

#include <QMenuBar>
#include <QWidget>

#include <vector>

// A main menu bar that wraps its entries onto more lines when the window is too narrow
// for one, where a QMenuBar would hide the last entries behind an extension button. Each
// line is a QMenuBar of its own, so mouse, access keys and keyboard navigation inside a
// line are Qt's. The entries are this widget's actions, in order (addAction,
// removeAction); a menu is added by its menuAction(). Set it on a window with
// QMainWindow::setMenuWidget(); the window's layout asks heightForWidth().
class WrappingMenuBar : public QWidget {
    Q_OBJECT

public:
    explicit WrappingMenuBar(QWidget *parent = nullptr);

    QAction *addSeparator();
    // The lines now shown, top to bottom; each holds a run of the entries.
    int lineCount() const { return int(m_lines.size()); }
    QMenuBar *line(int index) const { return m_lines.at(std::size_t(index)); }
    // How many lines the entries take at a width.
    int linesFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void actionEvent(QActionEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Line;
    // The entries split into runs that each fit the width; never an empty run.
    std::vector<QList<QAction *>> runsFor(int width) const;
    int lineHeight() const;
    void relayout();

    std::vector<QMenuBar *> m_lines;
};
