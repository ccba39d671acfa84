#pragma once

#include "model/LauncherRecords.h"

#include <QString>
#include <QVariantMap>

#include <array>

namespace deze {
class AppModel;
}

namespace deze::tracking {
class ApplicationOpening;
}

namespace deze::launchers {

class QuicklyLaunchFolders;
class QuicklyLaunchItems;
class QuicklyLaunchLocalIcons;

// Changes to the Quickly Launch row as a whole or to one entry of it: moving an entry one place
// or to an end, taking it out for good, the defaults, and the settings the export carries.
class QuicklyLaunchMaintenance {
public:
    QuicklyLaunchMaintenance(AppModel& model, QuicklyLaunchItems& items,
        QuicklyLaunchFolders& folders, QuicklyLaunchLocalIcons& localIcons,
        tracking::ApplicationOpening& opening)
        : model_(model),
          items_(items),
          folders_(folders),
          localIcons_(localIcons),
          opening_(opening)
    { }

    // The keys the export carries, in its order; the last two are applied on their own.
    static const std::array<QString, 25>& quicklyLaunchSettingKeys();
    // One of the keys an import sets through the settings (the first 23).
    static bool isQuicklyLaunchSettingKey(const QString& key);

    // Within the entry's folder, or the row when it sits in none; nothing past either end.
    void moveQuicklyLaunchItemOneStep(const QString& id, int offset);
    // To the first or last place of the row, out of its folder.
    void moveQuicklyLaunchItemToEdge(const QString& id, bool first);

    // A built-in entry is switched off, never deleted; a user's entry that a favorite still
    // points at is only hidden.
    void removeQuicklyLaunchItem(const QuicklyLaunchItem& item);
    // The row as first installed; favorites are left alone.
    void restoreQuicklyLaunchDefaults();
    // The stored value of every key of the list that has one.
    QVariantMap quicklyLaunchSettingsSnapshot();
    // Sets what the dictionary holds of the list; folders and hidden entries it does not hold
    // in a readable form become none. Other keys are ignored.
    void applyImportedQuicklyLaunchSettings(const QVariantMap& values);

private:
    void moveAgainst(const QString& id, const QStringList& ids, int offset);

    AppModel& model_;
    QuicklyLaunchItems& items_;
    QuicklyLaunchFolders& folders_;
    QuicklyLaunchLocalIcons& localIcons_;
    tracking::ApplicationOpening& opening_;
};

} // namespace deze::launchers
