// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The pictures of the main window's image list, in index order: the commands and the grids'
// category rows name their pictures by these.
enum class Picture {
    None = -1,
    Exit,
    NumberOfJoints,
    Kp,
    DateTime,
    Help,
    About,
    FieldJoint,
    DaysHours,
    Save,
    Clipboard,
    ReportAdd,
    ReportClear,
    Bug,
    Feature,
    Recommend,
    Distance,
    Baseline,
    Target,
    Construction,
    Delay,
    Prediction,
    Chart,
};

// The resource paths of the pictures, indexed by Picture.
QStringList kestrunImagePaths();
