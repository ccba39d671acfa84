#pragma once

#include "model/StateTypes.h"

#include <QStringList>

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

class Tracking;

// The colour name a tab shows, or none: the All Windows tab's theme colour; else the tab's
// temporary colour; else, in a non-desktop workspace shown apart, the colour its table saved;
// else a workspace's default colour; else the application's default colour.
std::optional<QString> effectiveTaskColorName(
    const AppModel& model, const QString& id, const std::optional<QString>& bundleIdentifier);

// The per-tab colours: the user's own choices, the applications' default colours, and the
// distinct colours of a group split into untitled tabs.
class LiveTabColors {
public:
    explicit LiveTabColors(Tracking& tracking);

    // A uniform number in [0, bound); the system's random source unless a test seeds its own.
    using RandomBelow = std::function<quint32(quint32 bound)>;
    void setRandomSource(RandomBelow random) { random_ = std::move(random); }

    static const QStringList& palette();

    void setLiveTabColor(const std::optional<QString>& color, const QString& id);
    // The same temporary colour (or none) on every running tab of the application.
    void setLiveTabColorForApplication(const std::optional<QString>& color, const QString& bundleIdentifier);
    // An application's default colour (or none), stored at once; the released tabs give up their
    // temporary colour and every tab shows the new default.
    void setDefaultAppColor(const std::optional<QString>& color, const QString& applicationKey,
        const QStringList& releasedTaskIDs);
    // The application's built-in recommendation back as its default colour.
    void restoreDefaultAppColor(const QString& applicationKey, const QStringList& releasedTaskIDs);
    // A workspace's default colour: its application's when it has one, else the workspace's own.
    void setWorkspaceTaskDefaultColor(
        const std::optional<QString>& color, const ManagedWorkspaceTask& workspace);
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
