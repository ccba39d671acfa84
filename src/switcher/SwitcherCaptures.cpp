/*
 * Takes and caches the switcher's pictures and writes them to the state. Captures need the
 * shareable content, so a request without it starts a fetch, whose completion resumes the work for
 * the current preview mode. Tiles flow through pumpTileCaptures, which runs again after each
 * window capture to fill the freed place; the selected row goes through a delayed timer instead.
 * Tiles, desktop and preview share one in-flight count, one set of active identifiers and one
 * cache. Callbacks check that the object is alive and that their generation is current before they
 * touch any of this.
 */
#include "switcher/SwitcherCaptures.h"

#include "model/AppModel.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/ShareableWindowMatch.h"
#include "switcher/SwitcherLog.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace deze::switcher {

namespace {
int whole(double value)
{
    return std::max(1, static_cast<int>(std::floor(value)));
}

// What the end-to-end checks read: the picture's mean colour.
void logPicture(const QString& what, const QImage& image)
{
    if (!lcSwitcher().isDebugEnabled())
        return;
    // Smooth scaling to a single pixel does the averaging.
    const QImage small = image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qCDebug(lcSwitcher).noquote() << "picture of" << what << image.size() << "mean"
                                  << small.pixelColor(0, 0).name() << "at"
                                  << QDateTime::currentMSecsSinceEpoch();
}
} // namespace

SwitcherCaptures::SwitcherCaptures(const AppModel& model, platform::Capture& capture,
    platform::Scheduler& scheduler, PivoSwitcherState& state, Hooks hooks)
    : model_(model), capture_(capture), scheduler_(scheduler), state_(state), hooks_(std::move(hooks))
{ }

// Releasing alive_ expires the weak pointers held by outstanding callbacks, which then return
// without using the object.
SwitcherCaptures::~SwitcherCaptures() = default;

// The width is the thumbnail size and the height follows the source's proportions: 200 with a 1600
// by 900 source gives 200 by 112, from 112.5. Raising each input to at least 1 avoids a division
// by zero for an empty source.
QSize SwitcherCaptures::tileSize(double thumbnailSize, const QSizeF& source)
{
    const double t = std::max(1.0, thumbnailSize);
    const double w = std::max(1.0, source.width());
    const double h = std::max(1.0, source.height());
    return { whole(t), whole(t * h / w) };
}

// Here the height is fixed and the width follows, held between 1 and 2.5 times the height. With
// 200, a 1600 by 900 source gives 355 by 200, a 900 by 1600 one is widened from 112.5 to 200, and
// a 3000 by 500 one is cut from 1200 to 500.
QSize SwitcherCaptures::previewSize(double thumbnailSize, const QSizeF& source)
{
    const double t = std::max(1.0, thumbnailSize);
    const double w = std::max(1.0, source.width());
    const double h = std::max(1.0, source.height());
    return { whole(std::clamp(t * w / h, t, 2.5 * t)), whole(t) };
}

// --- content ---------------------------------------------------------------------------------------

void SwitcherCaptures::fetchShareableContent()
{
    if (contentFetchInFlight_ || !panelVisible())
        return;
    const int generation = generation_;
    contentFetchInFlight_ = true;
    capture_.fetchShareableContent([this, alive = std::weak_ptr<bool>(alive_), generation](
                                       std::optional<platform::ShareableContent> content) {
        if (!alive.expired())
            finishShareableContentFetch(generation, std::move(content));
    });
}

void SwitcherCaptures::finishShareableContentFetch(
    int generation, std::optional<platform::ShareableContent> content)
{
    // This must come before the flag is cleared: after a reset the flag may belong to a newer
    // fetch, and clearing it would let a second one start beside it.
    if (generation != generation_)
        return;
    contentFetchInFlight_ = false;
    // A failed fetch is not repeated from here, but the flag is already down, so the next request
    // can start another.
    if (!panelVisible() || !content)
        return;
    content_ = std::move(content);
    if (state_.previewMode() == PivoPreviewMode::tiles) {
        // The pump may already have started the desktop capture; the call below then returns
        // because the desktop is in active_.
        pumpTileCaptures();
        if (!state_.thumbnailImages().contains(pivo::showDesktop))
            captureDesktopImage(0, true, generation_);
    } else if (state_.previewMode() == PivoPreviewMode::thumbnails) {
        scheduleSelectedThumbnail();
    }
}

// --- tiles -----------------------------------------------------------------------------------------

void SwitcherCaptures::pumpTileCaptures()
{
    if (state_.previewMode() != PivoPreviewMode::tiles || !panelVisible())
        return;
    if (!content_) {
        fetchShareableContent();
        return;
    }
    // The count includes desktop and preview captures too, so with three of any kind running only
    // one more tile may start.
    const int budget = maxConcurrentTileCaptures - inFlight_;
    if (budget <= 0)
        return;
    int started = 0;
    // The loop runs over a copy, so it stays valid if writing a tile image leads to a change of
    // visibleItems_. The hash gives no particular order of capture.
    const QList<RunningAppItem> visible = visibleItems_.values();
    for (const RunningAppItem& task : visible) {
        if (started >= budget)
            break;
        // Cached pictures are handed over without using up the budget.
        if (const auto cached = imageCache_.constFind(task.id); cached != imageCache_.constEnd()) {
            if (!state_.thumbnailImages().contains(task.id))
                state_.setTileImage(task.id, *cached);
            continue;
        }
        // One that could not be pictured waits for the next reset rather than spinning.
        if (active_.contains(task.id) || failed_.contains(task.id))
            continue;
        // Only a capture that really started takes a place. A task without a matching window is
        // not marked as failed, so a later pump tries it again.
        if (captureWindowImage(task, 0, true, generation_))
            ++started;
    }
    // The desktop tile waits for room like the window tiles; it is not left without a picture
    // because the windows took every place when the content arrived.
    if (started < budget && !state_.thumbnailImages().contains(pivo::showDesktop)) {
        if (const auto cached = imageCache_.constFind(pivo::showDesktop); cached != imageCache_.constEnd())
            state_.setTileImage(pivo::showDesktop, *cached);
        else
            captureDesktopImage(0, true, generation_);
    }
}

// Works only for a tile already reported through setTileVisibility. Without a cached picture it
// merely runs the pump, which may pick other visible tiles first.
void SwitcherCaptures::requestTileThumbnail(const RunningAppItem& task)
{
    if (state_.previewMode() != PivoPreviewMode::tiles || !visibleItems_.contains(task.id))
        return;
    if (const auto cached = imageCache_.constFind(task.id); cached != imageCache_.constEnd()) {
        state_.setTileImage(task.id, *cached);
        return;
    }
    pumpTileCaptures();
}

// Counts the tiles showing the same identifier, so the task stays wanted until the last one is
// hidden: shown twice and hidden once leaves 1. Hiding one that was never shown gives -1 and
// removes the entry, so no negative count is stored.
void SwitcherCaptures::setTileVisibility(const RunningAppItem& task, bool visible)
{
    if (visible) {
        visibleCounts_[task.id] += 1;
        visibleItems_.insert(task.id, task);
    } else {
        const int count = visibleCounts_.value(task.id) - 1;
        if (count < 1) {
            visibleCounts_.remove(task.id);
            visibleItems_.remove(task.id);
        } else {
            visibleCounts_.insert(task.id, count);
        }
    }
    if (state_.previewMode() == PivoPreviewMode::tiles)
        pumpTileCaptures();
}

// --- window captures -------------------------------------------------------------------------------

bool SwitcherCaptures::captureWindowImage(
    const RunningAppItem& task, int previewGeneration, bool forTile, int generation)
{
    if (generation != generation_ || !panelVisible() || active_.contains(task.id) || !content_)
        return false;
    const auto window = matchShareableWindow(task, *content_, model_.knownWindowIDByTaskID());
    if (!window)
        return false;
    // A tile needs a free place and must still be visible; a preview starts only when nothing else
    // is in flight. A refused preview gets another chance when a running window capture finishes,
    // through finishWindowCapture.
    if (forTile ? (inFlight_ >= maxConcurrentTileCaptures || !visibleItems_.contains(task.id))
                : inFlight_ > 0)
        return false;
    const double t = model_.piVoThumbnailSize();
    const QSize size = forTile ? tileSize(t, window->frame.size()) : previewSize(t, window->frame.size());
    // Both are recorded before the call, so that a callback arriving at once finds them in place.
    // finishWindowCapture undoes them, unless a reset has cleared them first.
    ++inFlight_;
    active_.insert(task.id);
    capture_.captureWindow(*window, size,
        [this, alive = std::weak_ptr<bool>(alive_), generation, task, previewGeneration, forTile](
            QImage image) {
            if (!alive.expired())
                finishWindowCapture(generation, task, previewGeneration, forTile, std::move(image));
        });
    return true;
}

void SwitcherCaptures::finishWindowCapture(
    int generation, const RunningAppItem& task, int previewGeneration, bool forTile, QImage image)
{
    // A late result must not reach the count: the reset set it to zero, and it may now stand for
    // captures of the new generation.
    if (generation != generation_)
        return;
    // The place is freed before the panel is checked, so a capture ending while the panel is
    // hidden does not hold it.
    inFlight_ = std::max(0, inFlight_ - 1);
    active_.remove(task.id);
    if (!panelVisible())
        return;
    const PivoPreviewMode mode = state_.previewMode();
    if (image.isNull()) {
        failed_.insert(task.id);
        qCDebug(lcSwitcher).noquote() << "no picture of" << task.name;
    } else {
        logPicture(task.name, image);
        // Cached even if the tile or selection has moved on, so that a later request needs no new
        // capture.
        imageCache_.insert(task.id, image);
        if (forTile && mode == PivoPreviewMode::tiles && visibleItems_.contains(task.id))
            state_.setTileImage(task.id, image);
        // The preview generation rules out an older request for the same window, and the selection
        // check a picture of another one.
        if (!forTile && mode == PivoPreviewMode::thumbnails && previewGeneration == previewGeneration_
            && state_.selection().windowID == task.id)
            state_.setThumbnailImage(image);
    }
    // The freed place goes to the next tile. In Thumbnails mode a still empty preview is scheduled
    // again, which serves a selection refused while this capture ran; if its own capture failed,
    // runSelectedThumbnail stops at failed_.
    if (mode == PivoPreviewMode::tiles)
        pumpTileCaptures();
    else if (mode == PivoPreviewMode::thumbnails && state_.thumbnailImage().isNull())
        scheduleSelectedThumbnail();
}

// --- the desktop -----------------------------------------------------------------------------------

void SwitcherCaptures::captureDesktopImage(int previewGeneration, bool forTile, int generation)
{
    if (generation != generation_ || !panelVisible() || active_.contains(pivo::showDesktop) || !content_)
        return;
    if (forTile ? inFlight_ >= maxConcurrentTileCaptures : inFlight_ > 0)
        return;
    if (failed_.contains(pivo::showDesktop))
        return;
    if (content_->displays.isEmpty())
        return;
    platform::ShareableDisplay display = content_->displays.first();
    // The display whose frame equals the hook's screen is used; without a hook, a screen or a
    // match it stays the first display.
    if (const auto screen = hooks_.screen ? hooks_.screen() : std::nullopt) {
        for (const platform::ShareableDisplay& candidate : content_->displays) {
            if (candidate.frame == *screen) {
                display = candidate;
                break;
            }
        }
    }
    const double t = model_.piVoThumbnailSize();
    const QSize size = forTile ? tileSize(t, display.frame.size()) : previewSize(t, display.frame.size());
    ++inFlight_;
    active_.insert(pivo::showDesktop);
    capture_.captureDesktop(display, size,
        [this, alive = std::weak_ptr<bool>(alive_), generation, previewGeneration, forTile](QImage image) {
            if (!alive.expired())
                finishDesktopCapture(generation, previewGeneration, forTile, std::move(image));
        });
}

void SwitcherCaptures::finishDesktopCapture(int generation, int previewGeneration, bool forTile, QImage image)
{
    if (generation != generation_)
        return;
    inFlight_ = std::max(0, inFlight_ - 1);
    active_.remove(pivo::showDesktop);
    if (!panelVisible())
        return;
    if (image.isNull()) {
        failed_.insert(pivo::showDesktop);
        return;
    }
    logPicture(QStringLiteral("the desktop"), image);
    imageCache_.insert(pivo::showDesktop, image);
    const PivoPreviewMode mode = state_.previewMode();
    if (forTile && mode == PivoPreviewMode::tiles)
        state_.setTileImage(pivo::showDesktop, image);
    if (!forTile && mode == PivoPreviewMode::thumbnails && previewGeneration == previewGeneration_
        && state_.selection().windowID == pivo::showDesktop)
        state_.setThumbnailImage(image);
}

// A cached picture is written at once.
void SwitcherCaptures::requestDesktopImage(bool forTile)
{
    if (!panelVisible())
        return;
    if (const auto cached = imageCache_.constFind(pivo::showDesktop); cached != imageCache_.constEnd()) {
        if (forTile)
            state_.setTileImage(pivo::showDesktop, *cached);
        else
            state_.setThumbnailImage(*cached);
        return;
    }
    // A tile passes 0 because finishDesktopCapture compares the preview generation only for
    // previews.
    if (content_)
        captureDesktopImage(forTile ? 0 : previewGeneration_, forTile, generation_);
    else
        fetchShareableContent();
}

// --- the selected row ------------------------------------------------------------------------------

void SwitcherCaptures::cancelSelectedPreview()
{
    // Cancelling the timer stops work that is still waiting; raising the number keeps a capture
    // already running from becoming the preview, though its picture is still cached.
    ++previewGeneration_;
    selectedPreviewWork_.cancel();
}

void SwitcherCaptures::scheduleSelectedThumbnail()
{
    if (state_.previewMode() != PivoPreviewMode::thumbnails || !panelVisible())
        return;
    // Each call restarts the delay, so three quick moves of the selection lead to one run, for the
    // last row.
    cancelSelectedPreview();
    const int previewGeneration = previewGeneration_;
    const std::optional<QString> windowID = state_.selection().windowID;
    selectedPreviewWork_ = scheduler_.singleShot(platform::seconds(selectedPreviewDelay),
        [this, alive = std::weak_ptr<bool>(alive_), previewGeneration, windowID] {
            if (!alive.expired())
                runSelectedThumbnail(previewGeneration, windowID);
        });
}

void SwitcherCaptures::runSelectedThumbnail(int previewGeneration, std::optional<QString> windowID)
{
    // Mode, panel and selection may all have changed during the delay, so they are checked again
    // when the timer fires.
    if (!panelVisible() || state_.previewMode() != PivoPreviewMode::thumbnails
        || previewGeneration != previewGeneration_ || state_.selection().windowID != windowID)
        return;
    if (windowID == pivo::showDesktop) {
        // Show Desktop empties the preview here instead of asking for a capture.
        state_.setThumbnailImage({});
        return;
    }
    if (!windowID)
        return;
    const auto task = hooks_.findWindow ? hooks_.findWindow(*windowID) : std::nullopt;
    if (!task)
        return;
    if (const auto cached = imageCache_.constFind(task->id); cached != imageCache_.constEnd()) {
        state_.setThumbnailImage(*cached);
        return;
    }
    if (failed_.contains(task->id))
        return;
    if (content_)
        captureWindowImage(*task, previewGeneration, false, generation_);
    else
        fetchShareableContent();
}

// --- reset -----------------------------------------------------------------------------------------

void SwitcherCaptures::resetCaptureState(bool clearImageCache)
{
    // Raising the generation makes outstanding callbacks harmless, which is what allows the count
    // to be zeroed while captures may still be running; the limit then covers only new ones. The
    // visible tiles are forgotten too and must be reported again. Keeping the cache lets the next
    // showing start with the earlier pictures.
    ++generation_;
    cancelSelectedPreview();
    content_.reset();
    contentFetchInFlight_ = false;
    inFlight_ = 0;
    active_.clear();
    failed_.clear();
    visibleItems_.clear();
    visibleCounts_.clear();
    if (clearImageCache)
        imageCache_.clear();
}

} // namespace deze::switcher
