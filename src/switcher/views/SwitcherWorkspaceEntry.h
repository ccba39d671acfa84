#pragma once

#include "model/TaskRecords.h"

#include "model/EntryId.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::switcher {

class SwitcherStrips;
struct Selection;
class SwitcherViewActions;

// One workspace of the switcher's Workspaces section: a row in the list, a small tile in the
// tiles layout. A click selects it, a double click switches to it; its menu opens, quits or
// closes it and sets its temporary colour.
class SwitcherWorkspaceEntry final : public QWidget {
    Q_OBJECT
public:
    enum class Form { row, tile };
    struct Look {
        bool selected = false;
        QString title;
        QImage icon;
        std::optional<QImage> applicationIcon;
        QColor fill;
        std::optional<QColor> strip;
        double thumbnailSize = 128; // the tile's image width
        std::optional<QString> temporaryColor;

        bool operator==(const Look&) const = default;
    };

    SwitcherWorkspaceEntry(Form form, ManagedWorkspaceTask workspace, Look look, SwitcherViewActions& actions,
        QWidget* parent = nullptr);

    static QString colorKey(const QString& workspaceID) { return EntryId::workspace(workspaceID).text(); }
    // The entry of a workspace as the list and the tiles show it, with its temporary colour.
    static SwitcherWorkspaceEntry* make(Form form, const ManagedWorkspaceTask& workspace,
        const AppModel& model, SwitcherViewActions& actions, const Selection& selection,
        const SwitcherStrips& strips, QColor accent, double thumbnailSize, QWidget* parent);
    // What such an entry shows of the workspace now.
    static Look lookOf(Form form, const ManagedWorkspaceTask& workspace, const AppModel& model,
        const SwitcherViewActions& actions, const Selection& selection, const SwitcherStrips& strips,
        QColor accent, double thumbnailSize);
    // The same entry showing the workspace anew.
    void setLook(ManagedWorkspaceTask workspace, Look look);
    // The line under the title in the row.
    static QString subtitle(bool isCurrent);
    // The tile's preview box and the sides of the squares its icons are fitted in.
    static QSizeF previewSize(double thumbnailSize);
    static double iconSide(double thumbnailSize) { return smallerSide(thumbnailSize) * 0.42; }
    static double applicationIconSide(double thumbnailSize) { return smallerSide(thumbnailSize) * 0.18; }

    const ManagedWorkspaceTask& workspace() const { return workspace_; }
    const Look& look() const { return look_; }
    // The menu's entries, in order ("" for a divider).
    static QStringList menuTitles();
    // Runs the menu entry at that place, as choosing it does.
    void choose(int entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static double smallerSide(double t) { return std::min(t, t * 9 / 16); }
    void paintRow(QPainter& p);
    void paintTile(QPainter& p);

    Form form_;
    ManagedWorkspaceTask workspace_;
    Look look_;
    SwitcherViewActions& actions_;
};

} // namespace deze::switcher
