#pragma once

#include "install/InstallerPresetChoice.h"

#include <QString>
#include <QStringList>

namespace deze::install {

// What the installation window leaves for the start-up to carry out, for the life of the
// process. One per program, owned by the composition.
struct InstallerHandOver {
    QString chosenPreset = QStringLiteral("Just Glass");
    bool restartDock = true;
    bool presetChanged = false; // picked through the preset menu
    QStringList copiesToRemove; // the older copies ticked for removal
    bool registerQPAK = false;
    // The preset page's choice, among it whether the Sleek Classy demo preset is wanted.
    InstallerPresetChoice presetPage;
};

} // namespace deze::install
