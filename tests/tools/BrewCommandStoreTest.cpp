/*
 * Checks a store of custom Homebrew commands through the JSON value it keeps in the settings, the
 * files it imports and exports, and the console command it builds for a package. The tests put raw
 * bytes in the settings or call the store, then compare the lists it returns with the bytes it
 * wrote. The fixture's settings, alerts and dialog answers last for a whole test, so earlier steps
 * shape later expectations. A test that needs a load from the settings makes a new store or drops
 * the old one first.
 */
#include "HomebrewFixture.h"

#include "platform/Defaults.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace deze;
using namespace deze::test;
using namespace Qt::Literals::StringLiterals;

namespace {

using tools::BrewCommandList;
using tools::DezeBrewCustomCommand;

// Each call makes a new random id, so two commands built from the same text are still distinct.
// Tests that compare whole lists therefore keep one object and reuse it.
DezeBrewCustomCommand cmd(QString title, QString script, bool admin = false)
{
    return { QUuid::createUuid(), std::move(title), std::move(script), admin };
}

class BrewCommandStore : public HomebrewFixture {
protected:
    // The fallback is not JSON, so a value that was never written cannot be mistaken for a stored
    // "{}".
    QByteArray stored()
    {
        return defaults().dataValue(tools::DezeBrewCommandStore::defaultsKey).value_or("<none>");
    }
    // Bytes that do not parse give an empty object here, so an empty result alone does not prove
    // that "{}" was saved. QJsonObject returns its keys sorted, which fixes the order of the
    // expected key lists: "*" before "jq" before "wget".
    QJsonObject storedObject() { return QJsonDocument::fromJson(stored()).object(); }
    // The star covers the part of the name that differs between copies, so the size of this list
    // is the number of copies made.
    QStringList keptAside() const
    {
        return QDir(sim.paths.applicationSupport())
            .entryList({ u"homebrewCustomCommands.unreadable-*.json"_s }, QDir::Files);
    }
    QString importFile(const QByteArray& bytes) { return home.writeFile(u"import.json"_s, bytes); }
};

TEST_F(BrewCommandStore, AStoredCommandThatCannotBeReadIsKeptAsideAndTheRestLoads)
{
    // Four entries, one of them usable: the second under "wget" has no script, the one under "*"
    // has no title, and the one under "jq" has an id that is not a UUID.
    const QByteArray bytes = R"({"wget":[{"title":"Info","script":"brew info {package}"},)"
                             R"({"title":"No script"}],"*":[{"script":"x"}],)"
                             R"("jq":[{"id":"not-a-uuid","title":"t","script":"s"}]})";
    (void)defaults().setValue(tools::DezeBrewCommandStore::defaultsKey, bytes);

    const auto wget = store().list(u"wget"_s);
    ASSERT_EQ(wget.size(), 1);
    EXPECT_EQ(wget[0].title, u"Info"_s);
    // No "admin": false; no "id": a fresh one.
    EXPECT_FALSE(wget[0].admin);
    EXPECT_FALSE(wget[0].id.isNull());
    EXPECT_TRUE(store().list(u"*"_s).isEmpty());
    EXPECT_TRUE(store().list(u"jq"_s).isEmpty());
    // Three entries are bad, yet the load reports a single issue, and its text tells of the
    // missing script.
    ASSERT_EQ(issues.size(), 1);
    EXPECT_TRUE(issues[0].contains(u"no \"script\""_s)) << issues[0].toStdString();
    // Loading alone changes nothing on disk.
    EXPECT_EQ(stored(), bytes);
    EXPECT_TRUE(keptAside().isEmpty());

    // This save replaces the stored value with only what could be read plus the new command. The
    // old bytes must be copied to a file first, or the three unreadable entries would be lost.
    store().setCommands(u"jq"_s, { cmd(u"Home"_s, u"brew home {package}"_s) });
    const QStringList kept = keptAside();
    ASSERT_EQ(kept.size(), 1);
    QFile file(QDir(sim.paths.applicationSupport()).filePath(kept[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(storedObject().keys(), (QStringList { u"jq"_s, u"wget"_s }));

    // Kept once: the next save just saves.
    store().setCommands(u"jq"_s, {});
    EXPECT_EQ(keptAside().size(), 1);
}

TEST_F(BrewCommandStore, AValueThatIsNotADocumentLoadsEmptyAndIsKeptAside)
{
    // The first value is valid JSON of the wrong shape, the second does not parse at all; both
    // must end the same way. Each round needs a new store, because the bytes are read when a store
    // loads.
    for (const QByteArray& bytes : { QByteArray("[1,2]"), QByteArray("garbage") }) {
        SCOPED_TRACE(bytes.toStdString());
        (void)defaults().setValue(tools::DezeBrewCommandStore::defaultsKey, bytes);
        auto fresh = makeStore();
        EXPECT_TRUE(fresh->commands().empty());
        // Saving no commands writes an empty object and does not leave the bad value in place.
        fresh->saveCommands();
        EXPECT_EQ(stored(), "{}");
    }
    // One copy for each bad value: the second must get a name of its own and not replace the
    // first, even though the saves follow closely on each other.
    EXPECT_EQ(keptAside().size(), 2);
}

TEST_F(BrewCommandStore, EmptiedListsAreNeverWrittenAndCommandsForAPackageComeFirst)
{
    const auto all = cmd(u"All"_s, u"a"_s);
    const auto own = cmd(u"Own"_s, u"o"_s);
    store().setCommands(u"wget"_s, { own });
    store().setCommands(u"*"_s, { all });
    // Setting an empty list removes the key, so "wget" must vanish from the JSON and not stay as
    // an empty array.
    store().setCommands(u"wget"_s, {});
    EXPECT_EQ(storedObject().keys(), (QStringList { u"*"_s }));
    EXPECT_EQ(store().commandsForPackage(u"wget"_s), (BrewCommandList { all }));
    store().setCommands(u"wget"_s, { own });
    // The package's own command comes first although "*" was saved earlier and also sorts earlier,
    // so neither saving order nor key order decides.
    EXPECT_EQ(store().commandsForPackage(u"wget"_s), (BrewCommandList { own, all }));
    store().setCommands(u"*"_s, {});
    EXPECT_TRUE(store().commandsForPackage(u"jq"_s).isEmpty());
    store().setCommands(u"wget"_s, {});
    EXPECT_EQ(stored(), "{}");

    // What was saved is what the next start reads.
    store().setCommands(u"jq"_s, { own, all });
    dropStore();
    EXPECT_EQ(store().list(u"jq"_s), (BrewCommandList { own, all }));
}

TEST_F(BrewCommandStore, ExpansionQuotesTheNameForTheShell)
{
    struct Case {
        QString name;
        QString script;
        QString expected;
    };
    // A quote in the name closes the quoted text, adds an escaped quote and opens it again, so a'b
    // becomes 'a'\''b'. Every {package} in a script is replaced, and the match is case-sensitive,
    // so {Package} stays as typed.
    const Case cases[] = {
        { u"a'b"_s, u"brew info {package}"_s, u"brew info 'a'\\''b'"_s },
        { u"wget"_s, u"brew info {package}"_s, u"brew info 'wget'"_s },
        { u"wget"_s, u"brew uninstall {package} && brew install {package}"_s,
            u"brew uninstall 'wget' && brew install 'wget'"_s },
        { u"wget"_s, u"brew update {Package}"_s, u"brew update {Package}"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        const auto console
            = tools::DezeBrewCommandStore::consoleCommandForPackage(cmd(u"Do"_s, c.script, true), c.name);
        EXPECT_EQ(console.script, c.expected);
        // The title carries the name as it is, without shell quoting: "Do (a'b)".
        EXPECT_EQ(console.title, u"Do ("_s + c.name + u')');
        EXPECT_EQ(console.glyph, u"terminal"_s);
        EXPECT_TRUE(console.admin);
        EXPECT_FALSE(console.terminalOnly);
        EXPECT_TRUE(console.note.isEmpty());
        EXPECT_FALSE(console.tag);
    }
    // Eight characters stand in for a'b.
    EXPECT_EQ(tools::DezeBrewCommandStore::consoleCommandForPackage(cmd(u"t"_s, u"{package}"_s), u"a'b"_s)
                  .script.size(),
        8);
}

TEST_F(BrewCommandStore, ImportsMergeByTitleAndScriptAndRefuseWhatIsNotTheirs)
{
    const QString refused = u"That file isn't a Deze Homebrew commands file."_s;
    store().setCommands(u"wget"_s, { cmd(u"Info"_s, u"brew info {package}"_s) });

    struct Case {
        const char* what;
        QByteArray bytes;
        bool accepted;
        qsizetype wgetAfter;
    };
    // Padding after the document keeps it valid JSON of the chosen size.
    const QByteArray doc = R"({"wget":[{"title":"Info","script":"brew info {package}","admin":true}]})";
    const auto sized
        = [&doc](qsizetype size) -> QByteArray { return doc + QByteArray(size - doc.size(), ' '); };
    // The rows share one store and run in order, so wgetAfter is a running count: it starts at 1,
    // the "Home" row raises it to 2, and the refused rows leave it there. Moving a row changes the
    // counts expected after it.
    const Case cases[] = {
        { "an admin-only difference adds nothing", doc, true, 1 },
        { "exactly 2,000,000 bytes", sized(2'000'000), true, 1 },
        { "2,000,001 bytes", sized(2'000'001), false, 1 },
        { "the same command twice is added once",
            R"({"wget":[{"title":"Home","script":"h"},{"title":"Home","script":"h","id":null}]})", true, 2 },
        { "a top-level array", "[]", false, 2 },
        { "not JSON", "brew info", false, 2 },
        { "one bad command refuses the whole file",
            R"({"wget":[{"title":"New","script":"n"},{"title":"Bad"}]})", false, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Alerts pile up across rows; without this, the second refused row would find two instead
        // of one.
        alerts.shown.clear();
        dialogs.answerFiles(QStringList { importFile(c.bytes) });
        store().importCommands();
        EXPECT_EQ(store().list(u"wget"_s).size(), c.wgetAfter);
        if (c.accepted) {
            EXPECT_TRUE(alerts.shown.empty());
        } else {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].alert.messageText, u"Import Homebrew Commands"_s);
            EXPECT_EQ(alerts.shown[0].alert.informativeText, refused);
        }
    }
    const auto wget = store().list(u"wget"_s);
    EXPECT_EQ(wget[1].title, u"Home"_s);
    // The imported "Home" entries had a missing and a null id, so the one that was added must have
    // been given an id of its own.
    EXPECT_NE(wget[1].id, wget[0].id);

    // Its own export adds nothing; "{}" changes nothing but rewrites the value.
    const QString out = home.path() + u"/out.json"_s;
    // A false result means success here; a failed export gives back something that tests true.
    ASSERT_FALSE(store().exportTo(out));
    EXPECT_TRUE(store().importFrom(out));
    EXPECT_EQ(store().list(u"wget"_s).size(), 2);
    (void)defaults().setValue(tools::DezeBrewCommandStore::defaultsKey, QByteArray("stale"));
    // The settings value was overwritten behind the store's back. Finding both commands there
    // afterwards shows that the import wrote the lists held in memory, not what it found in the
    // settings.
    EXPECT_TRUE(store().importFrom(importFile("{}")));
    EXPECT_EQ(QJsonDocument::fromJson(stored()).object().value(u"wget"_s).toArray().size(), 2);

    // Cancelling asks nothing more.
    alerts.shown.clear();
    store().importCommands();
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(BrewCommandStore, TheExportHasOneExactForm)
{
    // A fixed id, because the random one from cmd() would make a byte-for-byte comparison
    // impossible.
    const QUuid id = QUuid::fromString(u"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"_s);
    // "jq" has an empty list and must not appear in the export; "wget" is given first but must
    // come out after "*".
    store().setCommands(
        { { u"wget"_s, { { id, u"Open \"site\""_s, u"open https://x/{package}\n"_s, true } } },
            { u"*"_s, { { id, u"Info"_s, u"brew info {package}"_s, false } } }, { u"jq"_s, {} } });
    dialogs.answerSave(home.path() + u"/Deze Homebrew Commands.json"_s);
    store().exportCommands();
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].suggestedName, u"Deze Homebrew Commands.json"_s);
    QFile file(home.path() + u"/Deze Homebrew Commands.json"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Qt's own indented JSON uses four spaces, no space before the colon and unescaped slashes,
    // and QUuid prints lower case in braces. This text differs on each point and also ends without
    // a line break, so plain QJsonDocument output would not match.
    EXPECT_EQ(file.readAll().toStdString(),
        "{\n"
        "  \"*\" : [\n"
        "    {\n"
        "      \"admin\" : false,\n"
        "      \"id\" : \"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D\",\n"
        "      \"script\" : \"brew info {package}\",\n"
        "      \"title\" : \"Info\"\n"
        "    }\n"
        "  ],\n"
        "  \"wget\" : [\n"
        "    {\n"
        "      \"admin\" : true,\n"
        "      \"id\" : \"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D\",\n"
        "      \"script\" : \"open https:\\/\\/x\\/{package}\\n\",\n"
        "      \"title\" : \"Open \\\"site\\\"\"\n"
        "    }\n"
        "  ]\n"
        "}");
    // The stored form is compact.
    EXPECT_FALSE(stored().contains(" :"));
    // The line break inside the script is stored as a backslash and an n, so a real one could only
    // come from indented layout.
    EXPECT_FALSE(stored().contains('\n'));

    // A write that fails says so and leaves no file.
    alerts.shown.clear();
    dialogs.answerSave(home.path() + u"/missing/folder/x.json"_s);
    store().exportCommands();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(home.path() + u"/missing/folder/x.json"_s));
}

} // namespace
