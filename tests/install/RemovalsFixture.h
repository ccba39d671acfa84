/*
 * Sets up a simulated home with one installed copy of the program for the clean-up tests.
 * makeCopy() writes small bundles into it, and `copies` is told which of them is the running one.
 * Members are initialised in the order they are declared, so the running bundle is on disk before
 * `copies` receives its path.
 */
#pragma once

#include "BuildConfig.h"
#include "install/InstalledCopies.h"
#include "platform/Defaults.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>

namespace deze::test {

// A home whose applications folder holds the running copy "Deze.app", and the clean-up parts.
class RemovalsFixture : public SimFixture {
protected:
    platform::DefaultsDomain& defaults = sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    ScriptedAlerts alerts;

    QString applications() const { return sim.paths.applications(); }

    // A copy "<folder>/<name>" with its Info.plist and executable; returns the bundle's path.
    QString makeCopy(const QString& folder, const QString& name,
        const QString& identifier = QStringLiteral("com.dezesoftware.deze")) const
    {
        const QString bundle = folder + u'/' + name;
        // writeFile() is given paths relative to the home, so `folder` has to lie inside it.
        const QString relative = QDir(home.path()).relativeFilePath(bundle);
        home.writeFile(relative + QStringLiteral("/Contents/Info.plist"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>CFBundleExecutable</key><string>deze</string>"
            "<key>CFBundleIdentifier</key><string>"
                + identifier.toUtf8() + "</string><key>CFBundleVersion</key><string>7</string></dict></plist>\n");
        const QString executable = home.writeFile(relative + QStringLiteral("/Contents/MacOS/deze"), "#!/bin/sh\n");
        // A newly written file is not executable by itself, and a bundle's program has to be.
        QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return bundle;
    }

    // Declared before `copies`, which builds the executable's path from it.
    QString runningCopy = makeCopy(applications(), QStringLiteral("Deze.app"));
    install::InstalledCopies copies { platform(), defaults, runningCopy + QStringLiteral("/Contents/MacOS/deze") };
};

} // namespace deze::test
