/*
 * Builds the parts that make up the launchers, connects them to each other and to tracking, and
 * passes outside calls on to the part responsible. The item list is the centre: folders, icons,
 * favorites, custom launchers, runner and paths are all given a reference to it. Two links lead in
 * from outside, the icon caches' signal and tracking's pointer to the runner, and the destructor
 * undoes both before the parts go away.
 */
#include "launchers/Launchers.h"

#include "appearance/CustomIcons.h"
#include "appearance/IconCaches.h"
#include "launchers/CustomLaunchers.h"
#include "launchers/NewWindowMechanics.h"
#include "launchers/NewWindowMethods.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/QuicklyLaunchRunner.h"
#include "launchers/RecentsList.h"
#include "launchers/StartFavorites.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"

#include <QFileInfo>

namespace deze::launchers {

// The parts are handed over as references to earlier ones: mechanics go into methods, and both go
// into the custom launchers, which go into the runner. C++ initializes members in the order the
// class declares them, so that order has to match this one or a part would be built from an empty
// pointer.
Launchers::Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    workspaces::WindowOperations& windows, shell::Alerts& alerts, shell::Requests& requests,
    FolderMenuPresenter& folderMenu, LocalScriptRunner* scripts)
    : tracking_(tracking),
      windows_(windows),
      alerts_(alerts),
      items_(std::make_unique<QuicklyLaunchItems>(model, platform, tracking)),
      folders_(std::make_unique<QuicklyLaunchFolders>(model, *items_)),
      localIcons_(
          std::make_unique<QuicklyLaunchLocalIcons>(model, *items_, tracking.appIcons().customIcons())),
      maintenance_(std::make_unique<QuicklyLaunchMaintenance>(
          model, *items_, *folders_, *localIcons_, tracking.periphery().opening)),
      favorites_(std::make_unique<StartFavorites>(model, platform, *items_, *localIcons_, *maintenance_)),
      recents_(std::make_unique<RecentsList>(model, alerts)),
      mechanics_(std::make_unique<NewWindowMechanics>(model, platform, tracking)),
      methods_(std::make_unique<NewWindowMethods>(model, platform, tracking, windows, *mechanics_)),
      custom_(std::make_unique<CustomLaunchers>(
          model, platform, tracking, *items_, *methods_, *mechanics_, alerts)),
      runner_(std::make_unique<QuicklyLaunchRunner>(model, platform, tracking, windows, *items_, *folders_,
          *methods_, *custom_, requests, folderMenu, scripts)),
      paths_(std::make_unique<QuicklyLaunchPaths>(model, platform, tracking, *items_, *custom_, requests))
{
    // Cleared icon caches make pictures derived from them stale, so the items, their drawn icons
    // and the built-in applications are dropped together. The handle is kept because the
    // destructor needs it to end this connection.
    iconCachesCleared_
        = QObject::connect(&tracking_.iconCaches(), &appearance::IconCaches::cleared, items_.get(), [this] {
              items_->dropItemCaches();
              items_->dropDrawnIcons();
              paths_->dropBuiltInApps();
          });
    // Tracking's "new window of this application" runs the application's launcher item.
    tracking_.periphery().newWindows.services.launchers = runner_.get();
}

Launchers::~Launchers()
{
    // Qt would end the connection by itself only when items_ is destroyed. Members go in reverse
    // order, so paths_, which the handler uses, is gone before that; disconnecting here closes the
    // gap.
    QObject::disconnect(iconCachesCleared_);
    // Tracking holds a plain pointer that owns nothing. It is cleared while runner_ still exists,
    // since members are destroyed after this body.
    tracking_.periphery().newWindows.services.launchers = nullptr;
}

QList<QuicklyLaunchItem> Launchers::rowItems()
{
    // Returned by value, so a caller can keep its list while the cached one is dropped and
    // rebuilt.
    return items_->cachedQuicklyLaunchItems();
}

std::optional<QuicklyLaunchItem> Launchers::rowItem(const QString& id)
{
    return items_->quicklyLaunchItem(id);
}

void Launchers::runItem(const QuicklyLaunchItem& item)
{
    runner_->runQuicklyLaunchItem(item);
}

void Launchers::placeItems(const QStringList& ids, const QString& target, bool after)
{
    folders_->placeQuicklyLaunchItems(ids, target, after);
}

void Launchers::moveItemOneStep(const QString& id, int offset)
{
    maintenance_->moveQuicklyLaunchItemOneStep(id, offset);
}

void Launchers::moveItemToEdge(const QString& id, bool first)
{
    maintenance_->moveQuicklyLaunchItemToEdge(id, first);
}

void Launchers::addDroppedPath(const QString& path)
{
    // A dropped file of another kind than the row keeps is left out; one of its kind that cannot
    // be read as one is refused with the reason.
    const auto added = paths_->addCustomQuicklyLaunchPath(path, false);
    // The order of the tests matters: error() may be read only once the result is known to hold no
    // value. An error without a file part ends silently here, and the dereference below relies on
    // that.
    if (added || !added.error().file)
        return;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    // Shows the file name alone: a path ending in "Tools/run.txt" is reported as “run.txt”.
    alert.messageText
        = QStringLiteral("“%1” cannot be added to Quickly Launch.").arg(QFileInfo(path).fileName());
    alert.informativeText = platform::message(*added.error().file);
    (void)alerts_.presentTaskbarAlert(alert);
}

void Launchers::showDesktop()
{
    windows_.performOnDesktopSpace();
}

void Launchers::onItemsChanged(QObject* context, std::function<void()> changed)
{
    // The context bounds the subscription: Qt drops it when that object is destroyed, so pass one
    // that does not outlive what the callback touches. It also ends with items_, which is the
    // sender.
    QObject::connect(items_.get(), &QuicklyLaunchItems::rowChanged, context, std::move(changed));
}

QString Launchers::unavailableReason(const QString& id)
{
    return items_->unavailableReason(id);
}

QImage Launchers::customBadgeImage()
{
    return tracking_.appIcons().customIcons().notificationBadgeImage();
}

} // namespace deze::launchers
