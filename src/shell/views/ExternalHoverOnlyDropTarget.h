#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QEvent;
class QMimeData;
class QWidget;

namespace deze::shell {

class ExternalTaskHoverCoordinator;

// Makes a widget a place that only answers a drag of files or links from another program: held
// there for the delay, it runs the action; leaving cancels it; a drop is cancelled and refused.
// Drags of the taskbar's own tabs pass it by.
class ExternalHoverOnlyDropTarget final : public QObject {
    Q_OBJECT
public:
    ExternalHoverOnlyDropTarget(ExternalTaskHoverCoordinator& coordinator, QWidget& place, QString key,
        double delaySeconds, std::function<void()> activate);
    ~ExternalHoverOnlyDropTarget() override;

    // The mark of the taskbar's own drags, which never count as from another program.
    static const QString ownDragFormat;
    // Files or links, and not one of the taskbar's own drags.
    static bool isOutsideDrag(const QMimeData* data);
    // What the target does with one of its place's events, for a place that answers its own events
    // (one of the bar's many tabs, where an object more each costs its share): true when the event
    // was such a drag's. `hover` none: the coordinator has gone, and nothing is held.
    static bool answer(ExternalTaskHoverCoordinator* hover, const QString& key, double delaySeconds,
        const std::function<void()>& activate, QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // None once the coordinator has gone before this place (another owner's widget).
    ExternalTaskHoverCoordinator* coordinator() const;

    ExternalTaskHoverCoordinator& coordinator_;
    std::weak_ptr<const void> coordinatorAlive_;
    QString key_;
    double delay_;
    std::function<void()> activate_;
};

} // namespace deze::shell
