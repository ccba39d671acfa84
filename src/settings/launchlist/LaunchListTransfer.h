#pragma once

#include "settings/launchlist/LaunchListArchive.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <expected>
#include <functional>
#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Clock;
class Paths;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell
namespace deze::tracking {
class ApplicationOpening;
}
namespace deze::launchers {
class Launchers;
}

namespace deze::settings {

// The Quickly Launch and Favorites export: one ZIP archive with the Quickly Launch settings, the
// favorites, the custom icons of Quickly Launch items and a description for people. A copy for
// this computer, never a package. An import is read whole in memory and checked before anything
// is replaced (LaunchListArchive), on the thread pool; the question and the replacing follow on
// the main thread. Main thread; every question and file chooser is modal.
class LaunchListTransfer final {
public:
    static inline const QString defaultFileName = QStringLiteral("Deze Quickly Launch & Favorites.zip");

    LaunchListTransfer(AppModel& model, launchers::Launchers& launchers,
        tracking::ApplicationOpening& opening, shell::Alerts& alerts, shell::FileDialogs& dialogs,
        const platform::Paths& paths, const platform::Clock& clock)
        : model_(model),
          launchers_(launchers),
          opening_(opening),
          alerts_(alerts),
          dialogs_(dialogs),
          paths_(paths),
          clock_(clock)
    { }
    ~LaunchListTransfer();
    LaunchListTransfer(const LaunchListTransfer&) = delete;
    LaunchListTransfer& operator=(const LaunchListTransfer&) = delete;

    // Asks for notes and a destination, then writes the archive; a failure is shown.
    void exportQuicklyLaunchAndFavorites();
    // Asks for an archive, checks it whole, asks before replacing; a failure is shown.
    void importQuicklyLaunchAndFavorites();

    // The two steps without their choosers, for a chosen destination and archive.
    std::expected<void, QString> writeExport(const QString& notes, const QString& destination);
    // Reads the archive off the main thread, then asks and replaces; `done` hears whether the
    // lists were replaced (false when refused or cancelled; a refusal has been shown).
    void readImport(const QString& archive, std::function<void(bool)> done = {});

    // The description file's text.
    QString readmeText(const QString& notes, qsizetype items, qsizetype favorites, qsizetype icons) const;

private:
    void showFailure(const QString& title, const QString& text);
    bool applyImport(const QString& archive, const std::expected<LaunchListImport, QString>& read);
    // The imported icons written on the pool, then taken in place of the kept ones; `done` after.
    void takeImportedIcons(QHash<QString, QByteArray> pngs, std::function<void(bool)> done);

    AppModel& model_;
    launchers::Launchers& launchers_;
    tracking::ApplicationOpening& opening_;
    shell::Alerts& alerts_;
    shell::FileDialogs& dialogs_;
    const platform::Paths& paths_;
    const platform::Clock& clock_;
    // Where the reads' results arrive; gone with the transfer, so a late result runs nothing.
    QObject context_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace deze::settings
