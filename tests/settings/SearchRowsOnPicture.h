#pragma once

#include "settings/views/SettingsSearchRow.h"
#include "support/PictureChecks.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

namespace deze::settings::test {

// The search targets of the rows `root` shows, top to bottom as found.
inline QStringList shownRows(const QWidget& root)
{
    QStringList shown;
    for (const auto* row : root.findChildren<SettingsSearchRow*>())
        if (row->isVisibleTo(&root))
            shown.append(row->targetID());
    return shown;
}

// Every row `root` shows is on its picture, whole and drawn; the targets of those that are not.
inline QStringList rowsMissingFrom(const QImage& picture, const QWidget& root)
{
    QStringList missing;
    for (const auto* row : root.findChildren<SettingsSearchRow*>())
        if (row->isVisibleTo(&root) && !deze::test::drawnOn(picture, root, row))
            missing.append(row->targetID());
    return missing;
}

} // namespace deze::settings::test
