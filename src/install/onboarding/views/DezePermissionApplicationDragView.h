#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace deze::install {

// The row that stands for the program's application bundle: its icon, name and an arrow, and a
// drag of the bundle's file once the pointer has moved 8 points with the button down. Escape or a
// release before that cancels. Nothing watches the drop: the controller's poll sees the grant.
class DezePermissionApplicationDragView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double dragThreshold = 8;

    explicit DezePermissionApplicationDragView(QWidget* parent = nullptr);

    void setApplicationURL(const QString& path);
    const QString& applicationURL() const { return applicationURL_; }
    void setImage(const QImage& image);
    void setTileTitle(std::optional<QString> title);
    const std::optional<QString>& tileTitle() const { return tileTitle_; }

    // Only an ".app" bundle (in any case) with an icon can be dragged.
    bool canDrag() const;
    static bool passesDragThreshold(QPointF press, QPointF now);
    // Where the title goes in a row of `size`: no width when the row is narrower than 92.
    static QRectF titleRect(QSizeF size);
    // A press is being tracked for a drag.
    bool tracking() const { return press_.has_value(); }

signals:
    // A drag of the bundle begins (for tests and the row's own drawing).
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startDrag();

    QString applicationURL_ = QStringLiteral("/");
    QImage image_;
    std::optional<QString> tileTitle_;
    std::optional<QPointF> press_;
};

} // namespace deze::install
