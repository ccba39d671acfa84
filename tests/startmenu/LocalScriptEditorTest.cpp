/*
 * Drives the panel for a new script through its named child widgets and the keyboard, then checks
 * the saved file and the callbacks. The editor saves through a LocalScripts that writes real files
 * under the fixture's paths, so a test can read back what Add wrote. It reports through two
 * callbacks: one counts closes, the other collects the saved paths.
 */
#include "startmenu/scripts/LocalScripts.h"
#include "startmenu/scripts/views/DezeLocalScriptEditor.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace deze;
using namespace deze::startmenu;
using namespace Qt::Literals::StringLiterals;

namespace {

class LocalScriptEditorTest : public test::SimFixture {
protected:
    LocalScripts scripts { platform(), u"/bin/zsh"_s };
    int closes = 0;
    QStringList added;
    // Declared last because it is given the scripts and callbacks that write to closes and added:
    // those exist before it and outlast it.
    DezeLocalScriptEditor editor { scripts, [this] { ++closes; }, [this](const QString& p) { added << p; } };

    void SetUp() override
    {
        // The panel has to be shown, or isVisible() on the error label would be false whatever the
        // editor did.
        editor.resize(600, 430);
        editor.show();
    }
    // Gives null when no child has both this type and this name. Callers use the result unchecked,
    // so a renamed widget crashes the test instead of failing a check.
    template<typename T> T* child(const QString& name) { return editor.findChild<T*>(name); }
    QPushButton* addButton() { return child<QPushButton>(u"scriptAdd"_s); }
    void type(const QString& name, const QString& source)
    {
        child<QLineEdit>(u"scriptName"_s)->setText(name);
        child<QPlainTextEdit>(u"scriptSource"_s)->setPlainText(source);
    }
};

TEST_F(LocalScriptEditorTest, StartsAsAShellScriptAndAddWaitsForANameAndAScript)
{
    EXPECT_EQ(child<QComboBox>(u"scriptKind"_s)->currentData().toString(), u"shell"_s);
    EXPECT_EQ(child<QComboBox>(u"scriptKind"_s)->currentText(), u"Shell (zsh)"_s);
    EXPECT_FALSE(child<QCheckBox>(u"scriptAdmin"_s)->isChecked());
    struct Case {
        QString name;
        QString source;
        bool enabled;
    };
    // Blanks, tabs and line breaks count as nothing typed, for the name and the source alike.
    const Case cases[] = {
        { QString(), QString(), false },
        { u"  \n"_s, u"echo"_s, false },
        { u"Name"_s, u" \n\t\n"_s, false },
        { u"Name"_s, u"echo"_s, true },
    };
    for (const auto& c : cases) {
        type(c.name, c.source);
        EXPECT_EQ(addButton()->isEnabled(), c.enabled)
            << c.name.toStdString() << "|" << c.source.toStdString();
    }
    // The panel opens with the name to be typed.
    EXPECT_EQ(editor.focusWidget(), child<QLineEdit>(u"scriptName"_s));
    // Return does nothing while Add is disabled.
    type(u" "_s, u"echo"_s);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(closes, 0);
}

TEST_F(LocalScriptEditorTest, AddSavesTheNameTrimmedAndTheScriptAsTypedThenHandsItOverAndCloses)
{
    type(u"  Backup  "_s, u"\n  rsync -a ~/Docs /mnt\n\n"_s);
    // Entry 1 is the one saved as "applescript", so this depends on the order of the kinds in the
    // box.
    child<QComboBox>(u"scriptKind"_s)->setCurrentIndex(1);
    child<QCheckBox>(u"scriptAdmin"_s)->setChecked(true);
    QTest::keyClick(&editor, Qt::Key_Return);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(added[0].endsWith(u"/Scripts/Backup.dezescript"_s));
    QFile f(added[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto script = DezeLocalScript::fromJson(f.readAll());
    ASSERT_TRUE(script);
    EXPECT_EQ(*script,
        (DezeLocalScript { .name = u"Backup"_s,
            .kind = u"applescript"_s,
            .source = u"\n  rsync -a ~/Docs /mnt\n\n"_s,
            .admin = true }));
}

TEST_F(LocalScriptEditorTest, ASaveErrorShowsInRedAndKeepsWhatWasTyped)
{
    QDir().mkpath(sim.paths.applicationSupport());
    // A plain file with the folder's name keeps the folder from being made, whatever rights the
    // tests run with.
    QFile blocker(scripts.scriptsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    type(u"Backup"_s, u"echo"_s);
    addButton()->click();
    auto* error = child<QLabel>(u"scriptError"_s);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(error->text().isEmpty());
    EXPECT_EQ(error->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(child<QLineEdit>(u"scriptName"_s)->text(), u"Backup"_s);
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(closes, 0);
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    editor.grab().save(QStringLiteral(DEZE_ARTIFACTS) + u"/new-script-error.png"_s);

    // Mended, Add goes through.
    QFile::remove(scripts.scriptsFolder());
    // Nothing is typed again: the second try saves what the panel kept.
    addButton()->click();
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(LocalScriptEditorTest, EscapeCancelsWithoutSaving)
{
    type(u"Backup"_s, u"echo"_s);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(added.isEmpty());
    // Cancelling does not even make the folder.
    EXPECT_FALSE(QDir(scripts.scriptsFolder()).exists());
}

} // namespace
