/*
 * Builds a tool button whose drop-down offers one submenu for each pair of targets, all made by
 * the same loop. The constructor creates the fixed entries once and wires them to the entries, the
 * actions or the requests object with that submenu's targets. The applications submenu is the
 * exception: it is filled again at each opening, so its ticks are as fresh as that opening. The
 * three objects are held by reference and must outlive the button.
 */
#include "settings/views/launchlist/LaunchAddMenu.h"

#include "appearance/Glyphs.h"
#include "model/LauncherRecords.h"
#include "platform/SystemInfo.h"
#include "settings/SettingsLog.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchListActions.h"
#include "shell/DesktopWords.h"
#include "shell/Requests.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze::settings {

namespace {
// The colour and the pixel ratio are read from `on` at the call, so the icon suits the widget as
// it is then.
QIcon glyph(const QWidget& on, const QString& symbol)
{
    return appearance::Glyphs::icon(symbol, 13, appearance::GlyphWeight::Regular,
        on.palette().color(QPalette::WindowText), on.devicePixelRatioF());
}
} // namespace

// A pair of targets names Quickly Launch first, then Favorites: { true, false } adds to the first
// list only, { true, true } to both. The list is built at the first call and shared by later ones.
const QList<LaunchAddMenu::Destination>& LaunchAddMenu::destinations()
{
    static const QList<Destination> list { { u"To Quickly Launch"_s, u"bolt.horizontal"_s, { true, false } },
        { u"To Favorites"_s, u"star"_s, { false, true } },
        { u"To QLF Combined"_s, u"square.grid.2x2"_s, { true, true } } };
    return list;
}

LaunchAddMenu::LaunchAddMenu(LaunchEntries& entries, LaunchListActions& actions, shell::Requests& requests,
    std::optional<QString> favoritesParent, QWidget* parent)
    : QToolButton(parent),
      entries_(entries),
      actions_(actions),
      requests_(requests),
      favoritesParent_(std::move(favoritesParent)),
      paintNote_(lcSettings(), u"launchAddMenu"_s)
{
    setObjectName(u"launchAddMenu"_s);
    setText(u"Add"_s);
    setIcon(glyph(*this, u"plus"_s));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(this);
    menu->setObjectName(u"launchAddMenuItems"_s);
    for (const Destination& d : destinations()) {
        QMenu* sub = menu->addMenu(glyph(*this, d.symbol), d.title);
        const LaunchAddTargets t = d.targets;
        connect(sub->addAction(glyph(*this, u"plus.app"_s), u"App / Shortcut…"_s), &QAction::triggered, this,
            [this, t] { entries_.addShortcutFromApplications(t, favoritesParent_); });
        connect(sub->addAction(glyph(*this, u"link.badge.plus"_s), u"URL / Webpage…"_s), &QAction::triggered,
            this, [this, t] { actions_.addWebLauncherWithTargets(t); });
        connect(sub->addAction(glyph(*this, u"macwindow.badge.plus"_s), u"Custom Launcher…"_s),
            &QAction::triggered, this, [this, t] { actions_.showCustomLauncherWindow(t); });
        connect(sub->addAction(glyph(*this, u"terminal"_s), u"Script / Terminal Command…"_s),
            &QAction::triggered, this, [this, t] {
                // The panel calls back once a script is saved, possibly after this button is gone,
                // so the callback holds the entries and a copy of the parent instead of `this`.
                requests_.openNewScriptEditor([&entries = entries_, t, parent = favoritesParent_](
                                                  const QString& path) { entries.addPath(path, t, parent); });
            });
        sub->addSeparator();
        QMenu* apps = sub->addMenu(glyph(*this, u"square.grid.3x3"_s),
            shell::words::systemApplications(
                entries_.desktopOffers(platform::DesktopFeature::MacOSServices)));
        // Ticked as the lists stand when it opens.
        connect(apps, &QMenu::aboutToShow, this, [this, apps, t] { fillApplications(*apps, t); });
    }
    setMenu(menu);
}

void LaunchAddMenu::paintEvent(QPaintEvent* event)
{
    paintNote_.painted(*this);
    QToolButton::paintEvent(event);
}

void LaunchAddMenu::fillApplications(QMenu& menu, LaunchAddTargets targets)
{
    // Clearing deletes the actions made at the last opening and their connections with them;
    // without it each opening would append the whole list again.
    menu.clear();
    for (const QuicklyLaunchItem& app : actions_.systemApplications()) {
        QAction* a = menu.addAction(app.name);
        a->setCheckable(true);
        a->setChecked(actions_.isApplicationListed(app.path, targets));
        // Connected after setChecked, which would otherwise emit toggled for a listed application
        // and write its present state back.
        connect(a, &QAction::toggled, this, [this, path = app.path, targets](bool on) {
            actions_.setApplicationListed(path, on, targets, favoritesParent_);
        });
    }
}

} // namespace deze::settings
