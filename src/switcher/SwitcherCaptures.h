#pragma once

#include "model/StateTypes.h"
#include "model/TaskRecords.h"
#include "platform/Capture.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}

namespace deze::switcher {

class PivoSwitcherState;

// The switcher's window pictures: the tiles on screen in Tiles mode (at most four captures in
// flight), the desktop tile, and the selected row's picture in Thumbnails mode once the
// selection has rested 0.3 s. Every capture carries the generation of its start; a reset raises
// it and late results then change nothing. A picture that could not be taken is not asked for
// again until the next reset. Main thread only.
class SwitcherCaptures {
public:
    struct Hooks {
        std::function<bool()> panelVisible;
        std::function<std::optional<RunningAppItem>(const QString& windowID)> findWindow;
        // The frame of the screen the switcher shows on.
        std::function<std::optional<QRectF>()> screen;
    };

    static constexpr int maxConcurrentTileCaptures = 4;
    static constexpr double selectedPreviewDelay = 0.3;

    SwitcherCaptures(const AppModel& model, platform::Capture& capture, platform::Scheduler& scheduler,
        PivoSwitcherState& state, Hooks hooks);
    ~SwitcherCaptures();
    SwitcherCaptures(const SwitcherCaptures&) = delete;
    SwitcherCaptures& operator=(const SwitcherCaptures&) = delete;

    // Picture sizes from the thumbnail size and the source's size.
    static QSize tileSize(double thumbnailSize, const QSizeF& source);
    static QSize previewSize(double thumbnailSize, const QSizeF& source);

    void requestDesktopImage(bool forTile);
    void requestTileThumbnail(const RunningAppItem& task);
    void setTileVisibility(const RunningAppItem& task, bool visible);
    void cancelSelectedPreview();
    void scheduleSelectedThumbnail();
    void resetCaptureState(bool clearImageCache);

    int captureInFlightCount() const { return inFlight_; }
    int captureGeneration() const { return generation_; }
    int selectedPreviewGeneration() const { return previewGeneration_; }
    const QHash<QString, QImage>& imageCache() const { return imageCache_; }
    const StringSet& failedCaptureIDs() const { return failed_; }
    bool hasShareableContent() const { return content_.has_value(); }
    int visibleTileCount(const QString& id) const { return visibleCounts_.value(id); }

private:
    bool panelVisible() const { return hooks_.panelVisible && hooks_.panelVisible(); }
    void fetchShareableContent();
    void finishShareableContentFetch(int generation, std::optional<platform::ShareableContent> content);
    void pumpTileCaptures();
    bool captureWindowImage(const RunningAppItem& task, int previewGeneration, bool forTile, int generation);
    void finishWindowCapture(
        int generation, const RunningAppItem& task, int previewGeneration, bool forTile, QImage image);
    void captureDesktopImage(int previewGeneration, bool forTile, int generation);
    void finishDesktopCapture(int generation, int previewGeneration, bool forTile, QImage image);
    void runSelectedThumbnail(int previewGeneration, std::optional<QString> windowID);

    const AppModel& model_;
    platform::Capture& capture_;
    platform::Scheduler& scheduler_;
    PivoSwitcherState& state_;
    Hooks hooks_;
    QHash<QString, QImage> imageCache_;
    std::optional<platform::ShareableContent> content_;
    bool contentFetchInFlight_ = false;
    int inFlight_ = 0;
    StringSet active_;
    StringSet failed_;
    int generation_ = 0;
    platform::ScopedTimer selectedPreviewWork_;
    int previewGeneration_ = 0;
    QHash<QString, RunningAppItem> visibleItems_;
    QHash<QString, int> visibleCounts_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::switcher
