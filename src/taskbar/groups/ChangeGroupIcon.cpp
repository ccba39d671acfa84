/*
 * Prompts for a custom group's icon, filling the field from the current glyph and reducing the
 * answer to one character before storing it. An empty answer stores the default glyph.
 */
#include "taskbar/groups/ChangeGroupIcon.h"

#include "shell/Alerts.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/GroupIcon.h"
#include "taskbar/groups/GroupTabRules.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace deze {

QString chosenGroupGlyph(const QString& typed)
{
    if (typed.isEmpty())
        return defaultCustomGroupGlyph;
    // Cuts at a grapheme boundary, not after one UTF-16 unit: "ab" ends at 1, while a flag emoji
    // of two surrogate pairs ends at 4 and stays whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, typed);
    const qsizetype end = graphemes.toNextBoundary();
    return typed.left(end > 0 ? end : typed.size());
}

QString changeGroupIconStartText(const RunningAppGroup& group)
{
    if (group.customIconGlyph && !group.customIconGlyph->startsWith(u"sf:"_s))
        return *group.customIconGlyph;
    return {};
}

void presentChangeGroupIconAlert(
    shell::Alerts& alerts, taskbar::TaskCommands& commands, const RunningAppGroup& group)
{
    shell::Alert alert;
    alert.messageText = QCoreApplication::translate("ChangeGroupIcon", "Change Group Icon");
    alert.informativeText = QCoreApplication::translate("ChangeGroupIcon", "Type one emoji or character.");
    // Save must stay first, because the answer is compared with alertFirstButton below.
    alert.buttons = { QCoreApplication::translate("ChangeGroupIcon", "Save"),
        QCoreApplication::translate("ChangeGroupIcon", "Cancel") };
    alert.textField = shell::AlertTextField { .placeholder
        = QCoreApplication::translate("ChangeGroupIcon", "Custom emoji or character"),
        .text = changeGroupIconStartText(group),
        .size = { 220, 24 } };
    // The group is read again after the answer, so the caller's reference has to stay valid while
    // the alert is up.
    const shell::AlertAnswer answer = alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton || !group.isCustom)
        return;
    commands.setCustomGroupIcon(customGroupKey(group), chosenGroupGlyph(answer.text));
}

} // namespace deze
