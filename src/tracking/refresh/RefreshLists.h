#pragma once

#include "model/StateTypes.h"

#include <QHash>
#include <QString>

namespace deze::tracking {

// The lists one central refresh works with, handed to the areas that need them.
struct RefreshLists {
    TaskList base; // the normalised list the refresh started from
    QHash<QString, qsizetype> basePositions; // base's identifiers, each with its place in base
    TaskList ordered; // the merged new list, base order first, then new windows in scan order
    PidSet livePIDs; // the running applications the refresh looked at, scanned or not
};

} // namespace deze::tracking
