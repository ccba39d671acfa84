/*
 * Checks how local scripts are named, stored, read back and run, with real files under the
 * fixture's paths. Saving gives a path or an error text, and the tests read the file at that path.
 * For running, write() puts chosen bytes in the folder, broken ones too, and the outcome is read
 * from what the simulation recorded: processes started, scripts run and files opened.
 */
#include "startmenu/scripts/LocalScripts.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace deze;
using namespace deze::startmenu;
using namespace Qt::Literals::StringLiterals;

namespace {

class LocalScriptsTest : public test::SimFixture {
protected:
    // The second argument is the shell that runs scripts of the kind "shell", as the expected
    // "/bin/zsh -lc" below shows.
    LocalScripts scripts { platform(), u"/bin/zsh"_s };

    static DezeLocalScript script(QString name, QString source = u"echo hi"_s)
    {
        return DezeLocalScript {
            .name = std::move(name), .kind = u"shell"_s, .source = std::move(source), .admin = false
        };
    }
    // Makes the folder first, since QFile does not create folders. The file is closed when f goes
    // out of scope, so its bytes are on disk before the caller runs it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(scripts.scriptsFolder());
        const QString path = scripts.scriptsFolder() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Reads the record without emptying it, so the list grows from case to case and callers
    // compare sizes before and after.
    QStringList opened() const { return sim.desktop.actions().filter(u"open-files"_s); }
};

TEST_F(LocalScriptsTest, ATakenNameGetsTheNextCounterAndTheRecordKeepsItsName)
{
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        // The source differs in each round, so a save that overwrote an earlier file would show.
        // The first file has no number and the second gets 2: round i = 2 writes "echo 2" to
        // "Backup 3.dezescript".
        const auto path = scripts.saveLocalScript(script(u"Backup"_s, u"echo "_s + QString::number(i)));
        ASSERT_TRUE(path) << path.error().toStdString();
        names << QFileInfo(*path).fileName();
        QFile f(*path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto read = DezeLocalScript::fromJson(f.readAll());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name, u"Backup"_s);
        EXPECT_EQ(read->source, u"echo "_s + QString::number(i));
    }
    EXPECT_EQ(
        names, (QStringList { u"Backup.dezescript"_s, u"Backup 2.dezescript"_s, u"Backup 3.dezescript"_s }));
    EXPECT_EQ(scripts.scriptsFolder(), sim.paths.applicationSupport() + u"/Scripts"_s);
    // Nothing but the three files is left behind.
    EXPECT_EQ(QDir(scripts.scriptsFolder()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(LocalScriptsTest, FileNamesLoseSeparatorsAndSpaceAtTheEnds)
{
    struct Case {
        QString name;
        QString base;
    };
    // Each slash, colon or backslash becomes one dash, and blanks go only at the ends: " /x/ " is
    // cut to "/x/" and ends as "-x-". Dots stay, since without separators they no longer lead to
    // another folder.
    const Case cases[] = {
        { u"a/b:c\\d"_s, u"a-b-c-d"_s },
        { u"  Clean up \n"_s, u"Clean up"_s },
        { u" /x/ "_s, u"-x-"_s },
        { u"..\\..\\etc"_s, u"..-..-etc"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(LocalScripts::baseName(c.name), c.base);
    }
    // The same rule through a real save: "../up" becomes "..-up", so the file lands in the scripts
    // folder and not beside it.
    const auto path = scripts.saveLocalScript(script(u"../up"_s));
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(scripts.scriptsFolder()).absoluteFilePath());
}

TEST_F(LocalScriptsTest, FileFormatHasItsFourKeysSortedAndReadsStrictly)
{
    const DezeLocalScript s {
        .name = u"N"_s, .kind = u"applescript"_s, .source = u"say \"hi\"\n"_s, .admin = true
    };
    const QByteArray json = s.toJson();
    const auto order = { json.indexOf("\"admin\""), json.indexOf("\"kind\""), json.indexOf("\"name\""),
        json.indexOf("\"source\"") };
    EXPECT_TRUE(std::ranges::is_sorted(order)) << json.toStdString();
    // A key that is not found gives -1. For a later key that breaks the order checked above, but
    // for the first it would still look sorted, hence this check.
    EXPECT_GE(*order.begin(), 0);
    EXPECT_EQ(DezeLocalScript::fromJson(json), s);

    // A key left out, a value of the wrong type, an array and plain text are all turned down. An
    // unknown extra key is accepted, as the last check shows.
    const char* bad[] = {
        R"({"kind":"shell","name":"n","source":"s"})", // no admin
        R"({"admin":"yes","kind":"shell","name":"n","source":"s"})",
        R"({"admin":false,"kind":1,"name":"n","source":"s"})",
        R"({"admin":false,"kind":"shell","source":"s"})",
        R"(["admin"])",
        "not json",
    };
    for (const char* b : bad)
        EXPECT_FALSE(DezeLocalScript::fromJson(b)) << b;
    EXPECT_TRUE(
        DezeLocalScript::fromJson(R"({"admin":false,"kind":"shell","name":"n","source":"s","extra":3})"));
}

TEST_F(LocalScriptsTest, RunningAFileByWhatItHolds)
{
    struct Case {
        const char* name;
        QByteArray file;
        QString detachedProgram; // empty: nothing started
        QStringList detachedArguments;
        int scriptsRun;
        bool opened;
    };
    const QString homeFolder = sim.paths.home();
    // For the administrator, sh -c takes the word after the command as $0, so "deze-admin" fills
    // that place, the home folder is $1 and the source $2. The source travels as an argument of
    // its own, so its quotes and backslash arrive unchanged. The kind is compared exactly:
    // "AppleScript" is run by the shell, "applescript" by scripting. An administrator AppleScript
    // leaves no trace in the three records, while a file that cannot be read as a script is
    // opened.
    const Case cases[] = {
        { "shell", R"({"admin":false,"kind":"shell","name":"n","source":"touch ran"})", u"/bin/zsh"_s,
            { u"-lc"_s, u"touch ran"_s }, 0, false },
        { "AppleScript in capitals runs as zsh",
            R"({"admin":false,"kind":"AppleScript","name":"n","source":"x"})", u"/bin/zsh"_s,
            { u"-lc"_s, u"x"_s }, 0, false },
        { "AppleScript", R"({"admin":false,"kind":"applescript","name":"n","source":"beep"})", QString(), {},
            1, false },
        { "administrator", R"({"admin":true,"kind":"shell","name":"n","source":"echo \"a\\b\" 'c'"})",
            u"pkexec"_s,
            { u"/bin/sh"_s, u"-c"_s, u"cd -- \"$1\" && exec /bin/sh -c \"$2\""_s, u"deze-admin"_s, homeFolder,
                u"echo \"a\\b\" 'c'"_s },
            0, false },
        { "administrator AppleScript", R"({"admin":true,"kind":"applescript","name":"n","source":"beep"})",
            QString(), {}, 0, false },
        { "no admin key", R"({"kind":"shell","name":"n","source":"touch ran"})", QString(), {}, 0, true },
        { "not JSON", "#!/bin/sh\necho", QString(), {}, 0, true },
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are shared by the whole loop, so each case is judged by what it adds.
        const auto detachedBefore = sim.processes.detached().size();
        const auto scriptsBefore = sim.scripting.scripts().size();
        const auto openedBefore = opened().size();
        const QString path = write(u"s%1.dezescript"_s.arg(i++), c.file);
        scripts.runLocalScript(path);
        if (c.detachedProgram.isEmpty()) {
            EXPECT_EQ(sim.processes.detached().size(), detachedBefore);
        } else {
            ASSERT_EQ(sim.processes.detached().size(), detachedBefore + 1);
            const auto& started = sim.processes.detached().back();
            EXPECT_EQ(started.program, c.detachedProgram);
            EXPECT_EQ(started.arguments, c.detachedArguments);
            // An administrator script gets its folder as $1 and changes to it inside the command,
            // so the process's own working directory is not compared.
            if (!c.file.contains("\"admin\":true")) {
                EXPECT_EQ(started.workingDirectory, homeFolder);
            }
        }
        EXPECT_EQ(sim.scripting.scripts().size() - scriptsBefore, c.scriptsRun);
        EXPECT_EQ(opened().size() - openedBefore, c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(opened().back(), u"open-files "_s + path);
        }
    }
    // A missing file is opened too (the file manager says what is wrong).
    scripts.runLocalScript(homeFolder + u"/gone.dezescript"_s);
    EXPECT_EQ(opened().back(), u"open-files "_s + homeFolder + u"/gone.dezescript"_s);
}

TEST_F(LocalScriptsTest, ASaveThatCannotMakeItsFolderFailsAndWritesNothing)
{
    QDir().mkpath(sim.paths.applicationSupport());
    // A file stands where the folder should be, so the save fails before there is a place to write
    // to.
    QFile blocker(scripts.scriptsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto saved = scripts.saveLocalScript(script(u"Backup"_s));
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.error().isEmpty());
}

} // namespace
