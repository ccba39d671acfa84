/*
 * Holds the shared checks for accessibility, window server and workspace backends, written against
 * an abstract driver. Each body opens windows through the driver, finds them by title through the
 * running applications, then acts through one interface and looks for the effect in the others.
 * Effects may arrive late, so the bodies poll with waitFor, which also turns the event loop or
 * clock that delivers notifications. Lookups return an empty optional when nothing is found, and
 * the bodies assert on that before they go on. The window titles differ from body to body, so a
 * window left open by one is not mistaken for that of another.
 */
#pragma once

// What every backend of the window layer must do alike. Each test program supplies a driver for
// its desktop (the simulated one, or a real X11 session with xterm windows) and runs the same
// bodies against it.

#include "platform/Accessibility.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace deze::test {

// The bodies keep the returned accessibility reference across many waits, so a driver must return
// backends that live as long as the driver is in use, not ones made for a single call.
class WindowLayerDriver {
public:
    virtual ~WindowLayerDriver() = default;
    virtual platform::Accessibility& accessibility() = 0;
    virtual platform::WindowServer& windowServer() = 0;
    virtual platform::Workspace& workspace() = 0;

    // Opens a window of a new application; `retitleTo`, when given, is the title the window gives
    // itself about a second later.
    virtual void openWindow(const QString& title, const QString& retitleTo = {}) = 0;
    // Turns the event loop (or the manual clock) until the condition holds or `seconds` passed.
    virtual bool waitFor(const std::function<bool()>& condition, double seconds) = 0;
};

// Gives nullopt both when the read fails and when the value is not a string. An empty title is
// still a value, so it stays distinct from an unreadable one.
inline std::optional<QString> titleOf(platform::Accessibility& ax, const platform::AXElement& window)
{
    auto value = ax.copyAttributeValue(window, platform::ax::Title);
    if (const auto* title = platform::axAs<QString>(value))
        return *title;
    return std::nullopt;
}

// The window element titled so, looked up through the running applications.
inline std::optional<platform::AXElement> findWindow(WindowLayerDriver& d, const QString& title)
{
    // The first match wins, in the order of the applications and then of their windows. An
    // application whose window list cannot be read is passed over, and a window without a readable
    // title never matches, since an empty optional compares unequal to any string.
    for (const auto& app : d.workspace().runningApplications()) {
        const auto windows = d.accessibility().copyAttributeValue(
            d.accessibility().applicationElement(app.pid), platform::ax::Windows);
        if (const auto* list = platform::axAs<platform::AXElementList>(windows))
            for (const auto& w : *list)
                if (titleOf(d.accessibility(), w) == title)
                    return w;
    }
    return std::nullopt;
}

// Polls for up to ten seconds. The condition stores each lookup in `found`, so the element that
// ended the wait is the one returned, and a timeout leaves it empty.
inline std::optional<platform::AXElement> waitForWindow(WindowLayerDriver& d, const QString& title)
{
    std::optional<platform::AXElement> found;
    d.waitFor([&] { return (found = findWindow(d, title)).has_value(); }, 10);
    return found;
}

// False means either that the attribute is false or that it could not be read as a bool. A check
// that expects false therefore also passes on an unreadable attribute, while one that expects true
// needs a real value.
inline bool readsTrue(platform::Accessibility& ax, const platform::AXElement& e, const QString& attribute)
{
    auto value = ax.copyAttributeValue(e, attribute);
    const auto* b = platform::axAs<bool>(value);
    return b && *b;
}

// Gives nullopt when the server returns no list as well as when the number is not in it, so a wait
// for the entry to vanish accepts either.
inline std::optional<platform::WindowInfo> onScreenEntry(WindowLayerDriver& d, std::uint32_t number)
{
    const auto list = d.windowServer().copyWindowList(
        platform::WindowListOnScreenOnly | platform::WindowListExcludeDesktopElements);
    if (list)
        for (const auto& info : *list)
            if (info.number == number)
                return info;
    return std::nullopt;
}

// --- the bodies ------------------------------------------------------------------------------

inline void windowIsListedByAccessibilityAndTheWindowServer(WindowLayerDriver& d)
{
    d.openWindow(QStringLiteral("contract-one"));
    const auto window = waitForWindow(d, QStringLiteral("contract-one"));
    ASSERT_TRUE(window);
    auto& ax = d.accessibility();
    const auto role = ax.copyAttributeValue(*window, platform::ax::Role);
    ASSERT_TRUE(platform::axAs<QString>(role));
    EXPECT_EQ(*platform::axAs<QString>(role), platform::ax::WindowRole);
    const auto size = ax.copyAttributeValue(*window, platform::ax::Size);
    ASSERT_TRUE(platform::axAs<QSizeF>(size));
    // Only a lower bound is checked, which leaves each backend free to open its windows at its own
    // size.
    EXPECT_GE(platform::axAs<QSizeF>(size)->width(), 80);
    EXPECT_FALSE(readsTrue(ax, *window, platform::ax::Minimized));

    const auto number = ax.windowNumber(*window);
    ASSERT_TRUE(number.has_value());
    EXPECT_NE(*number, 0u);
    // The window number is the link between the two interfaces: accessibility gives it for the
    // element, and the server's entry with the same number must then agree on owner and title.
    const auto entry = onScreenEntry(d, *number);
    ASSERT_TRUE(entry) << "the window server lists the window on screen";
    EXPECT_EQ(entry->ownerPid, window->pid());
    EXPECT_EQ(entry->layer, 0);
    EXPECT_EQ(entry->name, QStringLiteral("contract-one"));

    // One combined read gives the list and the focused window, each in its slot.
    const auto app = ax.applicationElement(window->pid());
    const auto both
        = ax.copyMultipleAttributeValues(app, { platform::ax::Windows, platform::ax::FocusedWindow });
    ASSERT_TRUE(both.has_value());
    ASSERT_EQ(both->size(), 2);
    // Slots follow the order of the requested names, so the window list, asked for first, is in
    // slot 0.
    const auto* windows = platform::axAs<platform::AXElementList>((*both)[0]);
    ASSERT_TRUE(windows);
    EXPECT_TRUE(windows->contains(*window));
    // An attribute the element does not have fails in its slot only.
    const auto mixed
        = ax.copyMultipleAttributeValues(*window, { platform::ax::Title, QStringLiteral("AXNoSuchThing") });
    // The call as a whole must succeed even though one name is unknown; the failure shows only as
    // an empty second slot.
    ASSERT_TRUE(mixed.has_value());
    EXPECT_TRUE((*mixed)[0].has_value());
    EXPECT_FALSE((*mixed)[1].has_value());
}

inline void minimizingAndRestoringIsSeenEverywhere(WindowLayerDriver& d)
{
    d.openWindow(QStringLiteral("contract-min"));
    const auto window = waitForWindow(d, QStringLiteral("contract-min"));
    ASSERT_TRUE(window);
    auto& ax = d.accessibility();
    // Read once, while the window is on screen, and used for both lookups below, so a backend has
    // to keep the same number through minimizing and restoring.
    const auto number = *ax.windowNumber(*window);

    // Success only says that the request was accepted. The attribute and the server's list are
    // then polled separately, because either may follow later than the other.
    EXPECT_EQ(ax.setAttributeValue(*window, platform::ax::Minimized, true), platform::AXError::Success);
    EXPECT_TRUE(d.waitFor([&] { return readsTrue(ax, *window, platform::ax::Minimized); }, 10));
    EXPECT_TRUE(d.waitFor([&] { return !onScreenEntry(d, number); }, 10))
        << "a minimized window is off screen";

    EXPECT_EQ(ax.setAttributeValue(*window, platform::ax::Minimized, false), platform::AXError::Success);
    EXPECT_TRUE(d.waitFor([&] { return !readsTrue(ax, *window, platform::ax::Minimized); }, 10));
    EXPECT_TRUE(d.waitFor([&] { return onScreenEntry(d, number).has_value(); }, 10));
}

// The two windows belong to different applications, so focus has to move between processes. The
// observer watches only the first application, and is made after the second window is known to
// have focus, so that raising the first is a real change.
inline void raisingFocusesTheWindowAndTellsTheObserver(WindowLayerDriver& d)
{
    d.openWindow(QStringLiteral("contract-first"));
    d.openWindow(QStringLiteral("contract-second"));
    const auto first = waitForWindow(d, QStringLiteral("contract-first"));
    const auto second = waitForWindow(d, QStringLiteral("contract-second"));
    ASSERT_TRUE(first && second);
    auto& ax = d.accessibility();
    // Start from the second one focused.
    ax.performAction(*second, platform::ax::RaiseAction);
    d.workspace().activate(second->pid(), platform::ActivationOption::None);
    // A fatal check: without this starting point, the first window might already be focused and no
    // notification would be due.
    ASSERT_TRUE(d.waitFor([&] { return readsTrue(ax, *second, platform::ax::Focused); }, 10));

    std::vector<platform::AXElement> focused;
    const auto observer
        = ax.createObserver(first->pid(), [&](const platform::AXElement& e, const QString& name) {
              if (name == platform::ax::FocusedWindowChanged)
                  focused.push_back(e);
          });
    ASSERT_TRUE(observer.has_value());
    ASSERT_EQ(ax.addNotification(
                  *observer, ax.applicationElement(first->pid()), platform::ax::FocusedWindowChanged),
        platform::AXError::Success);
    // Registering the same notification twice on one element must be reported as such, not
    // accepted as a second registration.
    EXPECT_EQ(ax.addNotification(
                  *observer, ax.applicationElement(first->pid()), platform::ax::FocusedWindowChanged),
        platform::AXError::NotificationAlreadyRegistered);

    EXPECT_EQ(ax.performAction(*first, platform::ax::RaiseAction), platform::AXError::Success);
    d.workspace().activate(first->pid(), platform::ActivationOption::None);
    EXPECT_TRUE(d.waitFor([&] { return readsTrue(ax, *first, platform::ax::Focused); }, 10));
    EXPECT_FALSE(readsTrue(ax, *second, platform::ax::Focused));
    EXPECT_TRUE(d.waitFor(
        [&] {
            const auto front = d.workspace().frontmostApplication();
            return front && front->pid == first->pid();
        },
        10));
    EXPECT_TRUE(d.waitFor([&] { return !focused.empty(); }, 10)) << "the observer heard of the focus change";
    // The expectation above does not stop the test, so this guard keeps back() from being called
    // on an empty vector.
    if (!focused.empty()) {
        // The last notification counts, not the number of them: a backend may report more than one
        // change on the way, as long as it ends at the raised window.
        EXPECT_EQ(focused.back(), *first);
    }
    // The same fact read from the application's side: its focused window must be the element whose
    // own Focused attribute reads true.
    const auto app = ax.applicationElement(first->pid());
    auto value = ax.copyAttributeValue(app, platform::ax::FocusedWindow);
    ASSERT_TRUE(platform::axAs<platform::AXElement>(value));
    EXPECT_EQ(*platform::axAs<platform::AXElement>(value), *first);
    ax.destroyObserver(*observer);
}

// The window renames itself about a second after it opens, so it has to be found under its old
// title, and the observer registered, before that happens.
inline void retitlingIsReadAndObserved(WindowLayerDriver& d)
{
    d.openWindow(QStringLiteral("contract-old"), QStringLiteral("contract-new"));
    const auto window = waitForWindow(d, QStringLiteral("contract-old"));
    ASSERT_TRUE(window);
    auto& ax = d.accessibility();
    int changes = 0;
    const auto observer
        = ax.createObserver(window->pid(), [&](const platform::AXElement& e, const QString& name) {
              // Comparing the element as well as the name leaves out title changes of other
              // windows.
              if (name == platform::ax::TitleChanged && e == *window)
                  ++changes;
          });
    ASSERT_TRUE(observer.has_value());
    ASSERT_EQ(ax.addNotification(*observer, *window, platform::ax::TitleChanged), platform::AXError::Success);
    EXPECT_TRUE(d.waitFor([&] { return titleOf(ax, *window) == QStringLiteral("contract-new"); }, 10));
    // Waited for apart from the new title, since the notification may come before or after the
    // attribute changes. Any count above zero will do, so repeated notifications are accepted.
    EXPECT_TRUE(d.waitFor([&] { return changes > 0; }, 10));
    ax.destroyObserver(*observer);
}

inline void closingThroughTheCloseButtonDestroysTheElement(WindowLayerDriver& d)
{
    d.openWindow(QStringLiteral("contract-close"));
    const auto window = waitForWindow(d, QStringLiteral("contract-close"));
    ASSERT_TRUE(window);
    auto& ax = d.accessibility();
    bool destroyed = false;
    const auto observer
        = ax.createObserver(window->pid(), [&](const platform::AXElement& e, const QString& name) {
              // The |= makes the flag stick: a later notification of another kind cannot set it
              // back to false.
              destroyed |= name == platform::ax::ElementDestroyed && e == *window;
          });
    ASSERT_TRUE(observer.has_value());
    ASSERT_EQ(
        ax.addNotification(*observer, *window, platform::ax::ElementDestroyed), platform::AXError::Success);

    auto button = ax.copyAttributeValue(*window, platform::ax::CloseButton);
    ASSERT_TRUE(platform::axAs<platform::AXElement>(button));
    EXPECT_EQ(ax.performAction(*platform::axAs<platform::AXElement>(button), platform::ax::PressAction),
        platform::AXError::Success);
    EXPECT_TRUE(d.waitFor([&] { return destroyed; }, 10));
    // The element's own notification and its absence from the application's window list are
    // separate effects, so each gets its own wait.
    EXPECT_TRUE(d.waitFor([&] { return !findWindow(d, QStringLiteral("contract-close")); }, 10));
    // A gone element reads as gone, it does not throw or hang.
    const auto after = ax.copyAttributeValue(*window, platform::ax::Title);
    EXPECT_FALSE(after.has_value());
    ax.destroyObserver(*observer);
}

inline void desktopSpacesAreListedWithACurrentOne(WindowLayerDriver& d)
{
    const auto displays = d.windowServer().managedDisplaySpaces();
    ASSERT_TRUE(displays && !displays->isEmpty());
    const auto& main = displays->first();
    EXPECT_EQ(main.displayIdentifier, QStringLiteral("Main"));
    ASSERT_TRUE(main.spaces && !main.spaces->isEmpty());
    // This tests that the current space and its id are present, not that the id is nonzero; both
    // are dereferenced further down.
    ASSERT_TRUE(main.currentSpace && main.currentSpace->id64);
    EXPECT_EQ(d.windowServer().currentSpaceId(), main.currentSpace->id64);
    bool currentListed = false;
    // A space with no type counts as type 0. The current space must appear in the display's own
    // list with that type, for example id 5 as current needs an entry with id 5 and type 0 or
    // none.
    for (const auto& s : *main.spaces)
        currentListed |= s.id64 == main.currentSpace->id64 && s.type.value_or(0) == 0;
    EXPECT_TRUE(currentListed);

    d.openWindow(QStringLiteral("contract-space"));
    const auto window = waitForWindow(d, QStringLiteral("contract-space"));
    ASSERT_TRUE(window);
    const auto number = *d.accessibility().windowNumber(*window);
    EXPECT_TRUE(d.waitFor(
        [&] {
            // The space id was read before the window opened, so the check holds only while the
            // current space stays the same throughout the body.
            const auto inSpace = d.windowServer().windowsInSpace(*main.currentSpace->id64);
            return inSpace && inSpace->contains(number);
        },
        10));
}

} // namespace deze::test
