// SPDX-License-Identifier: MIT
#include "ui/grid/gridcategoryrow.h"

// Starts as a category row whose canFocus() is false until setFocusable(true).
GridCategoryRow::GridCategoryRow(VerticalGrid *grid, const QString &name)
    : GridRow(Type::Category, grid, name)
{
}
