// SPDX-License-Identifier: MIT
#pragma once

// A small parameter grid in an active window, with handlers that record what they see,
// shared by the vertical grid tests.

#include "core/error.h"
#include "core/regionalparse.h"
#include "core/validation.h"
#include "ui/widgets/datetimevalue.h"
#include "ui/grid/verticalgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// Builds a window holding a VerticalGrid above a separate line edit, fills the grid with rows
// under two categories, and records handler activity in log, values and errors; the constructor
// shows the window, and tests call activate() before sending keys.
class GridFixture {
public:
    explicit GridFixture(const kestrun::RegionalSettings &settings = kestrun::RegionalSettings::englishUnitedStates())
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        // The grid and the line edit are children of the window, so destroying the window through
        // its unique_ptr deletes them too.
        grid = new VerticalGrid(window.get());
        other = new QLineEdit(window.get());
        // The named line edit gives tests a focus target outside the grid.
        other->setObjectName(QStringLiteral("otherWidget"));
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setRegionalSettings(settings);
        // Every message the grid reports is appended to errors, which the tests compare
        // afterwards.
        grid->setErrorHandler([this](const QString &message) { errors << message; });
        grid->setCaptionWidth(132);

        grid->addCategoryRow(QStringLiteral("CategoryConstruction"), QStringLiteral("Construction"),
                             QStringLiteral("Construction parameters"), 18, false);
        // Tests depend on PipeLength posting immediately, starting at 12.5 and having the positive
        // rule.
        addNumber("PipeLength", "Linepipe Length", "Length of a linepipe section in metres", "0.000 m", true, 12.5, true);
        addNumber("BaselineKp", "KP", "Enter the baseline KP", "0.000", true, 0.0, false);
        // TargetFj has no display format, does not post immediately, starts at 80 and also carries
        // the positive rule.
        addNumber("TargetFj", "Field Joint Number", "Number of the target field joint", "", false, 80.0, true);
        // TargetKp is a hidden row.
        addNumber("TargetKp", "Target KP", "Target KP", "0.000", true, 1.0, false)->setVisible(false);
        grid->addCategoryRow(QStringLiteral("CategoryDelay"), QStringLiteral("Delay"),
                             QStringLiteral("Delay - any delay you may anticipate"), 19, true);
        addDate("BaselineDate", "Date", false, 38718); // 1 January 2006
        // TargetDate keeps the time of day and starts at 38719, one day after BaselineDate.
        addDate("TargetDate", "Target Date", true, 38719);
        GridEditorRow *time = grid->addEditorRow(QStringLiteral("BaselineTime"), QStringLiteral("Time"),
                                                 QStringLiteral("Enter the baseline time"), EditorKind::Time);
        time->setImmediatePost(true);
        // 0.375 of a day is 09:00:00, the time every time-editor test starts from.
        time->setValue(QVariant::fromValue(DateTimeValue{0.375}));
        record(time, false);
        GridEditorRow *reason = grid->addEditorRow(QStringLiteral("DelayReason"), QStringLiteral("Delay Reason"),
                                                   QString(), EditorKind::Text);
        reason->setValue(QStringLiteral("Contingency"));
        record(reason, false);

        window->resize(320, 420);
        window->show();
        window->activateWindow();
    }

    // Waits until the window is active and returns false when that never happens.
    bool activate() { return QTest::qWaitForWindowActive(window.get()); }

    // Closes a drop-down that a failed test left open, so that it does not spill into the
    // next test; false when there was one.
    static bool closeLeftoverPopup()
    {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        // close() leaves the pointer as it was, so the result still tells whether a popup was
        // open.
        return !popup;
    }

    GridEditorRow *row(const char *name) const { return grid->editorRow(QString::fromLatin1(name)); }

    void focusRow(const char *name)
    {
        // The grid takes the keyboard focus first, so keys sent to the focus widget reach it.
        grid->setFocus(Qt::OtherFocusReason);
        grid->setFocusedRow(grid->row(QString::fromLatin1(name)));
    }

    // Keys go where the keyboard would send them: to the focus widget.
    static void type(const QString &text)
    {
        // The focus widget is looked up again for each character, so a popup that takes the focus
        // partway through receives the rest.
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Opens the focused row's editor and types text over its selected content.
    void retype(const char *name, const QString &text)
    {
        focusRow(name);
        press(Qt::Key_F2);
        // Delete removes the content selected when the editor opened, so the typed text replaces
        // it.
        press(Qt::Key_Delete);
        type(text);
    }

    QLineEdit *editorLine() const
    {
        QWidget *editor = grid->activeEditor();
        // Returns null when no editor is open or when the editor's focus proxy is not a QLineEdit.
        return editor ? qobject_cast<QLineEdit *>(editor->focusProxy()) : nullptr;
    }

    void clickValue(const char *name)
    {
        // The click lands at the centre of the row's value area, in viewport coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->valueRect(row(name)).center());
    }
    void clickCaption(const char *name)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->captionRect(grid->row(QString::fromLatin1(name))).center());
    }

    // Renders a value for comparisons: none when invalid, DateTimeValue days and doubles to 15
    // significant digits, so 6.0 gives 6 and 38749.4375 stays 38749.4375, and anything else
    // through toString.
    static QString valueText(const QVariant &value)
    {
        if (!value.isValid())
            return QStringLiteral("none");
        if (value.metaType() == QMetaType::fromType<DateTimeValue>())
            return QString::number(value.value<DateTimeValue>().days, 'g', 15);
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }

    std::unique_ptr<QWidget> window;
    VerticalGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    // Entries use the formats change:, changed:text@value and validate:text, in the order the
    // handlers ran.
    QStringList log;
    QStringList values; // what each value-changed notification carried
    QStringList errors;

private:
    // Handlers in the manner of the main window's: the change handler reads the row's
    // committed value, the value-changed handler the value the editor read (and its text
    // for the refusal of a text that reads as none).
    void record(GridEditorRow *row, bool numberConversion)
    {
        QObject::connect(row, &GridEditorRow::textEdited, row,
                         [this, row] { log << QStringLiteral("change:") + valueText(row->value()); });
        QObject::connect(row, &GridEditorRow::editValueChanged, row,
                         [this, row, numberConversion](const QVariant &value) {
                             // The editor text is read at the moment of the notification; <no
                             // editor> marks a notification with no open editor.
                             const QString text = grid->activeEditorText().value_or(QStringLiteral("<no editor>"));
                             log << QStringLiteral("changed:%1@%2").arg(text, valueText(row->value()));
                             values << valueText(value);
                             // For number rows an invalid read value means the text did not parse,
                             // so the row is told to refuse it with a message quoting the text.
                             if (numberConversion && !value.isValid())
                                 row->refuseEditValue(
                                     QStringLiteral("'%1' is not a valid floating point value").arg(text));
                         });
    }

    GridEditorRow *addNumber(const char *name, const char *caption, const char *hint, const char *format,
                             bool immediatePost, double value, bool positiveRule)
    {
        GridEditorRow *row = grid->addEditorRow(QString::fromLatin1(name), QString::fromLatin1(caption),
                                                QString::fromLatin1(hint), EditorKind::Calculator);
        row->setDisplayFormat(QString::fromLatin1(format));
        row->setImmediatePost(immediatePost);
        row->setValue(value);
        record(row, true);
        if (positiveRule) {
            // Each call logs the text, then parses it with the grid's current regional settings;
            // unparsable text throws kestrun::Error, a failed positive rule returns its message,
            // and nullopt accepts the value.
            row->setValidator([this](const QString &text) -> std::optional<QString> {
                log << QStringLiteral("validate:") + text;
                auto number = kestrun::parseFloat(text.toStdString(), grid->regionalSettings());
                if (!number)
                    throw kestrun::Error("Could not convert variant of type (String) into type (Double)");
                std::string message;
                bool error = false;
                // ValidatePositive reports through its out-parameters: error is set and message
                // filled when the number is refused.
                kestrun::ValidatePositive(*number, message, error);
                if (error)
                    return QString::fromStdString(message);
                return std::nullopt;
            });
        }
        return row;
    }

    void addDate(const char *name, const char *caption, bool keepsTime, double value)
    {
        GridEditorRow *row = grid->addEditorRow(QString::fromLatin1(name), QString::fromLatin1(caption),
                                                QStringLiteral("Enter the date"), EditorKind::Date);
        row->setKeepsTimeOfDay(keepsTime);
        // Every date row posts immediately, so choosing or typing a date commits it as soon as the
        // editor reads it.
        row->setImmediatePost(true);
        row->setValue(QVariant::fromValue(DateTimeValue{value}));
        record(row, false);
    }
};
