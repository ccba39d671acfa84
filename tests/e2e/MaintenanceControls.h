#pragma once

#include "e2e/ProgramControls.h"
#include "platform/BusMock.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>

namespace deze::e2e {

// The running program's maintenance and uninstall controls, on a bottom bar that stays, with a
// fake file manager on the desktop's session bus: nothing the program shows opens anything real.
class MaintenanceControls : public ProgramControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeSettingsEntries(
            "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"));
        ASSERT_TRUE(files_.start({ u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
            u"org.freedesktop.FileManager1"_s }))
            << "python3-dbusmock is not installed";
        ASSERT_TRUE(files_.addMethod(u"org.freedesktop.FileManager1"_s, u"ShowFolders"_s, u"ass"_s));
    }

    static QStringList environment()
    {
        return { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true;deze.shell.debug=true;"
                 u"deze.install.debug=true;deze.switcher.debug=true"_s };
    }
    // The program's defaults file, as the session's fresh home has it.
    static QString defaultsFile()
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze/com.dezesoftware.deze.plist"_s;
    }
    static QString autostartEntry()
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + u"/autostart/com.dezesoftware.deze.desktop"_s;
    }
    static bool writeFile(const QString& path, const QByteArray& text)
    {
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }
    // The xterm's tab is on the bar, or off it.
    bool tabShown(DezeProcess& deze, const QString& title, bool shown)
    {
        return waitUntil([&] { return taskbarTitles(deze).contains(title) == shown; }, 20s);
    }
    bool terminated(DezeProcess& deze)
    {
        const auto status = deze.terminate(10s);
        return status.has_value() && *status == 0;
    }

    test::BusMock files_ { QDBusConnection::sessionBus(), u"org.freedesktop.FileManager1"_s,
        u"/org/freedesktop/FileManager1"_s };
};

} // namespace deze::e2e
