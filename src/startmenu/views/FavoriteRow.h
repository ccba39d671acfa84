#pragma once

#include "shell/views/StatusPaintNote.h"
#include "startmenu/FavoritesTree.h"

#include <QAbstractButton>
#include <QImage>
#include <QPoint>

namespace deze {
class AppModel;
}

namespace deze::startmenu {

// One row of the favorites tree: the chevron slot, the icon, the name, the blue strip of an active
// favorite and the notification badge on the icon's corner. It can be dragged (its id as plain
// text) and takes drops of plain text that began inside the program.
class FavoriteRow final : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        bool expanded = false;
        bool active = false;
        bool badged = false;
        QImage icon;
        // The name shown: this desktop's application for a built-in one; the stored name when empty.
        QString name;
        // Why nothing runs the favorite here: the row is faded, says so in its tooltip and opens
        // nothing. Empty when something runs it.
        QString unavailable;
    };
    static constexpr double unavailableOpacity = 0.4;

    FavoriteRow(AppModel& model, StartFavoriteVisibleNode node, Look look, QWidget* parent = nullptr);

    const StartFavoriteVisibleNode& node() const { return node_; }
    const Look& look() const { return look_; }
    void setLook(Look look);
    bool available() const { return look_.unavailable.isEmpty(); }
    // A chevron for a folder, a spacer for a nested favorite, nothing at the top level.
    bool hasChevronSlot() const;
    bool drawsStrip() const;

    QSize sizeHint() const override;

signals:
    // A dropped id, read from plain text.
    void dropped(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showName();

    AppModel& model_;
    StartFavoriteVisibleNode node_;
    Look look_;
    bool hovered_ = false;
    QPoint pressAt_;
    shell::StatusPaintNote paintNote_;
};

} // namespace deze::startmenu
