#include "e2e/ProgramControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QJsonArray readCommandsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

// The commands of a list file named `name`.
int countNamed(const QJsonArray& list, const QString& name)
{
    int count = 0;
    for (const auto& entry : list)
        count += entry.toObject().value(u"name"_s).toString() == name ? 1 : 0;
    return count;
}

// The Commands tab of the running program, found and pressed through the debug notes of where
// each control was painted.
class CommandsTab : public ProgramControls {
protected:
    void SetUp() override
    {
        // An empty list: the seeded commands count as added already.
        QByteArray flags;
        for (const char* key : { "startMenuManagePlaceholderSeededV1", "startMenuScreenshotCommandSeededV1",
                 "startMenuFinderOptionsSeededV1", "startMenuFinderOptionsLibraryV2", "startMenuMouseAfterFinderV1" })
            flags += "<key>" + QByteArray(key) + "</key><true/>";
        ASSERT_TRUE(writeSettingsEntries("<key>autoHideEnabled</key><false/><key>taskbarLocation</key>"
                                         "<string>bottomL</string><key>startMenuSavedCommands</key><data>"
            + QByteArray("[]").toBase64() + "</data>" + flags));
        installFakeBrowser();
    }

    // A browser of the session's own, chosen for web addresses in mimeapps.list: it writes each
    // address it is given as a line of a file.
    void installFakeBrowser()
    {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const QString program = data + u"/fake-browser.sh"_s;
        QDir().mkpath(data + u"/applications"_s);
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + heard_.toUtf8() + "\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        QFile entry(data + u"/applications/fake-browser.desktop"_s);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=" + program.toUtf8()
            + " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n");
        QFile list(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/mimeapps.list"_s);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\nx-scheme-handler/http=fake-browser.desktop;\n"
                   "x-scheme-handler/https=fake-browser.desktop;\n");
    }

    QStringList addressesHeard() const
    {
        QFile file(heard_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    const QString heard_ = QDir::home().filePath(u"browser heard"_s);
};

// A "Website" command made through its alerts runs from the Custom button's popup, goes out to
// a file and comes back doubled, and runs straight from the Custom button once it is ticked for
// Automatically Run.
TEST_F(CommandsTab, AWebsiteCommandIsAddedRunExportedImportedAndRunAutomatically)
{
    const QString address = u"https://example.test/deze"_s;
    const QString name = u"Deze Site"_s;
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true;deze.taskbar.debug=true;"
                           "deze.shell.debug=true"_s });
    ASSERT_TRUE(openSettingsTab(deze, u"Commands"_s)) << log_.right(3000).toStdString();
    ASSERT_FALSE(waitForControl(deze, u"customCommandsAdd"_s).isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"commands-tab-empty"_s);

    // The Action picker: "W" picks "Website", the one kind of that letter.
    const QRect picker = waitForControl(deze, u"customCommandsAction"_s);
    const int shown = clickOpening(deze, picker.center());
    ASSERT_GE(shown, 0) << "the kinds' list opened";
    typeText(u"W"_s);
    pressKeys({ u"Return"_s });
    ASSERT_TRUE(waitUntil([&] { return visibleWindows(deze.pid()) == shown; }, 10s)) << "the list closed";
    clickAt(waitForControl(deze, u"customCommandsAdd"_s).center(), 1);

    // The editor's alert, then the name's.
    ASSERT_TRUE(activateWindowTitled(u"Website"_s)) << log_.right(3000).toStdString();
    typeText(address);
    ASSERT_FALSE(waitForControl(deze, u"alertButton:Save"_s).isEmpty());
    screenshot(u"commands-editor-website"_s);
    pressKeys({ u"Return"_s });
    ASSERT_TRUE(activateWindowTitled(u"Name Custom Command"_s)) << log_.right(3000).toStdString();
    pressKeys({ u"ctrl+a"_s });
    typeText(name);
    screenshot(u"commands-editor-name"_s);
    pressKeys({ u"Return"_s });
    ASSERT_TRUE(waitUntil([] { return windowHidden(u"Name Custom Command"_s); }, 10s));

    // Its row on the page.
    ASSERT_FALSE(waitForControl(deze, [&](const QString& note) {
        return note.startsWith(u"[customCommandRow:"_s) && note.endsWith(u':' + name + u']');
    }).isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"commands-tab-seeded"_s);

    // The Custom button's popup runs it in the browser.
    ASSERT_TRUE(clickCustomButton(deze)) << log_.right(3000).toStdString();
    const QRect popupRow = waitForControl(deze, [&](const QString& note) {
        return note.startsWith(u"[popupCommand:"_s) && note.endsWith(u':' + name + u']');
    });
    ASSERT_FALSE(popupRow.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"commands-custom-popup"_s);
    clickAt(popupRow.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return addressesHeard() == QStringList { address }; }, 20s))
        << addressesHeard().join(u' ').toStdString() << log_.right(3000).toStdString();

    // Export writes the list to a file.
    ASSERT_TRUE(closeStartMenu());
    ASSERT_TRUE(activateWindowTitled(u"Deze Settings"_s));
    const QString exported = QDir::home().filePath(u"exported commands.json"_s);
    clickAt(waitForControl(deze, u"customCommandsExport"_s).center(), 1);
    ASSERT_TRUE(answerFileDialog(u"Export Custom Commands"_s, exported)) << log_.right(3000).toStdString();
    ASSERT_TRUE(waitUntil([&] { return countNamed(readCommandsFile(exported), name) == 1; }, 20s));
    EXPECT_EQ(readCommandsFile(exported).size(), 1);
    EXPECT_EQ(readCommandsFile(exported).at(0).toObject().value(u"value"_s).toString(), address);

    // Import adds the file's command after the one there: two rows of the name.
    clickAt(waitForControl(deze, u"customCommandsImport"_s).center(), 1);
    ASSERT_TRUE(answerFileDialog(u"Import Custom Commands"_s, exported)) << log_.right(3000).toStdString();
    ASSERT_TRUE(pressAlertButton(deze, u"Add to Current"_s)) << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil(
        [&] {
            waitForControl(deze, [](const QString&) { return false; }, 0ms);
            return rowIds(u"customCommandRow"_s, name).size() == 2;
        },
        20s))
        << log_.right(3000).toStdString();
    const QString again = QDir::home().filePath(u"exported again.json"_s);
    clickAt(waitForControl(deze, u"customCommandsExport"_s).center(), 1);
    ASSERT_TRUE(answerFileDialog(u"Export Custom Commands"_s, again));
    ASSERT_TRUE(waitUntil([&] { return countNamed(readCommandsFile(again), name) == 2; }, 20s));
    const QJsonArray doubled = readCommandsFile(again);
    EXPECT_NE(doubled.at(0).toObject().value(u"id"_s), doubled.at(1).toObject().value(u"id"_s))
        << "the added copy has an id of its own";

    // Automatically Run, confirmed, with the first row ticked: the Custom button runs it.
    clickAt(waitForControl(deze, u"customCommandsAutoRun"_s).center(), 1);
    ASSERT_TRUE(activateWindowTitled(u"Warning"_s)) << log_.right(3000).toStdString();
    screenshot(u"commands-auto-run-warning"_s);
    ASSERT_TRUE(pressAlertButton(deze, u"Yes, Turn On"_s));
    ASSERT_TRUE(waitUntil([] { return windowHidden(u"Warning"_s); }, 10s));
    const QString firstId = doubled.at(0).toObject().value(u"id"_s).toString();
    const QRect tick = waitForControl(deze, u"customCommandAutoRun:%1:%2"_s.arg(firstId, name));
    ASSERT_FALSE(tick.isEmpty()) << log_.right(3000).toStdString();
    clickAt(tick.center(), 1);
    pause(500ms); // only for the picture: the tick is drawn
    screenshot(u"commands-tab-ticks"_s);
    ASSERT_TRUE(clickCustomButton(deze)) << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil([&] { return addressesHeard() == QStringList { address, address }; }, 20s))
        << addressesHeard().join(u' ').toStdString() << log_.right(3000).toStdString();
    EXPECT_FALSE(windowTitled(u"Custom Commands"_s) && !windowHidden(u"Custom Commands"_s))
        << "no popup: the click ran the ticked command";

    // A submenu through its alert: its row and the hint of an empty one.
    ASSERT_TRUE(closeStartMenu());
    ASSERT_TRUE(activateWindowTitled(u"Deze Settings"_s));
    clickAt(waitForControl(deze, u"customCommandsNewSubmenu"_s).center(), 1);
    ASSERT_TRUE(activateWindowTitled(u"New Submenu"_s)) << log_.right(3000).toStdString();
    pressKeys({ u"ctrl+a"_s });
    typeText(u"Sites"_s);
    screenshot(u"commands-editor-new-submenu"_s);
    pressKeys({ u"Return"_s });
    EXPECT_FALSE(waitForControl(deze, [](const QString& note) {
        return note.startsWith(u"[customCommandRow:"_s) && note.endsWith(u":Sites]"_s);
    }).isEmpty()) << log_.right(3000).toStdString();
    pause(500ms); // only for the picture
    screenshot(u"commands-tab-submenu"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

} // namespace
