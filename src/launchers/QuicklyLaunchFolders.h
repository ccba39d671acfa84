#pragma once

#include "model/LauncherRecords.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::launchers {

class QuicklyLaunchItems;

// The Quickly Launch folders and the saved order of the row: finding folders and what they hold,
// making and renaming them, moving entries into and out of them, and placing entries before or
// after another one. A folder never lists a folder, and every move first takes what it moves out
// of all folders, so an entry sits in one folder at most. Main thread only.
class QuicklyLaunchFolders {
public:
    QuicklyLaunchFolders(AppModel& model, QuicklyLaunchItems& items) : model_(model), items_(items) { }

    bool isQuicklyLaunchFolderID(const QString& id) const;
    std::optional<QuicklyLaunchFolder> quicklyLaunchFolder(const QString& containing) const;
    // The entries shown inside a folder: built-in ones while switched on, the others while not hidden.
    QList<QuicklyLaunchItem> quicklyLaunchItems(const QString& inFolder);
    // Every id the row shows, directly or inside one of its folders.
    QSet<QString> quicklyLaunchFolderEntries();

    // The new folder's id; none when the name is blank.
    std::optional<QString> createQuicklyLaunchFolder(const QString& name);
    void renameQuicklyLaunchFolder(const QString& id, const QString& name);
    void removeFromQuicklyLaunchFolders(const QStringList& ids);
    // Into a folder at its end, or, without an existing folder, to the end of the row.
    void moveQuicklyLaunchItems(const QStringList& ids, const std::optional<QString>& toFolder);
    // Just before the target, or just after it; into the target's folder when it sits in one.
    void placeQuicklyLaunchItems(const QStringList& ids, const std::optional<QString>& target, bool after);

private:
    AppModel& model_;
    QuicklyLaunchItems& items_;
};

} // namespace deze::launchers
