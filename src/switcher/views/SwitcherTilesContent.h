#pragma once

#include "model/TaskRecords.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

namespace deze {
class AppModel;
class ExternalTaskHoverCoordinator;
}

namespace deze::switcher {

class PivoSwitcherState;
class SwitcherStrips;
class SwitcherViewActions;

// The tiles layout between the card's dividers: Previous Strips, Workspaces, Recent Tabs with the
// Show Desktop tile first, and every window of every group in the Windows grid, each element
// under the identifier that scroll requests name. Built from the state; while the state lists the
// same elements at the same size they are restyled in place (a picture arriving changes only its
// tile).
class SwitcherTilesContent final : public QWidget {
    Q_OBJECT
public:
    // With `hover`, a window tile opens its window after an outside drag rests on it.
    SwitcherTilesContent(const AppModel& model, const PivoSwitcherState& state, SwitcherViewActions& actions,
        const SwitcherStrips& strips, QImage showDesktopIcon = {},
        ExternalTaskHoverCoordinator* hover = nullptr, QWidget* parent = nullptr);

    // False (nothing done) when the state lists other elements, or the tiles changed size.
    bool restyle();

    QWidget* element(const QString& id) const { return elements_.value(id); }
    const QHash<QString, QWidget*>& elements() const { return elements_; }
    // The window tiles by element identifier, with their windows: what reports its visibility.
    const QHash<QString, RunningAppItem>& windowTiles() const { return windowTiles_; }
    QStringList texts() const;

    // The Show Desktop tile's glyph size for a thumbnail size.
    static double desktopGlyphSize(double thumbnailSize);

private:
    QStringList shapeNow() const;

    const AppModel& model_;
    const PivoSwitcherState& state_;
    QStringList shape_;
    std::vector<std::function<void()>> restylers_;
    QHash<QString, QWidget*> elements_;
    QHash<QString, RunningAppItem> windowTiles_;
};

} // namespace deze::switcher
