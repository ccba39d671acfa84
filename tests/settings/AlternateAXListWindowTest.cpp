/*
 * Checks the window that edits the list of applications with alternate AX identifiers. The tests
 * put the identifier list and the running tasks into the model, then read the entry rows and the
 * add menu as the user sees them. An application is on one side or the other: adding it moves it
 * from the menu to the rows, and removing it brings it back while it runs. The names shown depend
 * on the running tasks and, where macOS services are missing, on the installed applications.
 */
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/AlternateAXList.h"
#include "settings/views/DezeAlternateAXListWindow.h"
#include "tracking/TrackingFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class AlternateAXListWindow : public test::TrackingFixture {
protected:
    // The identifier can be absent, which is not the same as an empty one; the menu test uses
    // both.
    static RunningAppItem task(const QString& id, const QString& app, std::optional<QString> bundle)
    {
        RunningAppItem item;
        item.id = id;
        item.appName = app;
        item.bundleIdentifier = std::move(bundle);
        return item;
    }
    std::unique_ptr<DezeAlternateAXListWindow> window()
    {
        return std::make_unique<DezeAlternateAXListWindow>(DezeAlternateAXListWindow::Inputs {
            model(), tracking(), sim.scripting, requests, [this] { ++closed; } });
    }
    static QStringList menuTexts(const QComboBox& menu)
    {
        QStringList texts;
        for (int i = 0; i < menu.count(); ++i)
            texts << menu.itemText(i);
        return texts;
    }
    // Takes the name from each row's first label, in child order. Deferred deletions run first,
    // because a removed row stays a child of the window until then; hidden rows are passed over
    // too.
    static QStringList entryNames(QWidget& w)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (auto* row : w.findChildren<QWidget*>())
            if (row->objectName().startsWith(u"entry:"_s) && !row->isHidden())
                names << row->findChild<QLabel*>()->text();
        return names;
    }
    // Counts how often a window asked to be closed; the callback passed in window() raises it.
    int closed = 0;
};

TEST_F(AlternateAXListWindow, DisplayNamesComeFromTheFirstRunningTaskOrTheIdentifier)
{
    model().set(setting::alternateAXIdentifierApps, QStringList { u"com.example.chat"_s, u"org.gone"_s });
    auto w = window();
    // No task runs yet, so both entries show the bare identifier.
    EXPECT_EQ(entryNames(*w), (QStringList { u"com.example.chat"_s, u"org.gone"_s }));
    // Two tasks share the identifier and the first one gives the name, so the row reads Chat and
    // not Other.
    model().set(state::runningApps,
        TaskList { task(u"1"_s, u"Chat"_s, u"com.example.chat"_s),
            task(u"2"_s, u"Other"_s, u"com.example.chat"_s) });
    EXPECT_EQ(entryNames(*w), (QStringList { u"Chat"_s, u"org.gone"_s }));
    // The lookup is case-sensitive: CHAT does not match the running chat, and the identifier comes
    // back as it was given.
    EXPECT_EQ(alternateAXAppDisplayName(model(), u"com.example.CHAT"_s), u"com.example.CHAT"_s);
}

// Where applications do not go by bundle identifiers, a listed one shows the name of the first
// running task of it, else of the application installed here that stands for it (its own, or its
// stand-in's), else says that none is.
TEST_F(AlternateAXListWindow, WithoutMacOSServicesDisplayNamesAreTheInstalledApplications)
{
    sim.systemInfo.missing.insert(platform::DesktopFeature::MacOSServices);
    sim::SimApplication browser;
    browser.bundleIdentifier = u"org.example.browser"_s;
    browser.name = u"Example Browser"_s;
    sim.desktop.installApplication(u"/apps/browser.desktop"_s, browser);
    // Safari itself is not installed here; the role maps it to the browser installed above, whose
    // name the row then shows.
    sim.desktop.roles[u"com.apple.Safari"_s] = u"org.example.browser"_s;
    model().set(setting::alternateAXIdentifierApps,
        QStringList { u"com.apple.Safari"_s, u"com.example.chat"_s, u"org.gone"_s });
    auto w = window();
    EXPECT_EQ(entryNames(*w),
        (QStringList {
            u"Example Browser"_s, u"com.example.chat (not installed)"_s, u"org.gone (not installed)"_s }));
    // A running task goes before the text that says an application is not installed: the second
    // row changes to Chat, the other two stay.
    model().set(state::runningApps,
        TaskList { task(u"1"_s, u"Chat"_s, u"com.example.chat"_s),
            task(u"2"_s, u"Other"_s, u"com.example.chat"_s) });
    EXPECT_EQ(
        entryNames(*w), (QStringList { u"Example Browser"_s, u"Chat"_s, u"org.gone (not installed)"_s }));
    EXPECT_EQ(alternateAXAppDisplayName(model(), u"com.example.CHAT"_s), u"com.example.CHAT"_s)
        << "without the desktop, the identifier as it stands";
}

TEST_F(AlternateAXListWindow, TheMenuOffersEachUnlistedApplicationOnceInCaseInsensitiveOrder)
{
    model().set(setting::alternateAXIdentifierApps, QStringList { u"com.listed"_s });
    // Of the eight tasks, two share b.one, one is already listed and two have no usable
    // identifier. That leaves z.one, b.one, a.one and b.two, which makes five texts with the
    // placeholder.
    model().set(state::runningApps,
        TaskList {
            task(u"1"_s, u"zeta"_s, u"z.one"_s),
            task(u"2"_s, u"Beta"_s, u"b.one"_s),
            task(u"3"_s, u"Beta"_s, u"b.one"_s), // a second window
            task(u"4"_s, u"alpha"_s, u"a.one"_s),
            task(u"5"_s, u"Listed"_s, u"com.listed"_s),
            task(u"6"_s, u"Nameless"_s, std::nullopt),
            task(u"7"_s, u"Empty"_s, QString()),
            task(u"8"_s, u"BETA"_s, u"b.two"_s),
        });
    auto w = window();
    const QStringList texts = menuTexts(w->addMenu());
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], u"Choose an application\u2026"_s);
    EXPECT_EQ(texts[1], u"alpha"_s);
    // Beta and BETA are equal when case is ignored, yet both stay, as the identifier and not the
    // name decides what is a duplicate.
    EXPECT_EQ(QStringList({ texts[2], texts[3] }).join(u','), u"Beta,BETA"_s);
    EXPECT_EQ(texts[4], u"zeta"_s);
    // The placeholder is selected at first, and it cannot be added.
    EXPECT_FALSE(w->addButton().isEnabled());
}

TEST_F(AlternateAXListWindow, AddResetsTheMenuAndARemovedEntryReturnsToIt)
{
    model().set(setting::alternateAXIdentifierApps, QStringList {});
    model().set(state::runningApps, TaskList { task(u"1"_s, u"Chat"_s, u"com.example.chat"_s) });
    auto w = window();
    EXPECT_TRUE(entryNames(*w).isEmpty());
    // Index 0 is the placeholder, so 1 is the first application.
    w->addMenu().setCurrentIndex(1);
    EXPECT_EQ(w->selectedBundleID(), u"com.example.chat"_s);
    ASSERT_TRUE(w->addButton().isEnabled());
    w->addButton().click();
    EXPECT_EQ(model().alternateAXIdentifierApps(), QStringList { u"com.example.chat"_s });
    // The added application leaves the menu and the selection falls back to the placeholder, which
    // switches the button off again.
    EXPECT_EQ(menuTexts(w->addMenu()), QStringList { u"Choose an application\u2026"_s });
    EXPECT_TRUE(w->selectedBundleID().isEmpty());
    EXPECT_FALSE(w->addButton().isEnabled());
    EXPECT_EQ(entryNames(*w), QStringList { u"Chat"_s });

    // A row carries its identifier in the object name, which picks out the right remove button.
    w->findChild<QWidget*>(u"entry:com.example.chat"_s)->findChild<QToolButton*>(u"remove"_s)->click();
    EXPECT_TRUE(model().alternateAXIdentifierApps().isEmpty());
    EXPECT_TRUE(entryNames(*w).isEmpty());
    // Chat still runs, so it is offered again once it is off the list.
    EXPECT_EQ(menuTexts(w->addMenu()), (QStringList { u"Choose an application\u2026"_s, u"Chat"_s }));
}

TEST_F(AlternateAXListWindow, ReturnRunsDone)
{
    auto w = window();
    w->show();
    w->activateWindow();
    // Shortcuts and default buttons depend on the active window, so the key is sent only after the
    // window has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace deze::settings
