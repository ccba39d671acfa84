#pragma once

#include "model/StateTypes.h"

#include <QStringList>

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

class Tracking;

// The per-tab colours: the user's own choices kept, the others following the applications'
// default colours, and the distinct colours of a group split into untitled tabs.
class LiveTabColors {
public:
    explicit LiveTabColors(Tracking& tracking);

    // A uniform number in [0, bound); the system's random source unless a test seeds its own.
    using RandomBelow = std::function<quint32(quint32 bound)>;
    void setRandomSource(RandomBelow random) { random_ = std::move(random); }

    static const QStringList& palette();

    void setLiveTabColor(const std::optional<QString>& color, const QString& id);
    void refreshLiveTabColors();
    void ungroupTaskGroup(const RunningAppGroup& group);
    void ungroupTaskGroupWithoutTitles(const RunningAppGroup& group);
    QStringList distinctLiveColors(const TaskList& items);

private:
    Tracking& tracking_;
    AppModel& model_;
    RandomBelow random_;
};

} // namespace deze::tracking
