/*
 * Checks how the program is registered as the opener of a package type on a freedesktop desktop,
 * how a default handler is switched, and how handler records are taken out of mimeapps.list. Files
 * are written under a temporary home, while the commands go to a scripted process runner that
 * records the requests and answers on a manual clock. That record grows through a test, so later
 * checks skip the first two commands or compare the count. The record tests at the end work on
 * plain text first and then on files.
 */
#include "platform/linux/XdgFileTypes.h"

#include "platform/sim/ManualClock.h"
#include "platform/sim/ScriptedProcesses.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::StringLiterals;
using native::XdgFileTypes;
using platform::ProcessResult;

namespace {

const QString qpak = u"application/x-qpak"_s;
// Holds what a registered entry must not carry over: a program named without its path, an
// autostart key and an extra action group.
const QByteArray programEntry
    = "[Desktop Entry]\nType=Application\nName=Deze\nExec=deze\nIcon=com.dezesoftware.deze\n"
      "X-GNOME-Autostart-enabled=true\n\n[Desktop Action settings]\nExec=deze --settings\n";
const QByteArray typeDefinition = "<mime-info/>\n";

// Member order is part of the setup: the process runner needs the clock, and the types object
// needs the home, the executable's path and the runner.
class XdgFileTypesTest : public ::testing::Test {
protected:
    test::TempHome home;
    sim::ManualClock clock;
    sim::ScriptedProcesses processes { clock };
    // No file is created at this path, so registering must work from the path's text alone. The
    // lambda in the setup reads this member when it is called, not when it is made.
    QString executable = home.path() + u"/opt/deze/deze"_s;
    XdgFileTypes types {
        XdgFileTypes::Setup { home.dataHome(), home.configHome(), { home.dataHome() + u"/applications"_s },
            { home.configHome() + u"/mimeapps.list"_s }, u"com.dezesoftware.deze"_s, programEntry, qpak,
            u"com.dezesoftware.qpak.xml"_s, typeDefinition, [this] { return executable; } },
        processes
    };

    // Both database commands succeed by default. A command with no script stands for one that is
    // not installed, which is why tests of failing commands build their own runner.
    void SetUp() override
    {
        for (const char* command : { "update-mime-database", "update-desktop-database" })
            processes.on(QString::fromLatin1(command), sim::ScriptedProcesses::exits(0));
    }
    // Joins a program and its arguments into one line per request, in the order asked for, so
    // comparing the list checks the order as well.
    QStringList commandsRun() const
    {
        QStringList run;
        for (const auto& request : processes.requests())
            run.append(request.program + u' ' + request.arguments.join(u' '));
        return run;
    }
    // A missing file reads the same as an empty one, so tests about removal ask QFileInfo::exists
    // instead.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(XdgFileTypesTest, RegisteringWritesEachFileOnlyWhenItDiffersThenItsDatabase)
{
    ASSERT_TRUE(types.registerApplication(executable));
    EXPECT_EQ(read(types.packageTypePath()), typeDefinition);
    EXPECT_EQ(types.packageTypePath(), home.dataHome() + u"/mime/packages/com.dezesoftware.qpak.xml"_s);
    const QByteArray entry = read(types.entryPath());
    // The entry is rebuilt, not copied: the old Exec line goes, the kept keys close up, and the
    // new Exec and MimeType lines follow at the end. The path is quoted, and %F lets the program
    // take a list of files.
    EXPECT_EQ(entry,
        QByteArray("[Desktop Entry]\nType=Application\nName=Deze\nIcon=com.dezesoftware.deze\nExec=\""
            + executable.toUtf8() + "\" %F\nMimeType=application/x-qpak;\n"))
        << "the autostart key and the action naming the program by PATH stay out";
    // The type database is refreshed before the entry database. Its argument is the mime folder,
    // although the definition itself lies in the packages folder below it.
    EXPECT_EQ(commandsRun(),
        (QStringList { u"update-mime-database "_s + home.dataHome() + u"/mime"_s,
            u"update-desktop-database "_s + home.dataHome() + u"/applications"_s }));
    for (const auto& request : processes.requests())
        EXPECT_EQ(request.timeout, XdgFileTypes::commandLimit);

    // The same again: nothing written, nothing run.
    const QDateTime written = QFileInfo(types.entryPath()).lastModified();
    ASSERT_TRUE(types.registerApplication(executable));
    // Still the two requests of the first call: a command is tied to a changed file, not to the
    // call.
    EXPECT_EQ(processes.requests().size(), 2u);
    EXPECT_EQ(QFileInfo(types.entryPath()).lastModified(), written);

    // Another copy: only the entry changes.
    const QString other = home.path() + u"/Applications/Deze.app/Contents/MacOS/deze"_s;
    // The type definition is the same for both copies, so only the entry is rewritten and only its
    // database refreshed. Skipping two commands leaves just those of this call.
    ASSERT_TRUE(types.registerApplication(other));
    EXPECT_TRUE(read(types.entryPath()).contains(QByteArray("Exec=\"" + other.toUtf8() + "\" %F\n")));
    EXPECT_EQ(commandsRun().mid(2),
        QStringList { u"update-desktop-database "_s + home.dataHome() + u"/applications"_s });

    // A desktop entry holds one key per line, so a line break in the path would end the Exec value
    // early and start a new line of its own.
    EXPECT_FALSE(types.registerApplication(u"/opt/bad\nname"_s)) << "a line break cannot be named";
}

TEST_F(XdgFileTypesTest, AMissingOrHangingDatabaseCommandStillRegisters)
{
    // The type command has no script here and so cannot start; the other would take 30 seconds to
    // answer. The refreshes are extra work after the files are written, so neither failure may
    // turn the result into false.
    sim::ScriptedProcesses bare { clock };
    bare.on(u"update-desktop-database"_s, [](const platform::ProcessRequest&) {
        return sim::ScriptedProcesses::Reply { {}, platform::seconds(30) };
    });
    XdgFileTypes lone { XdgFileTypes::Setup { home.dataHome(), home.configHome(), {}, {},
                            u"com.dezesoftware.deze"_s, programEntry, qpak, u"com.dezesoftware.qpak.xml"_s,
                            typeDefinition, {} },
        bare };
    EXPECT_TRUE(lone.registerApplication(executable));
    // Both commands were asked for, so the failure of one does not keep the other from being
    // tried.
    EXPECT_EQ(bare.requests().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(lone.entryPath()));
}

TEST_F(XdgFileTypesTest, UnregisteringRemovesOnlyAnEntryNamingTheExecutable)
{
    ASSERT_TRUE(types.registerApplication(executable));
    // The installed entry names a different path, so this call must leave both files alone and run
    // nothing: the count stays at two.
    types.unregisterApplication(home.path() + u"/elsewhere/deze"_s);
    EXPECT_TRUE(QFileInfo::exists(types.entryPath()));
    EXPECT_TRUE(QFileInfo::exists(types.packageTypePath())) << "another copy's entry still opens packages";
    EXPECT_EQ(processes.requests().size(), 2u);

    // Now the path matches the entry. Both files go, and both databases are refreshed again, since
    // they still describe what was removed.
    types.unregisterApplication(executable);
    EXPECT_FALSE(QFileInfo::exists(types.entryPath()));
    EXPECT_FALSE(QFileInfo::exists(types.packageTypePath()));
    EXPECT_EQ(commandsRun().mid(2),
        (QStringList { u"update-mime-database "_s + home.dataHome() + u"/mime"_s,
            u"update-desktop-database "_s + home.dataHome() + u"/applications"_s }));
}

TEST_F(XdgFileTypesTest, SwitchingTheDefaultReportsTheCommandsFailure)
{
    // An expected error of nullopt means success. Otherwise it is the text handed to the callback.
    struct Case {
        const char* name;
        std::optional<sim::ScriptedProcesses::Reply> reply; // none: not installed
        std::optional<QString> error;
    };
    // The error output wins over the status: 4 appears nowhere in the expected message, and the
    // final line break is trimmed off. With no error output, as in the next result, the message is
    // built from the status, 2.
    ProcessResult refused { ProcessResult::Status::Exited, 4, {}, "xdg-mime: mimeapps.list is read-only\n" };
    ProcessResult silent { ProcessResult::Status::Exited, 2, {}, {} };
    // The hanging command would answer after 30 seconds, but the test moves the clock by only 5,
    // so its error has to come from the time limit running out.
    const Case cases[] = {
        { "done", sim::ScriptedProcesses::Reply { { ProcessResult::Status::Exited, 0, {}, {} }, {} },
            std::nullopt },
        { "its error text", sim::ScriptedProcesses::Reply { refused, {} },
            u"xdg-mime: mimeapps.list is read-only"_s },
        { "its status", sim::ScriptedProcesses::Reply { silent, {} }, u"xdg-mime failed with status 2."_s },
        { "hanging", sim::ScriptedProcesses::Reply { {}, platform::seconds(30) },
            u"xdg-mime did not finish in time."_s },
        { "missing", std::nullopt, u"xdg-mime could not be started."_s },
    };
    const platform::FileHandler ark { u"/usr/share/applications/org.kde.ark.desktop"_s, {}, u"org.kde.ark"_s,
        {} };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ScriptedProcesses scripted { clock };
        // Without a reply the command stays unscripted, which makes the start itself fail.
        if (c.reply)
            scripted.on(u"xdg-mime"_s, [&c](const platform::ProcessRequest&) { return *c.reply; });
        // An empty setup is enough, because switching the default here needs only the process
        // runner.
        XdgFileTypes switcher { XdgFileTypes::Setup {}, scripted };
        int calls = 0;
        // Starts as a text that no case expects, so a callback that never ran cannot be taken for
        // success, which is nullopt.
        std::optional<QString> error = u"unanswered"_s;
        switcher.setDefaultHandler(ark, qpak, [&](std::optional<QString> e) {
            ++calls;
            error = std::move(e);
        });
        EXPECT_EQ(calls, 0) << "answered on the main loop, not inside the call";
        clock.advanceSeconds(5);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(scripted.requests().size(), 1u);
        // The command is given the entry's file name without its folder, followed by the type.
        EXPECT_EQ(
            scripted.requests()[0].arguments, (QStringList { u"default"_s, u"org.kde.ark.desktop"_s, qpak }));
        EXPECT_EQ(scripted.requests()[0].timeout, XdgFileTypes::commandLimit);
    }
}

TEST(XdgFileTypesRecords, EveryLineOfTheTypeLeavesTheTwoGroupsAndNothingElseChanges)
{
    // An empty kept value means that no line went, which is different from a text that became
    // empty: the caller can then leave the file unwritten.
    struct Case {
        const char* name;
        QByteArray text;
        std::optional<QByteArray> kept;
    };
    // A matching line goes whole, whichever handlers it lists, and with its own line ending, be it
    // "\n" or "\r\n". The type must match in full, so application/x-qpakx stays, as do commented
    // lines and the Removed Associations group. If the last line goes, the break before it stays.
    const Case cases[] = {
        { "comments, other groups, any case, spaces",
            "# chosen by hand\n"
            "[Default Applications]\n"
            "text/plain=gedit.desktop\n"
            "Application/X-QPAK=org.kde.ark.desktop\n"
            "  application/x-qpak = com.dezesoftware.deze.desktop\n"
            "#application/x-qpak=kept.desktop\n"
            "application/x-qpakx=other.desktop\n"
            "\n"
            "[Added Associations]\n"
            "application/x-qpak=org.kde.ark.desktop;com.dezesoftware.deze.desktop;\n"
            "image/png=eog.desktop;\n"
            "[Removed Associations]\n"
            "application/x-qpak=foo.desktop;\n"
            "[X-Other]\n"
            "application/x-qpak=bar\n",
            "# chosen by hand\n"
            "[Default Applications]\n"
            "text/plain=gedit.desktop\n"
            "#application/x-qpak=kept.desktop\n"
            "application/x-qpakx=other.desktop\n"
            "\n"
            "[Added Associations]\n"
            "image/png=eog.desktop;\n"
            "[Removed Associations]\n"
            "application/x-qpak=foo.desktop;\n"
            "[X-Other]\n"
            "application/x-qpak=bar\n" },
        { "no final line break, the last line going",
            "[Added Associations]\nimage/png=eog.desktop;\napplication/x-qpak=ark.desktop",
            "[Added Associations]\nimage/png=eog.desktop;\n" },
        { "no final line break, the last line staying",
            "[Default Applications]\napplication/x-qpak=ark.desktop\r\ntext/plain=gedit.desktop",
            "[Default Applications]\ntext/plain=gedit.desktop" },
        { "lines before any group stay", "application/x-qpak=ark.desktop\n", std::nullopt },
        { "nothing of the type", "[Default Applications]\ntext/plain=gedit.desktop\n", std::nullopt },
        { "empty", "", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XdgFileTypes::withoutHandlerRecords(c.text, qpak), c.kept);
    }
}

TEST(XdgFileTypesRecords, TheUsersListIsWrittenOnlyWhenALineWent)
{
    test::TempHome home;
    sim::ManualClock clock;
    sim::ScriptedProcesses processes { clock };
    XdgFileTypes types { XdgFileTypes::Setup { .dataHome = home.dataHome(), .configHome = home.configHome() },
        processes };
    // The two lists sit in different places, one under the configuration folder and one beside the
    // entries in the data folder. Only the second names the type, so one call meets both outcomes.
    const QString list
        = home.writeFile(u".config/mimeapps.list"_s, "[Default Applications]\ntext/plain=a.desktop");
    const QString old = home.writeFile(u".local/share/applications/mimeapps.list"_s,
        "[Added Associations]\napplication/x-qpak=a.desktop;\n");
    // Three days back, so that any write would give a clearly different time; a time just taken
    // could equal that of a quick rewrite.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        // Setting the time needs an open file. ReadWrite keeps the content, and the block closes
        // the file before the code under test reads it.
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // True says that a line went from at least one list. The group's heading stays even with
    // nothing under it, and the second call below finds no more lines and returns false.
    EXPECT_TRUE(types.removeHandlerRecords(qpak));
    EXPECT_EQ(QFileInfo(list).lastModified(), past) << "nothing to remove there: not written";
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Added Associations]\n"));
    EXPECT_FALSE(types.removeHandlerRecords(qpak));
}

} // namespace
