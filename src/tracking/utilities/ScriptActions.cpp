/*
 * Builds AppleScript texts, runs them through the platform's scripting service and handles their
 * outcome, for new windows, Finder tabs, searches and the Trash. Depending on settings in the
 * model, a script runs directly in the call or on a named queue made at first use. Queued work
 * holds no direct pointer to this object: it carries a weak pointer to self_ and posts its result
 * to the main thread, where the pointer is checked. Failures of application scripts end in an
 * alert, and the Trash count ends in the model.
 */
#include "tracking/utilities/ScriptActions.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Scripting.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"
#include "tracking/TrackingLog.h"
#include "tracking/actions/ApplicationOpening.h"

#include <QCoreApplication>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace deze::tracking {

ScriptActions::ScriptActions(
    AppModel& model, platform::Platform& platform, ApplicationOpening& opening, shell::Alerts& alerts)
    : model_(model),
      platform_(platform),
      opening_(opening),
      alerts_(alerts),
      self_(std::make_shared<ScriptActions*>(this))
{ }

ScriptActions::~ScriptActions() = default;

QString ScriptActions::escapedForScript(const QString& text)
{
    QString out = text;
    // Backslashes must be doubled before quotes are escaped. For a"b this gives a\"b; in the other
    // order the backslash added for the quote would be doubled as well, and the quote would end
    // the script's string early.
    out.replace(u'\\', u"\\\\"_s);
    out.replace(u'"', u"\\\""_s);
    return out;
}

bool ScriptActions::isValidBundleIdentifier(const QString& identifier)
{
    if (identifier.isEmpty())
        return false;
    // Only ASCII letters, digits, dot, hyphen and underscore pass. Comparing code units keeps out
    // the letters of other scripts that QChar's own letter test would accept.
    for (QChar c : identifier) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'.' || u == u'-' || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<QString> ScriptActions::applicationScriptText(
    const QString& bundleIdentifier, const QString& commands)
{
    if (!isValidBundleIdentifier(bundleIdentifier))
        return std::nullopt;
    // The commands are placed in the tell block as they are, so callers must escape the values
    // they put into them; only the identifier is handled here.
    return u"tell application id \""_s + escapedForScript(bundleIdentifier) + u"\"\n    "_s + commands
        + u"\nend tell"_s;
}

void ScriptActions::runAppleScriptForApplication(
    const QString& bundleIdentifier, const QString& commands, const QStringList& values)
{
    auto text = applicationScriptText(bundleIdentifier, commands);
    if (!text) {
        qCWarning(lcTracking, "Deze Quickly Launch Apple event failed: not a bundle identifier: %s",
            qUtf8Printable(bundleIdentifier.left(200)));
        return;
    }
    platform::Script script { .target = bundleIdentifier, .text = *text, .values = values };
    // With this setting on, the call returns before the script has run and a failure is told
    // later. Otherwise the caller waits for the script and its alert.
    if (model_.heavyLoadMethodTwoEnabled()) {
        if (!appleEvents_)
            appleEvents_ = std::make_unique<ScriptQueue>(u"deze.appleEvents"_s);
        std::weak_ptr<ScriptActions*> self = self_;
        // The task captures the scripting service by reference, which must therefore outlive the
        // queue's work, and its own copy of the script, as the local one ends with this call.
        appleEvents_->submit([&scripting = platform_.scripting, script = std::move(script), self] {
            auto result = scripting.run(script);
            if (result.succeeded)
                return;
            // Told on the main thread, while this component still exists.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, script, result = std::move(result)] {
                    // Locking keeps the small holder alive, not the component it points to, so the
                    // check and the call belong together on the main thread.
                    if (auto alive = self.lock())
                        (*alive)->tellScriptFailure(script, result);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    runQuicklyLaunchAppleScript(script);
}

void ScriptActions::runQuicklyLaunchAppleScript(const platform::Script& script)
{
    const auto result = runNow(script);
    if (!result.succeeded)
        tellScriptFailure(script, result);
}

shell::Alert ScriptActions::scriptFailureAlert(const QString& applicationName, const QString& error)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Unable to Open a New Window"_s;
    // The closing full stop is added here, after the error text.
    alert.informativeText
        = u"“"_s + applicationName + u"” could not be asked for a new window here: "_s + error + u"."_s;
    alert.buttons = { u"OK"_s };
    return alert;
}

void ScriptActions::tellScriptFailure(const platform::Script& script, const platform::ScriptResult& result)
{
    // The reason only, never the script: its text means nothing to a user of this desktop.
    qCWarning(lcTracking, "Deze Quickly Launch Apple event failed: %s", qUtf8Printable(result.error));
    // If the application cannot be located, the alert shows the bundle identifier in place of its
    // name.
    const auto path = platform_.workspace.urlForApplication(script.target);
    const QString name = path ? platform_.workspace.applicationNameAt(*path) : script.target;
    alerts_.presentTaskbarAlert(scriptFailureAlert(name, result.error));
}

platform::ScriptResult ScriptActions::runNow(const platform::Script& script)
{
    return platform_.scripting.run(script);
}

QString ScriptActions::newFinderTabScript(const QString& folder)
{
    // The order matters: the shortcut goes to whichever application is in front, so Finder is
    // activated first, and the pause lets the new tab open before the front window is pointed at
    // the folder. Without it the old tab could be redirected instead.
    return u"tell application \"Finder\" to activate\n"
           u"tell application \"System Events\" to keystroke \"t\" using command down\n"
           u"delay 0.15\n"
           u"tell application \"Finder\" to set target of front Finder window to (POSIX file \""_s
        + escapedForScript(folder) + u"\")"_s;
}

void ScriptActions::openFolderInNewFinderTab(const QString& folder)
{
    const auto result
        = runNow(platform::Script { .target = {}, .text = newFinderTabScript(folder), .values = { folder } });
    // When the script fails, the folder still opens in the ordinary way, though not necessarily as
    // a tab.
    if (!result.succeeded)
        platform_.workspace.openUrl(QUrl::fromLocalFile(folder));
}

void ScriptActions::openTrashFolder()
{
    platform_.workspace.openUrl(QUrl::fromLocalFile(platform_.scripting.trashFolder()));
    opening_.activateFinderSoon();
}

void ScriptActions::showTrashInfoWindow()
{
    runNow(platform::Script { .target = {}, .text = trashInfoScript, .values = {} });
    opening_.activateFinderSoon();
}

void ScriptActions::confirmAndEmptyTrash()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Empty Trash?"_s;
    alert.informativeText = u"This permanently deletes the items in the Trash."_s;
    // The button order is part of the logic: the test below compares with the first button, so
    // only Empty Trash goes on and every other response leaves the Trash alone.
    alert.buttons = { u"Empty Trash"_s, u"Cancel"_s };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return;
    runNow(platform::Script { .target = {}, .text = emptyTrashScript, .values = {} });
    // The menu stays open after emptying: its Trash icon must not go on showing a full Trash.
    checkTrashContents();
}

bool ScriptActions::searchInFinder(const QString& query)
{
    const QString trimmed = query.trimmed();
    // A query of nothing but white space counts as empty and starts no search.
    if (trimmed.isEmpty())
        return false;
    // Where the system has no file search, no file manager is brought forward for it either.
    if (!platform_.scripting.showSearchResults(trimmed))
        return false;
    opening_.activateFinderSoon();
    return true;
}

void ScriptActions::applyTrashCount(const platform::ScriptResult& result)
{
    // A failed script or an output that is not a number leaves the last known state in place. An
    // output of 3 with a line break is trimmed and sets true, 0 sets false, and empty text changes
    // nothing.
    if (!result.succeeded)
        return;
    bool ok = false;
    const int count = result.output.trimmed().toInt(&ok);
    if (ok)
        model_.set(state::trashHasContents, count >= 1);
}

void ScriptActions::checkTrashContents()
{
    const platform::Script script { .target = {}, .text = trashCountScript, .values = {} };
    // With the setting off, the state is up to date when this returns; with it on, the model
    // changes later, once the result is delivered.
    if (!model_.expertSMDontWaitOnTrash()) {
        applyTrashCount(runNow(script));
        return;
    }
    // One background check at a time: further calls are dropped, not queued, until the delivered
    // result clears the flag.
    if (trashCheckInFlight_)
        return;
    trashCheckInFlight_ = true;
    if (!trashState_)
        trashState_ = std::make_unique<ScriptQueue>(u"deze.trashState"_s);
    std::weak_ptr<ScriptActions*> self = self_;
    trashState_->submit([&scripting = platform_.scripting, script, self] {
        auto result = scripting.run(script);
        // Back on the main thread, and only while this component still exists.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result = std::move(result)] {
                if (auto alive = self.lock()) {
                    (*alive)->trashCheckInFlight_ = false;
                    (*alive)->applyTrashCount(result);
                }
            },
            Qt::QueuedConnection);
    });
}

void ScriptActions::waitForQueues()
{
    // A queue that was never used does not exist yet, hence the tests. Waiting covers the scripts
    // only; their results are posted as events and still need the main event loop to run.
    if (appleEvents_)
        appleEvents_->waitForDone();
    if (trashState_)
        trashState_->waitForDone();
}

} // namespace deze::tracking
