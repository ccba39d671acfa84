/*
 * Drives a QPAKRegistration against a simulated table of desktop entries, defaults and switches,
 * and checks who ends up as the handler for .qpak files. The fixture's helpers fill that table,
 * write the small text file naming the previous handler, and flip the switch while collecting the
 * callback's result. Enabling records the old default in that file, and disabling reads it to
 * choose a successor, so the tests set up the default and the file before they act. Refusals and
 * repeated requests are checked for what they leave untouched as well as for what they report.
 */
#include "packages/QPAKRegistration.h"

#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace deze;
using namespace Qt::StringLiterals;
using packages::QPAKRegistration;

namespace {

const QString qpak = QPAKRegistration::qpakContentType;
const QString zip = QPAKRegistration::archiveContentType;

// What the completion callback delivered. The count is kept because a callback that never runs and
// one that runs twice would both be invisible in the other two fields.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::optional<QString> message;
};

class QPAKRegistrationTest : public test::SimFixture {
protected:
    test::ScriptedAlerts alerts;
    sim::SimFileTypes& types = sim.fileTypes;
    // Members are initialised in declaration order, so the alerts and the types reference have to
    // stand above this one, which takes both.
    QPAKRegistration registration { types, sim.paths, alerts, u"com.dezesoftware.deze"_s };

    // These paths serve as keys in the simulated table. No desktop file is written at them, and
    // the remembered file is expected to hold such a path as plain text.
    QString ark = home.path() + u"/share/applications/org.kde.ark.desktop"_s;
    QString roller = home.path() + u"/share/applications/org.gnome.FileRoller.desktop"_s;

    // The switch, with the desktop's answer delivered.
    Outcome set(bool enabled)
    {
        Outcome outcome;
        // The lambda writes into a local of this call, so the answer has to arrive during the
        // advance below, before the local is returned.
        registration.setQPAKAssociation(enabled, [&outcome](bool success, std::optional<QString> message) {
            ++outcome.calls;
            outcome.success = success;
            outcome.message = std::move(message);
        });
        advance(0.01);
        return outcome;
    }
    // The three entries differ in what they claim: our own takes qpak, Ark takes zip and qpak,
    // File Roller takes zip alone. That difference is what lets a test tell a package opener from
    // a mere archive manager.
    void addOwnEntry() { types.add(types.own.path, types.own.identifier, types.own.executable, { qpak }); }
    void addArk() { types.add(ark, u"org.kde.ark"_s, u"/usr/bin/ark"_s, { zip, qpak }); }
    void addRoller() { types.add(roller, u"org.gnome.FileRoller"_s, u"/usr/bin/file-roller"_s, { zip }); }
    QString remembered() const { return registration.previousQPAKHandlerFileURL(); }
    void remember(const QByteArray& text) const
    {
        // The folder may not exist yet, because a test can plant the file before the registration
        // has written anything.
        QDir().mkpath(QFileInfo(remembered()).path());
        QFile file(remembered());
        // A failed ASSERT leaves this helper and not the calling test, which is also why the
        // helper returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // An absent file gives nullopt and an empty one gives an empty array, so the two states stay
    // distinguishable in a comparison.
    std::optional<QByteArray> rememberedText() const
    {
        QFile file(remembered());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
};

TEST_F(QPAKRegistrationTest, TheRememberedFileSitsInTheIdentifiersFolderBesideTheProgramsData)
{
    EXPECT_EQ(remembered(), home.dataHome() + u"/com.dezesoftware.deze/qpak_previous_handler.txt"_s);
    // Built without an identifier, a registration must still arrive at the same path as the named
    // one.
    QPAKRegistration unnamed(types, sim.paths, alerts, {});
    EXPECT_EQ(unnamed.previousQPAKHandlerFileURL(), remembered());
}

TEST_F(QPAKRegistrationTest, AStateThatHoldsSucceedsAtOnceAndChangesNothing)
{
    addArk();
    // In the first pass nothing is the default, so "disabled" already holds even though Ark is
    // listed. The second pass makes our own entry the default, so "enabled" already holds.
    for (const bool enabled : { false, true }) {
        SCOPED_TRACE(enabled);
        if (enabled) {
            addOwnEntry();
            types.defaults.insert(qpak, types.own.path);
        }
        remember("/somewhere/else.desktop");
        // The set() helper is not used here because it advances the clock. Calling directly shows
        // that the callback runs inside the call itself.
        Outcome outcome;
        registration.setQPAKAssociation(enabled, [&outcome](bool success, std::optional<QString> message) {
            ++outcome.calls;
            outcome.success = success;
            outcome.message = std::move(message);
        });
        EXPECT_EQ(outcome.calls, 1) << "answered without waiting for the desktop";
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.message, std::nullopt);
        EXPECT_TRUE(types.switches.empty());
        EXPECT_TRUE(types.registered.isEmpty());
        // A real disable deletes this file and a real enable may overwrite it, so the unchanged
        // text shows that neither path was entered.
        EXPECT_EQ(rememberedText(), QByteArray("/somewhere/else.desktop"));
    }
}

TEST_F(QPAKRegistrationTest, EnablingDeclaresTheTypeAndRemembersAnotherPreviousDefault)
{
    addArk();
    types.defaults.insert(qpak, ark);
    const Outcome outcome = set(true);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.message, std::nullopt);
    // Enabling has two steps, the declaration of the type for our executable and then the switch
    // of the default. Both must have happened exactly once.
    EXPECT_EQ(types.registered, QStringList { types.own.executable });
    ASSERT_EQ(types.switches.size(), 1u);
    EXPECT_EQ(types.switches[0], std::pair(types.own.identifier, qpak));
    EXPECT_TRUE(registration.isRunningCopyDefaultQPAKHandler());
    // The file holds the bare path in UTF-8 with no line break, the form that disabling accepts.
    EXPECT_EQ(rememberedText(), ark.toUtf8());
}

TEST_F(QPAKRegistrationTest, EnablingWithoutAnotherPreviousDefaultWritesNoFile)
{
    // The link has another path and identifier than our own entry but resolves to the same file,
    // so it counts as ours. Remembering it would later hand the role back to this very program.
    const QString link = home.path() + u"/share/applications/deze-link.desktop"_s;
    for (const bool previousIsOursThroughALink : { false, true }) {
        SCOPED_TRACE(previousIsOursThroughALink);
        // The first pass leaves our own entry as the default, so both tables are emptied to start
        // the second pass from the link alone.
        types.entries.clear();
        types.defaults.clear();
        if (previousIsOursThroughALink) {
            types.add(link, u"deze-link"_s, types.own.executable, { qpak }, types.own.resolvedPath);
            types.defaults.insert(qpak, link);
        }
        const Outcome outcome = set(true);
        EXPECT_TRUE(outcome.success);
        EXPECT_TRUE(registration.isRunningCopyDefaultQPAKHandler());
        EXPECT_FALSE(QFileInfo::exists(remembered()));
    }
}

TEST_F(QPAKRegistrationTest, ASecondCopyWithOurIdentifierAndExecutableNameIsOurs)
{
    // The identifier and the executable's file name must both match, while its folder does not
    // matter. So /usr/lib/deze/deze is ours under our identifier, but deze-beta in the same folder
    // is not.
    struct Case {
        const char* name;
        QString identifier;
        QString executable;
        bool ours;
    };
    const Case cases[] = {
        { "another folder, same names", u"com.dezesoftware.deze"_s, u"/usr/lib/deze/deze"_s, true },
        { "another executable name", u"com.dezesoftware.deze"_s, u"/usr/lib/deze/deze-beta"_s, false },
        { "another identifier", u"com.dezesoftware.deze-beta"_s, u"/usr/lib/deze/deze"_s, false },
    };
    const QString system = home.path() + u"/share/applications/copy.desktop"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        types.entries.clear();
        types.add(system, c.identifier, c.executable, { qpak });
        types.defaults.insert(qpak, system);
        EXPECT_EQ(registration.isRunningCopyDefaultQPAKHandler(), c.ours);
    }
    // The last entry is still listed here. With no default set, the answer must be no, whatever is
    // installed.
    types.defaults.clear();
    EXPECT_FALSE(registration.isRunningCopyDefaultQPAKHandler()) << "no default at all";
}

TEST_F(QPAKRegistrationTest, DisablingHandsTheRoleBack)
{
    struct Case {
        const char* name;
        // No value means that no file is written at all, which is a different case from a file
        // with empty text.
        std::optional<QByteArray> remembered;
        bool arkInstalled;
        QString expected;
    };
    // The successor is the remembered entry if it still exists, then another entry claiming qpak,
    // then one claiming zip. A path followed by a line break is not trimmed: the third case
    // remembers File Roller that way, yet Ark gets the role.
    const Case cases[] = {
        { "the remembered entry, before any listed one", roller.toUtf8(), true, roller },
        { "the remembered entry deleted: the first listed other", u"/gone/org.kde.ark.desktop"_s.toUtf8(),
            false, roller },
        { "a remembered text with a line break names nothing", (roller + u'\n').toUtf8(), true, ark },
        { "nothing remembered: a package opener before an archive manager", std::nullopt, true, ark },
        { "an empty remembered text", QByteArray(), false, roller },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State left by the previous case would decide this one, the remembered file above all, so
        // entries, switches and file are reset before each case is built.
        types.entries.clear();
        types.switches.clear();
        QFile::remove(remembered());
        addOwnEntry();
        // File Roller is added before Ark, so Ark's win in the fourth case cannot come from being
        // added first.
        addRoller();
        if (c.arkInstalled)
            addArk();
        types.defaults.insert(qpak, types.own.path);
        if (c.remembered)
            remember(*c.remembered);

        const Outcome outcome = set(false);
        EXPECT_TRUE(outcome.success);
        ASSERT_EQ(types.switches.size(), 1u);
        EXPECT_EQ(types.defaults.value(qpak), c.expected);
        EXPECT_FALSE(registration.isRunningCopyDefaultQPAKHandler());
        // The remembered file is used up by a successful hand-over, even when its text named
        // nothing usable.
        EXPECT_FALSE(QFileInfo::exists(remembered()));
    }
}

TEST_F(QPAKRegistrationTest, DisablingWithOnlyOurselvesFailsAndKeepsTheDefault)
{
    addOwnEntry();
    // A second name for our own entry is no alternative either.
    types.add(home.path() + u"/share/applications/deze-link.desktop"_s, u"deze-link"_s, types.own.executable,
        { zip }, types.own.resolvedPath);
    // Nothing offered here is a real alternative: the remembered path is our own, and the link
    // resolves to our own file although it claims zip.
    types.defaults.insert(qpak, types.own.path);
    remember(types.own.path.toUtf8());

    const Outcome outcome = set(false);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, QPAKRegistration::noAlternateMessage);
    // The failure is found before the desktop is asked, so no switch is attempted and we stay the
    // default.
    EXPECT_TRUE(types.switches.empty());
    EXPECT_TRUE(registration.isRunningCopyDefaultQPAKHandler());
}

TEST_F(QPAKRegistrationTest, ARefusedSwitchFailsWithItsMessageAndChangesNoFile)
{
    addArk();
    addOwnEntry();
    // From here the simulated desktop turns down switches with this text, which must reach the
    // caller unchanged.
    types.refusal = u"xdg-mime: mimeapps.list is read-only"_s;

    types.defaults.insert(qpak, ark);
    Outcome outcome = set(true);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, types.refusal);
    EXPECT_EQ(types.defaults.value(qpak), ark);
    // The previous handler is written down only once the switch has succeeded. A refused enable
    // therefore leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(remembered()));

    types.defaults.insert(qpak, types.own.path);
    remember(ark.toUtf8());
    outcome = set(false);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, types.refusal);
    EXPECT_EQ(rememberedText(), ark.toUtf8()) << "kept for the next try";

    types.refusal.reset();
    types.defaults.insert(qpak, ark);
    types.registrationRefusal = u"The folder could not be made."_s;
    outcome = set(true);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, types.registrationRefusal);
    // Refused switches are counted too: one from the failed enable and one from the failed disable
    // make two. The third attempt stops at the declaration and adds none.
    EXPECT_EQ(types.switches.size(), 2u) << "no switch without the declaration";
}

TEST_F(QPAKRegistrationTest, RemovingTheRecordsTakesEveryCaseUnregistersAndForgets)
{
    struct Case {
        const char* name;
        QStringList records;
        QStringList left;
    };
    // Media types are matched without regard to case, so both spellings of the qpak type go and
    // text/plain stays. The first case shows that unregistering and forgetting happen even when
    // there is no record to remove.
    const Case cases[] = {
        { "no record", { u"text/plain"_s }, { u"text/plain"_s } },
        { "any case", { u"APPLICATION/X-QPAK"_s, u"text/plain"_s, u"application/x-qpak"_s },
            { u"text/plain"_s } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        types.records = c.records;
        types.unregistered.clear();
        // The own entry and the remembered file are removed by each pass, so they are put back
        // before the next call.
        addOwnEntry();
        remember(ark.toUtf8());
        registration.removeQPAKHandlerRecords();
        EXPECT_EQ(types.records, c.left);
        EXPECT_EQ(types.unregistered, QStringList { types.own.executable });
        EXPECT_EQ(types.entryAt(types.own.path), nullptr);
        EXPECT_FALSE(QFileInfo::exists(remembered()));
    }
}

TEST_F(QPAKRegistrationTest, TheAlertIsAWarningBesideTheTaskbar)
{
    registration.showQPAKAssociationAlert(QPAKRegistration::noAlternateMessage);
    // Stops the test before the index below could read an empty list.
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& shown = alerts.shown[0];
    EXPECT_EQ(shown.alert.style, shell::AlertStyle::Warning);
    EXPECT_EQ(shown.alert.messageText, u".QPAK File Association"_s);
    EXPECT_EQ(shown.alert.informativeText, QPAKRegistration::noAlternateMessage);
    EXPECT_EQ(shown.alert.buttons, QStringList { u"OK"_s });
    EXPECT_EQ(shown.positionFraction, 0.5);
}

} // namespace
