/*
 * Fills the maintenance card with four rows of buttons that forward clicks to a MaintenanceActions
 * object, plus a help button that goes to Requests. The work itself is done by those objects: a
 * button here either has a function to call or has an empty one and is disabled.
 * maintenanceSection does the building and can be used without the card, while MaintenanceCard
 * keeps the inputs and hands them over. Neither object is owned here, so both must outlive the
 * buttons.
 */
#include "settings/views/cards/MaintenanceCard.h"

#include "settings/SettingsLog.h"
#include "settings/views/ListRows.h"
#include "shell/Requests.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/CardRowLayout.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/StatusPaintNote.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Enabling and connecting both depend on the same action, so a button without one is disabled and
// unconnected. The row's layout must already belong to a widget, which becomes the button's parent
// and owner.
QPushButton* actionButton(QHBoxLayout& row, const QString& name, const QString& title,
    const std::function<void()>& action, bool destructive = false)
{
    // The titles are the system's own texts: an "&" in them is no shortcut mark.
    auto* button = new QPushButton(QString(title).replace(u'&', u"&&"_s), row.parentWidget());
    button->setObjectName(name);
    // Inside a dialog Qt makes push buttons auto-default, which would let the Enter key press one
    // of these, Uninstall or Quit included.
    button->setAutoDefault(false);
    if (destructive) {
        // Starts from the button's current palette and changes one role, so the other colours stay
        // as they were.
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, QColor(0xFF, 0x3B, 0x30));
        button->setPalette(palette);
    }
    button->setEnabled(bool(action));
    // Calling an empty std::function throws std::bad_function_call, so an empty action is never
    // connected.
    if (action)
        QObject::connect(button, &QPushButton::clicked, button, action);
    row.addWidget(button);
    shell::notePaintsOf(*button, lcSettings(), u"maintenance:"_s + name);
    return button;
}

} // namespace

CardContent maintenanceSection(const MaintenanceInputs& inputs)
{
    return [in = inputs](QVBoxLayout& column, QWidget& body) {
        MaintenanceActions* actions = in.actions;
        // Binds a member of MaintenanceActions to the object. With a null pointer it returns an
        // empty function instead, which actionButton turns into a disabled button. The pointer is
        // captured by value, so the result does not depend on this lambda or on the inputs staying
        // alive.
        const auto act = [actions](void (MaintenanceActions::*action)()) {
            return actions ? std::function<void()>([actions, action] { (actions->*action)(); })
                           : std::function<void()>();
        };
        auto* cache = shell::searchableRow(column, body, u"search.maintenanceCache"_s, 10);
        actionButton(
            *cache, u"clearIconCache"_s, u"Clear Icon Cache"_s, act(&MaintenanceActions::clearIconCache));
        actionButton(
            *cache, u"debugCrashLog"_s, u"Debug / Crash Log"_s, act(&MaintenanceActions::openCrashLog));
        actionButton(*cache, u"showData"_s, u"Show Data"_s, act(&MaintenanceActions::showData));
        // Two things can disable this button: a missing actions object and missing privacy grants.
        // Only the second one is explained by a tool tip.
        auto* oldReset = actionButton(*cache, u"oldPermissionReset"_s, u"Old Permission Reset"_s,
            in.privacyGrants ? act(&MaintenanceActions::confirmPermissionReset) : std::function<void()>());
        if (!in.privacyGrants)
            oldReset->setToolTip(shell::unavailable::privacyGrants);
        cache->addStretch(1);

        auto* cleanup = shell::searchableRow(column, body, u"search.maintenanceTemp"_s, 10);
        actionButton(*cleanup, u"clearTemporaryFiles"_s,
            in.macOSServices ? u"Clear MacOS Temporary Files"_s : u"Clear Temporary Files"_s,
            act(&MaintenanceActions::confirmClearTemporaryFiles));
        actionButton(*cleanup, u"clearSafariCache"_s, u"Clear Safari web Cache/History"_s,
            act(&MaintenanceActions::confirmClearSafariCache));
        cleanup->addStretch(1);

        shell::rowDivider(column, body);

        auto* danger = shell::searchableRow(column, body, u"search.maintenanceDanger"_s, 10);
        // The stretch comes first in this row, which pushes Uninstall and Quit to the far end,
        // apart from the buttons above.
        danger->addStretch(1);
        actionButton(
            *danger, u"uninstall"_s, u"Uninstall"_s, act(&MaintenanceActions::showUninstallChecklist), true);
        actionButton(*danger, u"quit"_s, u"Quit"_s, act(&MaintenanceActions::confirmQuit));

        auto* version = shell::searchableRow(column, body, u"search.maintenanceVersion"_s, 8);
        auto* text
            = secondaryCaption((in.macOSServices ? u"MacOS Version: "_s : u"System: "_s) + in.platformName,
                version->parentWidget());
        text->setObjectName(u"platformVersion"_s);
        // The platform name comes from outside; as plain text, any markup-like characters in it
        // are shown literally.
        text->setTextFormat(Qt::PlainText);
        version->addWidget(text);
        version->addStretch(1);
        // This action does not pass through act, so the button stays enabled when there is no
        // actions object. The reference binds to the Requests object itself, not to the inputs,
        // which may be gone by the time of the click.
        actionButton(*version, u"helpAndAbout"_s, u"Help & About"_s,
            [&requests = in.requests] { requests.openHelp(std::nullopt); });
        auto* restart = actionButton(
            *version, u"restartDeze"_s, u"Restart Deze"_s, act(&MaintenanceActions::requestManualRestart));
        restart->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    };
}

MaintenanceCard::MaintenanceCard(MaintenanceInputs inputs) : inputs_(std::move(inputs))
{ }

shell::SettingsCardData MaintenanceCard::data() const
{
    return { .section = shell::SettingsCardSection::developer,
        .name = u"card.maintenance"_s,
        .title = u"Other Options / Maintenance"_s,
        .expanded = std::nullopt,
        .glyph = u"wrench.and.screwdriver.fill"_s };
}

void MaintenanceCard::build(const shell::SettingsCardContext&, QVBoxLayout& column, QWidget& body)
{
    // The section is a temporary that is destroyed at the end of this statement. That works
    // because the click handlers hold the actions pointer and the Requests reference, not anything
    // inside the section.
    maintenanceSection(inputs_)(column, body);
}

} // namespace deze::settings
