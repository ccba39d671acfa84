/*
 * Checks how a new window is asked for through an application's menu: waiting for the application,
 * activating it, walking its menus and typing Command-N when no item fits. Each test starts an
 * application with run(), moves the simulated clock with advance() and reads what the desktop
 * recorded. Actions and posted events pile up until they are taken, so tests that reuse the
 * desktop empty them in between.
 */
#include "launchers/NewWindowMechanics.h"

#include "LaunchersFixture.h"
#include "platform/InputEvents.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class NewWindowMechanicsTest : public LaunchersFixture {
protected:
    // The first model() call also builds the launchers, so settings stored later in a test body do
    // not affect their construction.
    void SetUp() override { model().set(state::accessibilityTrusted, true); }
    launchers::NewWindowMechanics& mechanics() { return launchers().mechanics(); }
    // Starts the application under the bundle identifier the tests wait for. The returned pid is
    // what activations and key events are matched against.
    std::int32_t run(QList<sim::SimMenuItem> menu)
    {
        sim::SimApplication app { .bundleIdentifier = u"org.example.editor"_s, .name = u"Editor"_s };
        app.menuBar = std::move(menu);
        return sim.desktop.addApplication(app).pid;
    }
    // Matches by prefix, so whatever text follows still counts; a bare "activate" counts
    // activations of every process.
    int count(const QString& prefix) const
    {
        return static_cast<int>(std::ranges::count_if(
            sim.desktop.actions(), [&](const QString& a) { return a.startsWith(prefix); }));
    }
    QStringList presses() const
    {
        QStringList list;
        for (const auto& a : sim.desktop.actions())
            if (a.startsWith(u"AXPress"_s))
                list.append(a);
        return list;
    }
    // The flags must equal Command exactly, so Option-Command-N does not count. Key down or key up
    // alone is enough.
    bool typedCommandN(std::int32_t pid) const
    {
        return std::ranges::any_of(sim.desktop.postedEvents(), [&](const sim::SimPostedEvent& e) {
            return e.pid == pid && e.event.keyCode == platform::keys::N && e.event.flags == platform::keys::CommandFlag;
        });
    }
    // An item without children is a leaf; one with children is a menu or submenu.
    static sim::SimMenuItem item(QString title, QString key = {}, QList<sim::SimMenuItem> children = {})
    {
        return { std::move(title), std::move(key), std::move(children) };
    }
};

// Found at T: activated at T, the menu pressed at T + 0.2 s, brought forward at T + 0.45 s.
TEST_F(NewWindowMechanicsTest, TheTimelineWaitsForTheApplicationThenPressesAndBringsItForward)
{
    mechanics().pressMenuItemWhenRunning(u"org.example.editor"_s, { u"New Window"_s }, 0);
    // Puts the start between the looks at 0.5 s and 0.6 s. After the next step the clock reads
    // 0.605 s, which is 0.005 s past T, and the later steps add up from there: 0.795 s is T +
    // 0.195.
    advance(0.55);
    const auto pid = run({ item(u"File"_s, {}, { item(u"New Window"_s) }) });
    advance(0.055); // the look at 0.6 s finds it: T
    EXPECT_EQ(count(u"activate %1"_s.arg(pid)), 1);
    advance(0.19); // T + 0.195
    EXPECT_TRUE(presses().isEmpty());
    advance(0.01);
    EXPECT_EQ(presses().size(), 1);
    advance(0.24); // T + 0.445
    // Still the first activation only; the second falls due within the next 0.01 s.
    EXPECT_EQ(count(u"activate %1"_s.arg(pid)), 1);
    advance(0.01);
    EXPECT_EQ(count(u"activate %1"_s.arg(pid)), 2) << sim.desktop.actions().join(u"; "_s).toStdString();
}

// Thirteen looks, the last 1.2 s after the first; an application that comes later is left alone.
TEST_F(NewWindowMechanicsTest, ThirteenLooksAtMost)
{
    mechanics().pressMenuItemWhenRunning(u"org.example.editor"_s, { u"New Window"_s }, 0);
    // Twelve looks have passed, the last at 1.1 s, so only the one at 1.2 s can find the
    // application.
    advance(1.15);
    const auto early = run({ item(u"File"_s, {}, { item(u"New Window"_s) }) });
    advance(1);
    EXPECT_EQ(presses().size(), 1);
    sim.desktop.quitApplication(early);
    // Drops the press just counted, which would otherwise make the later check for no presses
    // fail.
    sim.desktop.takeActions();

    mechanics().pressMenuItemWhenRunning(u"org.example.late"_s, { u"New Window"_s }, 0);
    // Just past the last look at 1.2 s.
    advance(1.25);
    sim::SimApplication late { .bundleIdentifier = u"org.example.late"_s, .name = u"Late"_s };
    late.menuBar = { item(u"File"_s, {}, { item(u"New Window"_s) }) };
    const auto pid = sim.desktop.addApplication(late).pid;
    advance(1);
    EXPECT_TRUE(presses().isEmpty());
    // Giving up on an application is not the same as finding no item in its menu: the typed
    // shortcut is not used either.
    EXPECT_FALSE(typedCommandN(pid));
}

TEST_F(NewWindowMechanicsTest, TheMenuWalkFindsTheItemByMenuOrderThenByItsKeyAndSkipsSubmenus)
{
    struct Case {
        const char* what;
        QList<sim::SimMenuItem> menu;
        QString pressed; // empty: Command-N is typed instead
    };
    // "Duplicate" is neither of the titles asked for, so only its key can select it. In the last
    // case the wanted title sits three submenus deep, so the walk ends without a match and
    // Command-N is typed.
    const Case cases[] = {
        { "menu order beats title order",
            { item(u"File"_s, {}, { item(u"new tab"_s), item(u"New Window"_s) }) }, u"new tab"_s },
        { "Shift-Command-N counts",
            { item(u"File"_s, {}, { item(u"Open"_s, u"o"_s), item(u"Duplicate"_s, u"N"_s) }) }, u"Duplicate"_s },
        { "items of submenus are not visited",
            { item(u"File"_s, {},
                { item(u"More"_s, {}, { item(u"Deeper"_s, {}, { item(u"Deepest"_s, {}, { item(u"New Window"_s) }) }) }) }) },
            {} },
    };
    for (const auto& c : cases) {
        const auto pid = run(c.menu);
        // Emptied for each case, or the press of the case before would be counted again.
        sim.desktop.takeActions();
        sim.desktop.takePostedEvents();
        // The titles are asked for with "New Window" first, yet the first case expects "new tab",
        // which stands earlier in the menu. That also shows that letter case is ignored.
        mechanics().pressMenuItemWhenRunning(u"org.example.editor"_s, { u"New Window"_s, u"New Tab"_s }, 0);
        advance(1);
        if (c.pressed.isEmpty()) {
            EXPECT_TRUE(presses().isEmpty()) << c.what;
            EXPECT_TRUE(typedCommandN(pid)) << c.what;
        } else {
            // Stops here on a wrong count, because the next line reads the first press.
            ASSERT_EQ(presses().size(), 1) << c.what;
            EXPECT_TRUE(presses()[0].endsWith(c.pressed)) << c.what << " " << presses()[0].toStdString();
            EXPECT_FALSE(typedCommandN(pid)) << c.what;
        }
        // All cases share one bundle identifier, so the old instance must be gone before the next
        // one starts.
        sim.desktop.quitApplication(pid);
        advance(0.1);
    }
}

// The empty optional stands for a launch that gave no process. The second call names an
// application that is not running, and the total staying at 1 shows that nothing else was
// activated in its place.
TEST_F(NewWindowMechanicsTest, ACustomCommandThatDidNotStartBringsARunningInstanceForward)
{
    const auto pid = run({});
    sim.desktop.takeActions();
    mechanics().customCommandLaunchFinished(std::nullopt, u"org.example.editor"_s);
    EXPECT_EQ(count(u"activate %1"_s.arg(pid)), 1);
    mechanics().customCommandLaunchFinished(std::nullopt, u"org.example.none"_s);
    EXPECT_EQ(count(u"activate"_s), 1);
}

} // namespace
} // namespace deze::test
