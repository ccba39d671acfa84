#pragma once

#include "platform/Capture.h"

#include <QHash>
#include <QStringList>

#include <deque>

namespace deze::sim {

// Scripted pictures: the content and the window images are the test's; every request waits in a
// queue until the test finishes it, so captures in flight can be counted and raced.
class SimCapture final : public platform::Capture {
public:
    void prepareForCaptures(bool screenCovered) override
    {
        ++preparations;
        lastPreparationCovered = screenCovered;
    }
    void fetchShareableContent(ContentDone done) override;
    void captureWindow(const platform::ShareableWindow& window, QSize size, ImageDone done) override;
    void captureDesktop(const platform::ShareableDisplay& display, QSize size, ImageDone done) override;

    // Finishes the oldest waiting request; false when none waits.
    bool finishNext();
    void finishAll();
    int waiting() const { return static_cast<int>(queue_.size()); }

    // What fetches answer (none: the fetch fails).
    std::optional<platform::ShareableContent> content;
    // Window number to its picture; a window without one is not on screen and gives a null image.
    QHash<quint32, QImage> windowImages;
    QImage desktopImage;
    // Each request as it came: "content", "window 12 160x90", "desktop 1 160x100".
    QStringList requests;
    int preparations = 0;
    bool lastPreparationCovered = false;

private:
    std::deque<std::function<void()>> queue_;
};

} // namespace deze::sim
