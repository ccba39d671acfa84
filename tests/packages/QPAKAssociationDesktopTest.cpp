// The package association with the desktop's own commands (xdg-mime, update-mime-database,
// update-desktop-database) in a temporary home, beside an archive manager that opens ZIP files.
#include "packages/QPAKRegistration.h"

#include "DesktopEntry.h"
#include "PackageMimeType.h"
#include "platform/linux/MimeAppsDefaultHandlers.h"
#include "platform/linux/QtProcesses.h"
#include "platform/linux/XdgFileTypes.h"
#include "platform/sim/SimPaths.h"
#include "support/ScriptedAlerts.h"
#include "support/TempHome.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::StringLiterals;
using packages::QPAKRegistration;

namespace {

// The desktop variables that would make xdg-mime ask a desktop's own tool, gone for the test.
class PlainDesktop {
public:
    // A variable that was not set is saved as no value, apart from one set to empty text, so the
    // destructor can bring back exactly the earlier state.
    PlainDesktop()
    {
        for (const char* name : names) {
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
    }
    ~PlainDesktop()
    {
        // Entries are matched by position, so saved_ has to stay in the order of names. A variable
        // that was unset before needs nothing, as the constructor left it unset.
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (saved_[i])
                qputenv(names[i], *saved_[i]);
    }

private:
    static constexpr const char* names[]
        = { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID" };
    std::vector<std::optional<QByteArray>> saved_;
};

// Declared in dependency order: the desktop variables are cleared before anything else is built,
// the home exists before files are written into it, and the registration comes last because it
// uses the types, paths and alerts.
class QPAKAssociationDesktopTest : public ::testing::Test {
protected:
    PlainDesktop plain;
    test::TempHome home;
    sim::SimPaths paths { home.path() };
    native::QtProcesses processes;
    test::ScriptedAlerts alerts;
    // Stands in for the running program. It is only written here; SetUp makes it executable.
    QString executable = home.writeFile(u"opt/deze/bin/deze"_s, "#!/bin/sh\n");
    // xdg-mime passes over an entry whose program is not there.
    QString archiverProgram = home.writeFile(u"opt/archiver/archiver"_s, "#!/bin/sh\n");
    // Claims application/zip and says nothing of the package type, yet it is expected as the
    // opener of packages whenever our own entry is not the default.
    QString archiver = home.writeFile(u"share/applications/org.example.Archiver.desktop"_s,
        "[Desktop Entry]\nType=Application\nName=Archiver\nExec=" + archiverProgram.toUtf8()
            + " %F\nMimeType=application/zip;\n");
    // Our own entry goes under the data home, while the archive manager's lies in the second
    // folder listed, the one under share. The program path is given as a function, so it is asked
    // for when needed.
    native::XdgFileTypes types {
        native::XdgFileTypes::Setup { home.dataHome(), home.configHome(),
            { home.dataHome() + u"/applications"_s, home.path() + u"/share/applications"_s },
            native::MimeAppsDefaultHandlers::standardListFiles(QProcessEnvironment::systemEnvironment()),
            u"com.dezesoftware.deze"_s, QByteArray(build::desktopEntry), QPAKRegistration::qpakContentType,
            QString::fromLatin1(build::packageMimeTypeFileName), QByteArray(build::packageMimeType),
            [this] { return executable; } },
        processes
    };
    QPAKRegistration registration { types, paths, alerts, u"com.dezesoftware.deze"_s };

    void SetUp() override
    {
        for (const QString& program : { executable, archiverProgram })
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A missing command fails the test instead of skipping it, because the checks below would
        // otherwise say nothing about a real desktop.
        for (const char* tool : { "xdg-mime", "update-mime-database", "update-desktop-database" })
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                << tool << " is missing: scripts/bootstrap installs it";
    }

    // Turns the callback into a plain return value. The answer may come during the call or later
    // through the event loop, and both cases are handled.
    std::pair<bool, std::optional<QString>> set(bool enabled)
    {
        std::optional<std::pair<bool, std::optional<QString>>> outcome;
        QEventLoop loop;
        registration.setQPAKAssociation(enabled, [&](bool success, std::optional<QString> message) {
            outcome.emplace(success, std::move(message));
            loop.quit();
        });
        // If the answer is already there, the loop must not start: a quit before exec has no
        // effect, and the test would sit until the timer ends it. The ten seconds bound the wait
        // for an answer that never comes.
        if (!outcome) {
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        EXPECT_TRUE(outcome.has_value()) << "no answer";
        return outcome.value_or(std::pair(false, u"unanswered"_s));
    }
    // Asks the desktop's own command and not the class under test, so a mistake shared by its
    // reading and writing would still show. The output ends in a line break, hence the trimming.
    static QString queryDefault()
    {
        QProcess query;
        query.start(u"xdg-mime"_s, { u"query"_s, u"default"_s, QPAKRegistration::qpakContentType });
        query.waitForFinished(5000);
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(QPAKAssociationDesktopTest, OnOffAndRemovalThroughTheDesktopsCommands)
{
    // The user's own comment, association and default are here to be found again at the end, after
    // three switches and a removal.
    const QString list = home.writeFile(u".config/mimeapps.list"_s,
        "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
        "text/plain=gedit.desktop\n");
    EXPECT_FALSE(registration.isRunningCopyDefaultQPAKHandler());

    // On, with no default before: nothing to remember.
    auto [success, message] = set(true);
    EXPECT_TRUE(success) << message.value_or(QString()).toStdString();
    EXPECT_TRUE(registration.isRunningCopyDefaultQPAKHandler());
    EXPECT_EQ(queryDefault(), u"com.dezesoftware.deze.desktop"_s);
    // There was no earlier default, so no record may be written; switching off must not bring back
    // something made up.
    EXPECT_FALSE(QFileInfo::exists(registration.previousQPAKHandlerFileURL()));
    // Lines in this file begin with a weight, which the check leaves out. Finding the pattern
    // shows that the MIME database was really rebuilt, not just given a new source file.
    EXPECT_TRUE(read(home.dataHome() + u"/mime/globs2"_s).contains("application/x-qpak:*.qpak"));
    EXPECT_TRUE(read(home.dataHome() + u"/applications/mimeinfo.cache"_s)
                    .contains("application/x-qpak=com.dezesoftware.deze.desktop;"));
    const QString entry = home.dataHome() + u"/applications/com.dezesoftware.deze.desktop"_s;
    // The program path is quoted, as a path with spaces would otherwise be split into arguments.
    EXPECT_TRUE(read(entry).contains(QByteArray("Exec=\"" + executable.toUtf8() + "\" %F\n")));
    // Unlike the three commands SetUp demands, this validator is optional, and its check is passed
    // over where it is not installed.
    if (const QString validate = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        !validate.isEmpty()) {
        QProcess check;
        check.start(validate, { entry });
        check.waitForFinished(5000);
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }

    // Off: the archive manager, the only other opener, is the default again.
    std::tie(success, message) = set(false);
    EXPECT_TRUE(success) << message.value_or(QString()).toStdString();
    EXPECT_FALSE(registration.isRunningCopyDefaultQPAKHandler());
    EXPECT_EQ(queryDefault(), u"org.example.Archiver.desktop"_s);

    // On again: the archive manager is remembered.
    std::tie(success, message) = set(true);
    EXPECT_TRUE(success) << message.value_or(QString()).toStdString();
    // The record holds the full path of the earlier entry's file, not just its desktop name as the
    // query prints it.
    EXPECT_EQ(read(registration.previousQPAKHandlerFileURL()), archiver.toUtf8());

    // The unregistering run's removal: our lines, our entry and our type go, the rest stays.
    registration.removeQPAKHandlerRecords();
    // Read only after the removal, since this same file was changed by each switch before it.
    const QByteArray left = read(list);
    // Lowered first, so that a leftover in another letter case is found as well.
    EXPECT_FALSE(left.toLower().contains("application/x-qpak")) << left.toStdString();
    EXPECT_TRUE(left.contains("# mine\n")) << left.toStdString();
    EXPECT_TRUE(left.contains("[Added Associations]\ntext/plain=gedit.desktop;\n")) << left.toStdString();
    EXPECT_TRUE(left.contains("text/plain=gedit.desktop\n")) << left.toStdString();
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(home.dataHome() + u"/mime/packages/com.dezesoftware.qpak.xml"_s));
    // The generated database must have lost the type too; deleting the source file alone would
    // leave the pattern in force.
    EXPECT_FALSE(read(home.dataHome() + u"/mime/globs2"_s).contains("qpak"));
    EXPECT_FALSE(QFileInfo::exists(registration.previousQPAKHandlerFileURL()));
}

TEST_F(QPAKAssociationDesktopTest, AMissingSwitchCommandFailsWithItsMessageAndKeepsTheDefault)
{
    home.writeFile(u".config/mimeapps.list"_s,
        "[Default Applications]\napplication/x-qpak=org.example.Archiver.desktop\n");
    // Makes sure the hand-written default is recognised before anything is tried. Without that,
    // finding it unchanged at the end would prove little.
    ASSERT_EQ(types.defaultHandler(QPAKRegistration::qpakContentType).value_or(platform::FileHandler {}).path,
        archiver);
    const QByteArray path = qgetenv("PATH");
    // The folder is never made, so no command can be found through the search path and starting
    // xdg-mime fails.
    qputenv("PATH", (home.path() + u"/empty-bin"_s).toUtf8());
    const auto [success, message] = set(true);
    // Put back before the checks, so that a failing one cannot leave the rest of the run without
    // its commands.
    qputenv("PATH", path);
    EXPECT_FALSE(success);
    EXPECT_EQ(message, u"xdg-mime could not be started."_s);
    EXPECT_FALSE(registration.isRunningCopyDefaultQPAKHandler());
    EXPECT_EQ(types.defaultHandler(QPAKRegistration::qpakContentType).value_or(platform::FileHandler {}).path,
        archiver);
    // There was an earlier default to remember this time, but a switch that failed must leave no
    // record of it.
    EXPECT_FALSE(QFileInfo::exists(registration.previousQPAKHandlerFileURL()));
}

} // namespace
