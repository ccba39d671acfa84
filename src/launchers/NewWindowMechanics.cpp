/*
 * Presses an application's new-window menu item through Accessibility, or types Command-N when no
 * such item is found, and then brings the application forward. The steps are chained through
 * `later_`, and each one carries its own copies of the data, since the caller's references are
 * gone by the time it runs. Menu presses and custom command starts both end in
 * `bringApplicationForward`, which also schedules tracking's action refresh.
 */
#include "launchers/NewWindowMechanics.h"

#include "launchers/LaunchersLog.h"
#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/actions/TaskActivation.h"

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {
// Counted from 0, attempts 0 to 11 each schedule another look, so the last look is attempt 12,
// about 1.2 s after the first.
constexpr int lastAttemptThatWaits = 11;
// With the menu bar at depth 0, its titles are at 1, their menus at 2 and the ordinary items at 3.
// A submenu is at 4 and its items at 5, which is past the limit.
constexpr int deepestMenuLevel = 4;
} // namespace

NewWindowMechanics::NewWindowMechanics(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking)
    : model_(model), platform_(platform), tracking_(tracking), later_(platform.scheduler)
{ }

void NewWindowMechanics::pressMenuItemWhenRunning(
    const QString& bundleIdentifier, const QStringList& titles, int attempt)
{
    const auto apps = platform_.workspace.runningApplications(bundleIdentifier);
    if (apps.isEmpty()) {
        if (attempt > lastAttemptThatWaits)
            return;
        later_.after(platform::seconds(0.1), [this, bundleIdentifier, titles, attempt] {
            pressMenuItemWhenRunning(bundleIdentifier, titles, attempt + 1);
        });
        return;
    }
    // Only the first instance gets the press when several are running.
    const platform::RunningApplication app = apps.front();
    platform_.workspace.unhide(app.pid);
    platform_.workspace.activate(app.pid, platform::ActivationOption::AllWindows);
    later_.after(platform::seconds(0.2), [this, app, titles] { pressNewWindowMenuItem(app, titles); });
}

void NewWindowMechanics::pressNewWindowMenuItem(const platform::RunningApplication& app, const QStringList& titles)
{
    auto& ax = platform_.accessibility;
    // The choice rests on whether an item is found, not on how the press turns out: a found item
    // that refuses the press is not followed by Command-N.
    if (const auto item = findNewWindowMenuItem(ax.applicationElement(app.pid), titles)) {
        (void)ax.performAction(*item, u"AXPress"_s);
    } else {
        auto& input = platform_.inputEvents;
        auto down = input.createKeyboardEvent(platform::keys::N, true);
        auto up = input.createKeyboardEvent(platform::keys::N, false);
        // Both events must exist before either is posted, so that the application doesn't get a
        // key press without its release.
        if (down && up) {
            down->flags = platform::keys::CommandFlag;
            up->flags = platform::keys::CommandFlag;
            input.postToPid(*down, app.pid);
            input.postToPid(*up, app.pid);
        }
    }
    // Runs after either way, even when no key event could be made.
    later_.after(platform::seconds(0.25), [this, app] { bringApplicationForward(app); });
}

std::optional<platform::AXElement> NewWindowMechanics::findNewWindowMenuItem(
    const platform::AXElement& application, const QStringList& titles)
{
    auto& ax = platform_.accessibility;
    const auto bar = ax.copyAttributeValue(application, u"AXMenuBar"_s);
    const auto* menuBar = platform::axAs<platform::AXElement>(bar);
    if (!menuBar)
        return std::nullopt;
    platform::AXElementList items;
    collectMenuItems(*menuBar, items, 0);
    // Titles are tried over the whole menu before any command key, so a title match far down wins
    // over an earlier item with the key N. Among several title matches, the order of the menu
    // decides, not the order of `titles`.
    for (const auto& item : items) {
        const auto read = ax.copyAttributeValue(item, platform::ax::Title);
        const auto* title = platform::axAs<QString>(read);
        if (!title)
            continue;
        for (const QString& wanted : titles)
            if (title->compare(wanted, Qt::CaseInsensitive) == 0)
                return item;
    }
    for (const auto& item : items) {
        // This attribute holds the character alone, so modifiers such as Shift play no part in the
        // match.
        const auto read = ax.copyAttributeValue(item, u"AXMenuItemCmdChar"_s);
        const auto* key = platform::axAs<QString>(read);
        if (key && key->toLower() == u"n")
            return item;
    }
    return std::nullopt;
}

// Walks depth first and adds an element before its children, which gives the items their menu
// order. An element whose children can't be read counts as a leaf, and the walk goes on with its
// siblings.
void NewWindowMechanics::collectMenuItems(
    const platform::AXElement& element, platform::AXElementList& items, int depth)
{
    if (depth > deepestMenuLevel)
        return;
    if (tracking_.accessibilityAccess().axStringAttribute(element, u"AXRole"_s) == u"AXMenuItem")
        items.append(element);
    const auto read = platform_.accessibility.copyAttributeValue(element, u"AXChildren"_s);
    if (const auto* children = platform::axAs<platform::AXElementList>(read))
        for (const auto& child : *children)
            collectMenuItems(child, items, depth + 1);
}

void NewWindowMechanics::bringApplicationForward(const platform::RunningApplication& app)
{
    platform_.workspace.unhide(app.pid);
    platform_.workspace.activate(app.pid, platform::ActivationOption::AllWindows);
    // Reading and changing another application's windows needs the Accessibility permission;
    // without it the application is still activated, but no window is singled out.
    if (model_.accessibilityTrusted()) {
        const auto windows = tracking_.accessibilityAccess().copyAXWindows(app.pid);
        if (windows && !windows->isEmpty()) {
            (void)platform_.accessibility.setAttributeValue(windows->front(), platform::ax::Minimized, false);
            tracking_.taskActivation().raiseAXWindow(windows->front(), app.pid);
        }
    }
    // Scheduled in every case, with or without a window to raise.
    tracking_.scheduleActionRefresh();
}

void NewWindowMechanics::bringFirstWindowForward(const QString& bundleIdentifier)
{
    const auto apps = platform_.workspace.runningApplications(bundleIdentifier);
    if (!apps.isEmpty())
        bringApplicationForward(apps.front());
}

void NewWindowMechanics::customCommandLaunchFinished(std::optional<qint32> pid, const QString& bundleIdentifier)
{
    std::optional<platform::RunningApplication> app;
    if (!pid)
        qCWarning(lcLaunchers, "Deze Quickly Launch custom command failed: %s",
            qUtf8Printable(u"the application could not be started"_s));
    else
        app = platform_.workspace.runningApplication(*pid);
    // `app` is empty both when the start failed and when the process isn't listed as a running
    // application. Either way an instance that already runs under the bundle identifier comes
    // forward instead.
    if (app)
        bringApplicationForward(*app);
    else
        bringFirstWindowForward(bundleIdentifier);
}

} // namespace deze::launchers
