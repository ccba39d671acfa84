/*
 * Checks how the saved commands of the Start menu are loaded, seeded, upgraded and saved. A test
 * writes JSON straight into the defaults, sets the flags that tell which seeds and upgrades are
 * done, then loads through store() and compares the returned list with the stored bytes. Loading
 * can itself save, so a test about reading alone sets the flags first. Faults arrive in issues,
 * and copies of unreadable bytes are looked for in the application support folder.
 */
#include "startmenu/commands/SavedCommandStore.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"

#include "support/SimModelFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;
namespace keys = startmenu::commandkeys;

const QString mouseValue = u"x-apple.systempreferences:com.apple.Mouse-Settings.extension"_s;

// Takes the names of one level only; a submenu's children need a call of their own.
QStringList names(const SavedCommandList& list)
{
    QStringList out;
    for (const auto& c : list)
        out << c.name;
    return out;
}

bool same(const SavedCommandList& a, const SavedCommandList& b)
{
    return std::ranges::equal(a, b);
}

// Makes a readable record with a new id and none of the optional fields. Tests spoil it
// afterwards, for instance by removing its value.
QJsonObject record(const QString& name, const QString& type = u"Website"_s, const QString& value = u"x"_s)
{
    return QJsonObject { { u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces) }, { u"name"_s, name },
        { u"type"_s, type }, { u"value"_s, value } };
}

// The children are taken as they come, so a test can put something that is no record among them.
QJsonObject submenu(const QString& name, const QJsonArray& children)
{
    QJsonObject o = record(name, u"Submenu"_s, QString());
    o.insert(u"children"_s, children);
    return o;
}

// With all of these set a load adds and upgrades nothing. A test that wants one step alone sets
// them all and then clears the flag of that step.
const QLatin1StringView allFlags[] = { keys::managePlaceholderSeeded, keys::screenshotSeeded,
    keys::finderOptionsSeeded, keys::finderOptionsLibrary, keys::mouseAfterFinder };

class SavedCommandStoreTest : public SimModelFixture {
protected:
    QStringList issues;
    SavedCommandStore& store()
    {
        // Made once and kept for the test, so that what the store remembers between loads, such as
        // a fault already reported, can be checked.
        if (!store_)
            store_ = std::make_unique<SavedCommandStore>(SavedCommandStore::Services {
                model(), sim.paths, sim.clock, [this](const QString& issue) { issues << issue; } });
        return *store_;
    }
    // Goes past the store and its encoding, which lets a test store records that the store would
    // not write.
    void storeList(const QJsonArray& array)
    {
        (void)defaults().setValue(keys::savedCommands, QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
    void setAllFlags()
    {
        for (auto key : allFlags)
            (void)defaults().setValue(key, true);
    }
    QByteArray stored() { return defaults().dataValue(keys::savedCommands).value_or(QByteArray()); }
    // Matches any text after "unreadable-", so the tests do not depend on how a copy is numbered
    // or dated. A folder that does not exist gives an empty list.
    QStringList backups()
    {
        return QDir(sim.paths.applicationSupport())
            .entryList({ u"startMenuSavedCommands.unreadable-*.json"_s }, QDir::Files);
    }
    // Declared after issues, which its callback appends to, so the store is destroyed first.
    std::unique_ptr<SavedCommandStore> store_;
};

TEST_F(SavedCommandStoreTest, AFirstStartSeedsFourEntriesSetsEveryFlagAndSaves)
{
    const auto list = store().loadStartMenuSavedCommands();
    EXPECT_EQ(names(list),
        (QStringList { u"Click Manage to add a command"_s, u"Screenshot / Record"_s, u"Finder Options"_s,
            u"macOS Mouse Settings"_s }));
    EXPECT_EQ(list[0].value, managePlaceholderValue);
    EXPECT_EQ(list[1].shortcutKey, u"5"_s);
    EXPECT_EQ(list[1].shortcutModifiers, 9);
    ASSERT_TRUE(list[2].children);
    EXPECT_EQ(names(*list[2].children), (QStringList { u"Show All Files"_s, u"Default macOS Hide"_s }));
    EXPECT_EQ(list[2].glyph, u"folder.badge.gearshape"_s);
    EXPECT_EQ(list[3].value, mouseValue);
    EXPECT_FALSE(list[3].shortcutModifiers) << "a seeded record leaves its optional fields out";
    for (auto key : allFlags)
        EXPECT_EQ(defaults().boolValue(key), true) << key.data();
    // The load has saved its seeds itself: no save is called here, yet the stored bytes decode to
    // the same list.
    EXPECT_TRUE(same(decodeSavedCommands(stored()).list, list));
    EXPECT_TRUE(same(store().loadStartMenuSavedCommands(), list))
        << "a second load reads the same, seeding nothing";
}

TEST_F(SavedCommandStoreTest, AnOlderListGetsThePlaceholderBeforeAndTheSeedsAfterWithoutTheMouseEntry)
{
    // No flag is set, so the seeds are still due although a list exists. The mouse entry stays
    // out, as it comes with a first start and not with an older list.
    storeList({ record(u"Mine"_s) });
    EXPECT_EQ(names(store().loadStartMenuSavedCommands()),
        (QStringList {
            u"Click Manage to add a command"_s, u"Mine"_s, u"Screenshot / Record"_s, u"Finder Options"_s }));
}

TEST_F(SavedCommandStoreTest, TheOldestSchemeSettingBecomesACommand)
{
    (void)defaults().setValue(keys::urlScheme, u"myapp:"_s);
    const auto list = store().loadStartMenuSavedCommands();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[1].name, u"URL Scheme"_s);
    EXPECT_EQ(list[1].type, u"URL Scheme"_s);
    EXPECT_EQ(list[1].value, u"myapp:"_s);
    // An empty optional does not equal 0, so the modifiers must really be set here, unlike in a
    // seeded record.
    EXPECT_EQ(list[1].shortcutModifiers, 0);
    EXPECT_EQ(defaults().stringValue(keys::actionType), u"URL Scheme"_s);
    EXPECT_EQ(defaults().stringValue(keys::urlScheme), u"myapp:"_s) << "the oldest key stays";
}

TEST_F(SavedCommandStoreTest, TheFinderTextsAreUpgradedOneLevelDeepOnly)
{
    // These are the stored texts that the upgrade recognises; the "ls" record shows that another
    // script in the same submenu is left alone.
    const QString oldShow = u"defaults write com.apple.finder AppleShowAllFiles -bool true\nkillall Finder"_s;
    const QString oldHide = u"defaults delete com.apple.finder AppleShowAllFiles\nkillall Finder"_s;
    const QString terminal = u"Terminal Command / Shell Script"_s;
    storeList({ submenu(u"Finder Options"_s,
        { record(u"a"_s, terminal, oldShow), record(u"b"_s, terminal, oldHide),
            record(u"c"_s, terminal, u"ls"_s),
            submenu(u"deeper"_s, { record(u"d"_s, terminal, oldShow) }) }) });
    // Sets every flag and then clears the one for the Finder texts, so only that upgrade runs and
    // the list keeps its single entry.
    setAllFlags();
    (void)defaults().setValue(keys::finderOptionsLibrary, false);
    const auto list = store().loadStartMenuSavedCommands();
    ASSERT_EQ(list.size(), 1);
    const auto& children = *list[0].children;
    // Compared with a newly made submenu, so the new scripts are not spelled out twice. Child 0
    // shows the hidden files and child 1 hides them.
    EXPECT_EQ(children[0].value, SavedCommandStore::makeFinderOptionsSubmenu().children->at(0).value);
    EXPECT_EQ(children[1].value, SavedCommandStore::makeFinderOptionsSubmenu().children->at(1).value);
    EXPECT_EQ(children[2].value, u"ls"_s);
    // This record lies a level below the children of Finder Options, where the old text stays as
    // it was.
    EXPECT_EQ(children[3].children->at(0).value, oldShow);
}

TEST_F(SavedCommandStoreTest, TheMouseEntryMovesBehindFinderOptionsOnlyWhenItStoodBefore)
{
    struct Case {
        QStringList stored;
        QStringList expected;
    };
    // In the first case the mouse entry at 0 stands before Finder Options at 2, so it is taken out
    // and put right behind it, giving x, Finder, Mouse, y. In the second it is already behind, and
    // in the third there is no Finder Options to follow.
    const Case cases[] = {
        { { u"Mouse"_s, u"x"_s, u"Finder"_s, u"y"_s },
            { u"x"_s, u"Finder Options"_s, u"macOS Mouse Settings"_s, u"y"_s } },
        { { u"Finder"_s, u"Mouse"_s }, { u"Finder Options"_s, u"macOS Mouse Settings"_s } },
        { { u"Mouse"_s, u"x"_s }, { u"macOS Mouse Settings"_s, u"x"_s } },
    };
    for (const auto& c : cases) {
        QJsonArray array;
        // Mouse and Finder are short words of this table for the full records; any other word
        // becomes a plain record of that name.
        for (const auto& s : c.stored)
            array.append(s == u"Mouse"_s
                    ? record(u"macOS Mouse Settings"_s, u"Custom URL Scheme"_s, mouseValue)
                    : s == u"Finder"_s ? submenu(u"Finder Options"_s, {})
                                       : record(s));
        storeList(array);
        setAllFlags();
        (void)defaults().setValue(keys::mouseAfterFinder, false);
        EXPECT_EQ(names(store().loadStartMenuSavedCommands()), c.expected)
            << c.stored.join(u',').toStdString();
        EXPECT_EQ(defaults().boolValue(keys::mouseAfterFinder), true);
        EXPECT_EQ(names(decodeSavedCommands(stored()).list), c.expected) << "saved whether or not it moved";
    }
}

// One bad record no longer empties the list; the bytes that could not be read are kept aside
// before the next save replaces them.
TEST_F(SavedCommandStoreTest, ABadRecordIsLeftOutReportedOnceAndKeptAsideBeforeASave)
{
    QJsonObject noValue = record(u"broken"_s);
    noValue.remove(u"value"_s);
    // Places are counted from 1 and a child's follows its parent's after a dot: the record without
    // a value is entry 2, and the number 3 inside the third entry is entry 3.2. The submenu itself
    // survives its bad child.
    storeList({ record(u"first"_s), noValue, submenu(u"menu"_s, { record(u"kept"_s), QJsonValue(3) }) });
    setAllFlags();
    const QByteArray bad = stored();

    auto list = store().loadStartMenuSavedCommands();
    EXPECT_EQ(names(list), (QStringList { u"first"_s, u"menu"_s }));
    EXPECT_EQ(names(*list[1].children), QStringList { u"kept"_s });
    // Both bad places are told in one report, not in one each.
    ASSERT_EQ(issues.size(), 1);
    EXPECT_TRUE(issues[0].contains(u"entry 2"_s)) << issues[0].toStdString();
    EXPECT_TRUE(issues[0].contains(u"entry 3.2"_s)) << issues[0].toStdString();
    EXPECT_EQ(stored(), bad) << "reading alone replaces nothing";
    store().loadStartMenuSavedCommands();
    EXPECT_EQ(issues.size(), 1) << "the same fault is told once";
    EXPECT_TRUE(backups().isEmpty());

    list.removeFirst();
    // The stored bytes still hold the bad records at this point, so the save has to copy them
    // before it writes the shorter list.
    store().saveStartMenuSavedCommands(list);
    ASSERT_EQ(backups().size(), 1);
    QFile kept(QDir(sim.paths.applicationSupport()).filePath(backups().at(0)));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The copy is the stored value byte for byte, so the records left out of the list can still be
    // found in it.
    EXPECT_EQ(kept.readAll(), bad);
    EXPECT_TRUE(same(decodeSavedCommands(stored()).list, list));

    store().saveStartMenuSavedCommands(list);
    EXPECT_EQ(backups().size(), 1) << "bytes that read whole need no copy";
}

TEST_F(SavedCommandStoreTest, BytesThatAreNoListAreKeptAsideAndNothingIsReplacedWhenTheyCannotBe)
{
    (void)defaults().setValue(keys::savedCommands, QByteArray("not json"));
    // A plain file takes the place of the application support folder, so the folder cannot be made
    // and no copy can be written. Only the parent is created, as the file needs it.
    QFile blocker(sim.paths.applicationSupport());
    QDir().mkpath(QFileInfo(blocker.fileName()).path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the folder should be";
    blocker.close();
    const auto list = store().loadStartMenuSavedCommands();
    // A first start would give four. Bytes that cannot be read still count as an existing list, so
    // the mouse entry is not seeded.
    EXPECT_EQ(list.size(), 3) << "the seeds over an unreadable list";
    EXPECT_EQ(stored(), QByteArray("not json")) << "not replaced without its copy";
    EXPECT_EQ(issues.size(), 2) << issues.join(u'|').toStdString();

    // With the folder's place free again, the same save can make its copy and then replace the
    // bytes.
    QFile::remove(blocker.fileName());
    store().saveStartMenuSavedCommands(list);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_TRUE(same(decodeSavedCommands(stored()).list, list));
}

TEST_F(SavedCommandStoreTest, AnEntryShowsItsOwnGlyphElseItsTypesElseCommand)
{
    // Types are matched with case, so "website" falls back to "command". A glyph that is set wins
    // even when it is empty; only an absent one lets the type decide.
    const std::pair<StartMenuSavedCommand, QString> cases[] = {
        { { .type = u"Website"_s }, u"globe"_s },
        { { .type = u"Submenu"_s }, u"list.bullet.indent"_s },
        { { .type = u"website"_s }, u"command"_s },
        { { .type = u"Website"_s, .glyph = QString() }, QString() },
        { { .type = u"Nothing"_s, .glyph = u"eye"_s }, u"eye"_s },
    };
    for (const auto& [c, glyph] : cases)
        EXPECT_EQ(displayGlyph(c), glyph) << c.type.toStdString();
}

} // namespace
} // namespace deze::test
