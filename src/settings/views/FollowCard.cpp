/*
 * Connects a callback to the card around a widget once that widget is shown inside one. A
 * temporary event filter waits for the show event, makes the connection and then removes itself.
 */
#include "settings/views/FollowCard.h"

#include "settings/views/SettingsCard.h"

#include <QEvent>
#include <QWidget>

namespace deze::settings {

namespace {

class CardFollower final : public QObject {
public:
    // Being a child of the group, the follower is destroyed with it if no card is ever found.
    CardFollower(QWidget& group, std::function<void()> look)
        : QObject(&group), group_(group), look_(std::move(look))
    {
        group.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &group_ || event->type() != QEvent::Show)
            return false;
        // The nearest enclosing card wins. Without one the filter stays installed, and the next
        // show event searches again.
        for (QWidget* w = group_.parentWidget(); w; w = w->parentWidget())
            if (auto* card = qobject_cast<SettingsCard*>(w)) {
                // The connection holds its own copy of the callback and has the group as context,
                // so it outlasts the follower and ends with the group.
                connect(card, &SettingsCard::evaluate, &group_, look_);
                group_.removeEventFilter(this);
                // Deletion is deferred because this object's own eventFilter is still running.
                deleteLater();
                break;
            }
        return false;
    }

private:
    QWidget& group_;
    std::function<void()> look_;
};

} // namespace

void followCardWhenShown(QWidget& group, std::function<void()> look)
{
    new CardFollower(group, std::move(look));
}

} // namespace deze::settings
