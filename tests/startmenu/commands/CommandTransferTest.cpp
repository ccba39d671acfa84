#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CommandTicks.h"
#include "startmenu/commands/CommandTransfer.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/SavedCommandStore.h"

#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SimModelFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;
namespace keys = startmenu::commandkeys;

class CommandTransferTest : public SimModelFixture {
protected:
    ScriptedAlerts alerts;
    ScriptedFileDialogs files;
    CountedRequests requests;
    SavedCommandStore store { { model(), sim.paths, sim.clock, {} } };
    CommandReports reports { alerts, requests };
    CommandTransfer transfer { { .store = store, .alerts = alerts, .files = files, .reports = reports } };
    CommandAdministrator administrator { defaults(), sim.processes, home.path() };

    QString file(const QString& name) const { return home.path() + u"/"_s + name; }
    void write(const QString& path, const QByteArray& bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QByteArray read(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    void exportTo(const QString& path)
    {
        files.answerSave(path);
        transfer.exportStartMenuCommands();
    }
    void importFrom(const QString& path, int response)
    {
        files.answerFiles(QStringList { path });
        alerts.answer(response);
        (void)transfer.importStartMenuCommands();
    }
    static QStringList ids(const SavedCommandList& list)
    {
        QStringList out;
        for (const auto& entry : list) {
            out << entry.idString();
            if (entry.children)
                out << ids(*entry.children);
        }
        return out;
    }
};

// The first start's four entries are exported, indented with sorted keys; the same file added to
// the list doubles it with new ids at every depth, and replacing the list with it brings the ids
// back, so the ticks stored for them apply again.
TEST_F(CommandTransferTest, ExportThenImportAddsWithNewIdsOrReplacesWithTheFilesIds)
{
    exportTo(file(u"Deze Custom Commands.json"_s));
    EXPECT_EQ(files.saved.at(0).suggestedName, u"Deze Custom Commands.json"_s);
    EXPECT_EQ(files.saved.at(0).title, u"Export Custom Commands"_s);
    const QByteArray bytes = read(file(u"Deze Custom Commands.json"_s));
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    ASSERT_EQ(array.size(), 4);
    EXPECT_EQ(array.at(0)[u"value"_s].toString(), managePlaceholderValue);
    EXPECT_TRUE(bytes.contains("\n    {\n        \"id\""));
    EXPECT_LT(bytes.indexOf("\"children\""), bytes.indexOf("\"glyph\""));

    const SavedCommandList original = store.loadStartMenuSavedCommands();
    const QString ticked = original.at(2).children->at(0).idString();
    (void)defaults().setValue(keys::autoRunIDs, QStringList { ticked });

    importFrom(file(u"Deze Custom Commands.json"_s), shell::alertSecondButton);
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Import 4 custom commands?"_s);
    EXPECT_EQ(alerts.shown.back().alert.buttons,
        (QStringList { u"Replace Current"_s, u"Add to Current"_s, u"Cancel"_s }));
    SavedCommandList doubled = store.loadStartMenuSavedCommands();
    ASSERT_EQ(doubled.size(), 8);
    const QStringList before = ids(original);
    const QStringList added = ids(doubled.mid(4));
    ASSERT_EQ(added.size(), before.size());
    for (const QString& id : added)
        EXPECT_FALSE(before.contains(id));

    importFrom(file(u"Deze Custom Commands.json"_s), shell::alertFirstButton);
    EXPECT_EQ(ids(store.loadStartMenuSavedCommands()), before);
    EXPECT_EQ(defaults().stringArrayValue(keys::autoRunIDs), QStringList { ticked });
}

// Files that are no list leave the list alone and say so by name; an empty array is a list of
// 0 commands, which Replace empties the list with.
TEST_F(CommandTransferTest, FilesThatAreNoListAreToldAndAnEmptyArrayPasses)
{
    (void)store.loadStartMenuSavedCommands();
    store.saveStartMenuSavedCommands({ { .id = QUuid::createUuid(), .name = u"Keep"_s, .type = u"Website"_s } });
    struct Case {
        QString name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { u"object.json"_s, R"({"id": "x"})" },
        { u"garbage.json"_s, "not json" },
        { u"novalue.json"_s, R"([{"id": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "name": "a", "type": "Website"}])" },
    };
    for (const auto& c : cases) {
        write(file(c.name), c.bytes);
        files.answerFiles(QStringList { file(c.name) });
        (void)transfer.importStartMenuCommands();
        ASSERT_FALSE(alerts.shown.empty());
        EXPECT_EQ(alerts.shown.back().alert.informativeText, c.name + u" is not a Deze custom commands list."_s);
        EXPECT_EQ(store.loadStartMenuSavedCommands().size(), 1);
    }

    write(file(u"empty.json"_s), "[]");
    importFrom(file(u"empty.json"_s), shell::alertSecondButton);
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Import 0 custom commands?"_s);
    EXPECT_EQ(store.loadStartMenuSavedCommands().size(), 1);
    importFrom(file(u"empty.json"_s), shell::alertFirstButton);
    EXPECT_TRUE(store.loadStartMenuSavedCommands().isEmpty());
}

// A place that cannot be written to gives the message with the system's reason, and the file
// already there stays whole.
TEST_F(CommandTransferTest, AnExportThatCannotBeWrittenIsTold)
{
    // No one may make files in sysfs.
    exportTo(u"/sys/Deze Custom Commands.json"_s);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_TRUE(alerts.shown.back().alert.informativeText.startsWith(u"Could not export: "_s));
}

TEST_F(CommandTransferTest, AnExportIntoAFolderWithoutRightsLeavesTheOldFileWhole)
{
    const QString folder = file(u"locked"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + u"/Deze Custom Commands.json"_s;
    write(path, "old contents");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    if (QFile(folder + u"/probe"_s).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore the folder's mode";
    exportTo(path);
    (void)::chmod(QFile::encodeName(folder).constData(), 0700);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Custom Button"_s);
    EXPECT_TRUE(alerts.shown.back().alert.informativeText.startsWith(u"Could not export: "_s));
    EXPECT_GT(alerts.shown.back().alert.informativeText.size(), QString(u"Could not export: "_s).size());
    EXPECT_EQ(read(path), QByteArray("old contents"));
}

class CommandTicksTest : public CommandTransferTest {
protected:
    CommandTicks ticks() { return CommandTicks({ defaults(), administrator, alerts, platform().scheduler }); }
};

// Switching on asks on the next turn and only "Yes, Turn On" stores it; switching off forgets
// every Automatically Run tick at once and removes the key.
TEST_F(CommandTicksTest, TheSwitchAsksFirstAndSwitchingOffForgetsTheTicks)
{
    CommandTicks t = ticks();
    int settled = 0;
    alerts.answer(shell::alertSecondButton);
    t.requestAutoRun(true, [&settled] { ++settled; });
    EXPECT_TRUE(alerts.shown.empty());
    sim.clock.runDue();
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(alerts.shown.at(0).alert.messageText, u"Warning"_s);
    EXPECT_FALSE(defaults().contains(keys::autoRun));

    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    t.setAutoRunTicked(b, true);
    t.setAutoRunTicked(a, true);
    QStringList sorted { CommandTicks::idText(a), CommandTicks::idText(b) };
    sorted.sort();
    EXPECT_EQ(defaults().stringArrayValue(keys::autoRunIDs), sorted);

    alerts.answer(shell::alertFirstButton);
    t.requestAutoRun(true, {});
    sim.clock.runDue();
    EXPECT_TRUE(t.autoRunEnabled());

    t.requestAutoRun(false, [&settled] { ++settled; });
    EXPECT_EQ(settled, 2);
    EXPECT_FALSE(t.autoRunEnabled());
    EXPECT_FALSE(defaults().contains(keys::autoRunIDs));
    EXPECT_FALSE(t.isAutoRunTicked(a));
    EXPECT_FALSE(ticks().isAutoRunTicked(b));
}

// Administrator ticks are stored upper-case in ascending order; a manager made later reads them.
TEST_F(CommandTicksTest, AdministratorTicksAreStoredSortedAndReadBack)
{
    CommandTicks t = ticks();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    t.setAdminTicked(a, true);
    t.setAdminTicked(b, true);
    QStringList both { CommandTicks::idText(a), CommandTicks::idText(b) };
    both.sort();
    EXPECT_EQ(defaults().stringArrayValue(keys::adminIDs), both);
    t.setAdminTicked(a, false);
    EXPECT_EQ(defaults().stringArrayValue(keys::adminIDs), QStringList { CommandTicks::idText(b) });
    EXPECT_TRUE(ticks().isAdminTicked(b));
    EXPECT_FALSE(ticks().isAdminTicked(a));
}

} // namespace
} // namespace deze::test
