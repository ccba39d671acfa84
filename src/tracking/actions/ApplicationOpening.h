#pragma once

#include "model/LauncherRecords.h"
#include "model/TaskRecords.h"
#include "platform/Accessibility.h"
#include "tracking/utilities/DeferredCalls.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct OpenFailure;
struct Platform;
} // namespace deze::platform
namespace deze::shell {
struct Alert;
}

namespace deze::tracking {

// Opening applications so that they surely come forward, bringing Finder or one application's
// focused window forward, two tests on window elements, and the small launcher services that
// several menus share (local Quickly Launch icons, favorites).
// What the user is told when an application could not be opened.
shell::Alert openFailureAlert(const platform::OpenFailure& failure);

class ApplicationOpening {
public:
    static inline const QString finderBundleIdentifier = QStringLiteral("com.apple.finder");

    ApplicationOpening(AppModel& model, platform::Platform& platform);

    void openApplicationAtURL(const QString& bundlePath, const std::optional<QString>& bundleIdentifier);
    void openApplicationWithBundleIdentifier(const QString& bundleIdentifier);
    void activateRunningApplication(const QString& bundleIdentifier);
    void activateFinderSoon();
    void raiseFocusedWindowOfApplication(const QString& bundleIdentifier);
    bool axWindowHasSheet(const platform::AXElement& window);
    bool isSameNonFullScreenWindow(const platform::AXElement& candidate, const platform::AXElement& target,
        std::optional<std::uint32_t> windowNumber);
    void removeAllQuicklyLaunchLocalIcons();
    void addGroupToFavorites(const RunningAppGroup& group);

    // Launcher services.
    QString localNoExportFolderURL() const;
    // Keeps a PNG copy of the image under a new name for the key and drops the key's old copy
    // once the new one is written; any failure leaves the record and the old copy as they were.
    void saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key);
    // The same for an icon already written as PNG bytes (read and checked elsewhere).
    void saveQuicklyLaunchLocalIconPng(const QByteArray& png, const QString& key);
    // An import's icons, each written whole under a new name into the folder, by key (one that
    // could not be written is left out). Any thread: every write waits for the disk.
    static QHash<QString, QString> writeQuicklyLaunchLocalIconPngs(
        const QString& folder, const QHash<QString, QByteArray>& pngs);
    // Those written take the place of every kept copy at once.
    void replaceQuicklyLaunchLocalIcons(const QHash<QString, QString>& written);
    // A copy of the favorite at the end of the top level; nothing when its id is taken.
    void addStartFavorite(const StartFavorite& favorite);

private:
    AppModel& model_;
    platform::Platform& platform_;
    DeferredCalls later_;
};

} // namespace deze::tracking
