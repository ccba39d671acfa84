#pragma once

#include <QWidget>

namespace deze::startmenu {

// A divider line of a Start Menu column, overlaid with the column's ink at `overlay` (0 leaves
// the plain divider).
class StartMenuSeparator final : public QWidget {
    Q_OBJECT
public:
    explicit StartMenuSeparator(double overlay, QWidget* parent = nullptr);

    double overlay() const { return overlay_; }
    QSize sizeHint() const override { return { 10, 1 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double overlay_;
};

} // namespace deze::startmenu
