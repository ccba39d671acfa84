#pragma once

#include <QGraphicsEffect>
#include <QTransform>

namespace deze::panels {

// Paints a taskbar panel's content through a transform: a snapshot of what it draws, scaled or
// moved, while the widgets and the window keep their geometry, so input regions and the pointer's
// inside tests still see the panel where it stands.
class PanelContentEffect final : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit PanelContentEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) { }

    const QTransform& transform() const { return transform_; }
    void setTransform(const QTransform& transform);

protected:
    void draw(QPainter* painter) override;

private:
    QTransform transform_;
};

} // namespace deze::panels
