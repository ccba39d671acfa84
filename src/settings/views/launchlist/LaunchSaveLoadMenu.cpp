/*
 * Builds a tool button with a drop-down for export, import and a reset of each of the two lists.
 * It keeps neither the actions nor the transfer as a member; the handlers capture them, so both
 * must outlive the button. All the work is in the constructor, where the presence of a transfer
 * decides once whether the first two commands can be used.
 */
#include "settings/views/launchlist/LaunchSaveLoadMenu.h"

#include "appearance/Glyphs.h"
#include "settings/launchlist/LaunchListActions.h"
#include "settings/launchlist/LaunchListTransfer.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze::settings {

namespace {
// The colour and the pixel ratio are those `on` has at the call.
QIcon glyph(const QWidget& on, const QString& symbol)
{
    return appearance::Glyphs::icon(symbol, 13, appearance::GlyphWeight::Regular,
        on.palette().color(QPalette::WindowText), on.devicePixelRatioF());
}
} // namespace

LaunchSaveLoadMenu::LaunchSaveLoadMenu(
    LaunchListActions& actions, LaunchListTransfer* transfer, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(u"launchSaveLoadMenu"_s);
    setText(u"Save/Load"_s);
    setIcon(glyph(*this, u"externaldrive"_s));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(this);
    menu->setObjectName(u"launchSaveLoadMenuItems"_s);
    QAction* exportAction = menu->addAction(glyph(*this, u"square.and.arrow.up"_s), u"Export…"_s);
    QAction* importAction = menu->addAction(glyph(*this, u"square.and.arrow.down"_s), u"Import…"_s);
    exportAction->setEnabled(transfer != nullptr);
    importAction->setEnabled(transfer != nullptr);
    // Connected only with a transfer, since the handlers call through the pointer. The two entries
    // are in the menu either way, so its layout stays the same.
    if (transfer) {
        connect(exportAction, &QAction::triggered, this,
            [transfer] { transfer->exportQuicklyLaunchAndFavorites(); });
        connect(importAction, &QAction::triggered, this,
            [transfer] { transfer->importQuicklyLaunchAndFavorites(); });
    }
    menu->addSeparator();
    connect(menu->addAction(glyph(*this, u"arrow.counterclockwise"_s), u"Quickly Launch Defaults"_s),
        &QAction::triggered, this, [&actions] { actions.restoreQuicklyLaunchDefaults(); });
    connect(menu->addAction(glyph(*this, u"arrow.counterclockwise"_s), u"Favorites Defaults"_s),
        &QAction::triggered, this, [&actions] { actions.restoreFavoritesDefaults(); });
    setMenu(menu);
}

} // namespace deze::settings
