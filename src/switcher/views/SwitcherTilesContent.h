#pragma once

#include "model/TaskRecords.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace deze {
class AppModel;
}

namespace deze::switcher {

class PivoSwitcherState;
class SwitcherStrips;
struct SwitcherViewActions;

// The tiles layout between the card's dividers: Previous Strips, Workspaces, Recent Tabs with the
// Show Desktop tile first, and every window of every group in the Windows grid, each element
// under the identifier that scroll requests name. Built whole from the state.
class SwitcherTilesContent final : public QWidget {
    Q_OBJECT
public:
    SwitcherTilesContent(const AppModel& model, const PivoSwitcherState& state,
        const SwitcherViewActions& actions, const SwitcherStrips& strips, QImage showDesktopIcon = {},
        QWidget* parent = nullptr);

    QWidget* element(const QString& id) const { return elements_.value(id); }
    const QHash<QString, QWidget*>& elements() const { return elements_; }
    // The window tiles by element identifier, with their windows: what reports its visibility.
    const QHash<QString, RunningAppItem>& windowTiles() const { return windowTiles_; }
    QStringList texts() const;

    // The Show Desktop tile's glyph size for a thumbnail size.
    static double desktopGlyphSize(double thumbnailSize);

private:
    QHash<QString, QWidget*> elements_;
    QHash<QString, RunningAppItem> windowTiles_;
};

} // namespace deze::switcher
