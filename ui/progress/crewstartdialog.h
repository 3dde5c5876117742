// SPDX-License-Identifier: MIT
#pragma once

#include "core/progressentry.h"
#include "core/regionalsettings.h"

#include <optional>

class QWidget;

// The crew's start of a new project, as the current parameters give it (their baseline
// and linepipe length), shown for the user to confirm, with the direction of laying to
// choose: the KP rises or falls as joints are laid (field joint numbers always rise).
// Returns the start with the direction chosen, or nothing for Cancel.
std::optional<kestrun::CrewStart> confirmCrewStart(QWidget *owner, const kestrun::CrewStart &proposed,
                                                   const kestrun::RegionalSettings &settings);

// The direction the parameters lay in: falling where their prediction's distance is
// negative, rising otherwise.
kestrun::LayingDirection directionOfParameters(double predictDistance);
