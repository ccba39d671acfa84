#pragma once

#include "model/TaskRecords.h"

#include <QColor>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::switcher {

class PivoSwitcherState;
class SwitcherViewActions;

// The colour strips of the switcher's rows: which window carries the current-window strip and
// which the previous-window strip, in what colour. In Focus Window mode they come from the sets
// frozen at show time, since the switcher raises windows as the user steps; otherwise from the
// live model.
class SwitcherStrips {
public:
    static inline const QColor defaultActive = QColor::fromRgbF(0.035f, 0.24f, 0.57f);
    static inline const QColor defaultPrevious = QColor::fromRgbF(0.025f, 0.17f, 0.4f);

    // `tracking` answers which windows carry the live strips.
    SwitcherStrips(
        const AppModel& model, const PivoSwitcherState& state, const SwitcherViewActions& tracking);

    // The strip of a window row or tile, with its opacity; none without one. Active wins.
    std::optional<QColor> windowStrip(const RunningAppItem& window) const;
    // A group header carries only the current-window strip.
    std::optional<QColor> groupStrip(const RunningAppGroup& group) const;
    // A workspace's strip: the current one, else the previous one; none when strips are off.
    std::optional<QColor> workspaceStrip(bool isCurrent, bool isPrevious) const;
    // A stored colour name: a task colour, "Custom:#RRGGBB", else the fallback.
    static QColor resolve(const QString& name, const QColor& fallback);
    // The fill of a workspace row or tile: its temporary colour at the tab-colour opacity, else
    // the selection colours (`restingAlpha` differs between row and tile).
    static QColor workspaceFill(const std::optional<QString>& temporaryColor, double tabColorOpacity,
        bool selected, double restingAlpha, const QColor& accent);

private:
    bool isActive(const RunningAppItem& window) const;
    bool isPrevious(const RunningAppItem& window) const;

    const AppModel& model_;
    const PivoSwitcherState& state_;
    const SwitcherViewActions& tracking_;
};

} // namespace deze::switcher
