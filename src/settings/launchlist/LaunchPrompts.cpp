/*
 * Builds and asks the questions about adding and removing launch items. The alerts are made by
 * static functions apart from the asking, so their text and buttons can be had without showing
 * them. The one state kept between calls is the last answer about where dropped items go, with its
 * time.
 */
#include "settings/launchlist/LaunchPrompts.h"

#include "platform/Paths.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"

using namespace Qt::StringLiterals;

namespace deze::settings {

shell::Alert LaunchPrompts::addTargetsAlert(LaunchAddTargets preset)
{
    shell::Alert alert;
    alert.messageText = u"Add to Quickly Launch or Favorites?"_s;
    alert.informativeText
        = u"Choose where the dropped items appear. You can change this later with the checkboxes."_s;
    alert.buttons = { u"Add"_s, u"Cancel"_s };
    // The order matters: askLaunchAddTargets reads the ticks back by position, Quickly Launch
    // first and Favorites second.
    alert.checkBoxes
        = { { u"Quickly Launch"_s, preset.quicklyLaunch }, { u"Favorites"_s, preset.favorites } };
    return alert;
}

shell::Alert LaunchPrompts::removalAlert(const QStringList& names)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    // One name is quoted, several are only counted: "Remove Notes?" but "Remove 3 items?".
    alert.messageText = names.size() == 1
        ? QString(u"Remove "_s + names.constFirst() + u'?')
        : QString(u"Remove "_s + QString::number(names.size()) + u" items?"_s);
    alert.informativeText
        = u"This removes it from Quickly Launch and Favorites. Folders are removed with what is inside them."_s;
    alert.buttons = { u"Remove"_s, u"Cancel"_s };
    return alert;
}

std::optional<LaunchAddTargets> LaunchPrompts::askLaunchAddTargets(LaunchAddTargets preset)
{
    const platform::MonotonicTime now = clock_.monotonicNow();
    // With an answer given at 10.0 s, a call at 11.4 s gets it back and its `preset` is ignored;
    // at 11.5 s the question is asked again.
    if (remembered_ && now - remembered_->first < rememberedAnswerLife)
        return remembered_->second;
    const shell::AlertAnswer answer = alerts_.presentTaskbarAlert(addTargetsAlert(preset));
    if (answer.response != shell::alertFirstButton || answer.checkBoxes.size() < 2)
        return std::nullopt;
    const LaunchAddTargets chosen { answer.checkBoxes[0], answer.checkBoxes[1] };
    // Adding with no box ticked counts as a cancel and is not remembered, so the next files ask
    // again.
    if (!chosen.quicklyLaunch && !chosen.favorites)
        return std::nullopt;
    // Timed from the answer, not from the question: the user may have taken a while.
    remembered_.emplace(clock_.monotonicNow(), chosen);
    return chosen;
}

std::optional<QStringList> LaunchPrompts::chooseShortcuts()
{
    // The system's applications folder: the user's own one is offered only without another.
    QString start = paths_.userApplications();
    for (const QString& folder : paths_.applicationFolders())
        if (folder != paths_.userApplications()) {
            start = folder;
            break;
        }
    return dialogs_.chooseFiles({ .title = u"Add Shortcut"_s,
        .prompt = u"Add"_s,
        .directory = start,
        .multipleSelection = true,
        .chooseDirectories = true,
        .nameFilters = {} });
}

bool LaunchPrompts::confirmLaunchRemoval(const QStringList& names)
{
    // Nothing to remove needs no question, and this also keeps an alert about "0 items" from
    // showing.
    if (names.isEmpty())
        return true;
    return alerts_.confirm(removalAlert(names));
}

} // namespace deze::settings
