#pragma once

#include "settings/launchlist/LaunchEntry.h"
#include "settings/views/launchlist/LaunchSaveLoadMenu.h"

#include <QList>
#include <QWidget>

#include <chrono>

class QMenu;
class QMimeData;
class QScrollArea;
class QVBoxLayout;

namespace deze {
class AppModel;
}
namespace deze::platform {
class DraggedFiles;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchEntries;
class LaunchListActions;
class LaunchListTransfer;
class LaunchListWindowController;

// The "QLF Combined" tab: every Quickly Launch item and favorite in one list, one row per thing
// with a tick box for each list; a row's menu changes its shared icon, shows its file or removes
// it from both; files dropped on the list are added after asking where. Rebuilt from the two lists
// whenever the model changes; keeps no entries of its own.
class LaunchAllItemsView final : public QWidget {
    Q_OBJECT
public:
    // How long a drop waits for files the drag's source has not handed over yet.
    static constexpr std::chrono::milliseconds dropWait { 40 };

    struct Inputs {
        AppModel& model;
        LaunchListWindowController& controller;
        LaunchEntries& entries;
        LaunchListActions& actions;
        shell::Requests& requests;
        platform::DraggedFiles& draggedFiles;
        // The export file's writer and reader; none: its entries are shown disabled.
        LaunchListTransfer* transfer;
    };
    explicit LaunchAllItemsView(Inputs inputs, QWidget* parent = nullptr);

    const QList<LaunchEntry>& shownEntries() const { return entries_; }
    // The row of an entry, by its key.
    QWidget* row(const QString& id) const;
    QMenu* rowContextMenu(const QString& id);
    bool dropTargeted() const { return dropTargeted_; }
    void setDropTargeted(bool targeted);
    // Files dropped on the list are added once the drop has been taken, on a later turn.
    bool dropMime(const QMimeData& mime);
    void rebuild();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* makeRow(const LaunchEntry& entry);
    // A kept row shows `entry` again: its icon, texts and boxes.
    void showEntry(QWidget& row, const LaunchEntry& entry);
    const LaunchEntry* entryOf(const QString& id) const;

    AppModel& model_;
    LaunchListWindowController& controller_;
    LaunchEntries& launchEntries_;
    LaunchListActions& actions_;
    shell::Requests& requests_;
    platform::DraggedFiles& draggedFiles_;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QList<LaunchEntry> entries_;
    QList<QWidget*> rowWidgets_;
    QMenu* menu_ = nullptr;
    bool dropTargeted_ = false;
};

} // namespace deze::settings
