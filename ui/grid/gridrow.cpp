// SPDX-License-Identifier: MIT
#include "ui/grid/gridrow.h"

#include "ui/grid/verticalgrid.h"

// The grid is both the QObject parent that owns the row and the object told of its caption, image
// and visibility changes.
GridRow::GridRow(Type type, VerticalGrid *grid, const QString &name)
    : QObject(grid), m_type(type), m_grid(grid)
{
    setObjectName(name);
}

void GridRow::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed();
}

// Unlike the caption and image index, a new hint is stored without an equality check and without
// asking the grid to repaint.
void GridRow::setHint(const QString &hint)
{
    m_hint = hint;
}

void GridRow::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    changed();
}

// A visibility change goes to rowVisibilityChanged instead of through changed(), and only when the
// flag really flips.
void GridRow::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_grid->rowVisibilityChanged(this);
}

void GridRow::changed()
{
    m_grid->rowChanged(this);
}
