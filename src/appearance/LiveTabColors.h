#pragma once

#include "model/StateTypes.h"

#include <QStringList>

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The per-tab colours: the user's own choices kept, the others following the applications'
// default colours, and distinct colours for tabs that are to be told apart.
class LiveTabColors {
public:
    explicit LiveTabColors(AppModel& model);

    // A uniform number in [0, bound); the system's random source unless a test seeds its own.
    using RandomBelow = std::function<quint32(quint32 bound)>;
    void setRandomSource(RandomBelow random) { random_ = std::move(random); }

    static const QStringList& palette();

    void setLiveTabColor(const std::optional<QString>& color, const QString& id);
    // The colours of the tasks and of these automatic groups anew, the user's own kept.
    void refreshLiveTabColors(const QList<RunningAppGroup>& automaticGroups);
    // One colour per item, each unlike the highlights, the colours in use and, above all, those
    // of the item's own application (`applicationKey` tells which one a task belongs to).
    QStringList distinctLiveColors(
        const TaskList& items, const std::function<QString(const RunningAppItem&)>& applicationKey);

private:
    AppModel& model_;
    RandomBelow random_;
};

} // namespace deze::appearance
