/*
 * Checks the settings section that decides which applications get alternate AX identifiers, and
 * the scan that proposes candidates. The check boxes write to the model and are enabled or
 * disabled by each other's values. A scan fills a candidate list in the section's state, and
 * adding from it moves identifiers into the model's list and takes the rows away. The state tells
 * a scan that found nothing from no scan at all, and the texts shown depend on that difference.
 * The last test uses the state alone, without the section.
 */
#include "model/AppModel.h"
#include "settings/AlternateAXCandidates.h"
#include "settings/views/AlternateAXIdentifierAutoSection.h"
#include "tracking/TrackingFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

using Candidate = AlternateAXCandidates::Candidate;

class AlternateAXSection : public test::TrackingFixture {
protected:
    // A running application whose bundle is built on Electron.
    void launchElectron(const QString& bundleIdentifier, const QString& name)
    {
        const QString root = home.path() + u"/Applications/"_s + name + u".app"_s;
        // The framework folder is what marks the bundle as Electron, so it has to exist before a
        // scan looks at the application.
        QDir().mkpath(root + u"/Contents/Frameworks/Electron Framework.framework"_s);
        sim::SimApplication app;
        app.bundleIdentifier = bundleIdentifier;
        app.name = name;
        app.bundlePath = root;
        desktop().addApplication(app);
    }
    // Without an argument the section starts as never scanned, which differs from an empty list, a
    // scan that found nothing.
    std::unique_ptr<AlternateAXIdentifierAutoSection> section(std::optional<QList<Candidate>> initial = {})
    {
        return std::make_unique<AlternateAXIdentifierAutoSection>(
            model(), tracking(), sim.scripting, std::move(initial));
    }
    // Runs pending deleteLater() calls, so that replaced rows are gone before the labels are read.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Gives the label texts of the result area in child order, the name before the framework for
    // each candidate. The list is also empty when there is no result area.
    static QStringList shownTexts(QWidget& w)
    {
        flush();
        QStringList texts;
        if (auto* results = w.findChild<QWidget*>(u"candidates"_s))
            for (auto* label : results->findChildren<QLabel*>())
                texts << label->text();
        return texts;
    }
    static QCheckBox* box(QWidget& w, const char* key) { return w.findChild<QCheckBox*>(QString::fromLatin1(key)); }
    // Hidden buttons do not count, so null means absent or hidden; a search by object name tells
    // the two apart.
    static QPushButton* button(QWidget& w, const QString& text)
    {
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->text() == text && !b->isHidden())
                return b;
        return nullptr;
    }
};

TEST_F(AlternateAXSection, TheMasterSwitchAndTheAllAppsBoxDisableTheOthersAndKeepTheirValues)
{
    auto s = section();
    auto* embedded = box(*s, "alternateAXIdentifiersForEmbeddedWebApps");
    auto* other = box(*s, "alternateAXIdentifiersForOtherFrameworkApps");
    auto* all = box(*s, "alternateAXIdentifiersForAllApps");
    // The boxes are used below without further checks, so the test stops here if one is missing.
    ASSERT_TRUE(embedded && other && all);
    EXPECT_TRUE(embedded->isChecked());
    EXPECT_FALSE(other->isChecked());
    EXPECT_TRUE(embedded->isEnabled() && other->isEnabled() && all->isEnabled());

    all->click();
    EXPECT_TRUE(model().alternateAXIdentifiersForAllApps());
    EXPECT_FALSE(embedded->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_TRUE(all->isEnabled());
    // A disabled box keeps its check mark and its setting, so the earlier choice is back once the
    // wider option is switched off.
    EXPECT_TRUE(embedded->isChecked());
    EXPECT_TRUE(model().alternateAXIdentifiersForEmbeddedWebApps());

    // The master switch also disables the box for all apps, which stayed enabled until now. The
    // scan and report buttons do not depend on it.
    model().set(setting::useAlternateAXIdentifiers, false);
    EXPECT_FALSE(embedded->isEnabled() || other->isEnabled() || all->isEnabled());
    EXPECT_TRUE(all->isChecked());
    EXPECT_TRUE(button(*s, u"Scan Running Apps"_s)->isEnabled());
    EXPECT_TRUE(button(*s, u"Missing App Report"_s)->isEnabled());

    model().set(setting::useAlternateAXIdentifiers, true);
    all->click();
    EXPECT_TRUE(embedded->isEnabled() && other->isEnabled());
}

TEST_F(AlternateAXSection, TheEmptyTextShowsOnlyAfterAScanAndAScanListsWhatItFound)
{
    auto s = section();
    EXPECT_EQ(s->findChild<QWidget*>(u"candidates"_s), nullptr);
    // Before a scan there is neither a result area nor a visible button with a count.
    EXPECT_EQ(button(*s, u"Add All (0)"_s), nullptr);

    button(*s, u"Scan Running Apps"_s)->click();
    EXPECT_EQ(shownTexts(*s), QStringList { u"No candidates found among running apps."_s });
    EXPECT_TRUE(s->findChild<QPushButton*>(u"addAll"_s)->isHidden());

    launchElectron(u"org.example.chat"_s, u"Chat"_s);
    button(*s, u"Scan Running Apps"_s)->click();
    EXPECT_EQ(shownTexts(*s), (QStringList { u"Chat"_s, u"Electron"_s }));
    ASSERT_NE(button(*s, u"Add All (1)"_s), nullptr);
    // Adding the only candidate leaves an empty list and not the unscanned state, hence the empty
    // text below.
    s->findChild<QPushButton*>(u"add:org.example.chat"_s)->click();
    EXPECT_TRUE(model().alternateAXIdentifierApps().contains(u"org.example.chat"_s));
    EXPECT_EQ(shownTexts(*s), QStringList { u"No candidates found among running apps."_s });
}

TEST_F(AlternateAXSection, AddAllSkipsAListedIdKeepsCaseVariantsAndEndsWithTheEmptyText)
{
    model().set(setting::alternateAXIdentifierApps, QStringList { u"com.apple.Safari"_s });
    // Four cases in one list: a new identifier, one already listed, one that differs from the
    // first just in case, and one that is empty.
    auto s = section(QList<Candidate> {
        { u"com.example.tool"_s, u"tool"_s, u"Qt"_s },
        { u"com.apple.Safari"_s, u"Safari"_s, u"Untitled window"_s },
        { u"com.example.Tool"_s, u"Tool"_s, u"Java"_s },
        { QString(), u"Nameless"_s, u"Electron"_s },
    });
    // The count covers all four rows, including the two that will be skipped.
    ASSERT_NE(button(*s, u"Add All (4)"_s), nullptr);
    button(*s, u"Add All (4)"_s)->click();
    // Safari stays once, the empty identifier is dropped and both case variants are added. The
    // result is sorted with capitals first, so Tool precedes tool although it came later among the
    // candidates.
    EXPECT_EQ(model().alternateAXIdentifierApps(),
        (QStringList { u"com.apple.Safari"_s, u"com.example.Tool"_s, u"com.example.tool"_s }));
    EXPECT_EQ(defaults().stringArrayValue(u"alternateAXIdentifierApps"_s), model().alternateAXIdentifierApps());
    ASSERT_TRUE(s->state().candidates());
    // The list is present but empty; an absent one would mean that no scan has run.
    EXPECT_TRUE(s->state().candidates()->isEmpty());
    EXPECT_EQ(shownTexts(*s), QStringList { u"No candidates found among running apps."_s });
    EXPECT_TRUE(s->findChild<QPushButton*>(u"addAll"_s)->isHidden());
}

TEST_F(AlternateAXSection, AddRemovesOnlyThatCandidatesRowsAndTheCountFollows)
{
    auto s = section(QList<Candidate> {
        { u"a.one"_s, u"One"_s, u"Qt"_s },
        { u"b.two"_s, u"Two"_s, u"Java"_s },
        { u"a.one"_s, u"One again"_s, u"Qt"_s },
    });
    // Two of the three candidates share a.one. Adding one of them must take both away, which
    // leaves a count of 1.
    s->findChild<QPushButton*>(u"add:a.one"_s)->click();
    EXPECT_EQ(shownTexts(*s), (QStringList { u"Two"_s, u"Java"_s }));
    EXPECT_NE(button(*s, u"Add All (1)"_s), nullptr);
    EXPECT_TRUE(model().alternateAXIdentifierApps().contains(u"a.one"_s));
    EXPECT_FALSE(model().alternateAXIdentifierApps().contains(u"b.two"_s));
}

TEST_F(AlternateAXSection, TheReportIsShownOnlyWhenItWasWritten)
{
    AlternateAXCandidates state(model(), tracking(), sim.scripting);
    ASSERT_TRUE(state.writeMissingAppReport());
    EXPECT_EQ(sim.scripting.requests(),
        QStringList { u"reveal:"_s + sim.paths.desktop() + u"/Deze Missing App Report.txt"_s });

    // A folder where the report goes: it cannot be written, and nothing opens.
    QFile::remove(sim.paths.desktop() + u"/Deze Missing App Report.txt"_s);
    // The inner folder makes the report's path a directory with content, which cannot be opened
    // for writing as a file.
    QDir().mkpath(sim.paths.desktop() + u"/Deze Missing App Report.txt/inside"_s);
    EXPECT_FALSE(state.writeMissingAppReport());
    // Still the one request from the first report, which was written.
    EXPECT_EQ(sim.scripting.requests().size(), 1);
    // Writing a report is no scan, so the candidates stay unset.
    EXPECT_FALSE(state.candidates());
}

} // namespace
} // namespace deze::settings
