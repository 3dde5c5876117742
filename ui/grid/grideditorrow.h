// SPDX-License-Identifier: MIT
#pragma once

#include "ui/grid/gridrow.h"
#include "ui/grid/gridtextstyle.h"

#include <QVariant>

#include <functional>
#include <optional>

// What a row edits and how its value is shown. The first four open an in-place editor;
// the display kinds only show a value (a prediction grid's rows).
enum class EditorKind {
    Calculator,   // double; general form while edited, the display format otherwise
    Date,         // DateTimeValue; the user's short date format
    Time,         // DateTimeValue; hh:mm:ss on a 24-hour clock, spin buttons
    Text,         // QString
    NumberDisplay,
    DateDisplay,  // the date part only, in the user's short date format
    TimeDisplay,  // the time of day, hh:mm:ss on a 24-hour clock
};

// A row with a caption on the left and a value on the right. value() is the committed
// value: a double for number rows, a DateTimeValue for date and time rows, a QString for
// text rows; an invalid QVariant means "no value" (an empty cell).
//
// While the row is being edited its editor raises:
//   textEdited          at each change of the editor text (not when the editor fills itself)
//   the validator       when the editor is about to accept its text; may refuse or throw
//   editValueChanged    when the value read from the text differs from the previous one,
//                       with that value (invalid when the text reads as none); the editor
//                       is still open, so VerticalGrid::activeEditorText() works. A listener
//                       that cannot take the value calls refuseEditValue().
// Listeners catch their own exceptions (an exception never crosses a signal); the
// validator may throw, the grid hands the error to its error handler.
class GridEditorRow : public GridRow {
    Q_OBJECT

public:
    GridEditorRow(VerticalGrid *grid, const QString &name, EditorKind kind);

    EditorKind kind() const { return m_kind; }
    // Its editor has a drop-down: the calculator, or the calendar.
    bool hasDropDown() const { return m_kind == EditorKind::Calculator || m_kind == EditorKind::Date; }
    bool isEditable() const;
    bool canFocus() const override { return true; }

    QVariant value() const { return m_value; }
    // Sets the committed value without raising a notification. A value that cannot be
    // taken as by assignValue() leaves the row without a value.
    void setValue(const QVariant &value);
    // Takes an int, a double, a DateTimeValue or a QString (read under the grid's regional
    // settings) into the row's own kind. Returns false and keeps the value when it cannot.
    bool assignValue(const QVariant &value);

    // Number pattern such as "0.000 m"; empty shows the general form.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);
    bool immediatePost() const { return m_immediatePost; }
    void setImmediatePost(bool on) { m_immediatePost = on; }
    // Qt::AlignLeft or Qt::AlignRight; numbers default to the right, the rest to the left.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    // Date rows: whether a time of day typed with the date is kept and shown.
    bool keepsTimeOfDay() const { return m_keepsTimeOfDay; }
    void setKeepsTimeOfDay(bool on);

    GridTextStyle captionStyle() const { return m_captionStyle; }
    void setCaptionStyle(const GridTextStyle &style);
    GridTextStyle contentStyle() const { return m_contentStyle; }
    void setContentStyle(const GridTextStyle &style);

    // The cell text while the row is not edited; empty for no value. A date or time is
    // isolated in the direction of a right-to-left region (see inRegionalDirection).
    QString displayText() const;
    // The text the editor opens with, and the edit form of any value of this row.
    QString editText() const { return editTextFor(m_value); }
    QString editTextFor(const QVariant &value) const;
    // The value an editor text stands for; an invalid QVariant when it cannot be read.
    QVariant valueFromText(const QString &text) const;
    // Whether two values of this row count as the same (date-times to the millisecond).
    bool sameValue(const QVariant &a, const QVariant &b) const;

    // Answers whether the editor may accept a text: nothing to accept it, the refusal's
    // text to refuse it (an empty one: the grid says "Invalid input value"). A throw refuses
    // with the exception's message.
    using Validator = std::function<std::optional<QString>(const QString &editorText)>;
    void setValidator(Validator validator) { m_validator = std::move(validator); }
    const Validator &validator() const { return m_validator; }

    // Called by a listener of editValueChanged that cannot take the value: the commit stops,
    // the editor stays open and the reason goes to the grid's error handler.
    void refuseEditValue(const QString &reason) { m_refusal = reason; }

signals:
    // The user changed the editor's text.
    void textEdited();
    // The editor's value changed from the one it had; raised before the row commits it.
    void editValueChanged(const QVariant &value);

private:
    friend class GridEditSession;
    // Raises editValueChanged; the reason a listener refused the value, if one did.
    std::optional<QString> announceEditValue(const QVariant &value);

    bool isNumberKind() const;
    bool isDateTimeKind() const;
    QVariant converted(const QVariant &value, bool &ok) const;
    QString dateText(double days, bool withTime) const;
    QString textFor(const QVariant &value, bool editForm) const;

    EditorKind m_kind;
    QVariant m_value;
    QString m_displayFormat;
    bool m_immediatePost = false;
    Qt::Alignment m_alignment;
    bool m_keepsTimeOfDay = false;
    GridTextStyle m_captionStyle;
    GridTextStyle m_contentStyle;
    Validator m_validator;
    std::optional<QString> m_refusal;
};
