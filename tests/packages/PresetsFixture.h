/*
 * Wires the preset settings, the package operations and the export dialog to a simulated desktop,
 * with scripted alerts and file dialogs in place of the user. The objects hold on to one another,
 * so they are declared in the order they depend on each other: C++ builds members from top to
 * bottom and destroys them in reverse. A new member has to go below everything its initializer
 * uses. The small functions above them compute paths on each call and hold no state.
 */
#pragma once

#include "support/QuietColorsHost.h"

#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/views/PresetExport.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SimModelFixture.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace deze::packages::test {

using deze::test::QuietColorsHost;

// A file that cannot be opened reads as empty, so a check for empty content does not prove that
// the file exists.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The presets, their packages and the export dialog on the simulated desktop, with the real
// package archive and icon packs behind them.
class PresetsTest : public deze::test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    QString cache() { return support() + QStringLiteral("/IconCache"); }
    QString presets() { return packages.presetsFolder(); }
    // Where the working folders of the package operations go.
    QString workingRoot()
    {
        // The folder name ends in the user's number, such as deze-1000 for user 1000.
        return platform().paths.temporary() + QStringLiteral("/deze-") + QString::number(::getuid());
    }
    QStringList leftoverWorkingFolders()
    {
        // Lists hidden entries too. A root that was never made gives an empty list, the same as
        // one that was cleaned up.
        return QDir(workingRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QVariantMap parsed(const QByteArray& plist)
    {
        // Data that is no property list gives an empty map, so tests should look for expected keys
        // and not only for missing ones.
        const auto value = platform::PropertyList::parse(plist);
        return value ? value->toMap() : QVariantMap();
    }

    deze::test::ScriptedAlerts alerts;
    deze::test::ScriptedFileDialogs dialogs;
    deze::test::CountedRequests requests;
    QuietColorsHost host;
    // Counts the requests to write the favourites layout. No file is written, which lets a test
    // leave an old one in place.
    int favoritesWrites = 0;
    appearance::CustomIcons icons { { model(), alerts, support(), {} } };
    PackageIconPackArchive archive { model(), alerts, QStringLiteral("3.1") };
    // Keeps a pointer to the archive above, which must therefore outlive it. An icon conflict is
    // answered with cancel, so no test overwrites icons by accident.
    appearance::IconPacks iconPacks { { .model = model(),
        .customIcons = icons,
        .host = host,
        .clock = platform().clock,
        .archive = &archive,
        .confirmOverwrite = [](const QString&) { return appearance::IconPackConflictChoice::cancel; },
        .ownBundleIdentifier = QStringLiteral("com.dezesoftware.deze"),
        .version = QStringLiteral("3.1") } };
    // The bundle identifier names the domain the settings are read from and written to; the test
    // that leaves it out sees every operation refused.
    PresetSettings settings { { .model = model(),
        .paths = platform().paths,
        .writeFavoritesLayoutFile = [this] { ++favoritesWrites; },
        .bundleIdentifier = QStringLiteral("com.dezesoftware.deze") } };
    // The version given here ends up in the text inside a written package, where a test expects
    // 3.1.
    PresetPackages packages { { .model = model(),
        .paths = platform().paths,
        .clock = platform().clock,
        .alerts = alerts,
        .iconPacks = iconPacks,
        .customIcons = icons,
        .presetSettings = settings,
        .version = QStringLiteral("3.1") } };
    PresetExport presetExport { { alerts, dialogs, packages, settings } };
};

} // namespace deze::packages::test
