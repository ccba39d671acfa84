#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <expected>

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
// is replaced: only our members, each once, within the archive limits, icons decoded within a
// size bound. Main thread; every question and file chooser is modal.
class LaunchListTransfer final {
public:
    static inline const QString defaultFileName = QStringLiteral("Deze Quickly Launch & Favorites.zip");
    // The side an imported icon may have at most; a larger one is skipped.
    static constexpr int largestIconSide = 2048;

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

    // Asks for notes and a destination, then writes the archive; a failure is shown.
    void exportQuicklyLaunchAndFavorites();
    // Asks for an archive, checks it whole, asks before replacing; a failure is shown.
    void importQuicklyLaunchAndFavorites();

    // The two steps without their choosers, for a chosen destination and archive.
    std::expected<void, QString> writeExport(const QString& notes, const QString& destination);
    // False when refused or cancelled; the refusal has been shown.
    bool readImport(const QString& archive);

    // The description file's text.
    QString readmeText(const QString& notes, qsizetype items, qsizetype favorites, qsizetype icons) const;

private:
    void showFailure(const QString& title, const QString& text);

    AppModel& model_;
    launchers::Launchers& launchers_;
    tracking::ApplicationOpening& opening_;
    shell::Alerts& alerts_;
    shell::FileDialogs& dialogs_;
    const platform::Paths& paths_;
    const platform::Clock& clock_;
};

} // namespace deze::settings
