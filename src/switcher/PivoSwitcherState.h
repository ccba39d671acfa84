#pragma once

#include "model/StateTypes.h"
#include "switcher/PivoPreviewMode.h"

#include <QHash>
#include <QImage>
#include <QObject>

#include <optional>

namespace deze::switcher {

// The identifiers of the switcher's sections and elements; the view gives its rows the same ones.
namespace pivo {
inline const QString lock = QStringLiteral("pivo-lock");
inline const QString previousStrips = QStringLiteral("pivo-special:previous-strips");
inline const QString workspaces = QStringLiteral("pivo-special:workspaces");
inline const QString recentTabs = QStringLiteral("pivo-special:recent-tabs");
inline const QString showDesktop = QStringLiteral("pivo-special:show-desktop");
inline const QString previousWindowPrefix = QStringLiteral("pivo-previous-window:");
inline const QString workspacePrefix = QStringLiteral("pivo-workspace:");
inline const QString recentWindowPrefix = QStringLiteral("pivo-recent-window:");
inline const QString appPrefix = QStringLiteral("pivo-app:");
inline const QString windowPrefix = QStringLiteral("pivo-window:");
} // namespace pivo

// The selected row: a section or group and, inside it, a window, workspace or Show Desktop. Both
// absent is the lock row at the top.
struct Selection {
    std::optional<QString> applicationID;
    std::optional<QString> windowID;

    friend bool operator==(const Selection&, const Selection&) = default;
};

// What one showing of the switcher offers and what is selected in it. The controller writes it,
// the view draws it; `changed` follows every write. Main thread only.
class PivoSwitcherState final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const Selection& selection() const { return selection_; }
    const TaskList& previousStripWindows() const { return previousStripWindows_; }
    const WorkspaceList& workspaces() const { return workspaces_; }
    const TaskList& recentTabWindows() const { return recentTabWindows_; }
    const QList<RunningAppGroup>& priorityGroups() const { return priorityGroups_; }
    const QList<RunningAppGroup>& normalGroups() const { return normalGroups_; }
    QList<RunningAppGroup> allGroups() const { return priorityGroups_ + normalGroups_; }
    PivoPreviewMode previewMode() const { return previewMode_; }
    const QImage& thumbnailImage() const { return thumbnailImage_; }
    const QHash<QString, QImage>& thumbnailImages() const { return thumbnailImages_; }
    const StringSet& closedWindowIDs() const { return closedWindowIDs_; }
    const StringSet& frozenActiveStripWindowIDs() const { return frozenActive_; }
    const StringSet& frozenPreviousStripWindowIDs() const { return frozenPrevious_; }
    int scrollRequestSerial() const { return scrollRequestSerial_; }
    const QString& scrollRequestTarget() const { return scrollRequestTarget_; }
    const QHash<QString, bool>& expansionOverrides() const { return expansionOverrides_; }

    // A new show's lists: everything but the preview mode emptied, the groups given.
    void prepareForShow(QList<RunningAppGroup> priorityGroups, QList<RunningAppGroup> normalGroups);
    // At dismissal: the same, with the groups emptied too.
    void resetState();
    // The group's override when it has one, else whether it is selected.
    bool isApplicationExpanded(const QString& id) const;

    void setSelection(Selection selection);
    void setLists(TaskList previousStrip, WorkspaceList workspaces, TaskList recentTabs);
    void setGroups(QList<RunningAppGroup> priorityGroups, QList<RunningAppGroup> normalGroups);
    void setPreviewMode(PivoPreviewMode mode);
    void setThumbnailImage(QImage image);
    // A tile's picture, by window id or Show Desktop's identifier.
    void setTileImage(const QString& key, QImage image);
    void clearThumbnailImages();
    void addClosedWindowID(const QString& id);
    void setFrozenStripWindowIDs(StringSet active, StringSet previous);
    void setExpansionOverride(const QString& id, bool expanded);
    void removeExpansionOverride(const QString& id);
    // Stores the target, then raises the serial: the view scrolls to it when the serial moves.
    void requestScroll(const QString& target);

Q_SIGNALS:
    void changed();

private:
    void clearForShow();

    Selection selection_;
    TaskList previousStripWindows_;
    WorkspaceList workspaces_;
    TaskList recentTabWindows_;
    QList<RunningAppGroup> priorityGroups_;
    QList<RunningAppGroup> normalGroups_;
    PivoPreviewMode previewMode_ = PivoPreviewMode::tiles;
    QImage thumbnailImage_;
    QHash<QString, QImage> thumbnailImages_;
    StringSet closedWindowIDs_;
    StringSet frozenActive_;
    StringSet frozenPrevious_;
    int scrollRequestSerial_ = 0;
    QString scrollRequestTarget_ = pivo::lock;
    QHash<QString, bool> expansionOverrides_;
};

} // namespace deze::switcher
