#pragma once

#include <QMimeData>
#include <QWidget>

#include <functional>

namespace deze::panels {

// Fills an edge strip or a corner square: reports the pointer entering and leaving, and treats
// every drag of a file, link, text or image that reaches it as an entry, so a drag to the
// screen edge brings a hidden taskbar back. A drop there reveals the taskbar and is refused:
// the strip has nowhere to put what was dropped.
class TaskbarEdgeTriggerView final : public QWidget {
    Q_OBJECT
public:
    TaskbarEdgeTriggerView(std::function<void()> onEnter, std::function<void()> onExit);

    // The dragged types it answers, in order: file URLs and URLs, text, TIFF, PNG, PDF.
    static bool acceptsDragOf(const QMimeData& data);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void()> onEnter_;
    std::function<void()> onExit_;
};

} // namespace deze::panels
