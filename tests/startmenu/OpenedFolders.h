#pragma once

#include "platform/sim/SimDesktop.h"

#include <QStringList>
#include <QUrl>

namespace deze::test {

// The local paths the simulated desktop was asked to open, in order.
inline QStringList openedFolders(const sim::SimDesktop& desktop)
{
    QStringList paths;
    for (const auto& action : desktop.actions())
        if (action.startsWith(QStringLiteral("open-url ")))
            paths.append(QUrl(action.mid(9)).toLocalFile());
    return paths;
}

} // namespace deze::test
