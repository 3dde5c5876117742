// SPDX-License-Identifier: MIT
#include "ui/main/storedproperties.h"

#include "ui/bars/baritem.h"
#include "ui/grid/grideditorrow.h"

#include <QWidget>

#include <optional>

namespace {

// Rows that keep their value, in the file's order; the target date row sits between
// them and keeps only its image index.
constexpr const char *kRowsBeforeTargetDate[] = {
    "EditorRowBaselineDate", "EditorRowBaselineFj", "EditorRowBaselineKp", "EditorRowBaselineTime",
    "EditorRowBeadingTime", "EditorRowDelayDays", "EditorRowDelayHours", "EditorRowDelayReason",
    "EditorRowForwardFlop", "EditorRowPipeLength"};
constexpr const char *kRowsAfterTargetDate[] = {
    "EditorRowTargetDays", "EditorRowTargetFj", "EditorRowTargetFjInterval", "EditorRowTargetHours",
    "EditorRowTargetKp", "EditorRowTargetKpInterval", "EditorRowTargetTime"};

// An integer property takes an integer, or a text that reads as one: a quoted value in
// the file ("2") is text by the reading rules.
std::optional<int> integerOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<int>())
        return value.toInt();
    if (value.metaType() == QMetaType::fromType<QString>())
        if (const auto integer = kestrun::readStoreInteger(value.toString().toStdString()))
            return int(*integer);
    return std::nullopt;
}

PropertiesStore::Entry rowValue(GridEditorRow *row)
{
    return {row->objectName(),
            {{QStringLiteral("Properties.Value"), [row] { return row->value(); },
              [row](const QVariant &value) { return row->assignValue(value); }}}};
}

PropertiesStore::Property integer(const char *path, std::function<int()> read, std::function<void(int)> write)
{
    return {QLatin1String(path), [read] { return QVariant(read()); },
            [write](const QVariant &value) {
                const auto integer = integerOf(value);
                if (!integer)
                    return false;
                write(*integer);
                return true;
            }};
}

} // namespace

std::vector<PropertiesStore::Entry> storedProperties(const StoredPropertyTargets &t)
{
    std::vector<PropertiesStore::Entry> entries;
    for (const char *name : kRowsBeforeTargetDate)
        entries.push_back(rowValue(t.row(name)));

    GridEditorRow *targetDate = t.row("EditorRowTargetDate");
    entries.push_back({targetDate->objectName(),
                       {integer("Properties.ImageIndex", [targetDate] { return targetDate->imageIndex(); },
                                [targetDate](int index) { targetDate->setImageIndex(index); })}});

    for (const char *name : kRowsAfterTargetDate)
        entries.push_back(rowValue(t.row(name)));

    const std::function<QRect()> bounds = t.outerBounds;
    QSize *outer = t.restoredOuterSize;
    QPoint *topLeft = t.storedTopLeft;
    entries.push_back({t.window->objectName(),
                       {integer("Height", [bounds] { return bounds().height(); },
                                [outer](int height) { outer->setHeight(height); }),
                        integer("Left", [bounds] { return bounds().left(); },
                                [topLeft](int left) { topLeft->setX(left); }),
                        integer("Top", [bounds] { return bounds().top(); },
                                [topLeft](int top) { topLeft->setY(top); }),
                        integer("Width", [bounds] { return bounds().width(); },
                                [outer](int width) { outer->setWidth(width); })}});

    BarItem *menu = t.predictionMenu;
    entries.push_back({menu->objectName(),
                       {integer("Tag", [menu] { return menu->tag(); }, [menu](int value) { menu->setTag(value); })}});

    QWidget *statusBar = t.statusBar;
    entries.push_back(
        {statusBar->objectName(),
         {{QStringLiteral("Visible"), [statusBar] { return QVariant(!statusBar->isHidden()); },
           [statusBar](const QVariant &value) {
               // The property takes the words by name; anything else keeps the design value.
               const QString word = value.toString();
               if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                   statusBar->setHidden(false);
               else if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                   statusBar->setHidden(true);
               else
                   return false;
               return true;
           }}}});
    return entries;
}
