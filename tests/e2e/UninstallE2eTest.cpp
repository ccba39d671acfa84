#include "e2e/MaintenanceControls.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The built-in uninstall from the maintenance card: its checklist, and the Remove Old Versions
// dialog over old copies in ~/Applications.
class Uninstall : public MaintenanceControls {
protected:
    static QString applications() { return QDir::homePath() + u"/Applications"_s; }
    // A copy laid out as an installed bundle.
    // A copy of the program's family: its identifier and an executable that may be run.
    static bool writeBundle(const QString& path)
    {
        return writeFile(path + u"/Contents/Info.plist"_s,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>CFBundleIdentifier</key><string>com.dezesoftware.deze</string>"
                   "<key>CFBundleExecutable</key><string>deze</string></dict></plist>\n")
            && writeFile(path + u"/Contents/MacOS/deze"_s, "#!/bin/sh\n")
            && QFile::setPermissions(path + u"/Contents/MacOS/deze"_s,
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Our own autostart entry, as "Open at Login" writes it.
    static bool writeAutostartEntry()
    {
        return writeFile(autostartEntry(),
            "[Desktop Entry]\nType=Application\nName=Deze\nExec=/bin/true\nX-Deze-Login-Item=true\n");
    }
    // What the dialog noted of its controls.
    QString dialogNotes() const
    {
        QStringList lines = log_.split(u'\n');
        lines.removeIf([](const QString& line) { return !line.contains(u"[oldCop"_s); });
        return lines.join(u'\n');
    }
    // The maintenance card's "Uninstall": the checklist, once painted.
    bool openChecklist(DezeProcess& deze)
    {
        const auto mark = searchSettingsTo(deze, u"clear data uninstall"_s, u"search.maintenanceDanger"_s);
        if (!mark)
            return false;
        const QRect uninstall = placeAfterScroll(deze, u"maintenance:uninstall"_s, *mark);
        if (uninstall.isEmpty()) {
            ADD_FAILURE() << "no Uninstall button was painted";
            return false;
        }
        clickAt(uninstall.center(), 1);
        return !waitForControl(deze, u"alertButton:Uninstall Selected"_s).isEmpty();
    }
};

// With the default ticks the saved settings, the data folder and the autostart entry go, and the
// program ends.
TEST_F(Uninstall, UninstallSelectedWithTheDefaultTicksRemovesTheSavedDataAndQuits)
{
    const QString dataFolder = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze"_s;
    ASSERT_TRUE(writeFile(dataFolder + u"/kept.txt"_s, "saved"));
    ASSERT_TRUE(writeAutostartEntry());
    ASSERT_TRUE(QFileInfo::exists(defaultsFile()));

    DezeProcess deze({}, environment());
    ASSERT_TRUE(openChecklist(deze)) << log_.right(3000).toStdString();
    pause(500ms); // the alert comes in under a short animation
    screenshot(u"uninstall-checklist-desktop"_s);
    ASSERT_TRUE(pressAlertButton(deze, u"Uninstall Selected"_s));

    const auto status = deze.waitForExit(30s);
    ASSERT_TRUE(status.has_value()) << "the program did not quit: "
                                    << deze.output().right(4000).toStdString();
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
    EXPECT_FALSE(QFileInfo::exists(defaultsFile()));
    EXPECT_FALSE(QFileInfo::exists(dataFolder));
    EXPECT_FALSE(QFileInfo::exists(autostartEntry()));
}

// Ticked, the checklist's application folder item lists the old copies: three bundles and a link to a
// folder outside ~/Applications. With one bundle unticked, REMOVE deletes the others and the
// link, and leaves the linked folder.
TEST_F(Uninstall, TheRemoveOldVersionsDialogRemovesTheTickedCopiesAndNeverALink)
{
    const QStringList bundles { applications() + u"/Deze 1.0.app"_s, applications() + u"/Deze 2.0.app"_s,
        applications() + u"/deze-beta.app"_s };
    for (const QString& bundle : bundles)
        ASSERT_TRUE(writeBundle(bundle));
    const QString outside = QDir::homePath() + u"/Elsewhere/Deze Old.app"_s;
    ASSERT_TRUE(writeBundle(outside));
    const QString link = applications() + u"/Deze Old.app"_s;
    ASSERT_TRUE(QFile::link(outside, link));
    const QString kept = bundles[1];

    DezeProcess deze({}, environment());
    ASSERT_TRUE(openChecklist(deze)) << log_.right(3000).toStdString();
    const QRect appFile
        = waitForControl(deze, u"alertCheck:Remove the application folder (manual removal of the running copy)"_s);
    ASSERT_FALSE(appFile.isEmpty()) << log_.right(3000).toStdString();
    clickAt(QPoint(appFile.left() + 8, appFile.center().y()), 1);
    qsizetype mark = logMark(deze);
    ASSERT_TRUE(pressAlertButton(deze, u"Uninstall Selected"_s));
    // The warning for every user of the application folder.
    ASSERT_FALSE(waitForControl(deze, u"alertButton:Continue"_s, 20s, mark).isEmpty())
        << log_.right(3000).toStdString();
    pause(500ms);
    screenshot(u"uninstall-app-file-warning"_s);
    ASSERT_TRUE(pressAlertButton(deze, u"Continue"_s));

    ASSERT_FALSE(waitForControl(deze, u"oldCopies:REMOVE"_s).isEmpty()) << log_.right(3000).toStdString();
    for (const QString& copy : bundles)
        EXPECT_FALSE(waitForControl(deze, u"oldCopy:"_s + copy).isEmpty()) << copy.toStdString();
    // A link is never followed nor listed: what it names is no copy of this folder's.
    EXPECT_TRUE(waitForControl(deze, u"oldCopy:"_s + link, 1s).isEmpty());
    pause(500ms);
    screenshot(u"remove-old-versions-dialog"_s);
    // On the box itself: the row is wider than its title, and clicks beside the title miss it.
    const QRect keptBox = waitForControl(deze, u"oldCopy:"_s + kept);
    clickAt(QPoint(keptBox.left() + 8, keptBox.center().y()), 1);
    pause(300ms); // for the picture of the unticked box
    screenshot(u"remove-old-versions-one-unticked"_s);
    mark = logMark(deze);
    clickAt(waitForControl(deze, u"oldCopies:REMOVE"_s).center(), 1);

    // The running copy is left to the user: its folder is shown, and a last alert says so.
    ASSERT_FALSE(waitForControl(deze, u"alertButton:OK"_s, 20s, mark).isEmpty())
        << log_.right(3000).toStdString();
    EXPECT_FALSE(QFileInfo::exists(bundles[0]));
    EXPECT_FALSE(QFileInfo::exists(bundles[2]));
    EXPECT_TRUE(QFileInfo::exists(kept + u"/Contents/MacOS/deze"_s)) << dialogNotes().toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays";
    EXPECT_TRUE(QFileInfo::exists(outside + u"/Contents/MacOS/deze"_s));
    EXPECT_EQ(files_.calls(1).value(0),
        u"ShowFolders("_s + QUrl::fromLocalFile(QFileInfo(QStringLiteral(DEZE_BINARY)).path()).toString()
            + u",)"_s);
    pause(500ms);
    screenshot(u"uninstall-remove-running-copy-manually"_s);
    ASSERT_TRUE(pressAlertButton(deze, u"OK"_s));
    const auto status = deze.waitForExit(30s);
    ASSERT_TRUE(status.has_value()) << "the program did not quit: "
                                    << deze.output().right(4000).toStdString();
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

} // namespace
