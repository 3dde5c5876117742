// SPDX-License-Identifier: MIT
#include "ui/main/storedproperties.h"

#include "ui/bars/baritem.h"
#include "ui/grid/grideditorrow.h"
#include "ui/main/parameterrows.h"
#include "ui/widgets/windowplacement.h"

#include <QWidget>

#include <optional>
#include <string_view>

namespace {

// An integer property takes an integer, or a text that reads as one: a quoted value in
// the file ("2") is text by the reading rules.
std::optional<int> integerOf(const QVariant &value)
{
    // Only an exact int or a string is accepted. A string goes through readStoreInteger, so "2"
    // gives 2; any other type, such as a bool, is refused.
    if (value.metaType() == QMetaType::fromType<int>())
        return value.toInt();
    if (value.metaType() == QMetaType::fromType<QString>())
        if (const auto integer = kestrun::readStoreInteger(value.toString().toStdString()))
            return int(*integer);
    return std::nullopt;
}

PropertiesStore::Property integer(const char *path, std::function<int()> read, std::function<void(int)> write)
{
    // The setter returns false without calling write when the value is not an integer, so the
    // target keeps its current value.
    return {QLatin1String(path), [read] { return QVariant(read()); },
            [write](const QVariant &value) {
                const auto integer = integerOf(value);
                if (!integer)
                    return false;
                write(*integer);
                return true;
            }};
}

// A row keeps its value, or (the target date row) only its image index.
PropertiesStore::Property rowProperty(GridEditorRow *row, const char *key)
{
    // For the row stored under "Properties.ImageIndex" only its image index is saved and restored;
    // other rows go through value() and assignValue().
    if (std::string_view(key) == "Properties.ImageIndex")
        return integer(key, [row] { return row->imageIndex(); }, [row](int index) { row->setImageIndex(index); });
    return {QLatin1String(key), [row] { return row->value(); },
            [row](const QVariant &value) { return row->assignValue(value); }};
}

} // namespace

std::vector<PropertiesStore::Entry> storedProperties(const StoredPropertyTargets &t)
{
    std::vector<PropertiesStore::Entry> entries;
    // Rows are taken in store order. Each becomes an entry named after the row's objectName, with
    // a single property under the spec's stored key.
    for (const ParameterRowSpec *spec : rowsInStoreOrder()) {
        GridEditorRow *row = t.row(*spec);
        entries.push_back({row->objectName(), {rowProperty(row, spec->storedKey)}});
    }

    // Left and Top are kept in the file but not applied: the window opens centred.
    WindowPlacement *placement = t.placement;
    // restoreSide builds a setter that changes one side of the restored outer size and keeps the
    // other. Height 600 and then Width 800 give 800 by 600, whatever order they come in.
    const auto restoreSide = [placement](bool height) {
        return [placement, height](int length) {
            QSize outer = placement->restoredOuterSize();
            (height ? outer.rheight() : outer.rwidth()) = length;
            placement->setRestoredOuterSize(outer);
        };
    };
    // Left and Top are read from the outer bounds for writing; their setters accept an integer and
    // discard it.
    entries.push_back({t.window->objectName(),
                       {integer("Height", [placement] { return placement->outerBounds().height(); },
                                restoreSide(true)),
                        integer("Left", [placement] { return placement->outerBounds().left(); }, [](int) {}),
                        integer("Top", [placement] { return placement->outerBounds().top(); }, [](int) {}),
                        integer("Width", [placement] { return placement->outerBounds().width(); },
                                restoreSide(false))}});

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
               // The comparison ignores case, so "true" or "TRUE" shows the bar, while a value
               // such as "1" returns false and the bar stays as designed.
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
