/*
 * Checks how scripts addressed to applications are carried out through desktop entries, and how
 * the trash is counted and emptied. The trash tests call static functions that take the folder,
 * the mount table and the user number as arguments. The others write entries into a temporary
 * home, run scripts through a LinuxScripting built on ScriptedProcesses, and read the programs and
 * arguments started from detached(). That list grows through a test, so its sizes and its last
 * element depend on the order of the runs before them.
 */
#include "platform/linux/LinuxScripting.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/ScriptedProcesses.h"
#include "support/RecordedLog.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

// Two items with their records are set up, counted and removed. The last checks concern
// tellBody(), which takes the commands out of a script's tell block.
TEST(LinuxScriptingTrash, CountsAndEmptiesTheFreedesktopTrash)
{
    TempHome home;
    const QString root = home.path() + u"/Trash"_s;
    QDir().mkpath(root + u"/files/folder"_s);
    QDir().mkpath(root + u"/info"_s);
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(root + u"/files/a.txt"_s).open(QIODevice::WriteOnly);
    QFile(root + u"/info/a.txt.trashinfo"_s).open(QIODevice::WriteOnly);
    QFile(root + u"/info/folder.trashinfo"_s).open(QIODevice::WriteOnly);
    // a.txt and folder make two: a trashed folder counts as one item.
    EXPECT_EQ(native::LinuxScripting::trashItemCount(root), 2);
    EXPECT_TRUE(native::LinuxScripting::emptyTrash(root));
    EXPECT_EQ(native::LinuxScripting::trashItemCount(root), 0);
    // The count does not show whether the records went too, so the info folder is checked by
    // itself.
    EXPECT_TRUE(QDir(root + u"/info"_s).isEmpty());
    // The body comes back without the tell and end lines and without its indentation; a script
    // that has no tell block gives an empty one.
    EXPECT_EQ(native::LinuxScripting::tellBody(u"tell application id \"x\"\n    make new window\nend tell"_s),
        u"make new window"_s);
    EXPECT_TRUE(native::LinuxScripting::tellBody(u"do shell script \"x\""_s).isEmpty());
}

TEST(LinuxScriptingTrash, CountsTheTrashFoldersOfTheOtherLocalVolumes)
{
    TempHome home;
    const QString root = home.path() + u"/Trash"_s;
    QDir().mkpath(root + u"/files"_s);
    // This item has no record under info, yet it is part of the total below: the files folder is
    // what gets counted.
    QFile(root + u"/files/home.txt"_s).open(QIODevice::WriteOnly);
    // Volumes mounted at folders of the test home; one with a space in its name.
    const QString usb = home.path() + u"/usb stick"_s;
    const QString disk = home.path() + u"/disk"_s;
    const QString nfs = home.path() + u"/nfs"_s;
    const QString fuse = home.path() + u"/fuse"_s;
    // The network volumes get an item as well, so they can be left out only for their file system
    // type, not for lack of trash.
    for (const QString& top : { usb, disk, nfs, fuse })
        QDir().mkpath(top + u"/.Trash-1000/files/item"_s);
    // A shared .Trash counts only when it is sticky and no link.
    QDir().mkpath(disk + u"/.Trash/1000/files/shared"_s);
    // The leading 1 of the octal mode is the sticky bit, which mkpath does not set.
    ASSERT_EQ(::chmod(QFile::encodeName(disk + u"/.Trash"_s).constData(), 01777), 0);
    // The link's target is itself sticky and has a folder for user 1000, so being a link is the
    // one thing that rules out this .Trash.
    QDir().mkpath(usb + u"/real/1000/files/linked"_s);
    ASSERT_EQ(::chmod(QFile::encodeName(usb + u"/real"_s).constData(), 01777), 0);
    ASSERT_TRUE(QFile::link(usb + u"/real"_s, usb + u"/.Trash"_s));
    // The table has the form of /proc/self/mountinfo, where a space in a mount point is written as
    // \040 and has to be decoded. The first line has the optional field "shared:1" before the "-"
    // and the others have none, so the file system type is found by the separator, not by a fixed
    // position. The last line has no fields to read and must be passed over.
    const QByteArray table = "22 1 8:1 / " + QFile::encodeName(usb).replace(" ", "\\040")
        + " rw,relatime shared:1 - vfat /dev/sdb1 rw\n"
          "23 1 8:2 / "
        + QFile::encodeName(disk)
        + " rw - ext4 /dev/sdc1 rw\n"
          "24 1 0:50 / "
        + QFile::encodeName(nfs)
        + " rw - nfs4 server:/x rw\n"
          "25 1 0:51 / "
        + QFile::encodeName(fuse)
        + " rw - fuse.sshfs me@host: rw\n"
          "garbage\n";
    const QStringList folders = native::LinuxScripting::volumeTrashFolders(table, 1000);
    // The folders follow the table's order, and within a volume the shared .Trash comes before the
    // user's own .Trash-1000. The nfs4 and fuse.sshfs volumes give none.
    EXPECT_EQ(folders,
        (QStringList {
            usb + u"/.Trash-1000/files"_s, disk + u"/.Trash/1000/files"_s, disk + u"/.Trash-1000/files"_s }));
    // One item in the home trash, one on usb and two on disk, shared and linked ones told apart: 1
    // + 1 + 2 = 4.
    EXPECT_EQ(native::LinuxScripting::allTrashItemCount(root, table, 1000), 4);
}

TEST(LinuxScriptingApplications, NewWindowsGoThroughTheEntrysActionWithTheAddressAsOneArgument)
{
    TempHome home;
    const QString apps = home.path() + u"/applications"_s;
    QDir().mkpath(apps);
    QFile entry(apps + u"/org.example.Browser.desktop"_s);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The action's Exec differs from the main one by --new-window, so the recorded arguments show
    // which of the two was taken.
    entry.write("[Desktop Entry]\nType=Application\nName=Browser\nExec=browser %u\nActions=new-window;\n\n"
                "[Desktop Action new-window]\nName=New Window\nExec=browser --new-window %u\n");
    // Closing writes out what QFile still buffers; the scripting reads the entry from the disk.
    entry.close();
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    native::LinuxScripting scripting(home.path(), { apps }, processes);

    // Spaces, a quote and shell syntax in one value: if it were split or read by a shell, the
    // argument list below would differ.
    const QString address = u"https://example.org/a b\"; rm -rf ~"_s;
    const QString text
        = u"tell application id \"org.example.Browser\"\n    make new document with properties {URL:\"x\"}\nend tell"_s;
    EXPECT_TRUE(
        scripting.run({ .target = u"org.example.Browser"_s, .text = text, .values = { address } }).succeeded);
    ASSERT_EQ(processes.detached().size(), 1u);
    EXPECT_EQ(processes.detached()[0].program, u"browser"_s);
    EXPECT_EQ(processes.detached()[0].arguments, (QStringList { u"--new-window"_s, address }));

    // With no value the %u of the same action vanishes, which leaves --new-window as the only
    // argument.
    const QString window = u"tell application id \"org.example.Browser\"\n    make new window\nend tell"_s;
    EXPECT_TRUE(
        scripting.run({ .target = u"org.example.Browser"_s, .text = window, .values = {} }).succeeded);
    EXPECT_EQ(processes.detached().back().arguments, QStringList { u"--new-window"_s });

    // Anything else fails as an unrunnable script would: the log names the application, and the
    // script only at the debug level.
    RecordedLog log;
    const QString other = u"tell application id \"org.example.Browser\"\n    quit\nend tell"_s;
    EXPECT_FALSE(
        scripting.run({ .target = u"org.example.Browser"_s, .text = other, .values = {} }).succeeded);
    // The target is an application's identifier, not a path to its entry, so one with "../" before
    // a known name fails.
    EXPECT_FALSE(
        scripting.run({ .target = u"../org.example.Browser"_s, .text = window, .values = {} }).succeeded);
    EXPECT_FALSE(
        scripting.run({ .target = u"org.example.Missing"_s, .text = window, .values = {} }).succeeded);
    // Still the two starts from above: none of the three failed scripts started anything.
    EXPECT_EQ(processes.detached().size(), 2u);
    EXPECT_EQ(log.linesWith(u"org.example.Missing"_s).size(), 1);
    EXPECT_EQ(log.linesWith(u"tell application"_s), QStringList {});
    EXPECT_FALSE(scripting.sendDockNotification(u"com.apple.expose.awake"_s));
}

// Safari's and TextEdit's new document: the entry's new-document action, else its new-window one.
TEST(LinuxScriptingApplications, ANewDocumentTakesTheEntrysNewDocumentActionElseItsNewWindowAction)
{
    TempHome home;
    const QString apps = home.path() + u"/applications"_s;
    QDir().mkpath(apps);
    QFile editor(apps + u"/org.example.Editor.desktop"_s);
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    // new-window is listed first, so taking simply the first action would give --window and fail
    // the check.
    editor.write(
        "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\nActions=new-window;new-document;\n\n"
        "[Desktop Action new-window]\nExec=editor --window\n\n"
        "[Desktop Action new-document]\nExec=editor --document\n");
    editor.close();
    QFile browser(apps + u"/org.example.Browser.desktop"_s);
    ASSERT_TRUE(browser.open(QIODevice::WriteOnly));
    browser.write("[Desktop Entry]\nType=Application\nName=Browser\nExec=browser\nActions=new-window;\n\n"
                  "[Desktop Action new-window]\nExec=browser --new-window\n");
    browser.close();
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    native::LinuxScripting scripting(home.path(), { apps }, processes);
    // Wraps the body in a tell block for the same application that the target names, as the
    // scripts in use have it.
    auto run = [&](const QString& target, const QString& body) {
        return scripting
            .run({ .target = target,
                .text = u"tell application id \""_s + target + u"\"\n    "_s + body + u"\nend tell"_s,
                .values = {} })
            .succeeded;
    };
    // An "activate" after the new document is accepted and adds no start of its own.
    EXPECT_TRUE(run(u"org.example.Editor"_s, u"make new document\nactivate"_s));
    EXPECT_EQ(processes.detached().back().arguments, QStringList { u"--document"_s });
    EXPECT_TRUE(run(u"org.example.Browser"_s, u"make new document"_s));
    EXPECT_EQ(processes.detached().back().arguments, QStringList { u"--new-window"_s });
    // One command that cannot be carried out fails the whole script: the "make" before "quit"
    // starts nothing either, so the count stays at two.
    EXPECT_FALSE(run(u"org.example.Browser"_s, u"make new document\nquit"_s));
    EXPECT_EQ(processes.detached().size(), 2u);
}

// A menu item's new window, asked for without the accessibility it needs, takes the entry's
// new-window action under the names entries give it; an entry without one fails with the reason.
TEST(LinuxScriptingApplications, ANewWindowWithoutAScriptTakesTheEntrysActionElseSaysWhyNot)
{
    TempHome home;
    const QString apps = home.path() + u"/applications"_s;
    QDir().mkpath(apps);
    // A failing ASSERT returns from this lambda only, not from the test. The file is closed, and
    // so written out, when the lambda ends.
    const auto write = [&](const QString& id, const QByteArray& text) {
        QFile file(apps + u'/' + id + u".desktop"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=" + id.toUtf8() + "\n" + text);
    };
    // The action is called "window" here, not "new-window"; both names have to be found.
    write(u"mousepad"_s, "Actions=window;\n\n[Desktop Action window]\nExec=mousepad --new-window\n");
    write(u"plain"_s, {});
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    native::LinuxScripting scripting(home.path(), { apps }, processes);
    auto run = [&](const QString& target, const QString& body) {
        return scripting.run({ .target = target,
            .text = u"tell application id \""_s + target + u"\"\n    "_s + body + u"\nend tell"_s,
            .values = {} });
    };
    // An empty body inside the tell block stands for the plain request for a new window.
    EXPECT_TRUE(run(u"mousepad"_s, QString()).succeeded);
    ASSERT_EQ(processes.detached().size(), 1u);
    EXPECT_EQ(processes.detached()[0].arguments, QStringList { u"--new-window"_s });
    const auto none = run(u"plain"_s, u"make new window"_s);
    EXPECT_FALSE(none.succeeded);
    // The two reasons are kept apart: the application is there but offers no such action, or no
    // entry answers to the identifier at all.
    EXPECT_EQ(none.error, u"its desktop entry offers no new-window action"_s);
    EXPECT_EQ(run(u"org.example.Missing"_s, u"make new window"_s).error,
        u"no installed application plays its part"_s);
    EXPECT_EQ(processes.detached().size(), 1u);
}

// Scripts to the other platform's browser reach the user's default browser; the default chosen
// after the scripting began counts, an installed entry of that name would win, and a role that no
// entry plays fails.
TEST(LinuxScriptingApplications, TheSafariIdentifierReachesTheDefaultBrowser)
{
    TempHome home;
    const QString apps = home.path() + u"/applications"_s;
    QDir().mkpath(apps);
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    // Both entries handle https and offer the same action, so nothing but the list of defaults can
    // decide between them.
    for (const QByteArray name : { "org.example.First", "org.example.Chosen" })
        write(apps + u'/' + QString::fromLatin1(name) + u".desktop"_s,
            "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name
                + " %u\nMimeType=x-scheme-handler/https;\nActions=new-window;\n\n"
                  "[Desktop Action new-window]\nExec="
                + name + " --new-window %u\n");
    const QString list = home.path() + u"/mimeapps.list"_s;
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    // The list is handed over by its path before the file exists; it is written only afterwards.
    native::LinuxScripting scripting(home.path(), { apps }, processes, { list });
    const QString address = u"https://example.org/a \"b\""_s;
    auto open = [&](const QString& target) {
        return scripting.run({ .target = target,
            .text = u"tell application id \""_s + target
                + u"\"\n    make new document with properties {URL:\"x\"}\nend tell"_s,
            .values = { address } });
    };
    write(list, "[Default Applications]\nx-scheme-handler/https=org.example.Chosen.desktop;\n");
    EXPECT_TRUE(open(u"com.apple.Safari"_s).succeeded);
    ASSERT_EQ(processes.detached().size(), 1u);
    EXPECT_EQ(processes.detached().back().program, u"org.example.Chosen"_s);
    EXPECT_EQ(processes.detached().back().arguments, (QStringList { u"--new-window"_s, address }));

    // The same scripting object has to see the rewritten list; a default remembered from the first
    // run would start org.example.Chosen again.
    write(list, "[Default Applications]\nx-scheme-handler/https=org.example.First.desktop;\n");
    EXPECT_TRUE(open(u"com.apple.Safari"_s).succeeded);
    EXPECT_EQ(processes.detached().back().program, u"org.example.First"_s);

    // An entry named like the identifier is that application itself.
    write(apps + u"/com.apple.Safari.desktop"_s,
        "[Desktop Entry]\nType=Application\nName=Own\nExec=own\nActions=new-window;\n\n"
        "[Desktop Action new-window]\nExec=own --window\n");
    // The list still names org.example.First, so this shows that an entry with the exact
    // identifier goes before the default for its role.
    EXPECT_TRUE(open(u"com.apple.Safari"_s).succeeded);
    EXPECT_EQ(processes.detached().back().program, u"own"_s);

    EXPECT_FALSE(open(u"com.apple.mail"_s).succeeded) << "no mail handler is installed";
    // Three scripts succeeded above; the failed one added no start.
    EXPECT_EQ(processes.detached().size(), 3u);
}

// An entry's actions stand for the scripting dictionary: their names are its commands, a
// "new-<class>" action offers that class to "make", and running either takes the action's Exec.
TEST(LinuxScriptingApplications, AnEntrysActionsAreItsDictionaryAndRunByName)
{
    TempHome home;
    const QString apps = home.path() + u"/applications"_s;
    QDir().mkpath(apps);
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(apps + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    // The Actions key and the groups disagree on purpose: "unlisted-group" is listed but has no
    // group, and "not-offered" has a group but is not listed. Neither may appear in the
    // dictionary. The names hold characters that XML needs escaped.
    const QString browser = write(u"org.example.Browser.desktop"_s,
        "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser\n"
        "Actions=new-private-window;tabs;unlisted-group;\n\n"
        "[Desktop Action new-private-window]\nName=New Private & <Quiet> Window\nExec=browser --private\n\n"
        "[Desktop Action tabs]\nName=Tab \"Overview\"\nExec=browser --tabs\n\n"
        "[Desktop Action not-offered]\nName=New Hidden\nExec=browser --hidden\n");
    const QString plain = write(u"org.example.Plain.desktop"_s, "[Desktop Entry]\nType=Application\nName=\nExec=plain\n");
    const QString link = write(u"org.example.Link.desktop"_s, "[Desktop Entry]\nType=Link\nName=Link\nURL=https://x\n");
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    native::LinuxScripting scripting(home.path(), { apps }, processes);

    const auto dictionary = scripting.applicationDictionary(browser);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->bundleIdentifier, u"org.example.Browser"_s);
    EXPECT_EQ(dictionary->name, u"Browser"_s);
    // "make" is there because one action makes something. The commands follow in the order of the
    // Actions key, and the class is the action's id without "new-" and with its hyphen as a space:
    // new-private-window gives "private window".
    EXPECT_EQ(dictionary->text,
        u"<dictionary>\n  <command name=\"make\"/>\n  <command name=\"New Private &amp; &lt;Quiet&gt; Window\"/>\n"
        "  <command name=\"Tab &quot;Overview&quot;\"/>\n  <class name=\"private window\"/>\n</dictionary>\n"_s);
    // Without actions no dictionary; an empty Name leaves the file's id; a link is no application.
    const auto bare = scripting.applicationDictionary(plain);
    // An application without actions still gives a result, with its name and an empty text; a
    // link, a missing file and a folder give no result at all.
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->name, u"org.example.Plain"_s);
    EXPECT_TRUE(bare->text.isEmpty());
    EXPECT_FALSE(scripting.applicationDictionary(link));
    EXPECT_FALSE(scripting.applicationDictionary(apps + u"/missing.desktop"_s));
    EXPECT_FALSE(scripting.applicationDictionary(apps));

    const auto run = [&](const QString& body) {
        return scripting
            .run({ .target = u"org.example.Browser"_s,
                .text = u"tell application id \"org.example.Browser\"\n    "_s + body + u"\nend tell"_s,
                .values = {} })
            .succeeded;
    };
    EXPECT_TRUE(run(u"make new private window"_s));
    EXPECT_EQ(processes.detached().back().arguments, QStringList { u"--private"_s });
    // Scripts use the name as the entry has it, not in the escaped form of the dictionary's text.
    EXPECT_TRUE(run(u"New Private & <Quiet> Window"_s));
    EXPECT_EQ(processes.detached().back().arguments, QStringList { u"--private"_s });
    // An action the entry does not offer, and a class it does not make, run nothing.
    EXPECT_FALSE(run(u"New Hidden"_s));
    // The action "tabs" is a command by its name but lacks the "new-" prefix, so it offers no
    // class to "make".
    EXPECT_FALSE(run(u"make new tab"_s));
    EXPECT_EQ(processes.detached().size(), 2u);
}

} // namespace
} // namespace deze::test
